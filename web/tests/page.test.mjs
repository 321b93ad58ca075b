// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless Chromium, used as a person would, against
// helvane-cli for every text it shows.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { request } from 'node:http';
import { gunzipSync, gzipSync } from 'node:zlib';
import { serveSite } from '../serve.mjs';
import {
  calculateInductance, calculateOptimal, cardGroups, checkLines, cli, cliOutput, messageShowing, openBrowser, pasteInto,
  random, selectPage, windLines, woundCard, woundShown,
  openFresh, shotDir, siteDir, takeMessage, text, typeInto, untilControlled,
} from './browser.mjs';

const webDir = join(dirname(fileURLToPath(import.meta.url)), '..');

const INDUCTANCE_FIELDS = ['ebIC_N', 'ebIC_D0', 'ebIC_d', 'ebIC_a'];

// The quantity each field holds, as messages name it.
const QUANTITY_NAMES = [
  [/_N(_|$)/, 'Turns N'], [/_D0(_|$)/, 'Inner diameter D0'], [/_a(_|$)/, 'Winding length a'],
  [/_d$/, 'Wire diameter d'], [/^(ebCO_L|ebIC_target)$/, 'Inductance L'], [/_p$/, 'Outer diameter of the wire'],
  [/_maxOuter$/, 'Largest outer diameter'], [/_maxR$/, 'Largest resistance'], [/_temp$/, 'Copper temperature'],
  [/_maxW$/, 'Largest copper weight'], [/^ebCO_freq$/, 'Frequency f'], [/^ebCO_at$/, 'Frequency F to weigh at'],
  [/^ebLimitLength$/, 'Wire length'], [/^ebIC_measured$/, 'Measured inductance'],
];

// The page opened again as a person would: reloaded, or left and reached
// by the history's back, its core loaded.
async function comeBack(page, how) {
  if (how === 'reload') {
    await page.reload({ waitUntil: 'load' });
  } else {
    await page.goto('about:blank');
    await page.goBack({ waitUntil: 'load' });
  }
  await page.waitForFunction(() => typeof createHelvane === 'function');
}

// A number as people type them: whole, with decimals, with an exponent,
// sometimes negative or with spaces around it.
function typedNumber(next, low, high) {
  const value = low + (high - low) * next();
  const form = Math.floor(next() * 6);
  const written = form === 0 ? String(Math.round(value))
    : form === 1 ? value.toExponential(Math.floor(next() * 4))
      : value.toFixed(Math.floor(next() * 5));
  return next() < 0.1 ? ` ${written} ` : written;
}

describe('in English', () => {
  let session;
  let page;
  before(async () => {
    session = await openBrowser();
    page = await session.newPage();
  });
  // Each test starts from the page as a first visit opens it.
  beforeEach(async () => {
    await openFresh(page, session.server.url);
  });
  after(async () => {
    assert.deepEqual(session.problems, []);
    await session.close();
  });

  test('the inductance page shows what helvane-cli prints, results and errors', async () => {
    const cases = [
      {},
      { ebIC_N: '1000', ebIC_D0: '300' },
      { ebIC_N: '0' },
      { ebIC_N: '-40' },
      { ebIC_N: '  40 ', ebIC_D0: '.5', ebIC_d: '1.', ebIC_a: '1e1' },
      { ebIC_D0: '' },
      { ebIC_N: 'abc', ebIC_a: 'x' },
      { ebIC_a: '0' },
      { ebIC_N: '0', ebIC_a: '0' },
      { ebIC_N: '1e400' },
      { ebIC_N: '1e300', ebIC_D0: '1e300' },
      { ebIC_N: '0.5' },
      { ebIC_N: '100000', ebIC_D0: '1', ebIC_d: '0.01', ebIC_a: '1' },
      { ebIC_d: '1e-300' },
      { ebIC_D0: '2cm', ebIC_a: '18 mm', ebIC_d: '0.08 cm' },
      { ebIC_D0: '20 mH' },
      { ebIC_d: '0,8' },
    ];
    const next = random(11);
    for (let i = 0; i < 25; ++i) {
      cases.push({
        ebIC_N: typedNumber(next, -50, 2000),
        ebIC_D0: typedNumber(next, 0, 400),
        ebIC_d: typedNumber(next, 0, 3),
        ebIC_a: typedNumber(next, next() < 0.05 ? 0 : 0.5, 300),
      });
    }
    for (const values of cases) {
      const all = { ebIC_N: '40', ebIC_D0: '20', ebIC_d: '0.8', ebIC_a: '18', ...values };
      const shown = await calculateInductance(page, all);
      const expected = cli(['inductance', '--', ...INDUCTANCE_FIELDS.map((id) => all[id])]);
      const context = JSON.stringify(all);
      if (expected.status === 0) {
        // The formula's result, then the check's lines.
        assert.deepEqual(shown, { lines: expected.lines.slice(0, 2), check: expected.lines.slice(2) }, context);
      } else {
        // Refused before anything is computed: the fields name what is wrong.
        assert.deepEqual({ lines: expected.lines, shown }, { lines: [], shown: { message: expected.error } }, context);
      }
    }
  });

  test('a value shown with too few digits gets four beside it, in a fitting unit', async () => {
    const small = { ebIC_N: '3', ebIC_D0: '1', ebIC_d: '0.1', ebIC_a: '1' };
    const shown = await calculateInductance(page, small);
    const { L } = JSON.parse(cli(['inductance', '--format', 'json', '3', '1', '0.1', '1']).lines.join('\n'));
    assert.equal(shown.lines[0], 'L =   0.0000 mH');
    assert.equal(await text(page, 'lbIC_L_aside'), `(${(L * 1e6).toPrecision(4)} nH)`);
    assert.equal(await text(page, 'lbIC_O_aside'), '', 'O = 0.00971 m shows three digits');
    await calculateInductance(page, { ebIC_N: '40', ebIC_D0: '20', ebIC_d: '0.8', ebIC_a: '18' });
    assert.equal(await text(page, 'lbIC_L_aside'), '');

    await calculateOptimal(page, {});
    const log = (await text(page, 'Memo')).split('\n');
    assert.deepEqual(log.filter((line) => line.includes('(')), ['r = 8.1 mm  (8.107 mm)', 'R = 0.4 Ohm  (388.9 mΩ)']);
  });

  test('export: each run logged with its inputs; the log copied, the last search\'s CSV and JSON as helvane-cli writes them', async () => {
    const downloads = mkdtempSync(join(tmpdir(), 'helvane-downloads-'));
    try {
      const client = await page.createCDPSession();
      await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await calculateOptimal(page, {});
      await calculateOptimal(page, { ebCO_L: '3000' });
      await typeInto(page, 'ebCO_p', '0.87');
      await calculateOptimal(page, { ebCO_L: '0.5' }, { limit: '15' });
      const log = (await text(page, 'Memo')).split('\n');
      assert.deepEqual(log.filter((line) => line.startsWith('inputs: ')), [
        'inputs: L > 0.404 mH, N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm',
        'inputs: L > 3000 mH, N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm',
        'inputs: L > 0.5 mH, N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm, p = 0.87 mm, O ≥ 15 m',
      ]);
      assert.ok(log[12].startsWith('No coil: none of the grid reaches L = 3000 mH'), log[12]);

      const fileOf = async (name) => {
        await page.waitForFunction(() => true);
        for (let i = 0; i < 100 && !readdirSync(downloads).includes(name); ++i) await new Promise((r) => setTimeout(r, 50));
        return readFileSync(join(downloads, name), 'utf8');
      };
      const downloaded = async (kind) => {
        rmSync(join(downloads, `helvane-search.${kind}`), { force: true });
        await page.click(kind === 'csv' ? '#btnDownloadCsv' : '#btnDownloadJson');
        return fileOf(`helvane-search.${kind}`);
      };
      // Each file is the last search's, byte for byte helvane-cli's: one
      // wire, and a list of them with a limit and frequencies.
      const searches = [
        [{}, ['--outer-diameter', '0.87', '--L', '0.5', '--length', '15'], '15'],
        [{ ebCO_p: '', ebCO_L: '0.404', ebCO_d: 'awg18, 1.0g2; 0.8', ebCO_D0_max: '100', ebCO_a_max: '100',
          ebCO_maxR: '0.35', ebCO_freq: '1kHz; 10kHz' },
        ['--d', 'awg18, 1.0g2; 0.8', '--D0', '5:100:1', '--a', '5:100:1', '--max-resistance', '0.35',
          '--frequency', '1kHz; 10kHz'], null],
      ];
      let options;
      for (const [values, args, limit] of searches) {
        if (Object.keys(values).length > 0) await calculateOptimal(page, values, { limit });
        options = args;
        for (const kind of ['csv', 'json']) {
          assert.equal(await downloaded(kind), cliOutput(['optimal', ...options, '--format', kind]), kind);
        }
      }

      await page.browserContext().overridePermissions(session.server.url, ['clipboard-read', 'clipboard-write',
        'clipboard-sanitized-write']);
      await page.click('#btnCopyLog');
      await page.waitForFunction(() => document.getElementById('ExportStatus').textContent === 'Log copied');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await text(page, 'Memo'));

      // The last search is kept with the log, and cleared with it.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.getElementById('Memo').value !== '');
      assert.equal(await downloaded('csv'), cliOutput(['optimal', ...options, '--format', 'csv']));
      await page.click('#btnClear');
      await page.click('#btnDownloadCsv');
      assert.equal(await text(page, 'ExportStatus'), 'No search to export yet');
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  });

  test('the inductance page leads with L turn by turn in the winding style chosen, the formula\'s L beside it', async () => {
    const shown = await calculateInductance(page, {});
    const expected = JSON.parse(cli(['inductance', '--format', 'json', '40', '20', '0.8', '18']).lines.join('\n'));
    for (const style of ['layered', 'orthocyclic']) {
      await page.select('#ebIC_style', style);
      assert.equal(await text(page, 'lbIC_turnsLabel'), `L turn by turn, ${style}`);
      const [, value] = (await text(page, 'lbIC_turns')).match(/^([\d.]+) mH$/);
      assert.equal(Number(value), Number(expected[`L_${style}`].toFixed(4)), style);
    }
    assert.equal(await text(page, 'lbIC_formulaLabel'), 'by the formula');
    assert.equal(await text(page, 'lbIC_L'), shown.lines[0]);
    const size = (id) => page.$eval(`#${id}`, (e) => parseFloat(getComputedStyle(e).fontSize));
    assert.ok(await size('lbIC_turns') > await size('lbIC_L'));
  });

  test('a failed press leaves the results as they were', async () => {
    const good = await calculateInductance(page, { ebIC_N: '40', ebIC_D0: '20', ebIC_d: '0.8', ebIC_a: '18' });
    assert.deepEqual(await calculateInductance(page, { ebIC_a: '0' }), { message: 'Winding length a must be greater than 0 mm.' });
    assert.deepEqual([await text(page, 'lbIC_L'), await text(page, 'lbIC_O')], good.lines);
  });

  test('enamelled wire: the outer diameter sizes the winding on both pages, as in helvane-cli', async () => {
    const inductance = await calculateInductance(page, { ebIC_p: '0.87' });
    const expected = cli(['inductance', '--outer-diameter', '0.87', '40', '20', '0.8', '18']);
    assert.deepEqual(inductance, { lines: expected.lines.slice(0, 2), check: expected.lines.slice(2) });
    assert.deepEqual(await calculateInductance(page, { ebIC_p: '0.7' }),
      { message: 'Outer diameter of the wire must be at least the wire diameter d.' });
    await typeInto(page, 'ebIC_p', '');

    await selectPage(page, 'optimal');
    await page.click('#btnClear');
    await typeInto(page, 'ebCO_p', '0.87');
    const optimal = await calculateOptimal(page, {});
    const found = cli(['optimal', '--outer-diameter', '0.87']);
    assert.deepEqual(optimal, { lines: found.lines.slice(0, 10), message: undefined });
    assert.deepEqual(await checkLines(page, 'CO_wind'), windLines(found.lines));
    assert.deepEqual(await woundCard(page), woundShown(found.lines));
    await page.click('#btnClear');
    assert.deepEqual(await checkLines(page, 'CO_wind'), []);
  });

  test('real wire: the picker, the limits and the trim plan, as in helvane-cli', async () => {
    await selectPage(page, 'optimal');
    // The picker writes the wire's name, which brings its outer diameter.
    await typeInto(page, 'ebCO_wire', '1.0g2');
    await page.keyboard.press('Tab');
    assert.equal(await text(page, 'ebCO_d'), '1.0g2');
    assert.equal(await text(page, 'ebCO_p'), '');
    await typeInto(page, 'ebCO_wire', 'AWG 18');
    await page.keyboard.press('Tab');
    assert.match(await page.$eval('#ebCO_wire', (e) => e.validationMessage), /^Wire: 'AWG 18' is no wire of the tables/);
    assert.equal(await text(page, 'ebCO_d'), '1.0g2');
    await typeInto(page, 'ebCO_wire', 'awg18');
    await page.keyboard.press('Tab');
    assert.equal(await text(page, 'ebCO_d'), 'awg18');
    assert.equal(await page.$eval('#ebCO_wire', (e) => e.validationMessage), '');
    assert.equal(await text(page, 'ebCO_p'), '');

    await typeInto(page, 'ebCO_maxOuter', '30');
    const limited = await calculateOptimal(page, {});
    const expected = cli(['optimal', '--d', 'awg18', '--max-outer-diameter', '30']);
    assert.deepEqual(limited, { lines: expected.lines.slice(0, 10), message: undefined });
    assert.deepEqual(await checkLines(page, 'CO_wind'), windLines(expected.lines));
    assert.deepEqual(await woundCard(page), woundShown(expected.lines));

    await typeInto(page, 'ebCO_maxOuter', '');
    await typeInto(page, 'ebCO_maxR', '0');  // a limit of 0 is refused, not taken for none
    assert.deepEqual(await calculateOptimal(page, {}), { lines: [], message: 'Largest resistance must be greater than 0 Ohm.' });
    await typeInto(page, 'ebCO_maxR', '0.35');
    const none = await calculateOptimal(page, { ebCO_L: '3', ebCO_d: '1' });
    const why = cli(['optimal', '--d', '1', '--L', '3', '--max-resistance', '0.35']);
    assert.deepEqual(none, { lines: [why.lines[0]], message: why.lines[0] });
    assert.equal(await text(page, 'CO_reason'), why.lines[0]);

    await selectPage(page, 'inductance');
    await typeInto(page, 'ebIC_N', '120');
    await typeInto(page, 'ebIC_D0', '24');
    await typeInto(page, 'ebIC_a', '9');
    await typeInto(page, 'ebIC_measured', '0.43');
    await page.click('#btnTrim');
    await page.waitForFunction(() => document.getElementById('IC_trim').children.length > 0);
    const trim = cli(['trim', '--N', '120', '--D0', '24', '--a', '9', '--d', '0.8', '--measured', '0.43', '--L', '0.404']);
    assert.deepEqual(await checkLines(page, 'IC_trim'), trim.lines);
  });

  test('the coil to wind leads the results, in the winding style chosen, as in helvane-cli', async () => {
    await selectPage(page, 'optimal');
    assert.deepEqual(await woundCard(page), { hidden: true, values: [], note: '' });
    await page.select('#ebCO_style', 'orthocyclic');
    await calculateOptimal(page, {});
    const expected = cli(['optimal', '--style', 'orthocyclic']);
    const shown = await woundCard(page);
    assert.deepEqual(shown, woundShown(expected.lines));
    assert.equal(shown.values[1], 'orthocyclic');
    // What it saves against the formula's former, on the card.
    const { saving } = JSON.parse(cli(['optimal', '--style', 'orthocyclic', '--format', 'json']).lines.join('\n'))
      .results[0].wound;
    assert.deepEqual((await cardGroups(page))['On the formula\'s former, for comparison'].at(-1),
      [saving >= 0 ? 'wire the coil to wind saves' : 'wire the coil to wind takes more', Math.abs(saving).toFixed(2), 'm']);
    await page.click('#btnClear');
    assert.deepEqual(await woundCard(page), { hidden: true, values: [], note: '' });
  });

  test('the card says what its coil was chosen for and names the wire, a named one with its copper diameter', async () => {
    const coarse = [{ ebCO_D0_min: '10', ebCO_D0_max: '60', ebCO_D0_step: '5', ebCO_a_min: '10', ebCO_a_max: '60',
      ebCO_a_step: '5' }, ['--D0', '10:60:5', '--a', '10:60:5']];
    const fine = [{ ebCO_D0_min: '5', ebCO_D0_max: '100', ebCO_D0_step: '1', ebCO_a_min: '5', ebCO_a_max: '100',
      ebCO_a_step: '1' }, ['--D0', '5:100:1', '--a', '5:100:1']];
    // [how the wire is given, the objective and its frequency, the grid, helvane-cli's options]
    const cases = [
      [{ picked: '1.0g2' }, ['copper', ''], coarse, ['--d', '1.0g2']],
      [{ typed: '0.8' }, ['copper', ''], fine, ['--d', '0.8']],
      [{ picked: 'awg18' }, ['copper', ''], fine, ['--d', 'awg18']],
      [{ typed: '0.8g2' }, ['loss', '3 kHz'], coarse, ['--d', '0.8g2', '--objective', 'loss', '--at', '3kHz']],
      [{ typed: '1.0g2' }, ['q', '20 kHz'], coarse, ['--d', '1.0g2', '--objective', 'q', '--at', '20kHz']],
    ];
    await selectPage(page, 'optimal');
    for (const [wire, [objective, at], [grid, options], args] of cases) {
      const context = JSON.stringify({ wire, objective });
      if (wire.picked) {
        await typeInto(page, 'ebCO_wire', wire.picked);
        await page.keyboard.press('Tab');
      } else {
        await typeInto(page, 'ebCO_d', wire.typed);
      }
      await page.select('#ebCO_objective', objective);
      await calculateOptimal(page, { ...grid, ebCO_at: at });
      const expected = cli(['optimal', ...options, ...args]);
      const { d } = JSON.parse(cli(['optimal', ...options, ...args, '--format', 'json']).lines.join('\n')).results[0];
      const name = wire.picked || wire.typed;
      // What it was chosen for, as helvane-cli names it; the least wire unnamed there.
      const chosenFor = expected.lines.find((line) => line.startsWith('coil to wind'))
        .match(/^coil to wind, \w+(?:, ([^:]+))?:/)[1] ?? 'least wire';
      const head = (await cardGroups(page))['Coil to wind'].slice(0, 3);
      const named = name !== String(d);
      assert.deepEqual(head.slice(0, named ? 3 : 2), [['chosen for', chosenFor, ''], ['wire', name, ''],
        ...(named ? [['copper diameter d', d.toFixed(3), 'mm']] : [])], context);
      if (!named) assert.notEqual(head[2][0], 'copper diameter d', context);
      assert.deepEqual(await woundCard(page), woundShown(expected.lines), context);
      // Bare wire's card says how far apart its turns lie, as helvane-cli does.
      const bareLine = expected.lines.find((line) => line.startsWith('bare wire, '));
      const bare = (await cardGroups(page))['Coil to wind'].find(([label]) => label === 'bare wire');
      assert.equal(bare?.[1], bareLine?.slice('bare wire, '.length), context);
      if (wire.typed === '0.8') assert.ok(bare, context);
      // Copy gives the same lines.
      const copied = await page.$eval('#CO_woundCard', (card) => card.dataset.text.split('\n'));
      assert.deepEqual(copied.slice(1, named ? 4 : 3), head.slice(0, named ? 3 : 2)
        .map(([label, value, unit]) => `  ${label}: ${value}${unit ? ` ${unit}` : ''}`), context);
    }
  });

  test('the least loss at a frequency within a copper weight, as in helvane-cli', async () => {
    await selectPage(page, 'optimal');
    await page.select('#ebCO_objective', 'loss');
    const grid = { ebCO_D0_min: '10', ebCO_D0_max: '60', ebCO_D0_step: '5', ebCO_a_min: '10', ebCO_a_max: '60',
      ebCO_a_step: '5', ebCO_L: '0.3', ebCO_d: '1', ebCO_p: '1.094', ebCO_maxW: '200' };
    // The loss needs its frequency.
    assert.deepEqual(await calculateOptimal(page, grid),
      { lines: [], message: 'Frequency F to weigh at: the least loss is weighed at a frequency; give one, like 10 kHz.' });
    await calculateOptimal(page, { ebCO_at: '20 kHz' });
    const options = ['--D0', '10:60:5', '--a', '10:60:5', '--L', '0.3', '--d', '1', '--outer-diameter', '1.094',
      '--max-weight', '200', '--objective', 'loss', '--at', '20kHz'];
    const expected = cli(['optimal', ...options]);
    const shown = await woundCard(page);
    assert.deepEqual(shown, woundShown(expected.lines));
    assert.equal(shown.values.length, 15);  // with R_ac, L and Q at 20 kHz, and the rule of resonance
    assert.match(await text(page, 'CO_woundGoal'), /least loss at 20 kHz\.$/);
    // Its export, as helvane-cli's CSV.
    const csv = await page.evaluate(async () => (await import('./fields.js')).lastRun.files.csv);
    assert.equal(csv, cliOutput(['optimal', ...options, '--format', 'csv']));
  });

  test('the highest Q at a frequency, as in helvane-cli', async () => {
    await selectPage(page, 'optimal');
    await page.select('#ebCO_objective', 'q');
    const grid = { ebCO_D0_min: '60', ebCO_D0_max: '90', ebCO_D0_step: '2', ebCO_a_min: '25', ebCO_a_max: '45',
      ebCO_a_step: '1', ebCO_N_min: '2', ebCO_N_max: '40', ebCO_N_step: '1', ebCO_L: '0.01', ebCO_d: '1', ebCO_p: '',
      ebCO_maxW: '', ebCO_at: '' };
    // The highest Q needs its frequency too.
    assert.deepEqual(await calculateOptimal(page, grid),
      { lines: [], message: 'Frequency F to weigh at: the highest Q is weighed at a frequency; give one, like 10 kHz.' });
    await calculateOptimal(page, { ebCO_at: '7 MHz' });
    const options = ['--N', '2:40:1', '--D0', '60:90:2', '--a', '25:45:1', '--L', '0.01', '--d', '1',
      '--objective', 'q', '--at', '7MHz'];
    const expected = cli(['optimal', ...options]);
    assert.deepEqual(await woundCard(page), woundShown(expected.lines));
    assert.match(await text(page, 'CO_woundGoal'), /highest Q at 7 MHz\.$/);
    const csv = await page.evaluate(async () => (await import('./fields.js')).lastRun.files.csv);
    assert.equal(csv, cliOutput(['optimal', ...options, '--format', 'csv']));
  });

  test('a coil to wind within a weight the formula\'s coil misses, as in helvane-cli', async () => {
    // 0.8 mm copper enamelled to 0.85 mm: the grid holds both answers, the
    // formula's least takes 52.61 g, 131 whole turns 52.0 g.
    const shown = await calculateOptimal(page,
      { ebCO_D0_min: '10', ebCO_D0_max: '30', ebCO_a_min: '5', ebCO_a_max: '20', ebCO_p: '0.85', ebCO_maxW: '52.5' });
    const options = ['--D0', '10:30:1', '--a', '5:20:1', '--outer-diameter', '0.85', '--max-weight', '52.5'];
    const expected = cli(['optimal', ...options]);
    assert.equal(expected.status, 0);
    assert.match(expected.lines[0], /^formula's coil: none reaching L = 0\.404 mH takes at most 52\.5 g of copper; /);
    assert.deepEqual(shown, { lines: [expected.lines[0]], message: undefined });
    assert.equal(await text(page, 'CO_reason'), expected.lines[0]);
    assert.deepEqual(await woundCard(page), woundShown(expected.lines));
    assert.deepEqual((await cardGroups(page))['The formula\'s coil'],
      [['not found', expected.lines[0].slice('formula\'s coil: '.length), '']]);
    const csv = await page.evaluate(async () => (await import('./fields.js')).lastRun.files.csv);
    assert.equal(csv, cliOutput(['optimal', ...options, '--format', 'csv']));
  });

  test('a list of wires: a search each, a row each as helvane-cli finds them, the coil to wind at its frequencies', async () => {
    const wires = 'awg18, 1.0g2; 0.8';
    const frequencies = '1kHz; 10kHz';
    await calculateOptimal(page, { ebCO_d: wires, ebCO_D0_max: '100', ebCO_a_max: '100', ebCO_freq: frequencies });
    const expected = JSON.parse(cli(['optimal', '--d', wires, '--D0', '5:100:1', '--a', '5:100:1', '--frequency',
      frequencies, '--format', 'json']).lines.join('\n'));
    const table = await page.$eval('#CO_table', (t) => ({
      header: [...t.tHead.rows[0].cells].map((th) => th.textContent),
      tips: [...t.tHead.rows[0].cells].map((th) => th.querySelector('button').title),
      rows: [...t.tBodies[0].rows].map((row) => ({
        chosen: row.classList.contains('chosen'),
        cells: [...row.cells].map((cell) => cell.textContent),
        keys: [...row.cells].map((cell) => (cell.dataset.key === undefined ? null : Number(cell.dataset.key))),
      })),
    }));
    // Every heading says what its column holds.
    assert.ok(table.tips.every((tip) => tip.length > 10), table.tips.join(' | '));
    // Each column's numbers, as the table sorts them, against helvane-cli's.
    const columns = { 'd (mm)': (r) => r.d, 'N to wind': (r) => r.wound.N, 'D0 (mm)': (r) => r.wound.D0,
      'a (mm)': (r) => r.wound.a, layers: (r) => r.wound.layers, 'outer (mm)': (r) => r.wound.outer_diameter,
      'L (mH)': (r) => r.wound.L, 'O (m)': (r) => r.wound.O, 'W (g)': (r) => r.wound.W, 'R (Ohm)': (r) => r.wound.R,
      "formula's N": (r) => r.N, "formula's L (mH)": (r) => r.L };
    assert.deepEqual(table.rows.map((row) => row.cells[0]), expected.results.map((r) => r.wire));
    table.rows.forEach((row, i) => {
      for (const [title, value] of Object.entries(columns)) {
        assert.equal(row.keys[table.header.indexOf(title)], value(expected.results[i]), `${row.cells[0]}: ${title}`);
      }
    });
    assert.deepEqual(table.rows.filter((row) => row.chosen).map((row) => row.cells[0]), [expected.lightest]);

    // The chosen coil at each frequency: its values, to the digits shown.
    const chosen = expected.results.find((r) => r.wire === expected.lightest).wound;
    const shown = (await cardGroups(page))['Coil to wind at its frequencies'];
    const agrees = (text, value) => {
      const decimals = (text.split('.')[1] || '').length;
      return Math.abs(Number(text) - value) <= 0.5 * 10 ** -decimals * (1 + 1e-9) + 1e-12;
    };
    chosen.ac.forEach((point, i) => {
      const [label, value] = shown[i];
      assert.equal(label, `at ${point.frequency / 1000} kHz`);
      const [, R_ac, L, Q] = value.match(/^R_ac = ([\d.]+) Ohm \([\d.]+ × R_dc\), L = ([\d.]+) mH, Q = ([\d.]+)$/);
      assert.ok(agrees(R_ac, point.R_ac) && agrees(L, point.L) && agrees(Q, point.Q), `${value} against ${JSON.stringify(point)}`);
    });

    // Copy puts the card on the clipboard as text: each group's title, then its lines.
    await page.browserContext().overridePermissions(session.server.url, ['clipboard-read', 'clipboard-write',
      'clipboard-sanitized-write']);
    await page.click('#btnCopyCard');
    await page.waitForFunction(() => document.getElementById('ExportStatus').textContent === 'Card copied');
    const card = Object.entries(await cardGroups(page)).map(([title, lines]) => `${title}\n${lines
      .map(([label, value, unit]) => `  ${label}: ${value}${unit ? ` ${unit}` : ''}\n`).join('')}`).join('');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), card);

    // A click on a heading sorts by it; again, the other way; empty cells last.
    const column = table.header.indexOf('W (g)');
    const weights = () => page.$$eval('#CO_table tbody tr', (rows, k) => rows.map((row) => row.cells[k].dataset.key)
      .map((key) => (key === undefined ? null : Number(key))), column);
    const byWeight = expected.results.map((r) => r.wound?.W ?? null);
    const ascending = [...byWeight].sort((a, b) => (a === null) - (b === null) || a - b);
    await page.click(`#CO_table thead th:nth-child(${column + 1}) button`);
    assert.deepEqual(await weights(), ascending);
    await page.click(`#CO_table thead th:nth-child(${column + 1}) button`);
    assert.deepEqual(await weights(), [...ascending.filter((w) => w !== null).reverse(), ...ascending.filter((w) => w === null)]);
  });

  test('the table of wires leads with the wire and the columns the objective decides by, the wire column kept in view', async () => {
    const grid = { ebCO_d: 'awg18; 1.0g2; 0.8', ebCO_D0_max: '100', ebCO_a_max: '100' };
    // [objective, frequency, the headings after the wire's, what the card's coil was chosen for]
    const cases = [
      ['copper', '', ['O (m)'], 'least wire'],
      ['loss', '3 kHz', ['R_ac at 3 kHz (Ohm)', 'Q at 3 kHz'], 'least loss at 3 kHz'],
      ['q', '3 kHz', ['Q at 3 kHz', 'R_ac at 3 kHz (Ohm)'], 'highest Q at 3 kHz'],
    ];
    for (const [width, height, phone] of [[360, 740, true], [1280, 800, false]]) {
      const view = await session.newPage({ width, height, isMobile: phone, hasTouch: phone });
      try {
        await openFresh(view, session.server.url);
        for (const [objective, at, deciding, chosenFor] of cases) {
          const context = `${width} px, ${objective}`;
          await view.select('#ebCO_objective', objective);
          await calculateOptimal(view, { ...grid, ebCO_at: at });
          await view.$eval('#CO_wires', (e) => e.scrollIntoView({ block: 'start' }));
          const shown = await view.evaluate(() => {
            const box = document.querySelector('#CO_wires .scroll');
            box.scrollLeft = 0;
            const edge = box.getBoundingClientRect();
            const headings = [...document.querySelectorAll('#CO_table thead th')];
            return {
              headings: headings.map((th) => th.textContent),
              // The headings wholly in the box before it scrolls.
              inView: headings.filter((th) => th.getBoundingClientRect().right <= edge.right + 0.5).map((th) => th.textContent),
              boxWidth: edge.width,
              chosen: document.querySelector('#CO_table tr.chosen td').textContent,
              note: document.getElementById('CO_tableNote').textContent,
              card: document.querySelector('#CO_wound tbody[data-group="Coil to wind"] tr:not(.group) td').textContent,
            };
          });
          assert.deepEqual(shown.headings.slice(0, 1 + deciding.length), ['wire', ...deciding], context);
          assert.deepEqual(shown.inView.slice(0, 1 + deciding.length), ['wire', ...deciding], context);
          assert.equal(shown.card, chosenFor, context);
          assert.ok(shown.note.includes(chosenFor), `${context}: ${shown.note}`);
          // Not squeezed into a column beside the form.
          if (!phone) assert.ok(shown.boxWidth >= 0.7 * width, `${context}: ${shown.boxWidth} px`);

          // Scrolled sideways to its end, the wire column stays at the box's
          // left edge, on top and on an opaque ground.
          const kept = await view.evaluate(() => {
            const box = document.querySelector('#CO_wires .scroll');
            box.scrollLeft = box.scrollWidth;
            const left = box.getBoundingClientRect().left;
            return [...document.querySelectorAll('#CO_table tr')].map((row) => {
              const cell = row.cells[0];
              const r = cell.getBoundingClientRect();
              const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
              const ground = getComputedStyle(cell).backgroundColor.match(/[\d.]+/g).map(Number);
              return { at: Math.round(r.left - left), onTop: cell.contains(hit), opaque: ground.length === 3 || ground[3] === 1 };
            });
          });
          assert.ok(kept.length >= 4, context);
          assert.deepEqual(kept.filter((cell) => Math.abs(cell.at) > 1 || !cell.onTop || !cell.opaque), [], context);
        }
      } finally {
        await view.close();
      }
    }
    await page.bringToFront();
  });

  test('the coil to wind against frequency: the core\'s plot of helvane-cli\'s values, marked, in text a person can read', async () => {
    await selectPage(page, 'optimal');
    assert.equal(await page.$eval('#CO_plot', (e) => e.hidden), true);
    await typeInto(page, 'ebCO_wire', '1.0g2');
    await page.keyboard.press('Tab');
    await calculateOptimal(page, { ebCO_freq: '1kHz; 10kHz' });
    const expected = JSON.parse(cli(['optimal', '--d', '1.0g2', '--frequency', '20Hz,1kHz,10kHz', '--format', 'json'])
      .lines.join('\n')).results[0].wound;
    const drawn = () => page.$eval('#CO_plotImage', (svg) => {
      const scale = svg.getScreenCTM().a;
      const right = (line) => Math.max(...line.getAttribute('points').split(' ').map((p) => Number(p.split(',')[0])));
      return {
        hidden: document.getElementById('CO_plot').hidden,
        plot: JSON.parse(svg.dataset.plot),
        smallestText: Math.min(...[...svg.querySelectorAll('text')].map((t) => parseFloat(getComputedStyle(t).fontSize) * scale)),
        titles: [...svg.querySelectorAll('text.title')].map((t) => t.textContent),
        dashed: Object.fromEntries([...svg.querySelectorAll('polyline')].map((line) => [line.dataset.name,
          getComputedStyle(line).strokeDasharray !== 'none'])),
        curvesEnd: Math.max(...[...svg.querySelectorAll('polyline')].map(right)),
        markersAt: [...svg.querySelectorAll('line.marker')].map((line) => Number(line.getAttribute('x1'))),
        markerLabels: [...svg.querySelectorAll('text.marker')].map((t) => [...t.children].map((line) => line.textContent).join(' ')),
        labelBoxes: [...svg.querySelectorAll('text.marker')].map((t) => t.getBBox()).map((b) => [b.x, b.y, b.x + b.width, b.y + b.height]),
        frameTop: svg.querySelector('rect.frame').getBBox().y,
        // Texts that run past the drawing's edge, where the browser cuts them.
        cut: [...svg.querySelectorAll('text')].filter((t) => {
          const r = t.getBoundingClientRect(), edge = svg.getBoundingClientRect();
          return r.left < edge.left - 0.5 || r.right > edge.right + 0.5 || r.top < edge.top - 0.5 || r.bottom > edge.bottom + 0.5;
        }).map((t) => t.textContent),
      };
    });
    const shown = await drawn();
    assert.equal(shown.hidden, false);
    const { plot } = shown;
    assert.deepEqual(shown.titles, plot.titles);
    assert.deepEqual(shown.dashed, Object.fromEntries(plot.curves.map((c) => [c.name, c.dashed])));
    assert.equal(shown.dashed.Q, true);
    assert.equal(shown.dashed['R_ac/R_dc'], false);
    // Markers at the frequencies asked for and at the self-resonance; no
    // curve reaches it, each ends where the model's range does.
    assert.deepEqual(plot.markers.map(([f]) => f), [1000, 10000, expected.self_resonance]);
    assert.deepEqual(shown.markerLabels, plot.markers.map(([, label]) => label));
    assert.ok(plot.high < expected.self_resonance);
    for (const curve of plot.curves) assert.ok(curve.points.every(([f]) => f <= plot.high), curve.name);
    assert.ok(shown.curvesEnd < shown.markersAt.at(-1), `${shown.curvesEnd} against ${shown.markersAt.at(-1)}`);
    // The curves are helvane-cli's values: the same to 1e-9 (the sweep reuses its other frequencies' solutions).
    const close = (got, want) => Math.abs(got - want) <= 1e-9 * Math.abs(want);
    const valueAt = (name, f) => plot.curves.find((c) => c.name === name).points.find(([at]) => at === f)?.[1];
    for (const [i, f] of [[0, 20], [1, 1000]]) {
      const row = expected.ac[i];
      assert.ok(close(valueAt('R_ac/R_dc', f), row.R_ac / row.R_dc) && close(valueAt('Q', f), row.Q),
        `at ${f} Hz against ${JSON.stringify(row)}`);
    }
    // The markers' labels above the plot, clear of its curves and of each other.
    const labelsClear = ({ labelBoxes, frameTop }) => labelBoxes.every(([, , , bottom]) => bottom <= frameTop + 0.5) &&
      labelBoxes.every((a, i) => labelBoxes.every((b, j) => j <= i || a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]));
    assert.ok(labelsClear(shown), JSON.stringify(shown.labelBoxes));
    // Text of 12 px at least, on the desktop and on a phone, none of it cut.
    assert.ok(shown.smallestText >= 12, `${shown.smallestText} px`);
    assert.deepEqual(shown.cut, []);
    mkdirSync(shotDir, { recursive: true });
    await (await page.$('#CO_woundCard')).screenshot({ path: join(shotDir, 'coil-to-wind-plot.png') });
    await page.setViewport({ width: 360, height: 740 });
    try {
      await page.waitForFunction(() => Math.abs(Number(document.getElementById('CO_plotImage').dataset.width)
        - document.getElementById('CO_plot').clientWidth) <= 1);
      const phone = await drawn();
      assert.ok(phone.smallestText >= 12, `on a phone: ${phone.smallestText} px`);
      assert.deepEqual(phone.cut, [], 'on a phone');
      assert.ok(labelsClear(phone), `on a phone: ${JSON.stringify(phone.labelBoxes)}`);
    } finally {
      await page.setViewport({ width: 1280, height: 900 });
    }
    await page.click('#btnClear');
    assert.equal(await page.$eval('#CO_plot', (e) => e.hidden), true);
  });

  test('the optimal page appends what helvane-cli prints, or says that no coil qualifies', async () => {
    const defaults = {
      ebCO_N_min: '10', ebCO_N_max: '1000', ebCO_N_step: '1', ebCO_D0_min: '5', ebCO_D0_max: '300',
      ebCO_D0_step: '1', ebCO_d: '0.8', ebCO_a_min: '5', ebCO_a_max: '300', ebCO_a_step: '1', ebCO_L: '0.404',
    };
    const cases = [
      { values: {} },
      { values: {}, limit: '15' },
      { values: {}, limit: '0' },
      { values: { ebCO_d: '0.25' } },
      { values: { ebCO_L: '0.0001' } },
      { values: { ebCO_d: '0' } },
      { values: { ebCO_N_max: 'abc' } },
      { values: { ebCO_L: '1e400' } },
      { values: { ebCO_N_step: '0', ebCO_L: '1' } },
      { values: {}, limit: 'x' },
      // Values with their units, read as helvane-cli reads them.
      { values: { ebCO_L: '404uH', ebCO_D0_max: '30cm', ebCO_d: '800 um' }, limit: '1500cm' },
      { values: { ebCO_N_step: '0.5' } },
    ];
    const next = random(12);
    for (let i = 0; i < 12; ++i) {
      const D0 = 1 + 40 * next();
      const a = 1 + 40 * next();
      cases.push({
        values: {
          ebCO_N_min: String(Math.floor(1 + 30 * next())),
          ebCO_N_max: String(Math.floor(50 + 400 * next())),
          ebCO_N_step: ['1', '2', '0.5', '3'][Math.floor(next() * 4)],
          ebCO_D0_min: D0.toFixed(1),
          ebCO_D0_max: (D0 + 30 * next()).toFixed(1),
          ebCO_D0_step: ['1', '0.5', '2.5'][Math.floor(next() * 3)],
          ebCO_d: typedNumber(next, 0.1, 2),
          ebCO_a_min: a.toFixed(1),
          ebCO_a_max: (a + 30 * next()).toFixed(1),
          ebCO_a_step: ['1', '0.5', '2.5'][Math.floor(next() * 3)],
          ebCO_L: typedNumber(next, 0.001, 3),
        },
        limit: next() < 0.3 ? typedNumber(next, 1, 40) : undefined,
      });
    }
    // Turns the report rounds: helvane-cli shows them beside the line, as
    // the page does; the page's asides are left out of its lines.
    const withoutAside = (line) => line.replace(/ {2}\(.*\)$/, '');
    for (const { values, limit } of cases) {
      const all = { ...defaults, ...values };
      const shown = await calculateOptimal(page, all, { limit: limit ?? null });
      const range = (axis) => `${all[`ebCO_${axis}_min`]}:${all[`ebCO_${axis}_max`]}:${all[`ebCO_${axis}_step`]}`;
      const args = ['optimal', '--N', range('N'), '--D0', range('D0'), '--a', range('a'), '--d', all.ebCO_d,
        '--L', all.ebCO_L, ...(limit !== undefined ? ['--length', limit] : [])];
      const expected = cli(args);
      const context = JSON.stringify({ all, limit });
      const wind = await checkLines(page, 'CO_wind');
      if (expected.status === 1) {
        // No coil, and why: in the message box and beside the log.
        assert.deepEqual({ ...shown, wind }, { lines: [expected.lines[0]], message: expected.lines[0], wind: [] }, context);
        assert.equal(await text(page, 'CO_reason'), expected.lines[0], context);
      } else if (expected.status === 0 && expected.lines[0].startsWith('formula\'s coil: ')) {
        // No formula's coil, but a coil to wind: why the formula has none,
        // logged and in the turns' place, and the coil to wind on its card.
        assert.deepEqual({ ...shown, wind }, { lines: [expected.lines[0]], message: undefined, wind: [] }, context);
        assert.equal(await text(page, 'CO_reason'), expected.lines[0], context);
        assert.deepEqual(await woundCard(page), woundShown(expected.lines), context);
      } else if (expected.status === 0) {
        // The ten log lines, then the turns to wind (or why there are none) and the copper, and the
        // coil to wind on its card.
        assert.deepEqual({ ...shown, wind },
          { lines: expected.lines.slice(0, 10).map(withoutAside), message: undefined, wind: windLines(expected.lines) },
          context);
        assert.deepEqual(await woundCard(page), woundShown(expected.lines), context);
      } else {
        assert.deepEqual({ ...shown, wind }, { lines: [], message: expected.error, wind: [] }, context);
        assert.deepEqual(expected.lines, [], context);
      }
      assert.equal(await page.$eval('#btnCalculateOptimal', (e) => e.disabled), false);
      assert.equal(await page.$eval('#btnClear', (e) => e.disabled), false);
    }
  });

  test('the optimal page refuses ranges no search can walk, naming the field', async () => {
    const cases = [
      [{ ebCO_D0_step: '0' }, 'Inner diameter D0: the step must be greater than 0.'],
      [{ ebCO_D0_step: '1', ebCO_a_min: '300', ebCO_a_max: '300', ebCO_a_step: '0' },
        'Winding length a: the step must be greater than 0.'],
      [{ ebCO_a_min: '5', ebCO_a_step: '1', ebCO_D0_max: '4' }, 'Inner diameter D0: the first value 5 mm is above the last 4 mm.'],
    ];
    for (const [values, message] of cases) {
      assert.deepEqual(await calculateOptimal(page, values), { lines: [], message });
      assert.equal(await text(page, 'lblCalculating'), 'Finished');
    }
    // Grids too large to search, refused as helvane-cli refuses them: by
    // their sizes before the search, or when the steps run out.
    const reset = { ebCO_D0_min: '5', ebCO_D0_max: '300', ebCO_D0_step: '1', ebCO_a_min: '5', ebCO_a_max: '300',
      ebCO_a_step: '1' };
    const huge = [
      [{ ebCO_D0_min: '1', ebCO_D0_max: '1e9', ebCO_D0_step: '0.001' }, null, ['--D0', '1:1e9:0.001']],
      [{ ebCO_a_step: '1e-9' }, null, ['--a', '5:300:1e-9']],
      [{ ebCO_D0_min: '1', ebCO_D0_max: '1e6', ebCO_a_max: '1e6' }, '1e6',
        ['--D0', '1:1e6:1', '--a', '5:1e6:1', '--length', '1e6']],
    ];
    for (const [values, limit, args] of huge) {
      const expected = cli(['optimal', ...args]);
      assert.equal(expected.status, 2, expected.error);
      assert.deepEqual(await calculateOptimal(page, { ...reset, ...values }, { limit }),
        { lines: [], message: expected.error });
    }
  });

  test('runs add to the log until Clear results empties it', async () => {
    await page.click('#btnClear');
    await calculateOptimal(page, {});
    await calculateOptimal(page, {});
    const log = (await text(page, 'Memo')).split('\n');
    assert.equal(log.length, 22);  // each run: its inputs, then the ten lines
    assert.deepEqual(log.slice(11), log.slice(0, 11));
    assert.equal(log[0], 'inputs: L > 0.404 mH, N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm');
    assert.equal(await page.$eval('#ProgressBar', (e) => e.getAttribute('aria-valuenow')), '87025');
    await page.click('#btnClear');
    assert.equal(await text(page, 'Memo'), '');
    assert.equal(await text(page, 'lblCalculating'), '');
    assert.equal(await page.$eval('#ProgressBar', (e) => e.getAttribute('aria-valuenow')), '0');
  });

  test('a long search leaves the page answering at once', async () => {
    // Every pair must be scanned: no coil reaches a million metres of wire.
    // 217 million pairs take seconds, longer than the presses below: on a
    // 0.1 mm grid the search could end first, and its no-coil box would
    // take the presses meant for the page.
    await selectPage(page, 'optimal');
    await typeInto(page, 'ebCO_D0_step', '0.02');
    await typeInto(page, 'ebCO_a_step', '0.02');
    await page.click('#cbLimitLength');
    await typeInto(page, 'ebLimitLength', '1e6');
    await page.click('#btnCalculateOptimal');

    // How long each input waits before the page handles it, and the main
    // thread's long tasks, as the page itself sees them: what the machine
    // and the test driver add on their side does not count.
    await page.evaluate(() => {
      window.inputDelays = [];
      window.longTasks = [];
      for (const type of ['keydown', 'input', 'pointerdown', 'click']) {
        document.addEventListener(type, (e) => window.inputDelays.push([type, performance.now() - e.timeStamp]), true);
      }
      new PerformanceObserver((list) => list.getEntries().forEach((e) => window.longTasks.push(e.duration)))
        .observe({ type: 'longtask' });
    });
    const answered = async (what, action) => {
      await page.evaluate(() => { window.inputDelays = []; });
      await action();
      const delays = await page.evaluate(() => window.inputDelays);
      assert.ok(delays.length > 0, `${what}: the page saw no input`);
      for (const [type, delay] of delays) assert.ok(delay < 100, `${what}: ${type} waited ${delay.toFixed(0)} ms`);
    };
    const position = () => page.$eval('#ProgressBar', (e) => Number(e.getAttribute('aria-valuenow')));
    await page.waitForFunction(() => Number(document.getElementById('ProgressBar').getAttribute('aria-valuenow')) > 0);
    const early = await position();
    assert.equal(await text(page, 'lblCalculating'), 'Calculating...');
    assert.equal(await page.$eval('#btnCalculateOptimal', (e) => e.disabled), true);
    assert.equal(await page.$eval('#btnClear', (e) => e.disabled), true);

    await page.focus('#ebCO_N_min');
    await page.keyboard.press('End');
    await answered('typing', () => page.keyboard.type('7'));
    assert.equal(await text(page, 'ebCO_N_min'), '107');
    await answered('Enter while Calculate is disabled', () => page.keyboard.press('Enter'));
    await answered('switching pages', () => page.click('#tabInductance'));
    assert.equal(await page.$eval('#TabSheet1', (e) => e.hidden), false);
    await answered('the inductance page\'s Calculate', async () => {
      await page.click('#btnCalculateInductance');
      await page.waitForFunction(() => document.getElementById('lbIC_L').textContent === 'L =   0.0245 mH');
    });
    await answered('switching back', () => page.click('#tabOptimal'));

    await page.waitForFunction((at) => Number(document.getElementById('ProgressBar').getAttribute('aria-valuenow')) > at,
      {}, early);
    assert.equal(await text(page, 'lblCalculating'), 'Calculating...', 'the search was still running');
    const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
    assert.ok(longest < 100, `the page's thread was busy for ${longest.toFixed(0)} ms at a time`);
    await page.waitForSelector('#MessageBox[open]', { timeout: 120000 });
    assert.match(await takeMessage(page), /^No coil: none reaching L = 0\.404 mH needs 1000000 m of wire; the longest needs [0-9.]+ m\.$/);
    await page.waitForFunction(() => document.getElementById('lblCalculating').textContent === 'Finished');
  });

  test('a reload brings back the fields, the ticked box, the page in view and the log', async () => {
    await calculateOptimal(page, { ebCO_L: '0.5', ebCO_D0_max: '100' }, { limit: '12' });
    await selectPage(page, 'inductance');
    await typeInto(page, 'ebIC_N', '55');
    const log = await text(page, 'Memo');
    assert.ok(log.startsWith('inputs: L > 0.5 mH, '), log);
    for (const how of ['reload', 'history']) {
      await comeBack(page, how);
      assert.equal(await page.$eval('#tabInductance', (e) => e.getAttribute('aria-selected')), 'true', how);
      assert.equal(await page.$eval('#ebIC_N', (e) => e.value), '55', how);
      assert.equal(await page.$eval('#ebCO_L', (e) => e.value), '0.5', how);
      assert.equal(await page.$eval('#ebCO_D0_max', (e) => e.value), '100', how);
      assert.equal(await page.$eval('#cbLimitLength', (e) => e.checked), true, how);
      assert.equal(await page.$eval('#ebLimitLength', (e) => e.disabled), false, how);
      assert.equal(await page.$eval('#ebLimitLength', (e) => e.value), '12', how);
      assert.equal(await text(page, 'Memo'), log, how);
    }
    // Unticked and restored, the next search has no length to reach.
    await selectPage(page, 'optimal');
    await page.click('#cbLimitLength');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => typeof createHelvane === 'function');
    assert.equal(await page.$eval('#ebLimitLength', (e) => e.disabled), true);
    const run = await calculateOptimal(page, {});
    const expected = cli(['optimal', '--L', '0.5', '--D0', '5:100:1']);
    assert.deepEqual(run.lines.slice(0, 9), expected.lines.slice(0, 9));
  });

  test('the address holds the inputs of the page in view, and a link fills a fresh browser', async () => {
    await typeInto(page, 'ebCO_N_max', '2000');
    await typeInto(page, 'ebCO_D0_step', '0.5');
    await page.click('#cbLimitLength');
    await typeInto(page, 'ebLimitLength', '20');
    await page.waitForFunction(() => location.search.includes('length=20'));
    const optimal = new URL(page.url());
    assert.equal(optimal.searchParams.get('page'), 'optimal');
    assert.equal(optimal.searchParams.get('N'), '10:2000:1');
    assert.equal(optimal.searchParams.get('D0'), '5:300:0.5');
    await selectPage(page, 'inductance');
    await typeInto(page, 'ebIC_N', '77');
    await page.waitForFunction(() => location.search.includes('N=77'));
    await page.browserContext().overridePermissions(session.server.url, ['clipboard-read', 'clipboard-write',
      'clipboard-sanitized-write']);
    await page.click('#btnCopyLink');
    await page.waitForFunction(() => document.getElementById('CopyLinkStatus').textContent === 'Link copied');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, page.url());

    for (const [address, check] of [[link, async (other) => {
      assert.equal(await other.$eval('#tabInductance', (e) => e.getAttribute('aria-selected')), 'true');
      assert.equal(await other.$eval('#ebIC_N', (e) => e.value), '77');
      assert.equal(await text(other, 'lbIC_L'), '');  // filled, not calculated
    }], [optimal.href, async (other) => {
      assert.equal(await other.$eval('#ebCO_N_max', (e) => e.value), '2000');
      assert.equal(await other.$eval('#ebCO_D0_step', (e) => e.value), '0.5');
      assert.equal(await other.$eval('#cbLimitLength', (e) => e.checked), true);
      assert.equal(await other.$eval('#ebLimitLength', (e) => e.value), '20');
      assert.equal(await text(other, 'Memo'), '');
    }]]) {
      const fresh = await openBrowser();
      try {
        const other = await fresh.browser.newPage();
        await other.goto(address.replace(new URL(address).origin, new URL(fresh.server.url).origin), { waitUntil: 'load' });
        await other.waitForFunction(() => typeof createHelvane === 'function');
        await check(other);
      } finally {
        await fresh.close();
      }
    }
  });

  test('a link opened over typed and kept work gives its sender\'s answer', async () => {
    // The sender's inputs, every field in the link, the empty ones too.
    const sender = { ebCO_L: '0.5', ebCO_D0_max: '100', ebCO_freq: '1kHz' };
    await selectPage(page, 'optimal');
    for (const [id, value] of Object.entries(sender)) await typeInto(page, id, value);
    await page.waitForFunction(() => new URLSearchParams(location.search).get('f') === '1kHz');
    const link = page.url();
    assert.deepEqual(['maxR', 'p', 'wire', 'at'].map((name) => new URL(link).searchParams.get(name)), ['', '', '', '']);
    const expected = cli(['optimal', '--L', '0.5', '--D0', '5:100:1', '--frequency', '1kHz']);

    // The receiver's own work, kept: a resistance limit typed, another wire
    // picked, another style, the length box ticked.
    await openFresh(page, session.server.url);
    await typeInto(page, 'ebCO_maxR', '0.3');
    await typeInto(page, 'ebCO_wire', '1.0g2');
    await page.keyboard.press('Tab');
    await page.select('#ebCO_style', 'orthocyclic');
    await page.click('#cbLimitLength');
    await page.waitForFunction(() => localStorage.getItem('helvane-work')?.includes('"ebCO_maxR":"0.3"')
      && localStorage.getItem('helvane-work').includes('"ebCO_d":"1.0g2"'));
    await page.goto(link, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof createHelvane === 'function');
    const run = await calculateOptimal(page, {});
    assert.deepEqual(run.lines, expected.lines.slice(0, 10));
    assert.deepEqual(await woundCard(page), woundShown(expected.lines));
  });

  // What the optimal page shows of a search's answer.
  const answerShown = (view) => view.evaluate(() => ({
    card: !document.getElementById('CO_woundCard').hidden,
    goal: document.getElementById('CO_woundGoal').textContent,
    groups: [...document.querySelectorAll('#CO_wound tbody')].map((body) => [...body.rows]
      .map((row) => [...row.cells].map((cell) => cell.textContent))),
    plot: document.getElementById('CO_plot').hidden ? null : document.getElementById('CO_plotImage').dataset.plot,
    table: document.getElementById('CO_wires').hidden ? null
      : [...document.getElementById('CO_table').rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
    wind: [...document.getElementById('CO_wind').children].map((line) => line.textContent),
    reason: document.getElementById('CO_reason').textContent,
  }));
  const answerKept = () => page.waitForFunction(() => localStorage.getItem('helvane-work')?.includes('"answer"'));

  test('a reload or a step through the history brings back the whole answer: the card with its goal, the plot, the table, the turns', async () => {
    await selectPage(page, 'optimal');
    await page.select('#ebCO_objective', 'loss');
    await calculateOptimal(page, { ebCO_d: 'awg18; 1.0g2', ebCO_D0_max: '60', ebCO_a_max: '60', ebCO_at: '3 kHz' });
    await answerKept();
    const shown = await answerShown(page);
    assert.match(shown.goal, /least loss at 3 kHz\.$/);
    assert.ok(shown.card && shown.plot && shown.table && shown.wind.length > 0, JSON.stringify(shown).slice(0, 200));
    for (const how of ['reload', 'history']) {
      await comeBack(page, how);
      assert.deepEqual(await answerShown(page), shown, how);
      // Drawn, not only described.
      assert.ok(await page.$eval('#CO_plotImage', (svg) => svg.querySelectorAll('polyline').length) > 0, how);
    }
  });

  test('a link shows the kept answer only beside the inputs it is for', async () => {
    await selectPage(page, 'optimal');
    await calculateOptimal(page, { ebCO_L: '0.3', ebCO_D0_max: '60', ebCO_a_max: '60' });
    await answerKept();
    const shown = await answerShown(page);
    const own = page.url();
    const log = await text(page, 'Memo');
    // The same inputs: the same answer.
    await page.goto('about:blank');
    await page.goto(own, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof createHelvane === 'function');
    assert.deepEqual(await answerShown(page), shown);
    // Other inputs: no answer beside them, nothing of it to export; the log keeps its record.
    const other = new URL(own);
    other.searchParams.set('L', '0.5');
    await page.goto(other.href, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof createHelvane === 'function');
    assert.equal(await text(page, 'ebCO_L'), '0.5');
    const { card, plot, table, wind, reason } = await answerShown(page);
    assert.deepEqual({ card, plot, table, wind, reason }, { card: false, plot: null, table: null, wind: [], reason: '' });
    assert.equal(await page.$eval('#CO_woundCard', (e) => e.getClientRects().length), 0);
    await page.click('#btnDownloadCsv');
    assert.equal(await text(page, 'ExportStatus'), 'No search to export yet');
    assert.equal(await text(page, 'Memo'), log);
  });

  test('About names the version, the licence and the source, which the site serves', async () => {
    await page.click('#About1');
    await page.waitForSelector('#frmAbout[open]');
    const version = cli(['--version']).lines[0].split(' ')[1];
    assert.equal(await text(page, 'AboutVersion'), `Version ${version}`);
    assert.match(await text(page, 'AboutLicence'), /GNU General Public License, version 3 or later \(GPL-3\.0-or-later\)/);
    const archive = await page.$eval('#AboutSource', async (a) => {
      const response = await fetch(a.href);
      return { ok: response.ok, bytes: [...new Uint8Array(await response.arrayBuffer())] };
    });
    assert.ok(archive.ok);
    const tar = gunzipSync(Buffer.from(archive.bytes)).toString('latin1');
    assert.ok(tar.includes(`helvane-${version}/coil/formulas/OptimalCoil.cpp`));
    assert.ok(tar.includes(`helvane-${version}/LICENSE`));
    await page.keyboard.press('Escape');
  });

  test('Stop and Escape end a long search: nothing logged, the share done and the time left shown before', async () => {
    await calculateOptimal(page, {});
    const logBefore = await text(page, 'Memo');
    for (const how of ['button', 'Escape']) {
      // 217 million pairs, none skippable: several seconds at least.
      await typeInto(page, 'ebCO_D0_step', '0.02');
      await typeInto(page, 'ebCO_a_step', '0.02');
      if (!(await page.$eval('#cbLimitLength', (e) => e.checked))) await page.click('#cbLimitLength');
      await typeInto(page, 'ebLimitLength', '1000000');
      await page.focus('#btnCalculateOptimal');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => / %, about \d+ (s|min) left$/.test(document.getElementById('CO_progress').textContent),
        { timeout: 60000 });
      assert.equal(await page.$eval('#btnStop', (e) => e.hidden), false);
      if (how === 'button') await page.click('#btnStop');
      else await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.getElementById('lblCalculating').textContent === 'Stopped');
      assert.equal(await text(page, 'Memo'), logBefore, how);
      assert.equal(await page.$eval('#btnStop', (e) => e.hidden), true);
      assert.equal(await text(page, 'CO_progress'), '');
      assert.ok(Number(await page.$eval('#ProgressBar', (e) => e.getAttribute('aria-valuenow'))) > 0);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'btnCalculateOptimal');
    }
    // A fresh worker takes the next search.
    await page.click('#cbLimitLength');
    const run = await calculateOptimal(page, { ebCO_D0_step: '1', ebCO_a_step: '1' });
    assert.equal(run.lines[0], 'N = 114');
  });

  test('every field takes hostile pasted text and answers with the error box', async () => {
    const hostile = ['', '1'.repeat(10000), 'x'.repeat(10000), '\u0001\u0007\t\u001b[31m', '\u202e12\u200f',
      '1e999999', 'nan', '<img src=x onerror="document.title=1">', 'a\nb'];
    page.on('dialog', (d) => { assert.fail(`a browser dialog: ${d.message()}`); });
    await selectPage(page, 'optimal');
    await page.click('#cbLimitLength');
    const fields = await page.$$eval('input:not([type])', (list) => list.map((e) => [e.id, e.value]));
    for (const [id, original] of fields) {
      const onInductancePage = id.startsWith('ebIC_');
      await selectPage(page, onInductancePage ? 'inductance' : 'optimal');
      for (const pasted of hostile) {
        // An empty outer diameter is bare wire, an empty limit none.
        if (pasted === '' && ['ebIC_p', 'ebCO_p', 'ebCO_maxOuter', 'ebCO_maxR', 'ebCO_maxW', 'ebCO_at', 'ebCO_freq'].includes(id)) continue;
        await pasteInto(page, id, pasted);
        const value = await text(page, id);
        await page.keyboard.press('Enter');
        const message = await takeMessage(page);
        const context = `${id}: ${JSON.stringify(pasted).slice(0, 40)}`;
        const name = QUANTITY_NAMES.find(([pattern]) => pattern.test(id))[1];
        if (id === 'ebCO_d') {
          // The wire field reads names and lists as helvane-cli's --d does.
          assert.equal(message, cli(['optimal', '--d', value]).error, context);
        } else if (value.trim() === '') {
          assert.match(message, new RegExp(`^${name} is empty; write a number like [0-9.]+\\.$`), context);
        } else {
          // What was typed, up to 40 characters.
          const characters = [...value];
          const shown = characters.length > 40 ? `${characters.slice(0, 40).join('')}…` : value;
          const quoted = `${name}: '${shown}' is `;
          assert.ok(message.startsWith(quoted), context);
          assert.match(message.slice(quoted.length), /^(not a number; write it like [0-9.]+|too large)\.$/, context);
        }
      }
      await pasteInto(page, id, original);
    }
    assert.equal(await page.evaluate(() => document.title), 'Helvane');
    assert.equal(await page.$$eval('img', (list) => list.length), 2);
    assert.deepEqual((await calculateInductance(page, {})).lines, ['L =   0.0245 mH', 'O =  2.69200 m']);
  });

  test('the keyboard works the page: tabs, Enter, the boxes', async () => {
    await page.focus('#tabOptimal');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tabInductance');
    assert.equal(await page.$eval('#TabSheet2', (e) => e.hidden), true);
    await page.keyboard.press('F3');
    assert.equal(await page.$eval('#TabSheet2', (e) => e.hidden), false);
    await page.keyboard.press('F2');
    assert.equal(await page.$eval('#TabSheet1', (e) => e.hidden), false);

    await typeInto(page, 'ebIC_a', '0');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#MessageBox[open]');
    assert.equal(await page.evaluate(() => document.activeElement.closest('dialog')?.id), 'MessageBox');
    await page.keyboard.press('Escape');
    assert.equal(await messageShowing(page), false);

    await page.click('#About1');
    await page.waitForSelector('#frmAbout[open]');
    assert.match(await text(page, 'frmAbout'), /About Helvane[\s\S]*freeware/);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#frmAbout', (e) => e.open), false);

    // Every field is named by its label.
    const unnamed = await page.$$eval('input', (list) => list.filter((e) => e.labels.length === 0
      && !e.getAttribute('aria-label')).map((e) => e.id));
    assert.deepEqual(unnamed, []);
  });

  // Screenshots of both pages, light and dark, on a phone and the desktop,
  // into build/web/screenshots for a person to look at.
  test('on a phone the page fits the screen, also with its text at 200 %', async () => {
    mkdirSync(shotDir, { recursive: true });
    const phone = await session.newPage({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const fits = (what) => phone.evaluate((name) => {
      const problems = [];
      if (document.documentElement.scrollWidth > window.innerWidth) problems.push(`${name}: the page scrolls sideways`);
      // No field or result cut off: each shows its whole text.
      for (const e of document.querySelectorAll('input:not([type]), input[type="text"], output')) {
        if (e.offsetParent !== null && e.scrollWidth > e.clientWidth + 1) problems.push(`${name}: ${e.id} is clipped`);
      }
      return problems;
    }, what);
    try {
      for (const scheme of ['light', 'dark']) {
        await phone.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        await calculateOptimal(phone, {});
        assert.deepEqual(await fits(`optimal, ${scheme}`), []);
        await phone.screenshot({ path: join(shotDir, `phone-optimal-${scheme}.png`), fullPage: true });
        await calculateInductance(phone, { ebIC_N: '1000', ebIC_D0: '300' });
        assert.deepEqual(await fits(`inductance, ${scheme}`), []);
        await phone.screenshot({ path: join(shotDir, `phone-inductance-${scheme}.png`), fullPage: true });
      }
      await phone.emulateMediaFeatures([]);
      // The reader's text size doubled, as a browser's text zoom does.
      await phone.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
      await calculateInductance(phone, { ebIC_N: '1000', ebIC_D0: '300' });
      assert.deepEqual(await fits('inductance at 200 %'), []);
      await calculateOptimal(phone, {});
      assert.deepEqual(await fits('optimal at 200 %'), []);
      await phone.screenshot({ path: join(shotDir, 'phone-optimal-text-200.png'), fullPage: true });
    } finally {
      await phone.close();
    }
    // A page in a background tab waits for its frames: the desktop's turn comes after the phone's.
    await page.bringToFront();
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await calculateOptimal(page, {});
      await page.screenshot({ path: join(shotDir, `desktop-optimal-${scheme}.png`), fullPage: true });
      await calculateInductance(page, { ebIC_N: '3', ebIC_D0: '1', ebIC_d: '0.1', ebIC_a: '1' });
      await page.screenshot({ path: join(shotDir, `desktop-inductance-${scheme}.png`), fullPage: true });
    }
    await page.emulateMediaFeatures([]);
  });

  // The designer's results (card, table of wires, plot and record) for a
  // person to look at, in build/web/screenshots: on a 360 px phone and a
  // 1280 px desktop, light and dark, each fitting its screen.
  test('the designer at 360 and 1280 px, light and dark, fits the screen', async () => {
    mkdirSync(shotDir, { recursive: true });
    const inputs = { ebCO_d: 'awg18, 1.0g2; 0.8', ebCO_D0_max: '100', ebCO_a_max: '100', ebCO_freq: '1kHz; 10kHz' };
    for (const [width, height, phone] of [[360, 740, true], [1280, 900, false]]) {
      const view = await session.newPage({ width, height, deviceScaleFactor: phone ? 2 : 1, isMobile: phone, hasTouch: phone });
      try {
        await calculateOptimal(view, inputs);
        for (const scheme of ['light', 'dark']) {
          await view.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          const problems = await view.evaluate(() => {
            const found = [];
            if (document.documentElement.scrollWidth > window.innerWidth) found.push('the page scrolls sideways');
            for (const e of document.querySelectorAll('input:not([type]), input[type="text"], output, #CO_wound td')) {
              if (e.offsetParent !== null && e.scrollWidth > e.clientWidth + 1) found.push(`${e.id || e.textContent} is clipped`);
            }
            for (const id of ['CO_woundCard', 'CO_wires', 'CO_plot']) {
              if (document.getElementById(id).getClientRects().length === 0) found.push(`${id} is not shown`);
            }
            return found;
          });
          assert.deepEqual(problems, [], `${width} px, ${scheme}`);
          await view.screenshot({ path: join(shotDir, `designer-${width}-${scheme}.png`), fullPage: true });
        }
      } finally {
        await view.close();
      }
    }
    await page.bringToFront();
  });

  test('a first visit says what the page does, shows Calculate on the first screen, and a search moves the view to its card', async () => {
    for (const [width, height, phone] of [[360, 740, true], [1280, 800, false]]) {
      const view = await session.newPage({ width, height, isMobile: phone, hasTouch: phone });
      try {
        await openFresh(view, session.server.url);
        const context = `${width} × ${height}`;
        // The sentence on top names the press to make.
        const intro = await view.$eval('#Intro', (e) => ({ text: e.textContent.trim(), bottom: e.getBoundingClientRect().bottom }));
        assert.ok(intro.bottom <= height, context);
        assert.ok(intro.text.includes(await text(view, 'btnCalculateOptimal')), intro.text);
        assert.equal(intro.text.split(/[.!?](\s|$)/).filter((part) => part && part.trim()).length, 1, intro.text);
        // Calculate on the screen and free to press: at the top, and with the fields scrolled halfway.
        const reachable = () => view.$eval('#btnCalculateOptimal', (button) => {
          const r = button.getBoundingClientRect();
          return r.top >= 0 && r.bottom <= innerHeight && button.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
        });
        assert.equal(await reachable(), true, context);
        await view.$eval('#formOptimal', (form) => scrollTo(0, form.offsetTop + form.offsetHeight / 2 - innerHeight / 2));
        assert.equal(await reachable(), true, `${context}, scrolled`);

        // After a search the card's top is in view: smoothly, or at once where the reader asks for less motion.
        for (const motion of ['no-preference', 'reduce']) {
          await view.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion }]);
          await view.evaluate(() => {
            scrollTo(0, 0);
            if (!window.scrolls) {
              const scroll = Element.prototype.scrollIntoView;
              Element.prototype.scrollIntoView = function recorded(options) {
                window.scrolls.push([this.id, options?.behavior]);
                return scroll.call(this, options);
              };
            }
            window.scrolls = [];
          });
          await calculateOptimal(view, {});
          const cardInView = () => view.$eval('#CO_woundCard', (card) => {
            const { top } = card.getBoundingClientRect();
            return top >= -1 && top < innerHeight / 3;
          });
          if (motion === 'reduce') assert.equal(await cardInView(), true, `${context}, ${motion}`);
          await view.waitForFunction(() => {
            const { top } = document.getElementById('CO_woundCard').getBoundingClientRect();
            return top >= -1 && top < innerHeight / 3;
          });
          assert.deepEqual(await view.evaluate(() => window.scrolls),
            [['CO_woundCard', motion === 'reduce' ? 'auto' : 'smooth']], `${context}, ${motion}`);
          assert.equal(await cardInView(), true, `${context}, ${motion}`);
        }
      } finally {
        await view.close();
      }
    }
    await page.bringToFront();
  });

  test('the turns on the formula\'s former are named as such and set apart from the coil to wind', async () => {
    await selectPage(page, 'optimal');
    await calculateOptimal(page, {});
    const expected = cli(['optimal']);
    const shown = await page.evaluate(() => {
      const section = document.getElementById('CO_windTitle').closest('section');
      const card = document.getElementById('CO_woundCard');
      return {
        title: document.getElementById('CO_windTitle').textContent,
        note: section.querySelector('.note').textContent,
        cardTitle: document.getElementById('CO_woundTitle').textContent,
        cardFirst: Boolean(card.compareDocumentPosition(section) & Node.DOCUMENT_POSITION_FOLLOWING),
        grounds: [getComputedStyle(section).backgroundColor, getComputedStyle(card).backgroundColor],
      };
    });
    assert.match(shown.title, /^On the formula's former, for comparison$/);
    assert.ok(shown.note.includes(`"${shown.cardTitle}"`), shown.note);
    assert.ok(shown.cardFirst);
    assert.notEqual(shown.grounds[0], shown.grounds[1]);
    // Its lines say where their turns are, as helvane-cli's do.
    const lines = await checkLines(page, 'CO_wind');
    assert.deepEqual(lines, windLines(expected.lines));
    assert.ok(lines.filter((line) => line.includes('N = ')).every((line) => line.startsWith('on the formula\'s former, ')),
      lines.join('\n'));
  });

  // The diagram is black lines on its own white: in the dark scheme it
  // keeps them, at well over 4.5:1 against the paper around them.
  test('in the dark scheme the diagram\'s lines stand out from its background', async () => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    try {
      const shot = await (await page.$('#Image1')).screenshot({ encoding: 'base64' });
      // Read its pixels on a blank page: the site's own policy admits no data: images.
      const scratch = await session.browser.newPage();
      const colours = await scratch.evaluate(async (png) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height });
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, image.width, image.height);
        const luminance = (i) => [0, 1, 2].map((k) => data[i + k] / 255)
          .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
          .reduce((sum, c, k) => sum + c * [0.2126, 0.7152, 0.0722][k], 0);
        const counts = new Map();
        for (let i = 0; i < data.length; i += 4) {
          const key = data.slice(i, i + 3).join(',');
          counts.set(key, (counts.get(key) || 0) + 1);
        }
        const background = [...counts].sort((x, y) => y[1] - x[1])[0][0].split(',').map(Number);
        const backgroundLuminance = luminance(data.findIndex((_, i) => i % 4 === 0
          && data[i] === background[0] && data[i + 1] === background[1] && data[i + 2] === background[2]));
        let contrasting = 0;
        for (let i = 0; i < data.length; i += 4) {
          const [hi, lo] = [luminance(i), backgroundLuminance].sort((x, y) => y - x);
          if ((hi + 0.05) / (lo + 0.05) >= 4.5) ++contrasting;
        }
        return { background, share: contrasting / (data.length / 4) };
      }, shot);
      await scratch.close();
      await page.bringToFront();
      assert.ok(colours.background.every((c) => c > 200), `the diagram's background is ${colours.background}`);
      assert.ok(colours.share > 0.03, `only ${(100 * colours.share).toFixed(1)} % of the diagram contrasts with its background`);
    } finally {
      await page.emulateMediaFeatures([]);
    }
  });

  test('printed: the inputs, the results and the diagram on one sheet, without the controls', async () => {
    await calculateOptimal(page, {});
    await page.emulateMediaType('print');
    try {
      const shown = await page.evaluate(() => Object.fromEntries(['ebCO_N_min', 'Memo', 'Image1', 'CO_wind', 'btnCalculateOptimal',
        'btnClear', 'PageControl'].map((id) => [id, document.getElementById(id).getClientRects().length > 0])));
      assert.deepEqual(shown, { ebCO_N_min: true, Memo: true, Image1: true, CO_wind: true, btnCalculateOptimal: false,
        btnClear: false, PageControl: false });
      // The whole log, not the box's first lines.
      assert.equal(await page.$eval('#Memo', (e) => e.scrollHeight <= e.clientHeight + 1), true);
    } finally {
      await page.emulateMediaType(null);
    }
    const pdf = Buffer.from(await page.pdf({ format: 'A4', printBackground: true })).toString('latin1');
    assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g).length, 1);
  });

  // The page as the printer lays it out on A4 with the sheet's margins
  // (210 mm less 2 × 12 mm: 703 CSS px wide, 1032 high).
  test('printed on one A4 sheet: the inputs, the whole table with the chosen row marked, the card\'s values beside their units, the plot at its printed size', async () => {
    // The README's crossover design, and a list of wires.
    const designs = [
      { ebCO_L: '0.4', ebCO_d: '1.0g2', ebCO_at: '3 kHz' },
      { ebCO_L: '0.4', ebCO_d: 'awg18; 1.0g2; 0.8', ebCO_at: '3 kHz', ebCO_D0_max: '100', ebCO_a_max: '100' },
    ];
    await selectPage(page, 'optimal');
    for (const design of designs) {
      const context = design.ebCO_d;
      await openFresh(page, session.server.url);
      await page.select('#ebCO_objective', 'loss');
      await calculateOptimal(page, design);
      const wires = await page.$$eval('#CO_table tbody tr', (rows) => rows.length);
      await page.setViewport({ width: 703, height: 1032 });
      await page.emulateMediaType('print');
      try {
        const printed = await page.evaluate(() => {
          const shown = (id) => document.getElementById(id).getClientRects().length > 0;
          const width = document.documentElement.clientWidth;
          const lineOf = (cell) => {
            const range = document.createRange();
            range.selectNodeContents(cell);
            return [...range.getClientRects()];
          };
          // A value and its unit each on one line, side by side.
          const apart = [...document.querySelectorAll('#CO_wound tr:not(.group)')]
            .filter((row) => row.cells[2] && row.cells[2].textContent !== '')
            .filter((row) => {
              const [value, unit] = [lineOf(row.cells[1]), lineOf(row.cells[2])];
              const em = parseFloat(getComputedStyle(row.cells[1]).fontSize);
              const middle = (r) => (r.top + r.bottom) / 2;
              return value.length !== 1 || unit.length !== 1 || Math.abs(middle(value[0]) - middle(unit[0])) > value[0].height / 4
                || unit[0].left < value[0].right - 0.5 || unit[0].left - value[0].right > 2 * em;
            }).map((row) => row.cells[0].textContent);
          const chosen = document.querySelector('#CO_table tr.chosen td');
          const past = [...document.querySelectorAll('body *')].filter((e) => e.getClientRects().length > 0
            && e.getBoundingClientRect().right > width + 0.5).map((e) => e.id || e.className || e.tagName);
          return {
            shown: Object.fromEntries(['ebCO_N_min', 'ebCO_D0_max', 'ebCO_L', 'ebCO_d', 'ebCO_objective', 'ebCO_at', 'CO_wound',
              'CO_plotPrint', 'CO_plotImage', 'CO_table', 'btnCalculateOptimal', 'PageControl'].map((id) => [id, shown(id)])),
            apart,
            lines: document.querySelectorAll('#CO_wound tr:not(.group)').length,
            past,
            mark: chosen ? getComputedStyle(chosen, '::after').content : null,
            plot: [document.getElementById('CO_plotPrint').getBoundingClientRect().width,
              parseFloat(getComputedStyle(document.getElementById('CO_plotPrint')).fontSize)],
          };
        });
        assert.deepEqual(printed.shown, { ebCO_N_min: true, ebCO_D0_max: true, ebCO_L: true, ebCO_d: true, ebCO_objective: true,
          ebCO_at: true, CO_wound: true, CO_plotPrint: true, CO_plotImage: false, CO_table: wires > 1,
          btnCalculateOptimal: false, PageControl: false }, context);
        assert.ok(printed.lines > 20, context);
        assert.deepEqual(printed.apart, [], context);
        assert.deepEqual(printed.past, [], context);
        if (wires > 1) assert.equal(printed.mark, '" chosen"', context);
        // 360 px: 95 mm whatever the screen, its 12 px text 9 pt.
        assert.deepEqual(printed.plot, [360, 12], context);
      } finally {
        await page.emulateMediaType(null);
        await page.setViewport({ width: 1280, height: 900 });
      }
      const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true, printBackground: true })).toString('latin1');
      assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g).length, 1, context);
    }
  });
});

describe('in German', () => {
  test('the fields and results use the decimal comma', async () => {
    const session = await openBrowser({ language: 'de-DE' });
    try {
      const page = await session.newPage();
      assert.equal(await text(page, 'ebIC_d'), '0,8');
      assert.equal(await text(page, 'ebCO_d'), '0,8');
      assert.equal(await text(page, 'ebCO_L'), '0,404');
      assert.deepEqual(await calculateInductance(page, {}), {
        lines: ['L =   0,0245 mH', 'O =  2,69200 m'],
        check: ['turn by turn, layered:     L =   0,0260 mH, O =  2,70428 m',
          'turn by turn, orthocyclic: L =   0,0260 mH, O =  2,69216 m',
          'formula -5,5 % to -5,7 % against 40 whole turns'],
      });
      const run = await calculateOptimal(page, {});
      assert.deepEqual(run.lines.slice(0, 3), ['N = 114', 'D0 = 24,0 mm', 'a = 9,0 mm']);
      assert.equal((await checkLines(page, 'CO_wind'))[0],
        'on the formula\'s former, layered:     N = 114, L =   0,4116 mH, O = 11,57 m, W = 51,7 g, R = 0,397 Ohm');
      // "." is a decimal point in every language, besides the language's own separator.
      assert.deepEqual(await calculateInductance(page, { ebIC_d: '0.8' }), await calculateInductance(page, { ebIC_d: '0,8' }));
      assert.deepEqual(await calculateInductance(page, { ebIC_d: 'x' }),
        { message: 'Wire diameter d: \'x\' is not a number; write it like 0,8.' });

      // Links carry numbers with ".": made here, they fill an English browser; and back.
      await typeInto(page, 'ebIC_d', '0,85');
      await page.waitForFunction(() => new URLSearchParams(location.search).get('d') === '0.85');
      await openFresh(page, `${session.server.url}?page=optimal&D0=5:300:0.5&d=0.7&wire=1.0g2&length=12.5`);
      assert.deepEqual(await Promise.all(['ebCO_D0_step', 'ebCO_d', 'ebCO_wire', 'ebLimitLength'].map((id) => text(page, id))),
        ['0,5', '0,7', '1.0g2', '12,5']);
      // A list of wires and of frequencies made with "," as its separator reads as a ";" list here.
      await openFresh(page, `${session.server.url}?page=optimal&d=awg18,1.0g2&f=1kHz,10kHz`);
      assert.deepEqual([await text(page, 'ebCO_d'), await text(page, 'ebCO_freq')], ['awg18;1,0g2', '1kHz;10kHz']);
      assert.equal((await calculateOptimal(page, {})).message, undefined);
      assert.deepEqual(await page.$$eval('#CO_table tbody td:first-child', (cells) => cells.map((c) => c.textContent)),
        ['awg18', '1,0g2']);
      assert.deepEqual(session.problems, []);
    } finally {
      await session.close();
    }
  });

  test('wire lists: the d field\'s example, names listed with ",", numbers told to take ";", on the card the name in the decimal comma', async () => {
    const english = await openBrowser();
    const german = await openBrowser({ language: 'de-DE' });
    try {
      const [en, de] = [await english.newPage(), await german.newPage()];
      assert.equal(await text(en, 'lblCO_d_example'), 'awg18; 1.0g2; 0.8');
      assert.equal(await text(de, 'lblCO_d_example'), 'awg18; 1,0g2; 0,8');
      const grid = { ebCO_D0_min: '10', ebCO_D0_max: '60', ebCO_D0_step: '5', ebCO_a_min: '10', ebCO_a_max: '60', ebCO_a_step: '5' };
      const hint = '; between wires write \';\', since \',\' is the decimal separator here.';
      // Names listed with ",": a name's comma between digits is its decimal comma, any other separates.
      for (const list of ['awg18, 1,0g2', '1,0g2,0,8g2']) {
        assert.equal((await calculateOptimal(de, { ...grid, ebCO_d: list })).message, undefined, list);
        assert.equal(await de.$$eval('#CO_table tbody tr', (rows) => rows.length), 2, list);
      }
      // Numbers listed with ",": the hint only where "," is the decimal separator.
      const here = (await calculateOptimal(de, { ...grid, ebCO_d: '0,8, 1,0' })).message;
      const there = (await calculateOptimal(en, { ...grid, ebCO_d: '0,8, 1,0' })).message ?? '';
      assert.ok(here.endsWith(hint), here);
      assert.ok(here.startsWith('Wire diameter d: '), here);
      assert.ok(!there.includes('between wires'), there);
      // With ";" the list is read, each name in the page's decimal comma.
      assert.equal((await calculateOptimal(de, { ...grid, ebCO_d: 'awg18; 1,0g2' })).message, undefined);
      assert.deepEqual(await de.$$eval('#CO_table tbody td:first-child', (cells) => cells.map((c) => c.textContent)),
        ['awg18', '1,0g2']);
      await calculateOptimal(de, { ...grid, ebCO_d: '1.0g2' });
      const { d } = JSON.parse(cli(['optimal', '--D0', '10:60:5', '--a', '10:60:5', '--d', '1.0g2', '--format', 'json'])
        .lines.join('\n')).results[0];
      assert.deepEqual((await cardGroups(de))['Coil to wind'].slice(1, 3),
        [['wire', '1,0g2', ''], ['copper diameter d', d.toFixed(3).replace('.', ','), 'mm']]);
      assert.deepEqual([...english.problems, ...german.problems], []);
    } finally {
      await english.close();
      await german.close();
    }
  });

  test('the export is helvane-cli\'s bytes, its numbers with "."', async () => {
    const session = await openBrowser({ language: 'de-DE' });
    const downloads = mkdtempSync(join(tmpdir(), 'helvane-downloads-'));
    try {
      const page = await session.newPage();
      const client = await page.createCDPSession();
      await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await calculateOptimal(page, { ebCO_L: '0,5', ebCO_d: 'awg18; 1,0g2', ebCO_D0_max: '100', ebCO_a_max: '100',
        ebCO_maxR: '0,35', ebCO_freq: '1,5kHz; 10kHz' }, { limit: '12,5' });
      const options = ['--L', '0.5', '--d', 'awg18;1.0g2', '--D0', '5:100:1', '--a', '5:100:1', '--max-resistance', '0.35',
        '--frequency', '1.5kHz;10kHz', '--length', '12.5'];
      for (const kind of ['csv', 'json']) {
        const name = `helvane-search.${kind}`;
        await page.click(kind === 'csv' ? '#btnDownloadCsv' : '#btnDownloadJson');
        for (let i = 0; i < 100 && !readdirSync(downloads).includes(name); ++i) await new Promise((r) => setTimeout(r, 50));
        const file = readFileSync(join(downloads, name), 'utf8');
        assert.equal(file, cliOutput(['optimal', ...options, '--format', kind]), kind);
        if (kind === 'json') assert.doesNotThrow(() => JSON.parse(file));
      }
      assert.deepEqual(session.problems, []);
    } finally {
      await session.close();
      rmSync(downloads, { recursive: true, force: true });
    }
  });
});

describe('offline', () => {
  test('after a first visit the page opens and calculates with the server gone', async () => {
    const session = await openBrowser();
    try {
      const page = await session.newPage();
      await untilControlled(page);
      await session.server.close();
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => typeof createHelvane === 'function');
      assert.deepEqual((await calculateInductance(page, {})).lines, ['L =   0.0245 mH', 'O =  2.69200 m']);
      const run = await calculateOptimal(page, {}, { limit: '15' });
      assert.deepEqual(run.lines.slice(0, 2), ['N = 51', 'D0 = 90.0 mm']);
      assert.equal(await page.$eval('#Image1', (e) => e.naturalWidth), 118);
    } finally {
      await session.close();
    }
  });

  // A connection that is accepted and never answered: the stored copy
  // answers after the service worker's time limit, not never, and once it
  // has, the page's other files (its modules, level by level) come from it
  // at once rather than each after its own time limit.
  test('on a stalled connection the stored page opens after a few seconds', async () => {
    const session = await openBrowser();
    let stall;
    try {
      const page = await session.newPage();
      await untilControlled(page);
      const { port } = new URL(session.server.url);
      await session.server.close();
      const held = [];
      stall = createNetServer((socket) => held.push(socket));
      await new Promise((done) => stall.listen(Number(port), '127.0.0.1', done));
      const start = Date.now();
      await page.reload({ waitUntil: 'load', timeout: 20000 });
      await page.waitForFunction(() => typeof createHelvane === 'function');
      const waited = Date.now() - start;
      assert.ok(waited >= 2500, `${waited} ms: the network was not given its time`);
      // One time limit, not one per level of modules (three levels: 9 s).
      assert.ok(waited < 6000, `${waited} ms: the stored copy waited again for each file`);
      assert.deepEqual((await calculateInductance(page, {})).lines, ['L =   0.0245 mH', 'O =  2.69200 m']);
      for (const socket of held) socket.destroy();
    } finally {
      if (stall) await new Promise((done) => stall.close(done));
      await session.close();
    }
  });

  // Each build's cache is named after its files; a new build's worker
  // replaces the old cache, and only the site's own files are stored.
  test('a new build replaces the stored copy and its cache', async () => {
    const copy = mkdtempSync(join(tmpdir(), 'helvane-site-'));
    cpSync(siteDir, copy, { recursive: true });
    const session = await openBrowser({ site: copy });
    const cacheNames = (page) => page.evaluate(() => caches.keys());
    const stored = (page) => page.evaluate(async () => {
      const names = await caches.keys();
      const requests = await (await caches.open(names[0])).keys();
      return requests.map((r) => new URL(r.url).pathname).sort();
    });
    try {
      const page = await session.newPage();
      await untilControlled(page);
      const [first] = await cacheNames(page);
      assert.match(first, /^helvane-[0-9a-f]{16}$/);
      await page.goto(`${session.server.url}?N=40`, { waitUntil: 'load' });
      const own = new Set(['/', ...readdirSync(copy).map((name) => `/${name}`)]);
      const paths = await stored(page);
      assert.ok(paths.length >= 10 && paths.every((path) => own.has(path)), paths.join(' '));

      // The next build: one file changed, the worker stamped anew.
      appendFileSync(join(copy, 'style.css'), '\n/* the next build */\n');
      execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${join(webDir, 'site/sw.js')}`, '-P',
        join(webDir, 'stamp_service_worker.cmake')]);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, { timeout: 20000 }, first);
      const [second] = await cacheNames(page);
      assert.match(second, /^helvane-[0-9a-f]{16}$/);
      assert.notEqual(second, first);
    } finally {
      await session.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

test('the page downloads less than 300 KiB compressed', () => {
  let total = 0;
  for (const name of readdirSync(siteDir).filter((file) => file !== 'helvane-source.tar.gz')) {
    total += gzipSync(readFileSync(join(siteDir, name)), { level: 9 }).length;
  }
  console.log(`site, compressed: ${(total / 1024).toFixed(1)} KiB`);
  assert.ok(total < 300 * 1024, `${total} bytes`);
});

test('the local server serves the site and nothing outside it', async () => {
  const server = await serveSite(siteDir);
  const status = (path) => new Promise((done, fail) => {
    const { port } = new URL(server.url);
    request({ host: '127.0.0.1', port, path }, (response) => {
      response.resume();
      done(response.statusCode);
    }).on('error', fail).end();
  });
  try {
    assert.equal(await status('/'), 200);
    assert.equal(await status('/helvane.wasm'), 200);
    for (const path of ['/../../CMakeLists.txt', '/%2e%2e/%2e%2e/CMakeLists.txt', '/..%2f..%2fCMakeLists.txt', '/%E0%A4%A']) {
      assert.ok([400, 403, 404].includes(await status(path)), path);
    }
  } finally {
    await server.close();
  }
});
