// SPDX-License-Identifier: GPL-3.0-or-later
// By hand: the least-loss search on the page (from the press to the end of
// the run, in headless Chromium) against helvane-cli pinned to one core and
// on every core, on the default grid of 1.0g2 wire, in one run.
//   cmake --preset web && cmake --build --preset web
//   cmake --preset release && cmake --build --preset release
//   cd web/tests && node measure-loss.mjs [rounds]
import { execFileSync } from 'node:child_process';
import { cliPath, openBrowser, pressToFinished, typeInto } from './browser.mjs';

const rounds = Number(process.argv[2] || 3);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];

function cliMs(args, oneCore) {
  const start = process.hrtime.bigint();
  if (oneCore) {
    execFileSync('taskset', ['-c', '0', cliPath, 'optimal', ...args]);
  } else {
    execFileSync(cliPath, ['optimal', ...args]);
  }
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const session = await openBrowser();
const page = await session.newPage();
await typeInto(page, 'ebCO_d', '1.0g2');
await page.select('#ebCO_objective', 'loss');
for (const at of ['10 kHz', '100 kHz']) {
  await typeInto(page, 'ebCO_at', at);
  const args = ['--d', '1.0g2', '--objective', 'loss', '--at', at.replace(' ', '')];
  const pageMs = [], oneMs = [], allMs = [];
  for (let i = 0; i <= rounds; ++i) {
    await page.click('#btnClear');
    const t = await pressToFinished(page);
    if (i > 0) pageMs.push(t);  // the first press also starts the worker
    oneMs.push(cliMs(args, true));
    allMs.push(cliMs(args, false));
  }
  console.log(`least loss at ${at}: page median ${median(pageMs).toFixed(0)} ms, helvane-cli one core `
    + `${median(oneMs).toFixed(0)} ms, every core ${median(allMs).toFixed(0)} ms, page / one core `
    + `${(median(pageMs) / median(oneMs)).toFixed(2)}`);
}
await session.close();
