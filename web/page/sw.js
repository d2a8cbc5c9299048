// The service worker of the browser edition. The build puts one line before
// this file:
//   const site = { build: ID, files: [NAME, ...] };
// ID names this build (a digest of the site's files), and `files` are the
// files of the site, relative to this worker's folder, that make the program.
//
// - The first visit copies every file of the site into a cache named after
//   the build, so that later visits start and compute with no network.
// - A new build has a new worker; the browser finds it when the page is next
//   opened with a network, the new worker caches its site at once and then
//   deletes the caches of every other build.
// - Everything else the page reads from its folder (the pair pictures,
//   which stand for the working folder's files and are not part of the
//   program) goes to the network as if there were no worker, so that the
//   page can cut a reading short; the page keeps the last copy it read
//   (kept.js).
'use strict';

const siteCache = `drivecalc-site-${site.build}`;
const folder = new URL('./', self.location.href);

// A file of the site by its name relative to the folder, '' for the folder
// itself.
function nameOf(url) {
  return url.href.slice(folder.href.length).replace(/[?#].*$/, '');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(siteCache);
    await cache.addAll(site.files.map((name) => new Request(name, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('drivecalc-site-') && name !== siteCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || !url.href.startsWith(folder.href)) return;
  let name = nameOf(url);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (!site.files.includes(name)) return;
  event.respondWith((async () => {
    const cached = await caches.match(name, { cacheName: siteCache });
    return cached || fetch(request);
  })());
});
