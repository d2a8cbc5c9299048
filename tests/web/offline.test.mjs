// The site as an installed app: the manifest and icons as the browser reads
// them, the service worker that keeps the site, a visit with no network at
// all, and a new build that replaces the old one.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { readFile, writeFile, rm, mkdtemp, readdir, stat, cp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import {
  test, sharedSite, serve, siteWithout, clickAndAnswer, texts, settle, model, rolesOf, waitForValue, waitInPage,
  waitLimitMs, repo, median,
} from './support.mjs';

// Offline reaches the service workers too, not only the pages.
process.env.PW_EXPERIMENTAL_SERVICE_WORKER_NETWORK_EVENTS = '1';

const shared = sharedSite();
// Wide enough for the whole window, as the other tests see it.
const viewport = { width: 1400, height: 900 };

const isolated = (name) => `\u2068${name}\u2069`;

// A page in a context of its own (its own service workers and caches),
// opened at `address` and usable; console errors are collected in
// page.problems.
async function openInContext(context, address) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(`exception: ${error.message}`));
  await page.goto(address);
  await waitInPage(page, () => document.documentElement.dataset.state === 'ready', `the page at ${address} to be ready`);
  return page;
}

// A worker reads the whole site before it takes over: on a busy machine
// that may take a while.
const workerLimitMs = waitLimitMs * 3;

// Waits until the service worker has kept the site and controls the page;
// gives the names of the caches then.
async function kept(page) {
  await waitInPage(page, () => navigator.serviceWorker.controller !== null,
    'a service worker to keep the site and control the page', { limitMs: workerLimitMs });
  return page.evaluate(() => caches.keys());
}

// The SHA-256 of the picture shown, when it is a pair picture, else null.
const pictureSource = (page) => page.evaluate(async () => {
  const img = document.getElementById('Picture1');
  if (!img.currentSrc.startsWith('blob:')) return null;
  const bytes = await (await fetch(img.currentSrc)).arrayBuffer();
  return [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
    .map((byte) => byte.toString(16).padStart(2, '0')).join('');
});

const digestOf = async (file) => createHash('sha256').update(await readFile(file)).digest('hex');

// Makes the site in `dir` a build of its files as they now are, as the
// build's last step (web/pack-site.mjs) does: its worker, named after them
// and holding their digests, is written afresh. The files the worker does
// not keep (the pair pictures) stay so.
async function rebuild(dir) {
  const workerFile = path.join(dir, 'sw.js');
  const source = await readFile(workerFile, 'utf8');
  const line = source.slice(0, source.indexOf('\n'));
  const { files } = JSON.parse(line.replace(/^const site = /, '').replace(/;$/, ''));
  const scratch = await mkdtemp(path.join(tmpdir(), 'drivecalc-build-'));
  try {
    await writeFile(path.join(scratch, 'sw.js'), source.slice(line.length + 1));
    const read = [];
    for (const name of await readdir(dir, { recursive: true })) {
      if (name !== 'sw.js' && !files.includes(name) && (await stat(path.join(dir, name))).isFile()) read.push(name);
    }
    execFileSync(process.execPath, [path.join(repo, 'web/pack-site.mjs'), '--site', dir,
      '--worker', path.join(scratch, 'sw.js'), '--single', path.join(scratch, 'drivecalc.html'),
      ...read.flatMap((name) => ['--read', name])]);
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }
}

// The next build of the site in `dir`: another page furniture text, another
// script and another module (a custom section added), and so another worker.
async function nextBuild(dir) {
  const edit = async (name, change) => writeFile(path.join(dir, name), change(await readFile(path.join(dir, name))));
  await edit('index.html', (bytes) => String(bytes).replace('Loading the calculator', 'Starting the calculator'));
  await edit('drivecalc.js', (bytes) => `${bytes}\n// the next build\n`);
  await edit('drivecalc.wasm', (bytes) => Buffer.concat([bytes, Buffer.from([0, 7, 5, ...Buffer.from('build'), 2])]));
  await rebuild(dir);
}

// Asks the browser to look for a new worker, and waits until the one it
// found (if any) has installed and taken over or has been refused. Gives
// that worker's last state (null when there was none) and the caches.
// A worker still installing after `limitMs` is given in the state it is in,
// which the caller's check then names.
const update = (page) => page.evaluate(async (limitMs) => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update().catch(() => {});
  const worker = registration.installing ?? registration.waiting;
  if (worker) {
    await new Promise((resolve) => {
      const check = () => {
        if (worker.state === 'activated' || worker.state === 'redundant') resolve();
      };
      worker.addEventListener('statechange', check);
      setTimeout(resolve, limitMs);
      check();
    });
  }
  return { state: worker ? worker.state : null, caches: (await caches.keys()).sort() };
}, workerLimitMs);

test('installable: each edition\'s manifest, with its name, short name and icons at 192 and 512 px', async () => {
  // A browser profile of its own: an incognito window installs nothing.
  const profile = await mkdtemp(path.join(tmpdir(), 'drivecalc-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, viewport,
  });
  try {
    for (const edition of ['a', 'd']) {
      const page = await openInContext(context, `${shared.server.url}?edition=${edition}&locale=en-US`);
      await kept(page);
      const m = await page.evaluate(() => window.drivecalcModel.edition);
      const cdp = await context.newCDPSession(page);
      // The page names its edition's manifest once the window is built, and
      // the browser fetches it after that: wait for that manifest, not the
      // one the page's markup named first.
      const want = `${shared.server.url}${m.name}.webmanifest`;
      const manifest = await waitForValue(() => cdp.send('Page.getAppManifest'),
        (got) => got.url === want && got.data, `the browser's manifest to be ${want}`);
      assert.deepEqual(manifest.errors, []);
      const data = JSON.parse(manifest.data);
      assert.equal(data.name, m.title);
      assert.equal(data.short_name, m.name);
      assert.equal(data.display, 'standalone');
      assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], `edition ${edition} can be installed`);
      // The icons as the browser decodes them, at the sizes they claim.
      const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return { sizes: icon.sizes, decoded: `${bitmap.width}x${bitmap.height}` };
      })), data.icons);
      assert.deepEqual(icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
      for (const icon of icons) assert.equal(icon.decoded, icon.sizes);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
});

test('offline after the first visit: a reload starts, a run computes, a picture seen before shows, one never seen says so', async (t) => {
  const context = await shared.browser.newContext({ viewport });
  try {
    const address = `${shared.server.url}?edition=d&locale=en-US`;
    let page = await openInContext(context, address);
    assert.deepEqual((await kept(page)).filter((name) => name.startsWith('drivecalc-site-')).length, 1);
    assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
    const online = await pictureSource(page);
    assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
    const { resultNames } = rolesOf(await model(page));
    const results = await texts(page, resultNames);
    await page.close();

    await context.setOffline(true);
    // Usable within 300 ms from the cache: the median of seven starts, as
    // for the first visit.
    const starts = [];
    for (let i = 0; i < 7; ++i) {
      page = await openInContext(context, address);
      starts.push(await page.evaluate(() => window.drivecalcTimings.interactiveAt));
      if (i < 6) await page.close();
    }
    t.diagnostic(`usable ${starts.map((s) => s.toFixed(1)).join(', ')} ms after navigation start, from the cache`);
    assert.ok(median(starts) <= 300, `median ${median(starts)} ms`);
    assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
    assert.equal(await pictureSource(page), online, 'the copy read online');
    assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
    assert.deepEqual(await texts(page, resultNames), results);

    await page.locator('#Option3').click();
    assert.equal(await settle(page), `The picture file "${isolated('z56.jpg')}" was not found in the folder `
      + `"${isolated(shared.server.url)}" (the network could not be reached). The picture shown stays as it was.`);
    await page.keyboard.press('Enter');
    assert.equal(await pictureSource(page), online, 'the picture shown stays');
    assert.equal(await page.locator('#Option3').isChecked(), true);
    // The browser's own line for the failed read, and nothing else.
    assert.deepEqual(page.problems.filter((p) => !/Failed to load resource|Failed to fetch|net::ERR/.test(p)), []);
    await page.close();
  } finally {
    await context.close();
  }
});

test('online, a pair picture is read afresh each time; one gone from the folder is gone offline too', async () => {
  const copy = await siteWithout();
  const server = await serve(copy.dir);
  const context = await shared.browser.newContext({ viewport });
  try {
    const page = await openInContext(context, `${server.url}?edition=d&locale=en-US`);
    await kept(page);
    assert.deepEqual(await clickAndAnswer(page, 'Option2'), []);
    assert.equal(await pictureSource(page), await digestOf(path.join(copy.dir, 'z34.jpg')));
    // Another picture under the same name.
    await writeFile(path.join(copy.dir, 'z34.jpg'), await readFile(path.join(copy.dir, 'z12.jpg')));
    await clickAndAnswer(page, 'Option1');
    assert.deepEqual(await clickAndAnswer(page, 'Option2'), []);
    assert.equal(await pictureSource(page), await digestOf(path.join(copy.dir, 'z12.jpg')));
    // Then none: not found online, and no copy is left for offline.
    await rm(path.join(copy.dir, 'z34.jpg'));
    await clickAndAnswer(page, 'Option1');
    assert.match((await clickAndAnswer(page, 'Option2')).join(), /was not found in the folder "[^"]*"\./);
    await context.setOffline(true);
    await clickAndAnswer(page, 'Option1');
    assert.match((await clickAndAnswer(page, 'Option2')).join(), /\(the network could not be reached\)/);
    await page.close();
  } finally {
    await context.close();
    await server.close();
    await copy.remove();
  }
});

// Also from a server that lets the browser keep every file for a year: the
// new build keeps its own files, not the old ones the browser kept.
for (const [served, cacheControl] of [['', 'no-store'], [' from a server of files kept a year', 'max-age=31536000']]) {
  test(`a new build${served} replaces the old one on the next visit; the pictures read before it stay`, async () => {
    const copy = await siteWithout();
    const server = await serve(copy.dir, { cacheControl });
    const context = await shared.browser.newContext({ viewport });
    try {
      const address = `${server.url}?edition=d&locale=en-US`;
      let page = await openInContext(context, address);
      const before = await kept(page);
      assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
      await page.close();

      await nextBuild(copy.dir);
      const next = `drivecalc-site-${JSON.parse((await readFile(path.join(copy.dir, 'sw.js'), 'utf8'))
        .match(/^const site = (.*);$/m)[1]).build}`;
      assert.ok(!before.includes(next));

      page = await openInContext(context, address);
      const old = before.filter((name) => name.startsWith('drivecalc-site-'));
      const after = await waitForValue(() => page.evaluate(() => caches.keys()),
        (names) => !names.some((name) => old.includes(name)),
        `the new build's worker to delete the old build's caches (${old.join(', ')})`, workerLimitMs);
      assert.deepEqual(after.sort(), ['drivecalc-pictures', next].sort());
      await page.close();

      await context.setOffline(true);
      page = await openInContext(context, address);
      assert.match(await page.evaluate(async () => (await fetch('index.html')).text()), /Starting the calculator/,
        'the new build\'s index.html is kept, not the old one');
      assert.deepEqual(await clickAndAnswer(page, 'Option1'), [], 'the picture read under the old build');
      await page.close();
    } finally {
      await context.close();
      await server.close();
      await copy.remove();
    }
  });
}

test('a visit while a new build is half copied keeps the old build, online and offline; the whole new build then installs', async () => {
  const copy = await siteWithout();
  const next = await siteWithout();
  const server = await serve(copy.dir);
  const context = await shared.browser.newContext({ viewport });
  try {
    const address = `${server.url}?edition=d&locale=en-US`;
    let page = await openInContext(context, address);
    const old = (await kept(page)).filter((name) => name.startsWith('drivecalc-site-'));
    await page.close();

    // The new build's worker and script are on the server, its module and
    // page not yet.
    await nextBuild(next.dir);
    for (const name of ['sw.js', 'drivecalc.js']) await cp(path.join(next.dir, name), path.join(copy.dir, name));
    const { resultNames } = rolesOf(shared.model);
    const works = async (what) => {
      page = await openInContext(context, address);
      assert.deepEqual(await clickAndAnswer(page, 'Option1'), [], what);
      assert.deepEqual(await clickAndAnswer(page, 'Command1'), [], what);
      assert.notEqual((await texts(page, resultNames))[resultNames[0]], '', what);
    };
    await works('online, the copy half done');
    const refused = await update(page);
    assert.equal(refused.state, 'redundant', 'the half-copied build does not install');
    assert.ok(old.every((name) => refused.caches.includes(name)), `the old build is kept: ${refused.caches}`);
    await page.close();
    await context.setOffline(true);
    await works('offline, the copy half done');
    assert.match(await page.evaluate(async () => (await fetch('index.html')).text()), /Loading the calculator/);
    await page.close();

    // The copy finished: the new build installs and takes over.
    await context.setOffline(false);
    await cp(next.dir, copy.dir, { recursive: true });
    page = await openInContext(context, address);
    const installed = await update(page);
    await page.close();
    if (installed.state !== null) assert.equal(installed.state, 'activated');
    await waitForValue(async () => {
      const probe = await context.newPage();
      await probe.goto(address);
      const names = await probe.evaluate(() => caches.keys());
      await probe.close();
      return names;
    }, (names) => !names.some((name) => old.includes(name)), 'the old build\'s cache to go');
    await context.setOffline(true);
    await works('offline, the new build');
    assert.match(await page.evaluate(async () => (await fetch('index.html')).text()), /Starting the calculator/);
    assert.deepEqual(page.problems.filter((p) => !/Failed to load resource|Failed to fetch|net::ERR/.test(p)), []);
    await page.close();
  } finally {
    await context.close();
    await server.close();
    await copy.remove();
    await next.remove();
  }
});

test('the browser\'s offer to install is a button of the page, gone once answered and never printed', async () => {
  const context = await shared.browser.newContext({ viewport });
  try {
    const page = await openInContext(context, `${shared.server.url}?edition=d&locale=en-US`);
    const install = page.locator('#install');
    assert.equal(await install.isVisible(), false, 'no offer, no button');
    // The offer as the browser makes it: an event whose prompt() asks the
    // person and whose userChoice tells the answer.
    await page.evaluate(() => {
      const offer = new Event('beforeinstallprompt', { cancelable: true });
      offer.prompt = () => { window.prompted = true; };
      offer.userChoice = Promise.resolve({ outcome: 'dismissed' });
      window.dispatchEvent(offer);
    });
    assert.equal(await install.isVisible(), true);
    assert.equal(await install.evaluate((button) => button.closest('#Form1')), null);
    await page.emulateMedia({ media: 'print' });
    assert.equal(await install.isVisible(), false, 'not on paper');
    await page.emulateMedia({ media: 'screen' });
    await install.click();
    await waitInPage(page, () => document.getElementById('install').hidden, 'the install button to go once answered');
    assert.equal(await page.evaluate(() => window.prompted), true);
    assert.deepEqual(page.problems, []);
    await page.close();
  } finally {
    await context.close();
  }
});
