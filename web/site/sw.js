// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files for offline use: each request goes to the network
// first, so a new version shows at once, and the stored copy answers when
// the network does not.
'use strict';

const CACHE = 'helvane';
const FILES = ['./', 'index.html', 'style.css', 'app.js', 'core.js', 'search-worker.js', 'helvane.js', 'helvane.wasm',
  'coil-diagram.svg', 'about.svg', 'icon.svg', 'icon-192.png', 'icon-512.png', 'manifest.webmanifest'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== self.location.origin) return;
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(e.request);
      if (response.ok) await cache.put(e.request, response.clone());
      return response;
    } catch (err) {
      const stored = await cache.match(e.request, { ignoreSearch: true });
      if (stored) return stored;
      throw err;
    }
  })());
});
