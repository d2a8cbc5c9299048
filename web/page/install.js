// The page as an app that keeps working without a network: the service
// worker (sw.js) that keeps the site, the manifest and icon of the edition
// the page shows, and the browser's offer to install it behind a button of
// the page. Opened from disk (file://) there is none of this.
(function () {
  'use strict';

  if (window.location.protocol === 'file:') return;

  if ('serviceWorker' in navigator) {
    // After the page has loaded, so that keeping the site does not hold up
    // the start.
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }

  // Each edition installs as an app of its own. The manifest is named only
  // once the edition is known: a browser that has fetched one manifest does
  // not always fetch another when the link changes.
  window.addEventListener('drivecalc-ready', (event) => {
    const name = event.detail.model.edition.name;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = `${name}.webmanifest`;
    document.head.append(manifest);
    document.querySelector('link[rel="icon"]').href = `icons/${name}-32.png`;
  });

  const button = document.getElementById('install');
  let offer = null;
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    offer = event;
    button.hidden = false;
  });
  button.addEventListener('click', async () => {
    if (!offer) return;
    offer.prompt();
    await offer.userChoice;
    offer = null;
    button.hidden = true;
  });
  window.addEventListener('appinstalled', () => {
    offer = null;
    button.hidden = true;
  });
})();
