// SPDX-License-Identifier: GPL-3.0-or-later
// By hand: the optimal page's default-grid search from the press to the
// report, in headless Chromium, against the same core built natively on the
// software extended type (build/bench-soft), measured in one run.
//   cmake --preset web && cmake --build --preset web
//   cmake --preset bench-soft && cmake --build --preset bench-soft
//   cd web/tests && node measure.mjs [rounds]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { openBrowser, pressToFinished, typeInto } from './browser.mjs';

const rounds = Number(process.argv[2] || 5);
const bench = join(import.meta.dirname, '../../build/bench-soft/bench/coil_bench');
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];

function nativeSoft() {
  const out = execFileSync(bench, ['--benchmark_filter=BM_FindOptimalCoil/0$', '--benchmark_repetitions=5',
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json'], { encoding: 'utf8' });
  const run = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === 'median');
  return run.real_time;  // ms
}

const session = await openBrowser();
const page = await session.newPage();
const pageMs = [];
const nativeMs = [];
for (let i = 0; i <= rounds; ++i) {
  await page.click('#btnClear');
  const t = await pressToFinished(page);
  if (i > 0) pageMs.push(t);  // the first press also starts the worker
  nativeMs.push(nativeSoft());
}
// The fixed cost of a run: a grid of one pair, no search to speak of.
await typeInto(page, 'ebCO_D0_max', '5');
await typeInto(page, 'ebCO_a_max', '5');
await typeInto(page, 'ebCO_L', '0.0005');
const onePairMs = [];
for (let i = 0; i < rounds; ++i) {
  await page.click('#btnClear');
  onePairMs.push(await pressToFinished(page));
}
await session.close();
const show = (name, values) => console.log(`${name}: ${values.map((t) => t.toFixed(2)).join(' ')} ms; median ${median(values).toFixed(2)} ms`);
show('page, default grid, press to report', pageMs);
show('page, one pair, press to report', onePairMs);
show('native, software extended type, default grid', nativeMs);
console.log(`ratio: ${(median(pageMs) / median(nativeMs)).toFixed(2)}`);
