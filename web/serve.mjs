// SPDX-License-Identifier: GPL-3.0-or-later
// A static file server for the built site, on 127.0.0.1 only.
//   node web/serve.mjs build/web/site [port]    prints the page's address
// The browser tests start it in their own process with serveSite().
//
// What it sends, and what a static host for the site should send too:
// - the security headers below: the page keeps to the Content-Security-Policy
//   (no inline script or style; the core is WebAssembly, hence
//   'wasm-unsafe-eval'), is never framed, sends no referrer, and its types
//   are not sniffed;
// - a strong ETag per file and encoding, answering If-None-Match with 304,
//   and Cache-Control: no-cache, so that a visit revalidates instead of
//   downloading everything again;
// - Brotli or gzip as the browser accepts them, for the text files and the
//   WebAssembly core.
// Only GET and HEAD are served; any other method is answered 405.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.gz': 'application/gzip',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest']);

export const SECURITY_HEADERS = {
  'Content-Security-Policy':
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; " +
    "form-action 'none'; frame-ancestors 'none'",
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'X-Frame-Options': 'DENY',
};

// The encoding to send: Brotli, else gzip, where the request accepts it
// (a q of 0 refuses it).
function chooseEncoding(acceptEncoding = '') {
  const accepted = new Map();
  for (const part of acceptEncoding.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    accepted.set(name, q ? Number(q.slice(2)) : 1);
  }
  const ok = (name) => (accepted.get(name) ?? accepted.get('*') ?? 0) > 0;
  if (ok('br')) return 'br';
  if (ok('gzip')) return 'gzip';
  return 'identity';
}

// Each file's bodies by encoding, made once per version of the file.
const variants = new Map();

async function variant(file, encoding) {
  const { mtimeMs, size } = await stat(file);
  const key = `${file}\0${encoding}`;
  const cached = variants.get(key);
  if (cached && cached.mtimeMs === mtimeMs && cached.size === size) return cached;
  const raw = await readFile(file);
  const body = encoding === 'br'
    ? brotliCompressSync(raw, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: raw.length } })
    : encoding === 'gzip' ? gzipSync(raw, { level: 9 }) : raw;
  const hash = createHash('sha256').update(raw).digest('base64url').slice(0, 27);
  const made = { mtimeMs, size, body, etag: `"${hash}${encoding === 'identity' ? '' : `-${encoding}`}"` };
  variants.set(key, made);
  return made;
}

// Whether an If-None-Match header names the ETag (or is *).
function matches(ifNoneMatch, etag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.split(',').some((tag) => {
    const t = tag.trim().replace(/^W\//, '');
    return t === '*' || t === etag;
  });
}

// Serves the files under root; resolves to { url, close() } once listening.
export function serveSite(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    for (const [name, value] of Object.entries(SECURITY_HEADERS)) response.setHeader(name, value);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    const compressible = COMPRESSIBLE.has(extname(file));
    const encoding = compressible ? chooseEncoding(request.headers['accept-encoding']) : 'identity';
    let found;
    try {
      found = await variant(file, encoding);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { ETag: found.etag, 'Cache-Control': 'no-cache' };
    if (compressible) headers.Vary = 'Accept-Encoding';
    if (matches(request.headers['if-none-match'], found.etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = TYPES[extname(file)] || 'application/octet-stream';
    headers['Content-Length'] = found.body.length;
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : found.body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((closed) => { server.closeAllConnections(); server.close(closed); }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build/web/site';
  const { url } = await serveSite(root, Number(process.argv[3] || 8080));
  console.log(`Helvane's web page: ${url}  (Ctrl+C stops the server)`);
}
