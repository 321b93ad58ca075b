// SPDX-License-Identifier: GPL-3.0-or-later
// The page: both calculators over the core compiled to WebAssembly. The
// inductance page calls the core here; the optimal search runs in a worker,
// so that the page answers while it runs.
'use strict';

const $ = (id) => document.getElementById(id);

// The first character of the decimal part of a number written for the
// browser's language, "." where there is none.
function localeSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (part && part.value) return String.fromCodePoint(part.value.codePointAt(0));
  } catch (e) {
    // an unknown language: the default below
  }
  return '.';
}
const separator = localeSeparator();
const separatorCode = separator.codePointAt(0);

// Messages and errors, one modal box at a time, in the order they came.
let messageQueue = Promise.resolve();
function showMessage(text) {
  messageQueue = messageQueue.then(() => new Promise((resolve) => {
    const box = $('MessageBox');
    $('MessageText').textContent = text;
    box.addEventListener('close', () => resolve(), { once: true });
    box.showModal();
  }));
  return messageQueue;
}

// --- Pages -----------------------------------------------------------------

const tabs = [$('tabOptimal'), $('tabInductance')];
function selectTab(tab, focus) {
  for (const t of tabs) {
    const selected = t === tab;
    t.setAttribute('aria-selected', String(selected));
    t.tabIndex = selected ? 0 : -1;
    $(t.getAttribute('aria-controls')).hidden = !selected;
  }
  if (focus) tab.focus();
}
for (const tab of tabs) {
  tab.addEventListener('click', () => selectTab(tab, false));
  tab.addEventListener('keydown', (e) => {
    const i = tabs.indexOf(tab);
    const next = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: tabs.length - 1 }[e.key];
    if (next === undefined) return;
    e.preventDefault();
    selectTab(tabs[(next + tabs.length) % tabs.length], true);
  });
}
// F2 and F3 bring the pages forward, as in the desktop window.
document.addEventListener('keydown', (e) => {
  if (e.altKey || e.ctrlKey || e.metaKey || document.querySelector('dialog[open]')) return;
  if (e.key === 'F2' || e.key === 'F3') {
    e.preventDefault();
    selectTab(e.key === 'F2' ? $('tabInductance') : $('tabOptimal'), true);
  }
});

// The built-in texts, written with the locale's separator.
for (const input of document.querySelectorAll('input:not([type])')) {
  input.value = input.defaultValue.replace('.', separator);
  input.autocomplete = 'off';
  input.spellcheck = false;
  input.inputMode = 'decimal';
}

$('About1').addEventListener('click', () => $('frmAbout').showModal());

// Numbers the core writes with "." in the page's own separator.
const withSeparator = (text) => text.replace('.', separator);

// --- The core ----------------------------------------------------------------

const core = createHelvane();

// --- Wire picker --------------------------------------------------------------------

// The wire tables from the core: a picked name fills the page's d and p.
const wires = new Map();
core.then((M) => {
  const { lines } = callCore(M, 'helvane_wires', []);
  const list = $('wireNames');
  for (let i = 0; i + 2 < lines.length; i += 3) {
    wires.set(lines[i].toLowerCase(), { d: lines[i + 1], p: lines[i + 2] });
    const option = document.createElement('option');
    option.value = lines[i];
    list.append(option);
  }
});
function pickWire(picker, dField, pField) {
  picker.addEventListener('change', () => {
    const wire = wires.get(picker.value.trim().toLowerCase());
    if (!wire) return;
    $(dField).value = withSeparator(wire.d);
    $(pField).value = wire.p === wire.d ? '' : withSeparator(wire.p);
  });
}
pickWire($('ebCO_wire'), 'ebCO_d', 'ebCO_p');
pickWire($('ebIC_wire'), 'ebIC_d', 'ebIC_p');

// --- Inductance calculator ------------------------------------------------------

$('formInductance').addEventListener('submit', async (e) => {
  e.preventDefault();
  const texts = ['ebIC_N', 'ebIC_D0', 'ebIC_d', 'ebIC_a', 'ebIC_p'].map((id) => $(id).value);
  let reply;
  try {
    reply = callCore(await core, 'helvane_inductance', [...texts, separatorCode]);
  } catch (err) {
    reply = { lines: [], error: String(err && err.message ? err.message : err) };
  }
  if (reply.error !== undefined) {
    showMessage(reply.error);
    return;
  }
  showCheck($('IC_check'), reply.check, reply.checkError);
  $('lbIC_L').textContent = reply.lines[0];
  $('lbIC_O').textContent = reply.lines[1];
  // Beside a fixed text that shows too few digits, four of them in a fitting unit.
  const asides = reply.asides || [];
  $('lbIC_L_aside').textContent = asides[0] ? `(${asides[0]})` : '';
  $('lbIC_O_aside').textContent = asides[1] ? `(${asides[1]})` : '';
});

// The turn-by-turn lines, one to a line, or why the check was not made.
function showCheck(element, lines, error) {
  element.classList.toggle('refused', error !== undefined);
  element.replaceChildren(...(error !== undefined ? [error] : lines || []).map((line) => {
    const div = document.createElement('div');
    div.textContent = line;
    return div;
  }));
}

// After winding: the trim plan from a measurement, for the coil the page holds.
$('formTrim').addEventListener('submit', async (e) => {
  e.preventDefault();
  const fields = ['ebIC_N', 'ebIC_D0', 'ebIC_d', 'ebIC_a', 'ebIC_p', 'ebIC_measured', 'ebIC_target', 'ebIC_temp']
    .map((id) => $(id).value);
  let reply;
  try {
    reply = callCore(await core, 'helvane_trim', [fields, $('ebIC_style').value, separatorCode]);
  } catch (err) {
    reply = { lines: [], error: String(err && err.message ? err.message : err) };
  }
  if (reply.error !== undefined) {
    showMessage(reply.error);
    return;
  }
  showCheck($('IC_trim'), reply.lines);
});

// --- Optimal coil calculator ------------------------------------------------------

const optimalFields = ['ebCO_N_min', 'ebCO_N_max', 'ebCO_N_step', 'ebCO_D0_min', 'ebCO_D0_max', 'ebCO_D0_step',
  'ebCO_d', 'ebCO_a_min', 'ebCO_a_max', 'ebCO_a_step', 'ebCO_L'];
const bar = { position: 0, maximum: 100 };

function showBar() {
  const element = $('ProgressBar');
  const { position, maximum } = bar;
  element.firstElementChild.style.transform = `scaleX(${maximum > 0 ? position / maximum : 0})`;
  element.setAttribute('aria-valuemax', String(maximum));
  element.setAttribute('aria-valuenow', String(position));
}

// A log line with its four-digit value beside it where the fixed text
// shows too few digits: "R = 0.4 Ohm  (388.9 mΩ)".
function withAside(line, aside) {
  return aside ? `${line}  (${aside})` : line;
}

// Each run's row of the export, as the core writes it: helvane-cli's CSV
// columns, full precision. Kept with the log, cleared with it.
const runs = [];

// New lines at the end of the log, each on a line of its own.
function appendLogLines(lines) {
  if (lines.length === 0) return;
  const memo = $('Memo');
  const before = memo.value !== '' && !memo.value.endsWith('\n') ? '\n' : '';
  memo.value += before + lines.join('\n');
  queueSave();
  requestAnimationFrame(() => { memo.scrollTop = memo.scrollHeight; });  // at the next frame, not forcing a layout now
}

function setRunning(running) {
  $('btnCalculateOptimal').disabled = running;
  $('btnClear').disabled = running;
  $('btnStop').hidden = !running;
}

// The share of the grid searched and, after a second, the time left at the
// pace so far.
let runStart = 0;
function showProgress() {
  const { position, maximum } = bar;
  if (!(maximum > 0) || !$('btnCalculateOptimal').disabled) return;
  const share = Math.min(1, position / maximum);
  const elapsed = performance.now() - runStart;
  let text = `${Math.floor(share * 100)} %`;
  if (elapsed >= 1000 && share > 0 && share < 1) {
    const left = Math.max(1, Math.round((elapsed * (1 - share)) / share / 1000));
    text += left < 60 ? `, about ${left} s left` : `, about ${Math.round(left / 60)} min left`;
  }
  $('CO_progress').textContent = text;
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

$('formOptimal').addEventListener('submit', (e) => {
  e.preventDefault();
  if ($('btnCalculateOptimal').disabled) return;
  const pressed = document.activeElement === $('btnCalculateOptimal');
  setRunning(true);
  if (pressed) $('btnStop').focus();  // the disabled button would drop it
  bar.position = 0;
  showBar();
  $('ProgressBar').hidden = false;
  runStart = performance.now();
  $('CO_progress').textContent = '';
  $('lblCalculating').textContent = 'Calculating...';
  showCheck($('CO_wind'), []);
  $('CO_reason').textContent = '';

  const fields = optimalFields.map((id) => $(id).value);
  const limit = $('cbLimitLength').checked ? $('ebLimitLength').value : null;
  const outer = $('ebCO_p').value;
  const limits = ['ebCO_maxOuter', 'ebCO_maxR', 'ebCO_temp'].map((id) => $(id).value);
  new Promise((resolve) => {
    finishRun = resolve;
    searchWorker().postMessage({ fields, limit, outer, limits, separator: separatorCode });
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
    // A run's inputs, then its report (or why there is none); its row kept for the export.
    if (reply.inputs !== undefined) {
      appendLogLines([reply.inputs, ...(reply.noCoil ? [reply.reason] : []),
        ...reply.lines.map((line, i) => withAside(line, reply.asides && reply.asides[i]))]);
      runs.push(reply.csv);
      queueSave();
    }
    $('CO_reason').textContent = reply.reason || '';
    if (reply.wind !== undefined || reply.windError !== undefined) showCheck($('CO_wind'), reply.wind, reply.windError);
    if (reply.noCoil) await showMessage(reply.reason);
    $('lblCalculating').textContent = 'Finished';
    const lost = [document.body, $('btnStop')].includes(document.activeElement);
    setRunning(false);
    if (lost) $('btnCalculateOptimal').focus();
    if (reply.error !== undefined) showMessage(reply.error);
  });
});

// Stop, or Escape, ends a running search: its worker is ended, and the
// next search starts a fresh one.
function stopSearch() {
  if (!finishRun || !worker) return;
  worker.terminate();
  worker = null;
  finishRun({ stopped: true });
}
$('btnStop').addEventListener('click', stopSearch);
document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape' && !document.querySelector('dialog[open]')) stopSearch();
});

$('btnClear').addEventListener('click', () => {
  $('Memo').value = '';
  runs.length = 0;
  queueSave();
  showCheck($('CO_wind'), []);
  $('CO_reason').textContent = '';
  $('lblCalculating').textContent = '';
  bar.position = 0;
  showBar();
  $('ProgressBar').hidden = true;
});

$('cbLimitLength').addEventListener('change', () => syncLimit());

// --- Saved work and links ---------------------------------------------------------

// Every field, the ticked box, the page in view and the results log are kept
// in the browser's storage and come back on a reload, after the browser has
// discarded the tab, and from the history. The address holds the inputs of
// the page in view (ranges as min:max:step, the wire length to reach only
// when its box is ticked), so that it can be bookmarked or shared; opening
// it fills the fields without starting a search.
const STORAGE_KEY = 'helvane-work';
const linkNames = {
  optimal: [['N', ['ebCO_N_min', 'ebCO_N_max', 'ebCO_N_step']], ['D0', ['ebCO_D0_min', 'ebCO_D0_max', 'ebCO_D0_step']],
    ['a', ['ebCO_a_min', 'ebCO_a_max', 'ebCO_a_step']], ['d', ['ebCO_d']], ['L', ['ebCO_L']], ['wire', ['ebCO_wire']],
    ['p', ['ebCO_p']], ['maxOuter', ['ebCO_maxOuter']], ['maxR', ['ebCO_maxR']], ['temp', ['ebCO_temp']]],
  inductance: [['N', ['ebIC_N']], ['D0', ['ebIC_D0']], ['d', ['ebIC_d']], ['a', ['ebIC_a']], ['wire', ['ebIC_wire']],
    ['p', ['ebIC_p']], ['measured', ['ebIC_measured']], ['target', ['ebIC_target']], ['style', ['ebIC_style']],
    ['temp', ['ebIC_temp']]],
};
// Every field of both pages, and the length to reach.
const keptFields = [...Object.values(linkNames).flatMap((names) => names.flatMap(([, ids]) => ids)), 'ebLimitLength'];
const pageInView = () => ($('tabInductance').getAttribute('aria-selected') === 'true' ? 'inductance' : 'optimal');

// The length field is open exactly when its box is ticked, whatever
// restored either of them.
function syncLimit() {
  $('ebLimitLength').disabled = !$('cbLimitLength').checked;
}

// Numbers travel in links with ".", whatever the language: a link made in
// a German browser fills an English one. Wire names and the winding style
// are no numbers and travel as they are.
const textNames = ['wire', 'style'];
const toLink = (text) => (separator === '.' ? text : text.replaceAll(separator, '.'));
const fromLink = (text) => (separator === '.' ? text : text.replaceAll('.', separator));

function linkOf() {
  const which = pageInView();
  const query = new URLSearchParams({ page: which });
  for (const [name, ids] of linkNames[which]) {
    const value = ids.map((id) => (textNames.includes(name) ? $(id).value : toLink($(id).value))).join(':');
    if (value.replaceAll(':', '').trim() !== '') query.set(name, value);
  }
  if (which === 'optimal' && $('cbLimitLength').checked) query.set('length', toLink($('ebLimitLength').value));
  return `${location.pathname}?${query}`;
}

function saveWork() {
  const work = { fields: {}, limit: $('cbLimitLength').checked, page: pageInView(), log: $('Memo').value, runs };
  for (const id of keptFields) work.fields[id] = $(id).value;
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(work));
  } catch (e) {
    // storage full or refused: the page works on, without keeping its work
  }
  history.replaceState(null, '', linkOf());
}
let saveQueued = false;
function queueSave() {
  if (saveQueued) return;
  saveQueued = true;
  setTimeout(() => { saveQueued = false; saveWork(); }, 200);
}

function restoreWork() {
  let work = null;
  try {
    work = JSON.parse(localStorage.getItem(STORAGE_KEY));
  } catch (e) {
    work = null;  // nothing kept, or not ours
  }
  if (work && typeof work === 'object') {
    for (const id of keptFields) {
      if (typeof work.fields?.[id] === 'string') $(id).value = work.fields[id];
    }
    $('cbLimitLength').checked = work.limit === true;
    if (typeof work.log === 'string') $('Memo').value = work.log;
    if (Array.isArray(work.runs)) runs.push(...work.runs.filter((row) => typeof row === 'string'));
    if (work.page === 'inductance') selectTab($('tabInductance'), false);
  }
  // An address opened comes before what was kept; on a reload or a step
  // through the history the kept work is the newer (the address may lag
  // behind the last keystrokes).
  const query = new URLSearchParams(location.search);
  const which = query.get('page');
  const navigation = performance.getEntriesByType('navigation')[0];
  const returning = work && navigation && ['reload', 'back_forward'].includes(navigation.type);
  if (!returning && (which === 'optimal' || which === 'inductance')) {
    selectTab(which === 'optimal' ? $('tabOptimal') : $('tabInductance'), false);
    for (const [name, ids] of linkNames[which]) {
      if (!query.has(name)) continue;
      const parts = ids.length === 1 ? [query.get(name)] : query.get(name).split(':');
      const typed = (part) => (textNames.includes(name) ? part : fromLink(part));
      if (parts.length === ids.length) ids.forEach((id, i) => { $(id).value = typed(parts[i]); });
    }
    if (which === 'optimal') {
      $('cbLimitLength').checked = query.has('length');
      if (query.has('length')) $('ebLimitLength').value = fromLink(query.get('length'));
    }
  }
  syncLimit();
}

restoreWork();
document.addEventListener('input', queueSave);
document.addEventListener('change', queueSave);
new MutationObserver(queueSave).observe($('TabSheet1'), { attributes: true, attributeFilter: ['hidden'] });
addEventListener('pagehide', saveWork);
addEventListener('pageshow', syncLimit);

$('btnCopyLink').addEventListener('click', async () => {
  saveWork();
  try {
    await navigator.clipboard.writeText(location.href);
    $('CopyLinkStatus').textContent = 'Link copied';
  } catch (e) {
    $('CopyLinkStatus').textContent = 'Copy the address from the address bar';
  }
  setTimeout(() => { $('CopyLinkStatus').textContent = ''; }, 3000);
});

// --- Export -----------------------------------------------------------------------

function exportStatus(text) {
  $('ExportStatus').textContent = text;
  setTimeout(() => { if ($('ExportStatus').textContent === text) $('ExportStatus').textContent = ''; }, 3000);
}

$('btnCopyLog').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText($('Memo').value);
    exportStatus('Log copied');
  } catch (e) {
    $('Memo').select();
    exportStatus('Select the log and copy it');
  }
});

function download(name, type, text) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

async function csvHeader() {
  return callCore(await core, 'helvane_csv_header', []).lines[0];
}

$('btnDownloadCsv').addEventListener('click', async () => {
  if (runs.length === 0) return exportStatus('No runs to export yet');
  download('helvane-runs.csv', 'text/csv', [await csvHeader(), ...runs].join('\n') + '\n');
});

// One object per run, the CSV's columns as keys: numbers as the core wrote
// them (JSON.stringify writes a double back to the same shortest digits),
// null where the run has no value, the wire's name as text.
$('btnDownloadJson').addEventListener('click', async () => {
  if (runs.length === 0) return exportStatus('No runs to export yet');
  const names = (await csvHeader()).split(',');
  const objects = runs.map((row) => Object.fromEntries(row.split(',').map((field, i) => [names[i],
    names[i] === 'wire' ? field : field === '' ? null : Number(field)])));
  download('helvane-runs.json', 'application/json', `${JSON.stringify(objects, null, 2)}\n`);
});

// --- Offline ----------------------------------------------------------------------

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // without it the page still works, only not offline
  });
}
