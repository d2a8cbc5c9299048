// What the browser tests share: a static server on 127.0.0.1, Debian's
// headless chromium, and helpers that use the page as a person does (mouse
// clicks and key presses) and read what it shows.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { readFile, writeFile, cp, rm, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { test as nodeTest, before, after } from 'node:test';
import { chromium } from 'playwright-core';

// How long a test of these files may take unless it gives a limit of its
// own, and how long one wait for the page (waitInPage, waitForValue) may:
// a test that waits for what never comes fails with what it waited for,
// and the others go on.
const testLimitMs = 120000;
// The tests that run every worked row or many random inputs take longer.
export const longTestLimitMs = 300000;
export const waitLimitMs = 10000;
// The page may take a pair picture's whole time limit before the effects of
// an event are all applied; settle() waits twice that, and less than a
// step of the other engines may take (engines.mjs).
const settleLimitMs = 20000;

// node:test's test with a time limit of testLimitMs unless `options` gives
// one (a test's subtests end with it).
export function test(name, options, body) {
  return typeof options === 'function'
    ? nodeTest(name, { timeout: testLimitMs }, options)
    : nodeTest(name, { timeout: testLimitMs, ...options }, body);
}

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.join(repo, 'build/web/site');

// The editions' letters, from their table, the earliest first and the
// fullest last.
const editionTable = await readFile(path.join(repo, 'cmake/editions.cmake'), 'utf8');
export const editionLetters = [...editionTable.matchAll(/^drivecalc_edition\((\w)/gm)].map((match) => match[1]);
export const fullestEdition = editionLetters.at(-1);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.jpg': 'image/jpeg',
  '.png': 'image/png',
};

// Serves `root` on a free port of 127.0.0.1, nothing cached unless
// `cacheControl` says otherwise (the Cache-Control of every file). Gives
// { url, close, answers, unfinished }: answers maps a path ("/z12.jpg") to
// an answer of its own (see the answers below), which a test may set and
// change at any time; unfinished lists the paths whose answer the browser
// gave up (closed the connection) before it ended.
export async function serve(root, { cacheControl = 'no-store' } = {}) {
  const answers = {};
  const unfinished = [];
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    response.on('close', () => {
      if (!response.writableFinished) unfinished.push(name);
    });
    try {
      if (answers[name]) {
        answers[name](request, response, name);
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': cacheControl,
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    answers,
    unfinished,
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(resolve);
    }),
  };
}

// Answers of a server that misbehaves, for serve()'s answers: the headers
// and never a byte of the body; `bytes` a few at a time, one piece every
// `everyMs`; the headers of `bytes` and only their first half, then the
// connection cut; a body that claims a gzip encoding it does not have; a
// redirect to the same address, for ever; and plain `bytes`.
export const answer = {
  stall: () => (request, response) => {
    response.writeHead(200, { 'Content-Type': 'image/jpeg', 'Cache-Control': 'no-store' });
    response.flushHeaders();
  },
  trickle: (bytes, everyMs, piece = 64) => (request, response) => {
    response.writeHead(200, { 'Content-Type': 'image/jpeg', 'Content-Length': bytes.length });
    let at = 0;
    const timer = setInterval(() => {
      if (response.destroyed || at >= bytes.length) {
        clearInterval(timer);
        response.end();
        return;
      }
      response.write(bytes.subarray(at, at + piece));
      at += piece;
    }, everyMs);
    response.on('close', () => clearInterval(timer));
  },
  cut: (bytes) => (request, response) => {
    response.writeHead(200, { 'Content-Type': 'image/jpeg', 'Content-Length': bytes.length });
    response.write(bytes.subarray(0, bytes.length >> 1), () => setTimeout(() => response.socket.destroy(), 50));
  },
  badGzip: (bytes) => (request, response) => {
    response.writeHead(200, { 'Content-Type': 'image/jpeg', 'Content-Encoding': 'gzip' });
    response.end(bytes);
  },
  redirectLoop: () => (request, response, name) => {
    response.writeHead(302, { Location: name, 'Cache-Control': 'no-store' }).end();
  },
  bytes: (bytes) => (request, response) => {
    response.writeHead(200, { 'Content-Type': 'image/jpeg', 'Cache-Control': 'no-store' });
    response.end(bytes);
  },
};

// A copy of the site without the named files, removed by `remove()`.
export async function siteWithout(...names) {
  const dir = await mkdtemp(path.join(tmpdir(), 'drivecalc-site-'));
  await cp(site, dir, { recursive: true });
  await Promise.all(names.map((name) => rm(path.join(dir, name))));
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}

export function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
}

// One browser and one server of the site for all the tests of a file:
// started before them, closed after them. Gives { browser, server, model,
// roles }, all set once the tests run: the model of the page opened without
// an edition, the fullest (its letter is model.edition.letter), and what its
// controls stand for (see rolesOf).
export function sharedSite() {
  const shared = {};
  before(async () => {
    shared.browser = await launch();
    shared.server = await serve(site);
    const page = await openPage(shared.browser, shared.server.url);
    shared.model = await model(page);
    shared.roles = rolesOf(shared.model);
    await done(page);
  }, { timeout: testLimitMs });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  }, { timeout: testLimitMs });
  return shared;
}

// The two numeric locales of the tables: "point" and "comma".
export const localeTags = { point: 'en-US', comma: 'ru-RU' };
// The same as the desktop tools name them.
export const localeNames = { point: 'en_US', comma: 'ru_RU' };

// A desktop screen, on which the page shows the whole window.
export const desktop = { width: 1366, height: 768 };

// Opens the page of an edition under a locale and waits until the window is
// usable. Console errors and uncaught exceptions are collected in
// page.problems. Without `edition` the page is opened without one, and
// shows the fullest edition. `context`: the page's screen, touch and colours (as
// browser.newContext takes them); a desktop screen unless given.
// `pictureArrivalMs` sets the page's time limit for a pair picture
// (window.drivecalcPictureArrivalMs), so that no test waits for the real one.
export async function openPage(browser, base, {
  edition, locale = 'point', query, context, pictureArrivalMs,
} = {}) {
  // (A page of browser.newPage closes its context with it; one of a context
  // of its own is closed by done().)
  const own = context ? await browser.newContext(context) : null;
  const page = own ? await own.newPage() : await browser.newPage({ viewport: desktop });
  page.ownContext = own;
  if (pictureArrivalMs !== undefined) {
    await page.addInitScript((ms) => { window.drivecalcPictureArrivalMs = ms; }, pictureArrivalMs);
  }
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`exception: ${error.message}`));
  const search = query ?? `?${edition ? `edition=${edition}&` : ''}locale=${localeTags[locale] ?? locale}`;
  await page.goto(base + search);
  await waitInPage(page, () => document.documentElement.dataset.state !== undefined, 'the page to start or fail');
  return page;
}

// Waits until `check`, run in the page with `arg`, gives a true value, across
// navigations too; gives that value. Fails after `limitMs`, naming `what` it
// waited for. (A check that gives a promise is taken as true at once: for
// one, waitForValue with page.evaluate.)
export async function waitInPage(page, check, what, { arg, limitMs = waitLimitMs } = {}) {
  try {
    return await (await page.waitForFunction(check, arg, { timeout: limitMs })).jsonValue();
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    return assert.fail(`waited ${limitMs} ms for ${what}`);
  }
}

export const model = (page) => page.evaluate(() => window.drivecalcModel);

// Closes a page after checking that nothing reached its console: no error
// and no uncaught exception. `expected` lets through the console errors a
// test provokes (the browser's own line for a file answered with 404).
export async function done(page, expected = /^$/) {
  const problems = page.problems.filter((p) => !(p.startsWith('console: ') && expected.test(p)));
  await page.close();
  await page.ownContext?.close();
  assert.deepEqual(problems, [], 'nothing reaches the console');
}

// Waits until every effect of the last event is applied or a message is
// open, in one round trip; gives the open message's text, or null. For a
// page of any engine.
export async function settle(page) {
  const { late, text } = await page.evaluate(async (limitMs) => {
    const dialog = document.getElementById('message');
    const end = performance.now() + limitMs;
    while (!window.drivecalcIdle() && !dialog.open) {
      if (performance.now() > end) return { late: true };
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return { text: dialog.open ? document.getElementById('message-text').textContent : null };
  }, settleLimitMs);
  if (late) assert.fail(`waited ${settleLimitMs} ms for the page to apply the last event's effects or open a message`);
  return text;
}

// The open message's text, or null.
export const openMessage = (page) => page.evaluate(() => {
  const dialog = document.getElementById('message');
  return dialog.open ? document.getElementById('message-text').textContent : null;
});

// Answers every message that comes, with Enter on its OK button, until the
// page is idle; gives their texts in order. `whileOpen(text)` runs while
// each is open, before it is answered. Fails when messages still come after
// settle()'s limit.
export async function answerMessages(page, whileOpen) {
  const messages = [];
  const end = Date.now() + settleLimitMs;
  for (let text = await settle(page); text !== null; text = await settle(page)) {
    await whileOpen?.(text);
    messages.push(text);
    if (Date.now() > end) {
      assert.fail(`waited ${settleLimitMs} ms for the messages to end; they were: ${messages.join(' | ').slice(0, 300)}`);
    }
    await page.keyboard.press('Enter');
  }
  return messages;
}

// A mouse click in the middle of a control. (Straight to the mouse: a
// locator's click first waits for the element to stand still over two
// animation frames, which makes a long run of clicks slow.)
export async function clickOn(page, name) {
  page.centers ??= await page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('#Form1 [id]')].map((element) => {
      const r = element.getBoundingClientRect();
      return [element.id, [r.left + r.width / 2, r.top + r.height / 2]];
    })));
  const [x, y] = page.centers[name];
  await page.mouse.click(x, y);
}

// Replaces the text of a field by typing, key by key, as a person does:
// click, select all, then the characters (Backspace for an empty text).
// Messages that the typing brings up are answered; gives their texts.
export async function typeInto(page, field, text) {
  const messages = [];
  await clickOn(page, field);
  await page.keyboard.press('Control+A');
  if (text === '') {
    await page.keyboard.press('Backspace');
    messages.push(...await answerMessages(page));
    return messages;
  }
  // A field without a Change handler brings up no message: its text goes
  // in at once.
  page.fieldsWithHandler ??= await page.evaluate(() => window.drivecalcModel.controls
    .filter((c) => c.change).map((c) => c.name));
  const steps = page.fieldsWithHandler.includes(field) ? [...text] : [text];
  for (const step of steps) {
    await page.keyboard.type(step);
    messages.push(...await answerMessages(page));
  }
  return messages;
}

// Clicks a control with the mouse, then answers the messages it brings up.
export async function clickAndAnswer(page, name) {
  await clickOn(page, name);
  return answerMessages(page);
}

export const texts = (page, names) => page.evaluate((list) => Object.fromEntries(list.map((name) => {
  const element = document.getElementById(name);
  return [name, element instanceof HTMLInputElement ? element.value : element.textContent];
})), names);

// The model's own words for a message a test expects, from model_words
// (tests/words: the model's functions, built natively, as the page's module
// is built from them). A request is the name of one of its functions and the
// arguments, e.g. modelWords('fieldCut', 'd1', 100000, 400000); the file's
// header comment lists them. The Makefile hands the program over as
// DRIVECALC_WORDS.
const wordsProgram = process.env.DRIVECALC_WORDS || path.join(repo, 'build/dev/bin/model_words');
export function modelWords(...request) {
  const [sentence] = JSON.parse(execFileSync(wordsProgram, [JSON.stringify([request])], { encoding: 'utf8' }));
  return sentence;
}

// A range message as the fields are typed in: z1's check fires on typing
// into z2, and after the message the focus is back in z2 and typing goes on
// there. For a page of any engine.
export async function checkRangeMessageWhileTyping(page) {
  await typeInto(page, 'z1', '14');
  const messages = await typeInto(page, 'z2', '40');
  assert.ok(messages.includes(modelWords('range', 'z1', 'tooSmall')), messages.join(' | '));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'z2');
  await page.keyboard.press('End');
  await page.keyboard.type('0');
  await answerMessages(page);
  assert.equal((await texts(page, ['z2'])).z2, '400');
}

// "0,95" typed into eff at once under a decimal comma, as fast as keys come:
// its first key brings up the check of eff (read as 0), and the keys typed
// while that message opens are not lost. Once it is closed they go in as
// one change: the field holds "0,95", its note says why it reads as 0, and
// the same message comes once more for the whole text. For a page of any
// engine opened under a decimal-comma locale.
export async function checkFastTypingKept(page) {
  await clickOn(page, 'eff');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('0,95');
  const messages = await answerMessages(page);
  assert.ok(messages.length >= 1, 'the check of eff speaks');
  assert.equal(new Set(messages).size, 1, messages.join(' | '));
  const shown = await page.evaluate(() => {
    const field = document.getElementById('eff');
    return {
      value: field.value,
      focus: document.activeElement.id,
      caret: [field.selectionStart, field.selectionEnd],
      note: document.getElementById('eff-note')?.textContent ?? null,
      described: field.getAttribute('aria-describedby'),
    };
  });
  assert.deepEqual(shown, {
    value: '0,95', focus: 'eff', caret: [4, 4], note: modelWords('partialRead', 0, ','), described: 'eff-note',
  });
}

// The text of a PDF, laid out as on the page, and its number of pages
// (poppler's pdftotext and pdfinfo). `keep`: a file to keep the PDF in.
async function pdfText(pdf, keep) {
  const dir = await mkdtemp(path.join(tmpdir(), 'drivecalc-pdf-'));
  try {
    const file = path.join(dir, 'page.pdf');
    await writeFile(file, pdf);
    if (keep) await writeFile(keep, pdf);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
    return { text, pages };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// Printing from the column, as a student on a phone does: the window's one
// page with every field's text, whole (T1 after Data 1 2 3 is longer than
// its box), and the run named. `print(page)` gives the PDF the engine
// prints. For a page of any engine that prints, opened at a phone's width
// under a decimal comma.
export async function checkPrintFromColumn(page, print, keep) {
  assert.equal(await page.evaluate(() => document.documentElement.dataset.layout), 'column');
  // Down the column, each control scrolled into view before its click, and
  // still there two frames later: Firefox brings the caret of the field
  // typed into last back into view a little after the typing, which may
  // undo the scroll (then it is scrolled again, a few times at most).
  const clickInView = async (name) => {
    const [x, y, hit] = await page.evaluate(async (id) => {
      const element = document.getElementById(id);
      const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const inView = () => {
        const r = element.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= window.innerHeight;
      };
      for (let tries = 0; tries < 5 && (tries === 0 || !inView()); ++tries) {
        element.scrollIntoView({ block: 'center' });
        await frames();
      }
      const r = element.getBoundingClientRect();
      const at = [r.left + r.width / 2, r.top + r.height / 2];
      const top = document.elementFromPoint(...at);
      return [...at, top?.id || top?.tagName || 'nothing'];
    }, name);
    assert.equal(hit, name, `what a click on ${name} at ${Math.round(x)}, ${Math.round(y)} meets`);
    await page.mouse.click(x, y);
    return answerMessages(page);
  };
  await clickInView('Option2');
  for (const [field, text] of [['J2', '2.75'], ['n02', '1'], ['n01', '2'], ['n00', '3']]) {
    await clickInView(field);
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
  }
  assert.deepEqual(await clickInView('Command4'), []);
  assert.deepEqual(await clickInView('Command3'), []);
  const fields = await page.evaluate(() => Object.fromEntries(window.drivecalcModel.controls
    .filter((c) => c.carried && c.kind === 'TextField')
    .map((c) => [c.name, document.getElementById(c.name).value])));
  assert.equal(fields.T1, '1791,64728671689');
  const run = modelWords('run', 'RegimeII', 'Pair34');
  assert.equal(await page.evaluate(() => document.getElementById('run-name').textContent), run, 'the run was made');
  const { text, pages } = await pdfText(await print(page), keep);
  assert.equal(pages, 1, 'one page');
  assert.ok(text.includes(run), `the run is named on paper: ${text.slice(0, 400)}`);
  // Each field's text whole.
  const missing = Object.entries(fields).filter(([, value]) => value !== '' && !text.includes(value));
  assert.deepEqual(missing, [], text);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.layout), 'column', 'the column again after');
  return text;
}

// The worked rows shared with the other test suites.
export async function workedRows() {
  return JSON.parse(await readFile(path.join(repo, 'tests/cases/worked_rows.json'), 'utf8'));
}

// Drives a worked regime row (workedRows().regimes) as a person does: its
// texts typed in, its pair chosen and its regime button clicked, every
// message answered; checks the results the window shows and whether the
// gear-sum message came, as the row gives them. `roles` are the window's
// (rolesOf); `type(page, field, text)` and `press(page, name)` type and
// click as the screen is used (typeInto and clickOn unless given);
// `whileOpen(text)` runs while each message of the run is open. Gives the
// run's messages. For a page of any engine.
let gearSumWords;
export async function runWorkedRow(page, row, { roles, type = typeInto, press = clickOn, whileOpen } = {}) {
  gearSumWords ??= modelWords('gearSum');
  for (const [field, text] of Object.entries(row.typed)) await type(page, field, text);
  await press(page, roles.pairOption[row.pair]);
  await answerMessages(page);
  await press(page, roles.regimeButton[row.regime]);
  const messages = await answerMessages(page, whileOpen);
  assert.deepEqual(await texts(page, roles.resultNames), row.results, `${row.name}: the results`);
  assert.equal(messages.includes(gearSumWords), row.gearSumMessage,
    `${row.name}: the gear-sum message ${row.gearSumMessage ? 'comes' : 'does not come'}; messages: ${messages.join(' | ')}`);
  return messages;
}

// What the controls of a window model stand for: the drive input fields and
// the results, each in their own order, and the options and regime buttons
// by the names the shared tables give pairs and regimes ({ Pair12: 'Option1' }).
export function rolesOf(m) {
  const having = (role) => m.controls.filter((c) => c.role === role)
    .sort((a, b) => a.roleIndex - b.roleIndex);
  const named = (role) => Object.fromEntries(having(role).map((c) => [c.roleName, c.name]));
  return {
    fields: having('DriveInput').map((c) => c.name),
    resultNames: having('Result').map((c) => c.name),
    pairOption: named('Pair'),
    regimeButton: named('RegimeRun'),
  };
}

// The middle one of `values` (the upper middle of an even count), as the
// timings' tests take it.
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Calls `get` until `ok` holds for what it gives, and gives that; fails,
// naming `what` it waited for and the last value seen, after `limitMs`,
// also when a call of `get` is still unanswered then.
export async function waitForValue(get, ok, what, limitMs = waitLimitMs) {
  const end = Date.now() + limitMs;
  const unanswered = Symbol('unanswered');
  let last = unanswered;
  for (;;) {
    let timer;
    const timeUp = new Promise((resolve) => { timer = setTimeout(resolve, Math.max(0, end - Date.now()), unanswered); });
    const got = await Promise.race([get(), timeUp]).finally(() => clearTimeout(timer));
    if (got !== unanswered) {
      last = got;
      if (ok(last)) return last;
    }
    if (got === unanswered || Date.now() > end) {
      const seen = last === unanswered ? 'no answer' : JSON.stringify(last)?.slice(0, 300);
      assert.fail(`waited ${limitMs} ms for ${what}; last seen: ${seen}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
