// SPDX-License-Identifier: GPL-3.0-or-later
// The optimal page: its search runs in a worker (search-worker.js), so that
// the page answers while it runs; Stop or Escape ends it. A run searches
// each wire the d field names; its card shows the coil to wind, its table a
// row per wire, and its log the formula's record with the inputs. The last
// run's files are kept for the export.

import { $, separatorCode } from './page.js';
import { lastRun, queueSave, syncLimit } from './fields.js';
import { linkOf } from './links.js';
import {
  bar, scrollToAnswer, setRunning, showAnswer, showBar, showMessage, showProgress, startClock, withAside,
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

// What the page shows of a run, kept with the run: the card (its goal
// line, groups and plot), the table, the turns on the formula's former and
// why the formula has no coil.
function answerOf(reply) {
  const { reason, wind, windError, wound, card, cardText, plot, table } = reply;
  return { reason, wind, windError, wound, card, cardText, plot, table };
}

export function setUpOptimalPage() {
  // Typing during a run keeps the view where the reader is.
  let editedDuringRun = false;
  $('formOptimal').addEventListener('input', () => { editedDuringRun = true; });
  $('formOptimal').addEventListener('submit', (e) => {
    e.preventDefault();
    if ($('btnCalculateOptimal').disabled) return;
    editedDuringRun = false;
    const pressed = document.activeElement === $('btnCalculateOptimal');
    setRunning(true);
    if (pressed) $('btnStop').focus();  // the disabled button would drop it
    bar.position = 0;
    showBar();
    $('ProgressBar').hidden = false;
    startClock();
    $('CO_progress').textContent = '';
    $('lblCalculating').textContent = 'Calculating...';
    showAnswer(null);
    // The inputs the answer will be for, as a link gives them.
    const link = linkOf();
    delete lastRun.answer;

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
      const answer = answerOf(reply);
      if (reply.files !== undefined) {
        Object.assign(lastRun, { files: reply.files, answer, link });
      }
      queueSave();
      showAnswer(answer);
      // The view goes to the answer; the focus stays in the form.
      if (!editedDuringRun) scrollToAnswer();
      if (reply.noCoil) await showMessage(reply.reason);
      $('lblCalculating').textContent = 'Finished';
      const lost = [document.body, $('btnStop')].includes(document.activeElement);
      setRunning(false);
      if (lost) $('btnCalculateOptimal').focus({ preventScroll: true });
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
    showAnswer(null);
    $('lblCalculating').textContent = '';
    bar.position = 0;
    showBar();
    $('ProgressBar').hidden = true;
  });

  $('cbLimitLength').addEventListener('change', () => syncLimit());
}
