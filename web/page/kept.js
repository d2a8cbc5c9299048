// The last copy read of each pair picture, for a page that cannot reach its
// folder. The pictures stand for the working folder's files, not for the
// program: they are read afresh from the network every time (so that a
// later pair can cut a reading short), and each one read is kept here, in
// the browser's cache storage beside the site (sw.js), under its file name.
// When the network cannot be reached, the page shows the kept copy. A file
// the folder no longer has is forgotten. Where the browser gives the page
// no cache storage (a page of plain http from another machine, or opened
// from disk), nothing is kept.
(function () {
  'use strict';

  const name = 'drivecalc-pictures';
  const open = () => (window.caches ? window.caches.open(name) : Promise.reject(new Error('no caches')));

  window.drivecalcKept = {
    // Keeps `bytes` as the last copy of `file`; never fails.
    keep(file, bytes) {
      return open().then((cache) => cache.put(file, new Response(bytes))).catch(() => {});
    },
    // The kept copy of `file` as bytes, or null.
    async copy(file) {
      try {
        const kept = await (await open()).match(file);
        return kept ? new Uint8Array(await kept.arrayBuffer()) : null;
      } catch (error) {
        return null;
      }
    },
    // Forgets the copy of `file`; never fails.
    forget(file) {
      return open().then((cache) => cache.delete(file)).catch(() => {});
    },
  };
})();
