// SPDX-License-Identifier: GPL-3.0-or-later
// The optimal page: its search runs in a worker (search-worker.js), so that
// the page answers while it runs; Stop or Escape ends it. A run searches
// each wire the d field names; its card shows the coil to wind, its table a
// row per wire, and its log the formula's record with the inputs. The last
// run's files are kept for the export.

import { $, separatorCode } from './page.js';
import { lastRun, queueSave, syncLimit } from './fields.js';
import {
  bar, setRunning, showBar, showCheck, showMessage, showProgress, showTable, showWound, startClock, withAside,
} from './render.js';

const optimalFields = ['ebCO_N_min', 'ebCO_N_max', 'ebCO_N_step', 'ebCO_D0_min', 'ebCO_D0_max', 'ebCO_D0_step',
  'ebCO_d', 'ebCO_a_min', 'ebCO_a_max', 'ebCO_a_step', 'ebCO_L'];

// New lines at the end of the log, each on a line of its own.
function appendLogLines(lines) {
  if (lines.length === 0) return;
  const memo = $('Memo');
  const before = memo.value !== '' && !memo.value.endsWith('\n') ? '\n' : '';
  memo.value += before + lines.join('\n');
  queueSave();
  requestAnimationFrame(() => { memo.scrollTop = memo.scrollHeight; });  // at the next frame, not forcing a layout now
}

// The search worker: made at the first run and kept; a fresh one after a
// failure of the worker itself.
let worker = null;
let finishRun = null;
function searchWorker() {
  if (worker) return worker;
  worker = new Worker('search-worker.js');
  worker.onmessage = (e) => {
    if (e.data.progress) {
      [bar.position, bar.maximum] = e.data.progress;
      showBar();
      showProgress();
    } else if (finishRun) {
      finishRun(e.data.reply);
    }
  };
  worker.onerror = (e) => {
    e.preventDefault();
    worker.terminate();
    worker = null;
    if (finishRun) finishRun({ lines: [], error: `The search stopped: ${e.message || 'the page ran out of memory'}` });
  };
  return worker;
}

// Stop, or Escape, ends a running search: its worker is ended, and the
// next search starts a fresh one.
function stopSearch() {
  if (!finishRun || !worker) return;
  worker.terminate();
  worker = null;
  finishRun({ stopped: true });
}

export function setUpOptimalPage() {
  $('formOptimal').addEventListener('submit', (e) => {
    e.preventDefault();
    if ($('btnCalculateOptimal').disabled) return;
    const pressed = document.activeElement === $('btnCalculateOptimal');
    setRunning(true);
    if (pressed) $('btnStop').focus();  // the disabled button would drop it
    bar.position = 0;
    showBar();
    $('ProgressBar').hidden = false;
    startClock();
    $('CO_progress').textContent = '';
    $('lblCalculating').textContent = 'Calculating...';
    showCheck($('CO_wind'), []);
    showWound(null);
    showTable(null);
    $('CO_reason').textContent = '';

    const fields = optimalFields.map((id) => $(id).value);
    const limit = $('cbLimitLength').checked ? $('ebLimitLength').value : null;
    const outer = $('ebCO_p').value;
    const limits = ['ebCO_maxOuter', 'ebCO_maxR', 'ebCO_temp', 'ebCO_maxW', 'ebCO_objective', 'ebCO_at', 'ebCO_freq']
      .map((id) => $(id).value);
    const style = $('ebCO_style').value;
    new Promise((resolve) => {
      finishRun = resolve;
      searchWorker().postMessage({ fields, limit, outer, limits, style, separator: separatorCode });
    }).then(async (reply) => {
      finishRun = null;
      $('CO_progress').textContent = '';
      if (reply.stopped) {
        // Nothing is logged; the bar stays where the search was.
        $('lblCalculating').textContent = 'Stopped';
        setRunning(false);
        $('btnCalculateOptimal').focus();
        return;
      }
      // A run's inputs, then its report (or why there is none); its files kept for the export.
      if (reply.inputs !== undefined) {
        appendLogLines([reply.inputs, ...(reply.noCoil ? [reply.reason] : []),
          ...reply.lines.map((line, i) => withAside(line, reply.asides && reply.asides[i]))]);
      }
      if (reply.files !== undefined) {
        Object.assign(lastRun, { files: reply.files, table: reply.table, card: reply.card, cardText: reply.cardText });
        queueSave();
      }
      $('CO_reason').textContent = reply.reason || '';
      if (reply.wind !== undefined || reply.windError !== undefined) showCheck($('CO_wind'), reply.wind, reply.windError);
      if (reply.wound !== undefined || reply.card !== undefined) showWound(reply.wound || null, reply);
      showTable(reply.table);
      if (reply.noCoil) await showMessage(reply.reason);
      $('lblCalculating').textContent = 'Finished';
      const lost = [document.body, $('btnStop')].includes(document.activeElement);
      setRunning(false);
      if (lost) $('btnCalculateOptimal').focus();
      if (reply.error !== undefined) showMessage(reply.error);
    });
  });

  $('btnStop').addEventListener('click', stopSearch);
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !document.querySelector('dialog[open]')) stopSearch();
  });

  $('btnClear').addEventListener('click', () => {
    $('Memo').value = '';
    for (const key of Object.keys(lastRun)) delete lastRun[key];
    queueSave();
    showCheck($('CO_wind'), []);
    showWound(null);
    showTable(null);
    $('CO_reason').textContent = '';
    $('lblCalculating').textContent = '';
    bar.position = 0;
    showBar();
    $('ProgressBar').hidden = true;
  });

  $('cbLimitLength').addEventListener('change', () => syncLimit());
}
