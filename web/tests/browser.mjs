// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the served site, Debian's Chromium driven
// by puppeteer-core, a person's ways of using the page, and helvane-cli as
// the reference for every text the page shows.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serveSite } from '../serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.HELVANE_SITE || join(root, 'build/web/site');
export const cliPath = process.env.HELVANE_CLI || join(root, 'build/release/cli/helvane-cli');
export const shotDir = join(root, 'build/web/screenshots');

// The site on 127.0.0.1, a browser with a fresh profile, and the console
// errors and page errors seen, which every test expects to stay empty.
export async function openBrowser({ language = 'en-US', site = siteDir } = {}) {
  const server = await serveSite(site);
  const profile = mkdtempSync(join(tmpdir(), 'helvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    env: { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: `${language.replace('-', '_')}.UTF-8` },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--lang=${language}`, `--accept-lang=${language}`],
  });
  const problems = [];
  const watch = (page) => {
    // The site's icon is icon.svg: only a document that names none (the
    // manifest openFresh passes through) makes Chromium ask for favicon.ico.
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.location()?.url?.endsWith('/favicon.ico')) problems.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  };
  return {
    server,
    browser,
    problems,
    async newPage(viewport = { width: 1280, height: 900 }) {
      const page = await browser.newPage();
      watch(page);
      await page.setViewport(viewport);
      // Answers scroll into view at once (the scroll's own test asks for
      // either), so that a field clicked next is where it was measured.
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForFunction(() => typeof createHelvane === 'function');
      return page;
    },
    async close() {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page as a first visit opens it: no kept work, the plain address.
// The page keeps its work as it leaves, and that write may land after a
// clearing from outside; so the storage is emptied from a file of the same
// origin that keeps nothing, until it stays empty.
export async function openFresh(page, url) {
  await page.goto(new URL('manifest.webmanifest', url).href, { waitUntil: 'load' });
  await page.evaluate(async () => {
    for (let quiet = 0; quiet < 3;) {
      if (localStorage.length === 0) {
        ++quiet;
      } else {
        localStorage.clear();
        quiet = 0;
      }
      await new Promise((resolve) => { setTimeout(resolve, 50); });
    }
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof createHelvane === 'function');
}

// Waits until the page's service worker controls it.
export async function untilControlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    }
  });
}

export async function text(page, id) {
  return page.$eval(`#${id}`, (e) => ('value' in e && e.tagName !== 'OUTPUT' ? e.value : e.textContent));
}

// Replaces a field's text as a person does: select all, then type it.
// Where the click missed the field (the page still scrolling to an answer
// on a loaded machine), the field is focused and typed into again.
export async function typeInto(page, id, value) {
  const type = async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    if (value === '') {
      await page.keyboard.press('Backspace');
    } else {
      await page.keyboard.type(value);
    }
  };
  await page.click(`#${id}`, { clickCount: 3 });
  const focused = await page.$eval(`#${id}`, (e) => e === document.activeElement);
  if (!focused) await page.focus(`#${id}`);
  await type();
}

// Replaces a field's text by a paste: the editing command the browser runs
// for Ctrl+V, so the field filters the text as it would a pasted one.
export async function pasteInto(page, id, value) {
  await page.focus(`#${id}`);
  await page.evaluate((fieldId, pasted) => {
    const field = document.getElementById(fieldId);
    field.select();
    document.execCommand('insertText', false, pasted);
  }, id, value);
}

export async function selectPage(page, which) {
  await page.click(which === 'inductance' ? '#tabInductance' : '#tabOptimal');
}

// The message box's text once it is open, then closes it with its button.
export async function takeMessage(page) {
  await page.waitForSelector('#MessageBox[open]');
  const message = await text(page, 'MessageText');
  await page.click('#MessageBox button');
  await page.waitForFunction(() => !document.getElementById('MessageBox').open);
  return message;
}

export async function messageShowing(page) {
  return page.$eval('#MessageBox', (e) => e.open);
}

// The lines of a turn-by-turn element (IC_check, CO_wind).
export async function checkLines(page, id) {
  return page.$eval(`#${id}`, (e) => [...e.children].map((line) => line.textContent));
}

// Presses the inductance page's Calculate; returns its two result texts and
// the turn-by-turn check's lines, or the message box's text.
export async function calculateInductance(page, values) {
  await selectPage(page, 'inductance');
  for (const [id, value] of Object.entries(values)) {
    await typeInto(page, id, value);
  }
  // The answer is either the result labels written anew or the message box.
  await page.evaluate(() => {
    window.resultWritten = false;
    new MutationObserver((records, observer) => {
      window.resultWritten = true;
      observer.disconnect();
    }).observe(document.getElementById('lbIC_O'), { childList: true, characterData: true, subtree: true });
  });
  await page.click('#btnCalculateInductance');
  await page.waitForFunction(() => window.resultWritten || document.getElementById('MessageBox').open);
  if (await messageShowing(page)) return { message: await takeMessage(page) };
  return { lines: [await text(page, 'lbIC_L'), await text(page, 'lbIC_O')], check: await checkLines(page, 'IC_check') };
}

// Presses the optimal page's Calculate and waits for the run to end; returns
// the lines it appended to the log, and the message it showed, if any.
export async function calculateOptimal(page, values = {}, { limit = null } = {}) {
  await selectPage(page, 'optimal');
  for (const [id, value] of Object.entries(values)) {
    await typeInto(page, id, value);
  }
  const ticked = await page.$eval('#cbLimitLength', (e) => e.checked);
  if (ticked !== (limit !== null)) await page.click('#cbLimitLength');
  if (limit !== null) await typeInto(page, 'ebLimitLength', limit);
  const logBefore = await text(page, 'Memo');
  await page.click('#btnCalculateOptimal');
  await page.waitForFunction(() => document.getElementById('MessageBox').open
    || document.getElementById('lblCalculating').textContent === 'Finished', { timeout: 120000 });
  const message = (await messageShowing(page)) ? await takeMessage(page) : undefined;
  await page.waitForFunction(() => document.getElementById('lblCalculating').textContent === 'Finished');
  const log = await text(page, 'Memo');
  const added = log.slice(logBefore.length).replace(/^\n/, '');
  // The log's lines as helvane-cli prints them: without the run's inputs
  // line and the four-digit values beside the fixed texts.
  const lines = added === '' ? [] : added.split('\n').filter((line) => !line.startsWith('inputs: '));
  return { lines: lines.map((line) => line.replace(/ {2}\(.*\)$/, '')), message };
}

// helvane-cli's lines after its ten report lines, up to the coil to wind:
// the turns to wind (or why there are none) and the copper.
export function windLines(lines) {
  const rest = lines.slice(10);
  const at = rest.findIndex((line) => line.startsWith('coil to wind'));
  return at < 0 ? rest : rest.slice(0, at);
}

// What the card "Wind this" shows of the coil to wind: whether it is
// hidden, the values of its "Coil to wind" group after its head (what it
// was chosen for, the wire and, for a named wire, its copper diameter), its
// measures without the note on bare wire's spacing, and its note.
export async function woundCard(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#CO_wound tbody[data-group="Coil to wind"] tr:not(.group)')];
    const head = ['chosen for', 'picked in the table', 'wire', 'copper diameter d', 'bare wire'];
    return {
      hidden: document.getElementById('CO_woundCard').hidden,
      values: rows.filter((row) => !head.includes(row.cells[0].textContent)).map((row) => row.cells[1].textContent),
      note: document.getElementById('CO_woundNote').textContent,
    };
  });
}

// The card's groups as shown: {title: [[label, value, unit], ...]}.
export async function cardGroups(page) {
  return page.$$eval('#CO_wound tbody', (bodies) => Object.fromEntries(bodies.map((body) => [body.dataset.group,
    [...body.rows].slice(1).map((row) => [...row.cells].map((cell) => cell.textContent))])));
}

// What the card must show for helvane-cli's lines: the values of its coil
// to wind lines, in the card's order (turns, style, D0, a, layers, depth,
// outer diameter, L, O, W, R), and no note (the card's groups hold the
// lines after them); or why there is none.
export function woundShown(lines) {
  const at = lines.findIndex((line) => line.startsWith('coil to wind'));
  if (at < 0) return { hidden: true, values: [], note: '' };
  const first = lines[at].match(
    /^coil to wind, (\w+)(?:, (?:least loss|highest Q) at [^:]+)?: N = (\d+), D0 = ([\d.]+) mm, a = ([\d.]+) mm, (\d+) layers?, ([\d.]+) mm(?: \([^)]*\))? deep, ([\d.]+) mm(?: \([^)]*\))? across$/);
  if (!first) return { hidden: false, values: [], note: lines.slice(at).join('\n') };
  const [, style, N, D0, a, layers, depth, outer] = first;
  const value = (name, unit) => lines[at + 1].match(new RegExp(`${name} = ([\\d.]+) ${unit}`))[1];
  const values = [N, style, D0, a, layers, depth, outer, value('L', 'mH'), value('O', 'm'), value('W', 'g'), value('R', 'Ohm')];
  // Its loss at the search's frequency, in the card's table (after the
  // line on bare wire's spacing, where there is one).
  const atLine = lines.slice(at + 2).find((line) => /^at [^:]+: R_ac = /.test(line)) || '';
  const atFrequency = atLine.match(/^at [^:]+: R_ac = ([\d.]+) Ohm = [\d.]+ × R_dc, L = ([\d.]+) mH(?: \([^)]*\))?, Q = ([\d.]+)$/);
  if (atFrequency) values.push(...atFrequency.slice(1));
  // The least loss's rule of resonance, the card's last measure.
  const rule = 'kept to coils resonating at ';
  const kept = lines.slice(at).find((line) => line.startsWith(rule));
  if (kept) values.push(kept.slice(rule.length));
  return { hidden: false, values, note: '' };
}

// By hand: one press of Calculate, timed in the page from the click to the
// end of the run (the status reads Finished), in ms.
export async function pressToFinished(page) {
  return page.evaluate(() => new Promise((done) => {
    const status = document.getElementById('lblCalculating');
    let start = 0;
    new MutationObserver((records, observer) => {
      if (status.textContent === 'Finished') {
        observer.disconnect();
        done(performance.now() - start);
      }
    }).observe(status, { childList: true, characterData: true, subtree: true });
    start = performance.now();
    document.getElementById('btnCalculateOptimal').click();
  }));
}

// helvane-cli's answer: its exit status, its output lines and its error
// line, if any.
// helvane-cli's report lines carry their asides after two spaces ("r = 8.1
// mm  (8.107 mm)"), where the page shows them beside its result labels.
export function withoutAsides(line) {
  return line.replace(/  \([^)]*\)$/, '');
}

// A CSV line's fields, a quoted one ("a, b" with "" for a quote) read back.
export function csvFields(line) {
  const fields = [];
  const pattern = /("(?:[^"]|"")*"|[^,]*)(,|$)/g;
  for (const [, field, comma] of line.matchAll(pattern)) {
    fields.push(field.startsWith('"') ? field.slice(1, -1).replaceAll('""', '"') : field);
    if (comma === '') break;
  }
  return fields;
}

// helvane-cli's standard output as it is, for files compared byte for byte;
// status 1 (no coil qualifies) writes them too.
export function cliOutput(args) {
  try {
    return execFileSync(cliPath, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    if (e.status === 1) return e.stdout;
    throw e;
  }
}

export function cli(args) {
  const lines = (out) => (out.trimEnd() === '' ? [] : out.trimEnd().split('\n').map(withoutAsides));
  try {
    const out = execFileSync(cliPath, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { status: 0, lines: lines(out) };
  } catch (e) {
    if (e.status === null) throw e;
    return { status: e.status, lines: lines(e.stdout), error: e.stderr.trimEnd() || undefined };
  }
}

// A seeded generator, so that a failure can be repeated.
export function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
