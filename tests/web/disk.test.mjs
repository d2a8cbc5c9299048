// The page opened from disk: drivecalc.html, the calculator in one file,
// runs with its own module and pictures and reads nothing else; the normal
// site says what to do instead.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  test, sharedSite, repo, site, done, openPage, clickAndAnswer, texts, model, rolesOf, typeInto, clickOn,
  settle, answerMessages, modelWords, median,
} from './support.mjs';

const shared = sharedSite();
const singleFile = path.join(repo, 'build/web/drivecalc.html');

const shownDigest = (page) => page.evaluate(async () => {
  const bytes = await (await fetch(document.getElementById('Picture1').currentSrc)).arrayBuffer();
  return [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
    .map((byte) => byte.toString(16).padStart(2, '0')).join('');
});

test('drivecalc.html from a file:// address: a run, the three pair pictures inside it, nothing read from outside', async (t) => {
  const { size } = await stat(singleFile);
  t.diagnostic(`drivecalc.html ${size} bytes`);
  assert.ok(size <= 600 * 1000, `${size} bytes`);

  // Usable within 300 ms: the median of seven starts, as for the site.
  const starts = [];
  for (let i = 0; i < 7; ++i) {
    const opened = await openPage(shared.browser, pathToFileURL(singleFile).href);
    starts.push(await opened.evaluate(() => window.drivecalcTimings.interactiveAt));
    await done(opened);
  }
  t.diagnostic(`usable ${starts.map((s) => s.toFixed(1)).join(', ')} ms after navigation start, from disk`);
  assert.ok(median(starts) <= 300, `median ${median(starts)} ms`);

  const page = await openPage(shared.browser, pathToFileURL(singleFile).href);
  const outside = [];
  page.on('request', (request) => {
    if (!/^(data|blob):/.test(request.url())) outside.push(request.url());
  });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
  assert.equal(await page.locator('#Picture1').evaluate((img) => img.naturalWidth), 578, 'the stored scheme');
  for (const [option, file] of [['Option1', 'z12.jpg'], ['Option3', 'z56.jpg'], ['Option2', 'z34.jpg']]) {
    assert.deepEqual(await clickAndAnswer(page, option), [], option);
    const expected = createHash('sha256').update(await readFile(path.join(repo, 'assets/pairs', file))).digest('hex');
    assert.equal(await shownDigest(page), expected, `${file} is shown`);
  }
  assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
  // The z3/z4 run of the defaults, as the served page gives it.
  const served = await openPage(shared.browser, shared.server.url);
  await clickAndAnswer(served, 'Option2');
  await clickAndAnswer(served, 'Command1');
  const names = rolesOf(await model(page)).resultNames;
  assert.deepEqual(await texts(page, names), await texts(served, names));
  assert.deepEqual(outside, []);
  await done(served);
  await done(page);
});

test('drivecalc.html on screen looks as the site does: no rule of paper applies, a range message shows', async () => {
  const boxes = (page, ids) => page.evaluate((list) => Object.fromEntries(list.map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, [r.left, r.top, r.width, r.height].map(Math.round)];
  })), ids);
  const single = await openPage(shared.browser, pathToFileURL(singleFile).href);
  const served = await openPage(shared.browser, shared.server.url);
  const shown = ['Form1', 'd1', 'Command1', 'page-tools'];
  assert.deepEqual(await boxes(single, shown), await boxes(served, shown));

  // A range message, in a box one can see.
  const messageBox = async (page) => {
    await typeInto(page, 'z1', '14');
    await clickOn(page, 'z2');
    await page.keyboard.press('End');
    await page.keyboard.type('0');
    assert.equal(await settle(page), modelWords('range', 'z1', 'tooSmall'));
    const { message } = await boxes(page, ['message']);
    await answerMessages(page);
    return message;
  };
  const message = await messageBox(single);
  assert.ok(message[2] > 0 && message[3] > 0, `the message's box is ${message.join(' ')}`);
  assert.deepEqual(message, await messageBox(served));
  await done(served);
  await done(single);
});

test('the site opened from disk says to serve the folder or use drivecalc.html', async () => {
  const page = await openPage(shared.browser, pathToFileURL(path.join(site, 'index.html')).href);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
  const said = await page.locator('#status').innerText();
  assert.match(said, /opened from disk/);
  assert.match(said, /Serve the folder/);
  assert.match(said, /drivecalc\.html/);
  assert.doesNotMatch(said, /incomplete/);
  assert.equal(await page.locator('#Form1').isVisible(), false);
  await done(page, /blocked by CORS policy|net::ERR_FAILED/);
});
