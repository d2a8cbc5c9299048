// The page as a window: every control of the model where the model puts it,
// named for screen readers, in the model's keyboard order, asking phones for
// the keyboard the model gives each field; fast enough, small enough, and
// honest when it cannot start.
import assert from 'node:assert/strict';
import { readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import {
  test, sharedSite, serve, done, site, siteWithout, openPage, model, modelWords, waitInPage, waitForValue,
  editionLetters, fullestEdition, median,
} from './support.mjs';

const shared = sharedSite();

for (const edition of editionLetters) {
  test(`edition ${edition}: every control at its box with its text, Form1 holding them all`, async () => {
    const page = await openPage(shared.browser, shared.server.url, { edition });
    const m = await model(page);
    assert.equal(m.edition.letter, edition);
    const placed = await page.evaluate(() => {
      const origin = document.getElementById('Form1').getBoundingClientRect();
      const out = {};
      for (const element of document.querySelectorAll('#Form1 [id]')) {
        const r = element.getBoundingClientRect();
        out[element.id] = {
          tag: element.tagName.toLowerCase(),
          type: element.type ?? null,
          text: element.type === 'radio' ? element.labels[0].textContent
            : element instanceof HTMLInputElement ? element.value : element.textContent,
          box: [r.left - origin.left, r.top - origin.top, r.width, r.height],
        };
      }
      return { out, size: [origin.width, origin.height] };
    });
    const tags = {
      TextField: 'input', Label: 'label', ResultLabel: 'output', CommandButton: 'button',
      OptionButton: 'input', Frame: 'fieldset', PictureBox: 'img',
    };
    let right = m.window.width;
    let bottom = m.window.height;
    for (const control of m.controls) {
      const element = placed.out[control.name];
      if (!control.carried) {
        assert.equal(element, undefined, `${control.name} is not in edition ${edition}`);
        continue;
      }
      assert.ok(element, `${control.name} is on the page`);
      assert.equal(element.tag, tags[control.kind], control.name);
      const { x, y, width, height } = control.box;
      assert.deepEqual(element.box, [x, y, width, height], `${control.name} stands at its box`);
      if (control.kind !== 'PictureBox') assert.equal(element.text, control.text, control.name);
      right = Math.max(right, x + width);
      bottom = Math.max(bottom, y + height);
    }
    assert.equal(m.window.width, right);
    assert.equal(m.window.height, bottom);
    assert.deepEqual(placed.size, [right, bottom], 'Form1 is as large as the layout');
    assert.equal(await page.title(), m.edition.title);
    await done(page);
  });
}

test('no caption is cut off or runs out of its box', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const overflowing = await page.evaluate(() => [
    ...document.querySelectorAll('#Form1 label, #Form1 button, #Form1 > fieldset > legend'),
  ].filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
    .map((e) => `${e.id || e.textContent}: ${e.scrollWidth}x${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight}`));
  assert.deepEqual(overflowing, []);
  await done(page);
});

test('screen readers: fields and results named by their labels, options as radio buttons', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const m = await model(page);
  for (const control of m.controls) {
    const name = (control.caption ?? control.text).trim();
    const role = {
      TextField: 'textbox', ResultLabel: 'status', OptionButton: 'radio', CommandButton: 'button',
      PictureBox: 'img',
    }[control.kind];
    if (!role) continue;
    const found = page.getByRole(role, { name, exact: true });
    assert.equal(await found.count(), 1, `one ${role} named "${name}"`);
    assert.equal(await found.getAttribute('id'), control.name);
  }
  // Labels and frames take no focus.
  const focusable = await page.evaluate(() => [...document.querySelectorAll('#Form1 label, #Form1 fieldset')]
    .filter((e) => e.tabIndex >= 0).map((e) => e.id));
  assert.deepEqual(focusable, []);
  await done(page);
});

for (const edition of ['b', 'd']) {
  test(`edition ${edition}: Tab and Shift+Tab follow the model's keyboard order from d1`, async () => {
    const page = await openPage(shared.browser, shared.server.url, { edition });
    const order = (await model(page)).tabOrder;
    const focused = () => page.evaluate(() => document.activeElement.id);
    const forward = [await focused()];
    for (let i = 1; i < order.length; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await focused());
    }
    assert.deepEqual(forward, order);
    const backward = [];
    for (let i = 1; i < order.length; ++i) {
      await page.keyboard.press('Shift+Tab');
      backward.push(await focused());
    }
    assert.deepEqual(backward, order.slice(0, -1).reverse());
    await done(page);
  });
}

test('interactive within 300 ms of navigation start; a regime click handled within 2 ms', async (t) => {
  const starts = [];
  for (let i = 0; i < 7; ++i) {
    const page = await openPage(shared.browser, shared.server.url);
    starts.push(await page.evaluate(() => window.drivecalcTimings.interactiveAt));
    await done(page);
  }
  t.diagnostic(`interactive after ${starts.map((s) => s.toFixed(1)).join(', ')} ms`);
  assert.ok(median(starts) <= 300, `median ${median(starts)} ms`);

  const page = await openPage(shared.browser, shared.server.url);
  await page.locator('#Option2').click();
  await waitInPage(page, () => window.drivecalcIdle(), 'the page to apply the option\'s effects');
  for (let i = 0; i < 30; ++i) await page.locator(`#Command${1 + (i % 3)}`).click();
  const clicks = await page.evaluate(() => window.drivecalcTimings.clicks);
  // From the page's getting the Click to the six labels written, every time;
  // the browser's own routing of the mouse event comes before that.
  const handled = clicks.map((c) => c.writtenAt - c.handledAt);
  const routed = clicks.map((c) => c.handledAt - c.eventAt);
  // And on to the working, the table of the nine runs and their chart in
  // the page (told, not checked: see the README's figures).
  const drawn = clicks.map((c) => c.drawnAt - c.handledAt);
  t.diagnostic(`click handled, labels written: median ${median(handled).toFixed(1)} ms, `
    + `max ${Math.max(...handled).toFixed(1)} ms; the browser's routing before it: `
    + `median ${median(routed).toFixed(1)} ms; to the runs drawn, closed: median ${median(drawn).toFixed(1)} ms, `
    + `max ${Math.max(...drawn).toFixed(1)} ms`);
  assert.equal(handled.length, 30);
  // Nine in ten within 2 ms: the rest leaves room for a garbage collection
  // or a compilation of the browser's falling on a click.
  const ninetieth = [...handled].sort((a, b) => a - b)[Math.floor(handled.length * 0.9)];
  assert.ok(ninetieth <= 2, `nine in ten within ${ninetieth} ms`);

  // With the runs and their chart open, another pair before each Click, so
  // that every Click draws a new chart.
  await page.locator('#runs-caption').click();
  await waitForValue(() => page.evaluate(() => document.querySelector('#runs-chart svg') !== null), Boolean,
    'the chart in the open disclosure');
  const before = clicks.length;
  for (let i = 0; i < 30; ++i) {
    await page.locator(`#Option${1 + (i % 3)}`).click();
    await page.locator(`#Command${1 + (i % 3)}`).click();
  }
  const open = (await page.evaluate(() => window.drivecalcTimings.clicks)).slice(before).map((c) => c.drawnAt - c.handledAt);
  t.diagnostic(`to the runs and a new chart drawn, open: median ${median(open).toFixed(1)} ms, `
    + `max ${Math.max(...open).toFixed(1)} ms`);
  await done(page);
});

test('the site: wasm at most 230 KB, everything at most 600 KB, the pictures beside the page', async (t) => {
  const names = await readdir(site, { recursive: true });
  const sizes = Object.fromEntries((await Promise.all(
    names.map(async (name) => [name, await stat(path.join(site, name))])))
    .filter(([, info]) => info.isFile()).map(([name, info]) => [name, info.size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  t.diagnostic(`drivecalc.wasm ${sizes['drivecalc.wasm']} bytes, site ${total} bytes`);
  const pictures = Object.keys(shared.roles.pairOption).map((pair) => modelWords('pictureFile', pair));
  for (const file of ['index.html', 'drivecalc.js', 'drivecalc.wasm', 'drivecalc.css', 'scheme.png', 'scheme@2x.png',
    ...pictures]) {
    assert.ok(file in sizes, `${file} is in the site`);
  }
  // The module holds the calculation, the window's model, the nine runs
  // and their chart: 230 KB leaves room for them and keeps the site within
  // its 600 KB.
  assert.ok(sizes['drivecalc.wasm'] <= 230 * 1000, `drivecalc.wasm is ${sizes['drivecalc.wasm']} bytes`);
  assert.ok(total <= 600 * 1000);
});

test('without its WebAssembly the page says so in words and shows no dead form', async () => {
  const copy = await siteWithout('drivecalc.wasm');
  const broken = await serve(copy.dir);
  try {
    const page = await openPage(shared.browser, broken.url);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
    assert.match(await page.locator('#status').innerText(), /could not be started/);
    assert.equal(await page.locator('#Form1').isVisible(), false);
    await done(page, /the server responded with a status of 404/);
  } finally {
    await broken.close();
    await copy.remove();
  }
});

test('without ?edition and ?locale: the fullest edition and the numbers of the browser\'s language', async () => {
  for (const [language, Mm] of [['en-US', '79.3650793650794'], ['ru-RU', '79,3650793650794']]) {
    const context = await shared.browser.newContext({ locale: language });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(shared.server.url);
    await waitInPage(page, () => document.documentElement.dataset.state === 'ready', `the page to be ready under ${language}`);
    assert.equal((await model(page)).edition.letter, fullestEdition);
    await page.locator('#Option1').click();
    await page.locator('#Command3').click();
    assert.equal(await page.locator('#Mm').textContent(), Mm, language);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test('a bad ?edition falls back to the fullest edition, a letter with more after it too', async () => {
  for (const edition of ['zz', 'a%00b', 'a%00', 'ab', '%20a']) {
    const page = await openPage(shared.browser, shared.server.url, { query: `?edition=${edition}&locale=en-US` });
    assert.equal((await model(page)).edition.letter, fullestEdition, edition);
    assert.equal(await page.locator('#Command4').isVisible(), true);
    await done(page);
  }
});

test('?locale= in the command line\'s spelling (ru_RU, ru_RU.UTF-8) is the same tag', async () => {
  for (const locale of ['ru_RU', 'ru_RU.UTF-8', 'ru-RU']) {
    const page = await openPage(shared.browser, shared.server.url, { query: `?edition=d&locale=${locale}` });
    await page.locator('#Option1').click();
    await page.locator('#Command3').click();
    assert.equal(await page.locator('#Mm').textContent(), '79,3650793650794', locale);
    await done(page);
  }
});

// A phone's decimal keypad has only its region's separator: under a decimal
// comma it has no full stop, so the drive fields, read with a full stop, ask
// for the full keyboard there; the task panel's fields, read and written in
// the locale, ask for the keypad under both.
for (const [locale, modes] of [['point', { Decimal: 'decimal', LocaleDecimal: 'decimal' }],
  ['comma', { Decimal: 'text', LocaleDecimal: 'decimal' }]]) {
  test(`${locale}: each field asks for the keyboard of the kind the model gives it (${JSON.stringify(modes)})`, async () => {
    const page = await openPage(shared.browser, shared.server.url, { locale });
    const m = await model(page);
    const fields = m.controls.filter((c) => c.kind === 'TextField');
    assert.deepEqual(m.controls.filter((c) => c.keyboard !== 'None').map((c) => c.name), fields.map((c) => c.name));
    const asked = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#Form1 [inputmode]')]
      .map((e) => [e.id, e.getAttribute('inputmode')])));
    assert.deepEqual(asked, Object.fromEntries(fields.map((c) => [c.name, modes[c.keyboard]])));
    assert.equal(asked.n00, 'decimal', 'a task digit');
    await done(page);
  });
}
