// The service worker of the browser edition. The build puts one line before
// this file:
//   const site = { build: ID, files: [NAME, ...], sha256: { NAME: HEX, ... } };
// ID names this build (a digest of the site's files), `files` are the files
// of the site, relative to this worker's folder, that make the program, and
// `sha256` the SHA-256 of each, in hexadecimal.
//
// - The first visit copies every file of the site into a cache named after
//   the build, so that later visits start and compute with no network.
// - Each file is checked against its SHA-256 before anything is kept: a site
//   caught while a new build is being copied onto it (this worker with
//   another build's module) is refused as a whole, so this worker does not
//   install and the build kept before goes on serving, online and offline.
//   The browser tries again at a later visit, when the copy is whole.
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

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

// The answer for each file of the site, fetched afresh; rejects unless every
// one is there and is the file of this build.
async function wholeSite() {
  return Promise.all(site.files.map(async (name) => {
    const response = await fetch(new Request(name, { cache: 'reload' }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest !== site.sha256[name]) throw new Error(`${name} is not the file of build ${site.build}`);
    return [name, response];
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const answers = await wholeSite();
    const cache = await caches.open(siteCache);
    try {
      await Promise.all(answers.map(([name, response]) => cache.put(name, response)));
    } catch (error) {
      // Not all kept (no room): none of it, so that a later try starts afresh.
      await caches.delete(siteCache);
      throw error;
    }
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
