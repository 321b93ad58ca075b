// SPDX-License-Identifier: GPL-3.0-or-later
// By hand: a whole optimal run with its coil to wind, on the page (from the
// press to the end of the run, in headless Chromium) against helvane-cli
// (process start to exit) on the same grids, measured in one run.
//   cmake --preset web && cmake --build --preset web
//   cmake --preset release && cmake --build --preset release
//   cd web/tests && node measure-wound.mjs [rounds]
import { execFileSync } from 'node:child_process';
import { cliPath, openBrowser, pressToFinished, typeInto } from './browser.mjs';

const rounds = Number(process.argv[2] || 5);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];

function cliMs(args) {
  const start = process.hrtime.bigint();
  execFileSync(cliPath, ['optimal', ...args]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const grids = [
  { name: 'default grid', fields: {}, args: [] },
  { name: 'steps of 0.25 mm', fields: { ebCO_D0_step: '0.25', ebCO_a_step: '0.25' }, args: ['--D0', '5:300:0.25', '--a', '5:300:0.25'] },
];
const session = await openBrowser();
const page = await session.newPage();
for (const grid of grids) {
  for (const [id, value] of Object.entries(grid.fields)) await typeInto(page, id, value);
  const pageMs = [];
  const nativeMs = [];
  for (let i = 0; i <= rounds; ++i) {
    await page.click('#btnClear');
    const t = await pressToFinished(page);
    if (i > 0) pageMs.push(t);  // the first press also starts the worker
    nativeMs.push(cliMs(grid.args));
  }
  console.log(`${grid.name}: page median ${median(pageMs).toFixed(0)} ms, helvane-cli median `
    + `${median(nativeMs).toFixed(0)} ms, ratio ${(median(pageMs) / median(nativeMs)).toFixed(2)}`);
}
await session.close();
