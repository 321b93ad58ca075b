// SPDX-License-Identifier: GPL-3.0-or-later
// The inductance page: the formula and the turns of one coil, and after
// winding the trim plan from a measurement. The core answers at once, on
// the page's own thread.

import { $, core, separatorCode } from './page.js';
import { showCheck, showMessage } from './render.js';

// The headline: L turn by turn in the winding style chosen below, what the
// wound coil measures; the formula's L beside it.
let turnsL = null;
function showHeadline() {
  const style = $('ebIC_style').value;
  $('lbIC_turnsLabel').textContent = `L turn by turn, ${style}`;
  $('lbIC_turns').textContent = turnsL ? turnsL[style === 'orthocyclic' ? 1 : 0] : '';
}

export function setUpInductancePage() {
  $('ebIC_style').addEventListener('change', showHeadline);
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
    turnsL = reply.turns || null;
    showHeadline();
    $('lbIC_L').textContent = reply.lines[0];
    $('lbIC_O').textContent = reply.lines[1];
    // Beside a fixed text that shows too few digits, four of them in a fitting unit.
    const asides = reply.asides || [];
    $('lbIC_L_aside').textContent = asides[0] ? `(${asides[0]})` : '';
    $('lbIC_O_aside').textContent = asides[1] ? `(${asides[1]})` : '';
  });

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
}
