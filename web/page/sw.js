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
// - Everything else the page reads from its folder (the pair pictures, which
//   stand for the working folder's files and are not part of the program)
//   is read afresh from the network each time; the last copy read is kept,
//   and is the answer when the network cannot be reached.
'use strict';

const siteCache = `drivecalc-site-${site.build}`;
const readCache = `drivecalc-read-${site.build}`;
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
    const names = await caches.keys();
    const mine = await caches.open(readCache);
    for (const name of names) {
      if (!name.startsWith('drivecalc-') || name === siteCache || name === readCache) continue;
      // The copies read under an earlier build are still the last ones read.
      if (name.startsWith('drivecalc-read-')) {
        const old = await caches.open(name);
        for (const request of await old.keys()) {
          if (!(await mine.match(request))) await mine.put(request, await old.match(request));
        }
      }
      await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// From the network; a good answer replaces the kept copy, a "no such file"
// removes it; with no network, the kept copy, if there is one.
async function readAfresh(request) {
  const cache = await caches.open(readCache);
  const key = nameOf(new URL(request.url));
  let response;
  try {
    response = await fetch(request);
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
  if (response.status === 200) {
    await cache.put(key, response.clone());
  } else if (response.status === 404 || response.status === 410) {
    await cache.delete(key);
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || !url.href.startsWith(folder.href)) return;
  let name = nameOf(url);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (site.files.includes(name)) {
    event.respondWith((async () => {
      const cached = await caches.match(name, { cacheName: siteCache });
      return cached || fetch(request);
    })());
  } else {
    event.respondWith(readAfresh(request));
  }
});
