// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows: its two pages (tabs, F2 and F3), the message box,
// the turn-by-turn lines, the progress bar and the busy state of a run.

import { $ } from './page.js';
import { drawFrequencyPlot } from './plot.js';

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

// The coil to wind: its measures in a table, then what it saves against
// the formula's former; or why there is none. Hidden without a search.
export function showWound(wound) {
  const card = $('CO_woundCard');
  const note = $('CO_woundNote');
  const measures = wound ? wound.measures : [];
  $('CO_wound').tBodies[0].replaceChildren(...measures.map(([name, value, unit]) => {
    const row = document.createElement('tr');
    const head = document.createElement('th');
    head.scope = 'row';
    head.textContent = name;
    const cell = document.createElement('td');
    cell.textContent = value;
    const unitCell = document.createElement('td');
    unitCell.className = 'unit';
    unitCell.textContent = unit;
    row.append(head, cell, unitCell);
    return row;
  }));
  // The frequency's line is in the table already.
  note.textContent = !wound ? ''
    : (measures.length > 0 ? wound.lines.slice(2).filter((line) => !line.startsWith('at ')) : wound.lines).join('\n');
  if (wound && wound.goal) $('CO_woundGoal').textContent = wound.goal;
  note.classList.toggle('refused', Boolean(wound) && measures.length === 0);
  // Against frequency, up to its self-resonance.
  const plot = $('CO_plot');
  plot.hidden = !(wound && wound.sweep);
  if (wound && wound.sweep) {
    drawFrequencyPlot($('CO_plotImage'), wound.sweep);
    $('CO_plotNote').textContent = wound.sweep.lines.join('\n');
  }
  card.hidden = !wound;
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

