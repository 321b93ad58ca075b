// SPDX-License-Identifier: GPL-3.0-or-later
// By hand: a long search (N 10..1000, D0 and a 5..300 in steps of 0.1, a
// wire length to reach of 1,000,000 m that no coil reaches, so that every
// one of its 8.7 million pairs is scanned) on the page in headless Chromium
// and by helvane-cli on the same machine, alternating, in one run.
//   cmake --preset web && cmake --build --preset web
//   cmake --build --preset release
//   cd web/tests && node measure-long.mjs [rounds]
import { execFileSync } from 'node:child_process';
import { cliPath, openBrowser, takeMessage, typeInto } from './browser.mjs';

const rounds = Number(process.argv[2] || 3);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const grid = { ebCO_N_min: '10', ebCO_N_max: '1000', ebCO_N_step: '1', ebCO_D0_min: '5', ebCO_D0_max: '300',
  ebCO_D0_step: '0.1', ebCO_a_min: '5', ebCO_a_max: '300', ebCO_a_step: '0.1', ebCO_d: '0.8', ebCO_L: '0.404' };

// From the click to the end of the run: the box saying that no coil
// qualifies opens (the status reads Finished once it is closed).
async function pressToEnd(page) {
  return page.evaluate(() => new Promise((done) => {
    const box = document.getElementById('MessageBox');
    let start = 0;
    new MutationObserver((records, observer) => {
      if (box.open) {
        observer.disconnect();
        done(performance.now() - start);
      }
    }).observe(box, { attributes: true, attributeFilter: ['open'] });
    start = performance.now();
    document.getElementById('btnCalculateOptimal').click();
  }));
}

function cliMs() {
  const start = process.hrtime.bigint();
  try {
    execFileSync(cliPath, ['optimal', '--N', '10:1000:1', '--D0', '5:300:0.1', '--a', '5:300:0.1', '--d', '0.8',
      '--L', '0.404', '--length', '1000000'], { stdio: 'ignore' });
  } catch {
    // exit status 1: no coil, as expected
  }
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const session = await openBrowser();
const page = await session.newPage();
for (const [id, value] of Object.entries(grid)) await typeInto(page, id, value);
await page.click('#cbLimitLength');
await typeInto(page, 'ebLimitLength', '1000000');
const pageMs = [];
const nativeMs = [];
for (let i = 0; i <= rounds; ++i) {
  const t = await pressToEnd(page);
  await takeMessage(page);  // the no-coil box
  if (i > 0) pageMs.push(t);  // the first press also starts the worker
  nativeMs.push(cliMs());
}
await session.close();
const show = (name, values) => console.log(`${name}: ${values.map((t) => t.toFixed(0)).join(' ')} ms; median ${median(values).toFixed(0)} ms`);
show('page, long search, press to end', pageMs);
show('helvane-cli, long search', nativeMs);
console.log(`ratio: ${(median(pageMs) / median(nativeMs)).toFixed(2)}`);
