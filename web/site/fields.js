// SPDX-License-Identifier: GPL-3.0-or-later
// Fields and storage: the fields' built-in texts in the browser's language,
// the wire picker, and the work kept in the browser's storage. Every field,
// the ticked box, the page in view and the results log come back on a
// reload, after the browser has discarded the tab, and from the history;
// the address follows the page in view (links.js).

import { $, core, separator, withSeparator } from './page.js';
import { fillFromLink, linkNames, linkOf } from './links.js';
import { pageInView, selectTab, showAnswer } from './render.js';

// The built-in texts, written with the locale's separator.
export function localiseFields() {
  for (const input of document.querySelectorAll('input:not([type])')) {
    input.value = input.defaultValue.replace('.', separator);
    input.autocomplete = 'off';
    input.spellcheck = false;
    // Fields that take names and lists ("awg18; 1.0g2") get the full keyboard.
    input.inputMode = input.hasAttribute('data-names') ? 'text' : 'decimal';
  }
  // The d field's example, as the core reads and shows wire names here ("1,0g2").
  const example = $('lblCO_d_example');
  example.textContent = example.textContent.replaceAll('.', separator);
}

// The wire tables from the core, for the pickers.
const wires = new Map();
export function loadWires() {
  core.then((M) => {
    const { lines } = callCore(M, 'helvane_wires', []);
    const list = $('wireNames');
    for (let i = 0; i + 2 < lines.length; i += 3) {
      wires.set(lines[i].toLowerCase(), { name: lines[i], d: lines[i + 1], p: lines[i + 2] });
      const option = document.createElement('option');
      option.value = lines[i];
      list.append(option);
    }
  });
}

// A picked name fills its page's d and p fields: a d field that takes
// names gets the name itself (it brings its outer diameter), another the
// diameters. A name the tables lack is refused on the picker, naming it.
export function pickWire(picker, dField, pField) {
  picker.addEventListener('change', () => {
    const typed = picker.value.trim();
    const wire = wires.get(typed.toLowerCase());
    picker.setCustomValidity(wire || typed === '' ? ''
      : `Wire: '${typed}' is no wire of the tables; pick one of the list, like awg18, swg20 or 1.0g2.`);
    if (!wire) {
      picker.reportValidity();
      return;
    }
    if ($(dField).hasAttribute('data-names')) {
      $(dField).value = wire.name;
      $(pField).value = '';
    } else {
      $(dField).value = withSeparator(wire.d);
      $(pField).value = wire.p === wire.d ? '' : withSeparator(wire.p);
    }
  });
}

const STORAGE_KEY = 'helvane-work';

// The last run: its files as the core writes them (helvane-cli's CSV and
// JSON for the same inputs), what the page showed of it (answer: card,
// plot, table, turns) and the link of its inputs. Kept with the log,
// cleared with it.
export const lastRun = {};

// Every field of both pages, and the length to reach.
const keptFields = [...Object.values(linkNames).flatMap((names) => names.flatMap(([, ids]) => ids)), 'ebLimitLength'];

// The length field is open exactly when its box is ticked, whatever
// restored either of them.
export function syncLimit() {
  $('ebLimitLength').disabled = !$('cbLimitLength').checked;
}

export function saveWork() {
  const work = { fields: {}, limit: $('cbLimitLength').checked, page: pageInView(), log: $('Memo').value, lastRun };
  for (const id of keptFields) work.fields[id] = $(id).value;
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(work));
  } catch (e) {
    // storage full or refused: the page works on, without keeping its work
  }
  history.replaceState(null, '', linkOf());
}
let saveQueued = false;
export function queueSave() {
  if (saveQueued) return;
  saveQueued = true;
  setTimeout(() => { saveQueued = false; saveWork(); }, 200);
}

export function restoreWork() {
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
    const kept = work.lastRun;
    if (kept && typeof kept.files?.csv === 'string' && typeof kept.files?.json === 'string') {
      Object.assign(lastRun, kept);
    }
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
    fillFromLink(which, query);
    // The kept answer stays only beside the inputs it is for: a link to
    // other ones drops it (the log keeps its record).
    if (which === 'optimal' && lastRun.link !== linkOf()) {
      for (const key of Object.keys(lastRun)) delete lastRun[key];
    }
  }
  // The whole answer as it was shown: the card with its goal, plot, table and turns.
  if (lastRun.answer && typeof lastRun.answer === 'object') showAnswer(lastRun.answer);
  syncLimit();
}

// The work is kept as it changes, and when the page is left.
export function keepWork() {
  document.addEventListener('input', queueSave);
  document.addEventListener('change', queueSave);
  new MutationObserver(queueSave).observe($('TabSheet1'), { attributes: true, attributeFilter: ['hidden'] });
  addEventListener('pagehide', saveWork);
  addEventListener('pageshow', syncLimit);
}

// "Copy link" puts the address of the page in view on the clipboard.
export function setUpCopyLink() {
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
}
