// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files for offline use. Each request for one of them goes
// to the network first, so a new version shows at once; when the network
// fails, or has not answered within a few seconds (a stalled connection),
// the stored copy answers. The cache is named after this build (the build
// writes a hash of the site's files into CACHE), and a new build's worker
// deletes the caches of older ones. Only the site's own files are stored,
// each under its plain address (an address with a query string is answered
// with its file, and not stored again). Once one request has fallen back to
// the stored copy, the others are answered from it at once for a while
// (a page's modules load level by level, and each level would wait its own
// time limit), while the network still refreshes the store behind them.
'use strict';

const CACHE = 'helvane-@SITE_VERSION@';
const FILES = ['./', 'index.html', 'style.css', 'app.js', 'page.js', 'render.js', 'plot.js', 'fields.js', 'links.js', 'export.js',
  'inductance-page.js', 'search-client.js', 'core.js', 'search-worker.js', 'helvane.js', 'helvane.wasm',
  'coil-diagram.svg', 'about.svg', 'icon.svg', 'icon-192.png', 'icon-512.png', 'manifest.webmanifest'];
const NETWORK_WAIT_MS = 3000;
// How long after a fallback the stored copy answers first.
const OFFLINE_SPELL_MS = 30000;
let offlineSince = -Infinity;

const ownFiles = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith('helvane')) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  const plain = url.origin + url.pathname;
  if (e.request.method !== 'GET' || !ownFiles.has(plain)) return;
  const network = fetch(e.request);
  // Stores what the network brings, whenever it comes.
  e.waitUntil(network.then(async (response) => {
    if (response.ok) offlineSince = -Infinity;  // the network answers again
    if (!response.ok || url.search !== '') return;
    const copy = response.clone();
    await (await caches.open(CACHE)).put(plain, copy);
  }).catch(() => {}));
  e.respondWith((async () => {
    if (Date.now() - offlineSince < OFFLINE_SPELL_MS) {
      const stored = await caches.match(plain, { cacheName: CACHE });
      if (stored) return stored;
    }
    const timeLimit = new Promise((done) => { setTimeout(done, NETWORK_WAIT_MS, null); });
    const first = await Promise.race([network.catch(() => null), timeLimit]);
    if (first && first.ok) return first;
    const stored = await caches.match(plain, { cacheName: CACHE });
    if (stored) {
      offlineSince = Date.now();
      return stored;
    }
    return network;  // nothing stored: wait for the network, whatever it says
  })());
});
