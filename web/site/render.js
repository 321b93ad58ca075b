// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows: its two pages (tabs, F2 and F3), the message box,
// the turn-by-turn lines, the progress bar and the busy state of a run.

import { $ } from './page.js';
import { drawPlot } from './plot.js';

// Messages and errors, one modal box at a time, in the order they came.
let messageQueue = Promise.resolve();
export function showMessage(text) {
  messageQueue = messageQueue.then(() => new Promise((resolve) => {
    const box = $('MessageBox');
    $('MessageText').textContent = text;
    box.addEventListener('close', () => resolve(), { once: true });
    box.showModal();
  }));
  return messageQueue;
}

const tabs = [$('tabOptimal'), $('tabInductance')];
export function selectTab(tab, focus) {
  for (const t of tabs) {
    const selected = t === tab;
    t.setAttribute('aria-selected', String(selected));
    t.tabIndex = selected ? 0 : -1;
    $(t.getAttribute('aria-controls')).hidden = !selected;
  }
  if (focus) tab.focus();
}
export const pageInView = () => ($('tabInductance').getAttribute('aria-selected') === 'true' ? 'inductance' : 'optimal');

// The tabs answer clicks and arrow keys.
export function setUpPages() {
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
}

// The turn-by-turn lines, one to a line, or why the check was not made.
export function showCheck(element, lines, error) {
  element.classList.toggle('refused', error !== undefined);
  element.replaceChildren(...(error !== undefined ? [error] : lines || []).map((line) => {
    const div = document.createElement('div');
    div.textContent = line;
    return div;
  }));
}

function element(name, text, className) {
  const e = document.createElement(name);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

// A labelled value: its label, value and unit in a row of the card.
function valueRow([label, value, unit]) {
  const row = element('tr');
  const head = element('th', label);
  head.scope = 'row';
  // A sentence, not a number: in the text's own weight.
  row.append(head, element('td', value, value.length > 24 ? 'long' : ''), element('td', unit, 'unit'));
  return row;
}

// The card "Wind this": the core's groups of labelled values (DesignCard),
// each under its title, with the note on the turns to wind; without them
// (a search that kept no run) the coil to wind's measures. Then the coil
// against frequency. Hidden without a search.
export function showWound(wound, design = {}) {
  const card = $('CO_woundCard');
  const note = $('CO_woundNote');
  const table = $('CO_wound');
  const groups = design.card || [];
  const measures = wound && groups.length === 0 ? wound.measures : [];
  for (const body of [...table.tBodies].slice(1)) body.remove();
  table.tBodies[0].replaceChildren(...measures.map((measure) => valueRow(measure)));
  groups.forEach((group, i) => {
    const body = i === 0 ? table.tBodies[0] : table.appendChild(element('tbody'));
    const title = element('th', group.title);
    title.colSpan = 3;
    title.scope = 'rowgroup';
    const head = element('tr', undefined, 'group');
    head.append(title);
    body.replaceChildren(head, ...group.lines.map((line) => valueRow(line)));
    body.dataset.group = group.title;
  });
  card.dataset.text = design.cardText || '';
  $('btnCopyCard').hidden = !design.cardText;
  // The frequency's line is in the table already; the card's groups hold the coil to wind's lines.
  const found = measures.length > 0 || (wound && wound.measures.length > 0);
  note.textContent = !wound ? ''
    : groups.length > 0 ? (found ? '' : wound.lines.join('\n'))
      : (found ? wound.lines.slice(2).filter((line) => !line.startsWith('at ')) : wound.lines).join('\n');
  if (wound && wound.goal) $('CO_woundGoal').textContent = wound.goal;
  note.classList.toggle('refused', Boolean(wound) && !found);
  // Against frequency, as the core describes it, with the coil's R_dc and
  // self-capacitance under it.
  const plot = $('CO_plot');
  plot.hidden = !(wound && design.plot);
  if (wound && design.plot) {
    drawPlot($('CO_plotImage'), design.plot);
    drawPlot($('CO_plotPrint'), design.plot, PRINTED_PLOT_WIDTH);
    $('CO_plotNote').textContent = [...(wound.sweep ? wound.sweep.lines : []), design.plot.rangeNote]
      .filter(Boolean).join('\n');
  }
  card.hidden = !wound && groups.length === 0;
}

// The printed plot's width in CSS pixels: 95 mm on paper, its 12 px text 9 pt.
const PRINTED_PLOT_WIDTH = 360;

// The described plot is drawn at its figure's width: drawn anew when that changes.
new ResizeObserver(() => {
  const svg = $('CO_plotImage');
  if (!svg.dataset.plot || $('CO_plot').hidden) return;
  if (Math.abs(svg.parentElement.clientWidth - Number(svg.dataset.width)) > 1) drawPlot(svg, JSON.parse(svg.dataset.plot));
}).observe($('CO_plot'));

// The table of a run's wires (DesignTableRows), the card's row highlighted;
// a click on a heading sorts by it, again the other way. Shown for more
// than one wire.
let tableRows = [];
let sortedBy = { column: -1, descending: false };
function fillTable() {
  const body = $('CO_table').tBodies[0];
  const order = tableRows.map((row, i) => i);
  const { column, descending } = sortedBy;
  if (column >= 0) {
    const key = (i) => tableRows[i].keys[column];
    order.sort((x, y) => {
      const a = key(x), b = key(y);
      if (a === null || b === null) return (a === null) - (b === null) || x - y;  // empty cells last
      return (descending ? b - a : a - b) || x - y;
    });
  }
  body.replaceChildren(...order.map((i) => {
    const row = element('tr', undefined, tableRows[i].chosen ? 'chosen' : '');
    if (tableRows[i].chosen) row.setAttribute('aria-current', 'true');
    row.append(...tableRows[i].cells.map((cell, k) => {
      const td = element('td', cell);
      if (tableRows[i].keys[k] !== null) td.dataset.key = String(tableRows[i].keys[k]);
      return td;
    }));
    return row;
  }));
  [...$('CO_table').tHead.rows[0].cells].forEach((th, k) => {
    th.setAttribute('aria-sort', k !== column ? 'none' : descending ? 'descending' : 'ascending');
  });
}

export function showTable(table) {
  const box = $('CO_wires');
  tableRows = table ? table.rows : [];
  box.hidden = tableRows.length < 2;
  if (!table) return;
  $('CO_tableChoice').textContent = table.choice
    ? `the card shows the row marked chosen, for the ${table.choice}` : 'the card shows the row marked chosen';
  const head = $('CO_table').tHead.rows[0];
  if (head.cells.length !== table.header.length || [...head.cells].some((th, k) => th.textContent !== table.header[k])) {
    head.replaceChildren(...table.header.map((title, k) => {
      const th = element('th');
      th.scope = 'col';
      const button = element('button', title, 'sort');
      button.type = 'button';
      button.title = table.tips[k];
      button.addEventListener('click', () => {
        sortedBy = { column: k, descending: sortedBy.column === k && !sortedBy.descending };
        fillTable();
      });
      th.append(button);
      return th;
    }));
    sortedBy = { column: -1, descending: false };
  }
  fillTable();
}

// A search's answer, as shown after it and again after a reload: the
// card, its plot, the table of wires, the turns on the formula's former
// (or why there are none) and why the formula found no coil. null hides them.
export function showAnswer(answer) {
  const shown = answer || {};
  $('CO_reason').textContent = shown.reason || '';
  showCheck($('CO_wind'), shown.wind || [], shown.windError);
  showWound(shown.wound || null, shown);
  showTable(shown.table || null);
}

// After a search, the view moves to its card, at once where the reader
// asks for reduced motion.
export function scrollToAnswer() {
  const card = $('CO_woundCard');
  if (card.hidden || card.getClientRects().length === 0) return;
  const still = matchMedia('(prefers-reduced-motion: reduce)').matches;
  card.scrollIntoView({ behavior: still ? 'auto' : 'smooth', block: 'start' });
}

// The search's progress: the bar, and beside it the share done and the
// time left.
export const bar = { position: 0, maximum: 100 };

export function showBar() {
  const element = $('ProgressBar');
  const { position, maximum } = bar;
  element.firstElementChild.style.transform = `scaleX(${maximum > 0 ? position / maximum : 0})`;
  element.setAttribute('aria-valuemax', String(maximum));
  element.setAttribute('aria-valuenow', String(position));
}

// A log line with its four-digit value beside it where the fixed text
// shows too few digits: "R = 0.4 Ohm  (388.9 mΩ)".
export function withAside(line, aside) {
  return aside ? `${line}  (${aside})` : line;
}

export function setRunning(running) {
  $('btnCalculateOptimal').disabled = running;
  $('btnClear').disabled = running;
  $('btnStop').hidden = !running;
}

// The share of the grid searched and, after a second, the time left at the
// pace so far.
let runStart = 0;
export function startClock() {
  runStart = performance.now();
}

export function showProgress() {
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

