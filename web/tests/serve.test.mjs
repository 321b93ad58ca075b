// SPDX-License-Identifier: GPL-3.0-or-later
// The local server: security headers, compression, validators and methods;
// and the page in Chromium keeping to the Content-Security-Policy it is
// served with.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { request } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { SECURITY_HEADERS, serveSite } from '../serve.mjs';
import { calculateInductance, calculateOptimal, openBrowser, siteDir } from './browser.mjs';

describe('the local server', () => {
  let server;
  before(async () => { server = await serveSite(siteDir); });
  after(async () => { await server.close(); });

  // One request: its status, headers and body as sent (not decoded).
  const send = (path, { method = 'GET', headers = {} } = {}) => new Promise((done, fail) => {
    const { port } = new URL(server.url);
    request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });

  test('sends the security headers with every answer', async () => {
    for (const path of ['/', '/app.js', '/helvane.wasm', '/missing.html']) {
      const { headers } = await send(path);
      for (const [name, value] of Object.entries(SECURITY_HEADERS)) {
        assert.equal(headers[name.toLowerCase()], value, `${path}: ${name}`);
      }
    }
    const csp = SECURITY_HEADERS['Content-Security-Policy'];
    assert.match(csp, /default-src 'self'/);
    assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    assert.match(csp, /frame-ancestors 'none'/);
  });

  test('compresses as the browser accepts, each encoding with its own ETag', async () => {
    const page = readFileSync(join(siteDir, 'index.html'));
    const wasm = readFileSync(join(siteDir, 'helvane.wasm'));
    const br = await send('/', { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
    assert.equal(br.headers['content-encoding'], 'br');
    assert.deepEqual(brotliDecompressSync(br.body), page);
    assert.equal(br.headers.vary, 'Accept-Encoding');
    const gz = await send('/', { headers: { 'Accept-Encoding': 'gzip, br;q=0' } });
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.deepEqual(gunzipSync(gz.body), page);
    const plain = await send('/');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.deepEqual(plain.body, page);
    assert.equal(new Set([br.headers.etag, gz.headers.etag, plain.headers.etag]).size, 3);

    const core = await send('/helvane.wasm', { headers: { 'Accept-Encoding': 'br' } });
    assert.ok(core.body.length < wasm.length / 2, `${core.body.length} of ${wasm.length} bytes`);
    const png = await send('/icon-192.png', { headers: { 'Accept-Encoding': 'br' } });
    if (png.status === 200) assert.equal(png.headers['content-encoding'], undefined);
  });

  test('answers a matching If-None-Match with 304 and no body', async () => {
    const first = await send('/app.js', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(first.status, 200);
    assert.equal(first.headers['cache-control'], 'no-cache');
    const again = await send('/app.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag } });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, first.headers.etag);
    const other = await send('/app.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': '"something-else"' } });
    assert.equal(other.status, 200);
  });

  test('serves GET and HEAD only', async () => {
    const head = await send('/', { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    assert.equal(Number(head.headers['content-length']), readFileSync(join(siteDir, 'index.html')).length);
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
      const answer = await send('/', { method });
      assert.equal(answer.status, 405, method);
      assert.equal(answer.headers.allow, 'GET, HEAD');
    }
  });
});

test('the page keeps to its Content-Security-Policy', async () => {
  const session = await openBrowser();
  try {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const response = await page.goto(session.server.url, { waitUntil: 'load' });
    assert.equal(response.headers()['content-security-policy'], SECURITY_HEADERS['Content-Security-Policy']);
    await page.waitForFunction(() => typeof createHelvane === 'function');
    assert.deepEqual((await calculateInductance(page, {})).lines, ['L =   0.0245 mH', 'O =  2.69200 m']);
    assert.equal((await calculateOptimal(page, {})).lines[0], 'N = 114');
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(errors, []);
  } finally {
    await session.close();
  }
});
