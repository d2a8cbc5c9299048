// The page on the screens students have: the window where the screen holds
// it, the column where it does not, the same elements in both. Sizes, text,
// keyboard order, results by tap and by click, a resize across the width,
// the caret after a message, what a screen reader is told, dark colours, the
// axe-core audit and the speed of both layouts.
import { before } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import {
  test, sharedSite, openPage, done, model, settle, answerMessages, texts, workedRows, desktop, repo, modelWords,
  runWorkedRow, waitInPage, waitForValue, serve, site, median,
} from './support.mjs';

const shared = sharedSite();
// What the model's controls stand for (support.mjs, rolesOf).
const roles = () => shared.roles;
let rows;
before(async () => {
  rows = await workedRows();
});

// The screens, as a browser shows the page on them: a 200 % zoom halves the
// CSS pixels of the screen and doubles the device pixels of each.
const screens = {
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  small: { viewport: { width: 320, height: 568 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  tablet: { viewport: { width: 820, height: 1180 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  landscape: { viewport: { width: 568, height: 320 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  desktop: { viewport: desktop },
  zoomed: { viewport: { width: desktop.width / 2, height: desktop.height / 2 }, deviceScaleFactor: 2 },
};
const layoutOn = {
  phone: 'column', small: 'column', tablet: 'column', landscape: 'column', desktop: 'window', zoomed: 'column',
};

const open = (screen, options = {}) =>
  openPage(shared.browser, shared.server.url, { ...options, context: { ...screens[screen], ...options.context } });
const layout = (page) => page.evaluate(() => document.documentElement.dataset.layout);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Taps or clicks a control, as the screen is used.
async function press(page, name, screen) {
  const control = page.locator(`#${name}`);
  if (screens[screen].hasTouch) await control.tap();
  else await control.click();
}

// Types a text into a field after selecting what it holds; answers the
// messages that come and gives their texts.
async function typeIn(page, name, text, screen) {
  await press(page, name, screen);
  await page.keyboard.press('Control+A');
  const messages = [];
  for (const key of text === '' ? ['Backspace'] : [...text]) {
    if (key === 'Backspace') await page.keyboard.press(key);
    else await page.keyboard.type(key);
    messages.push(...await answerMessages(page));
  }
  return messages;
}

for (const screen of Object.keys(screens)) {
  test(`${screen}: the ${layoutOn[screen]}, no horizontal scrolling, sizes, text and targets`, async () => {
    const page = await open(screen, { locale: 'comma' });
    assert.equal(await layout(page), layoutOn[screen]);
    const measured = await page.evaluate(() => {
      const form1 = document.getElementById('Form1');
      const targets = [...form1.querySelectorAll('input, button, img[tabindex]'),
        document.querySelector('#working summary')].filter((e) => e.getClientRects().length > 0);
      const texts = [...form1.querySelectorAll('label, input, output, button, h2')]
        .filter((e) => e.getClientRects().length > 0);
      const small = (e) => {
        const r = e.getBoundingClientRect();
        return r.width < 44 || r.height < 44 ? `${e.id || e.textContent} ${r.width}x${r.height}` : null;
      };
      return {
        scrollWidth: document.scrollingElement.scrollWidth,
        width: window.innerWidth,
        smallTargets: targets.map(small).filter(Boolean),
        smallText: texts.filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16).map((e) => e.id || e.textContent),
      };
    });
    assert.ok(measured.scrollWidth <= measured.width, `${measured.scrollWidth} px wide on ${measured.width}`);
    if (layoutOn[screen] === 'column') {
      assert.deepEqual(measured.smallTargets, [], 'every control at least 44 x 44 px');
      assert.deepEqual(measured.smallText, [], 'text at least 16 px');
      // The text follows the browser's text size, which sets the root's.
      const sizes = await page.evaluate(() => {
        const label = document.getElementById('Label9');
        const before = parseFloat(getComputedStyle(label).fontSize);
        document.documentElement.style.fontSize = '150%';
        const after = parseFloat(getComputedStyle(label).fontSize);
        document.documentElement.style.fontSize = '';
        return [before, after];
      });
      assert.equal(sizes[1], sizes[0] * 1.5);
    }
    await done(page);
  });
}

test('the working in the column: no caption or value broken inside a word, the table as wide as the screen at most', async () => {
  for (const screen of ['small', 'phone', 'zoomed', 'tablet']) {
    const page = await open(screen, { locale: 'comma' });
    await press(page, roles().pairOption.Pair34, screen);
    await press(page, roles().regimeButton.Nominal, screen);
    assert.deepEqual(await answerMessages(page), []);
    await press(page, 'working-caption', screen);
    const found = await page.evaluate(() => {
      const cells = [...document.querySelectorAll('#working :is(th, td)')]
        .filter((cell) => cell.firstChild && cell.closest('thead, tbody').getBoundingClientRect().width > 1);
      // (On a phone the column captions are for screen readers only, in a
      // box of 1 px.) A word on more than one line has more than one box.
      const broken = cells.filter((cell) => {
        const range = document.createRange();
        return cell.textContent.split(' ').some((word, i, words) => {
          const start = words.slice(0, i).join(' ').length + (i > 0 ? 1 : 0);
          range.setStart(cell.firstChild, start);
          range.setEnd(cell.firstChild, start + word.length);
          return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1;
        });
      }).map((cell) => cell.textContent);
      return { broken, scrollWidth: document.scrollingElement.scrollWidth, width: window.innerWidth };
    });
    assert.deepEqual(found.broken, [], screen);
    assert.ok(found.scrollWidth <= found.width, `${screen}: ${found.scrollWidth} px wide on ${found.width}`);
    await done(page);
  }
});

for (const textSize of ['150%', '200%']) {
  test(`results on a 320 px phone at ${textSize} text: each number on one line, at least 16 px`, async () => {
    const page = await open('small', { locale: 'comma' });
    await page.evaluate((size) => { document.documentElement.style.fontSize = size; }, textSize);
    await press(page, roles().pairOption.Pair34, 'small');
    await press(page, roles().regimeButton.Nominal, 'small');
    assert.deepEqual(await answerMessages(page), []);
    const lines = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById(name));
      return [name, new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size];
    })), roles().resultNames);
    assert.deepEqual(Object.values(lines).filter((n) => n !== 1), [], JSON.stringify(lines));
    const sizes = await page.evaluate((names) => names.map((name) => parseFloat(getComputedStyle(document.getElementById(name)).fontSize)),
      roles().resultNames);
    assert.ok(sizes.every((size) => size >= 16), sizes.join(' '));
    assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth <= window.innerWidth));
    await done(page);
  });
}

test('worked rows of both locales by tap in the column and by click in the window', { concurrency: 4 }, async (t) => {
  const chosen = rows.regimes.filter((row) => row.editions.includes(shared.model.edition.letter) && !row.gearSumMessage);
  const runs = [];
  for (const screen of ['phone', 'zoomed', 'desktop']) {
    for (const row of chosen.filter((_, i) => i % 3 === ['phone', 'zoomed', 'desktop'].indexOf(screen))) {
      runs.push(t.test(`${row.name} on the ${screen}`, async () => {
        const page = await open(screen, { locale: row.locale });
        await runWorkedRow(page, row, {
          roles: roles(),
          type: (p, field, text) => typeIn(p, field, text, screen),
          press: (p, name) => press(p, name, screen),
        });
        await done(page);
      }));
    }
  }
  await Promise.all(runs);
});

test('a range message by tap on a phone: Russian, marked so, fitting the screen, OK by tap', async () => {
  const page = await open('phone');
  await typeIn(page, 'z1', '14', 'phone');
  await press(page, 'z2', 'phone');
  await page.keyboard.press('End');
  await page.keyboard.type('0');
  assert.equal(await settle(page), modelWords('range', 'z1', 'tooSmall'));
  const shown = await page.evaluate(() => {
    const r = document.getElementById('message').getBoundingClientRect();
    return { left: r.left, right: r.right, lang: document.getElementById('message-text').lang };
  });
  assert.equal(shown.lang, 'ru');
  assert.ok(shown.left >= 0 && shown.right <= 390, `the box spans ${shown.left} to ${shown.right}`);
  await page.locator('#message-ok').tap();
  assert.equal(await answerMessages(page).then((m) => m.length), 0);
  // An English message carries no language of its own: the page's holds.
  await press(page, 'Command1', 'phone');
  assert.match(await settle(page), /No gear pair is chosen/);
  assert.equal(await page.evaluate(() => document.getElementById('message-text').hasAttribute('lang')), false);
  const long = await page.evaluate(() => document.getElementById('message').getBoundingClientRect().toJSON());
  assert.ok(long.left >= 0 && long.right <= 390, `the box spans ${long.left} to ${long.right}`);
  await page.locator('#message-ok').tap();
  await done(page);
});

// What a tap writes is in view after it: the six results after a regime
// (on a phone held sideways, where they do not all fit, the last of them
// whole), the six task values after Data tapped near the bottom of the
// screen.
const outsideView = (page, names) => page.evaluate((list) => list.filter((name) => {
  const r = document.getElementById(name).getBoundingClientRect();
  return r.top < 0 || r.bottom > window.innerHeight || r.left < 0 || r.right > window.innerWidth;
}), names);
for (const screen of ['phone', 'small', 'tablet', 'landscape']) {
  test(`${screen}: the results on screen after a regime is tapped`, async () => {
    const page = await open(screen);
    const column = (await model(page)).groups.find((g) => g.members.includes(roles().resultNames[0])).members;
    // All six, or the last one down the column with its caption.
    const m = await model(page);
    const last = column.at(-1);
    const expected = screen === 'landscape' ? [last, m.controls.find((c) => c.names === last).name] : roles().resultNames;
    await press(page, 'Option2', screen);
    await answerMessages(page);
    for (const button of ['Command1', 'Command3']) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await press(page, button, screen);
      assert.deepEqual(await answerMessages(page), []);
      assert.deepEqual(await outsideView(page, expected), [], `after ${button}`);
    }
    await done(page);
  });
}

for (const screen of ['small', 'landscape']) {
  test(`${screen}: the six task values on screen after Data is tapped near the bottom of the screen`, async () => {
    const page = await open(screen, { locale: 'comma' });
    for (const [field, digit] of [['n02', '1'], ['n01', '2'], ['n00', '3']]) await typeIn(page, field, digit, screen);
    await page.locator('#Command4').evaluate((button) => button.scrollIntoView({ block: 'end' }));
    await press(page, 'Command4', screen);
    assert.deepEqual(await answerMessages(page), []);
    const values = (await model(page)).controls.filter((c) => c.role === 'TaskOutput').map((c) => c.name);
    assert.equal(values.length, 6);
    const expected = screen === 'landscape' ? values.slice(-1) : values;
    assert.deepEqual(await outsideView(page, expected), []);
    await done(page);
  });
}

// In the column the scheme is far above the options: the picture a pair
// brings up is shown below them too, where the tap was; the window has its
// one picture box, and an edition without pair pictures no copy.
test('in the column the chosen pair\'s picture is shown where the options are', async () => {
  const page = await open('phone');
  await press(page, 'Option2', 'phone');
  await answerMessages(page);
  await waitForValue(() => page.evaluate(() => document.getElementById('Picture1').currentSrc.startsWith('blob:')),
    (arrived) => arrived, 'the pair picture');
  const shown = await page.evaluate(() => {
    const copy = document.querySelector('.pair-preview');
    const r = copy.getBoundingClientRect();
    return {
      src: copy.currentSrc === document.getElementById('Picture1').currentSrc,
      inView: r.height > 44 && r.top >= 0 && r.bottom <= window.innerHeight,
      decorative: copy.alt === '' && copy.closest('[role=radiogroup]') !== null,
    };
  });
  assert.deepEqual(shown, { src: true, inView: true, decorative: true });
  await page.selectOption('#layout-choice', 'window');
  assert.equal(await layout(page), 'window');
  assert.equal(await page.locator('.pair-preview').isVisible(), false, 'not in the window');
  await done(page);

  const without = await open('phone', { edition: 'c' });
  await press(without, 'Option2', 'phone');
  assert.equal(await without.locator('.pair-preview').count(), 0);
  await done(without);
});

// The window needs the page's margins besides its own width: narrower than
// both, the column.
test('around the window\'s width: the window only where it fits with the page\'s margins, no horizontal scrolling', async () => {
  const page = await open('desktop');
  const { width } = (await model(page)).window;
  const seen = [];
  for (let at = width - 1; at <= width + 24; ++at) {
    await page.setViewportSize({ width: at, height: desktop.height });
    // A change of the media query comes with the next frame.
    const shown = await page.evaluate(() => new Promise((resolve) => {
      const read = () => resolve({
        layout: document.documentElement.dataset.layout,
        scrollWidth: document.scrollingElement.scrollWidth,
        innerWidth: window.innerWidth,
      });
      requestAnimationFrame(() => requestAnimationFrame(read));
      setTimeout(read, 1000);
    }));
    assert.equal(shown.innerWidth, at);
    assert.ok(shown.scrollWidth <= at, `${shown.layout} at ${at} px: ${shown.scrollWidth} px wide`);
    if (seen.at(-1)?.layout !== shown.layout) seen.push({ layout: shown.layout, from: at });
  }
  // One change, to the window, once the screen holds it.
  assert.deepEqual(seen.map((s) => s.layout), ['column', 'window'], JSON.stringify(seen));
  await done(page);
});

test('a resize across the width switches the layout and loses no text, selection, focus or result', async () => {
  const page = await open('desktop');
  await page.locator('#Option1').click();
  await page.locator('#fi').fill('1,5');  // read as 1: the field gets a note
  await page.locator('#Command2').click();
  await page.locator('#working summary').click();
  await page.locator('#J2').fill('2.75');
  await page.locator('#J2').evaluate((field) => field.setSelectionRange(1, 3));
  const names = (await model(page)).controls.filter((c) => c.carried).map((c) => c.name);
  const read = () => page.evaluate((list) => {
    const field = document.getElementById('J2');
    return {
      texts: list.map((name) => {
        const element = document.getElementById(name);
        return element instanceof HTMLInputElement ? element.value : element.textContent;
      }),
      option: document.getElementById('Option1').checked,
      focus: document.activeElement.id,
      selection: [field.selectionStart, field.selectionEnd],
      working: document.getElementById('working').open,
      announced: document.getElementById('announcement').textContent,
      note: [document.getElementById('fi').getAttribute('aria-describedby'),
        document.getElementById('fi').nextElementSibling.textContent],
    };
  }, names);
  const before = await read();
  assert.equal(before.focus, 'J2');
  assert.equal(before.note[0], 'fi-note');
  for (const [viewport, expected] of [[screens.phone.viewport, 'column'], [desktop, 'window'],
    [screens.tablet.viewport, 'column'], [desktop, 'window']]) {
    await page.setViewportSize(viewport);
    await waitInPage(page, (want) => document.documentElement.dataset.layout === want,
      `the ${expected} at ${viewport.width} px`, { arg: expected });
    assert.deepEqual(await read(), before, `after the change to ${viewport.width} px`);
  }
  // Back in the window every control stands at its box again.
  const misplaced = await page.evaluate(() => {
    const origin = document.getElementById('Form1').getBoundingClientRect();
    return window.drivecalcModel.controls.filter((c) => c.carried).filter((c) => {
      const r = document.getElementById(c.name).getBoundingClientRect();
      return [r.left - origin.left, r.top - origin.top, r.width, r.height].join() !== [c.box.x, c.box.y, c.box.width, c.box.height].join();
    }).map((c) => c.name);
  });
  assert.deepEqual(misplaced, []);
  await done(page);
});

// The reader's own text size (the browser's setting, as Chromium's
// Page.setFontSizes sets it) and a touch screen each take the column on a
// screen wide enough for the window; the page's own tools follow the text.
for (const [name, context, textSize] of [
  ['a text size of 24 px on a 1366 px screen', { viewport: desktop }, 24],
  ['a 1366 x 1024 touch tablet', { viewport: { width: 1366, height: 1024 }, hasTouch: true }, null],
]) {
  test(`${name}: the column, no text under 16 px, no target under 44 px, the page's tools as large as the fields`, async () => {
    const page = await openPage(shared.browser, shared.server.url, { locale: 'comma', context });
    if (textSize) {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Page.setFontSizes', { fontSizes: { standard: textSize } });
    }
    await waitForValue(() => layout(page), (shown) => shown === 'column', 'the column');
    await page.locator('#Option2').click();
    await page.locator('#Command1').click();
    const measured = await page.evaluate(() => {
      const shown = (e) => e.getClientRects().length > 0;
      const size = (e) => parseFloat(getComputedStyle(e).fontSize);
      const texts = [...document.querySelectorAll('#Form1 :is(label, input, output, button, h2), #page-tools > *, #layout-label, #layout-choice, #working summary')]
        .filter(shown);
      const targets = [...document.querySelectorAll('#Form1 :is(input, button), #page-tools button, #layout-choice, #working summary')]
        .filter(shown);
      return {
        small: texts.filter((e) => size(e) < 16).map((e) => `${e.id || e.textContent} ${size(e)}`),
        smallTargets: targets.filter((e) => {
          const r = e.getBoundingClientRect();
          return r.width < 44 || r.height < 44;
        }).map((e) => e.id || e.textContent),
        field: size(document.getElementById('d1')),
        tools: ['copy-link', 'layout-choice'].map((id) => size(document.getElementById(id))),
        scrollWidth: document.scrollingElement.scrollWidth,
        width: window.innerWidth,
      };
    });
    assert.deepEqual(measured.small, []);
    assert.deepEqual(measured.smallTargets, []);
    assert.deepEqual(measured.tools, [measured.field, measured.field], 'Copy link and the switch in the fields\' size');
    if (textSize) assert.equal(measured.field, textSize);
    assert.ok(measured.scrollWidth <= measured.width, `${measured.scrollWidth} px wide on ${measured.width}`);
    await done(page);
  });
}

// The switch beside Copy link, outside Form1: the window on a phone, the
// column on a desktop, kept for the next visit; "fit the screen" again
// forgets it. Where the page may keep nothing, it holds for the visit.
test('the layout switch: either layout at any width, kept across a reload', async () => {
  const page = await open('phone');
  const m = await model(page);
  assert.equal(await page.locator('#layout-choice').evaluate((e) => e.closest('#Form1')), null, 'outside Form1');
  assert.equal(await page.getByLabel(m.layoutChoice.label, { exact: true }).count(), 1);
  assert.deepEqual(await page.locator('#layout-choice option').allTextContents(), m.layoutChoice.choices);
  const reload = async () => {
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  };
  assert.equal(await layout(page), 'column');
  await page.selectOption('#layout-choice', { label: m.layoutChoice.choices[1] });
  assert.equal(await layout(page), 'window');
  await reload();
  assert.equal(await layout(page), 'window', 'kept after a reload');
  assert.equal(await page.locator('#layout-choice').inputValue(), 'window');
  await page.selectOption('#layout-choice', { label: m.layoutChoice.choices[0] });
  await reload();
  assert.equal(await layout(page), 'column');
  await done(page);

  const wide = await open('desktop');
  await wide.selectOption('#layout-choice', { label: m.layoutChoice.choices[2] });
  assert.equal(await layout(wide), 'column');
  await done(wide);

  // No storage: the page starts, and the choice holds while it is open.
  const closed = await open('desktop');
  await closed.context().addInitScript(() => Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('The storage is switched off', 'SecurityError'); },
  }));
  await closed.reload();
  await closed.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  assert.equal(await layout(closed), 'window');
  await closed.selectOption('#layout-choice', { label: m.layoutChoice.choices[2] });
  assert.equal(await layout(closed), 'column');
  await done(closed);
});

// Nothing moves as the pictures arrive: the scheme's box is laid out before
// its picture, in both layouts, and so is the box of a pair picture that
// arrives late. The server here sends the pictures only after a delay; the
// page's layout shifts are summed from its start (PerformanceObserver), the
// ones just after a tap left out as the browser leaves them out.
test('on a slow network the layout does not shift as the scheme and a pair picture arrive', async () => {
  const slow = await serve(site);
  const delayMs = 1200;
  const later = (file) => async (request, response) => {
    const body = await readFile(path.join(site, file));
    setTimeout(() => {
      response.writeHead(200, { 'Content-Type': file.endsWith('.png') ? 'image/png' : 'image/jpeg', 'Cache-Control': 'no-store' });
      response.end(body);
    }, delayMs);
  };
  for (const file of ['scheme.png', 'scheme@2x.png', 'z34.jpg']) slow.answers[`/${file}`] = later(file);
  try {
    for (const screen of ['phone', 'small', 'desktop']) {
      const context = await shared.browser.newContext(screens[screen]);
      await context.addInitScript(() => {
        window.drivecalcShifts = [];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            if (!entry.hadRecentInput) window.drivecalcShifts.push(entry.value);
          }
        }).observe({ type: 'layout-shift', buffered: true });
      });
      const page = await context.newPage();
      await page.goto(`${slow.url}?edition=d&locale=ru-RU`);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
      const picture = () => page.evaluate(() => {
        const img = document.getElementById('Picture1');
        if (!img.complete || img.naturalWidth === 0) return null;
        return img.currentSrc.startsWith('blob:') ? 'pair' : 'scheme';
      });
      await waitForValue(picture, (src) => src !== null, 'the scheme to arrive');
      await press(page, 'Option2', screen);
      await waitForValue(picture, (src) => src === 'pair', 'the pair picture to arrive', delayMs * 10);
      // Two frames for the last shift to be reported.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const shifts = await page.evaluate(() => window.drivecalcShifts);
      assert.deepEqual(shifts, [], `${screen}: layout shifts`);
      await context.close();
    }
  } finally {
    await slow.close();
  }
});

test('keyboard: the window in the desktop\'s order with no positive tabindex, the column in its visual order', async () => {
  const wide = await open('desktop');
  assert.deepEqual(await wide.evaluate(() => [...document.querySelectorAll('[tabindex]')]
    .filter((e) => e.tabIndex > 0).map((e) => e.id)), []);
  await done(wide);

  const page = await open('phone');
  const m = await model(page);
  // Tab from d1 round the column: every stop is below (or right of) the one
  // before, and the three options are one stop.
  const stops = [await focused(page)];
  for (;;) {
    await page.keyboard.press('Tab');
    const id = await focused(page);
    // The page's own tools after the window (Copy link) end the round too.
    const inWindow = await page.evaluate(() => document.activeElement.closest('#Form1') !== null);
    if (!id || id === stops[0] || !inWindow || stops.length > 60) break;
    stops.push(id);
  }
  const places = await page.evaluate((list) => list.map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [r.top + window.scrollY, r.left];
  }), stops);
  for (let i = 1; i < places.length; ++i) {
    const [[top0, left0], [top1, left1]] = [places[i - 1], places[i]];
    assert.ok(top1 > top0 || (top1 === top0 && left1 > left0), `${stops[i - 1]} then ${stops[i]}`);
  }
  const groupOrder = m.groups.flatMap((g) => g.members).filter((name) => !/^Option[23]$/.test(name)
    && m.controls.find((c) => c.name === name).kind !== 'ResultLabel');
  // From d1 on, the column's groups in the model's order (the scheme, before
  // d1, comes round last).
  assert.deepEqual(stops, groupOrder.filter((name) => name !== 'Picture1'));
  // Within the options the arrow keys move and choose.
  await page.locator('#Option1').focus();
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'Option2');
  assert.equal(await page.locator('#Option2').isChecked(), true);
  await done(page);
});

test('the options are a radio group named Gears in both layouts', async () => {
  for (const screen of ['desktop', 'phone']) {
    const page = await open(screen);
    const m = await model(page);
    const gears = m.groups.find((g) => g.members.includes('Option1'));
    assert.equal(gears.heading, m.controls.find((c) => c.name === 'Frame1').text);
    const group = page.getByRole('radiogroup', { name: gears.heading, exact: true });
    assert.equal(await group.getByRole('radio').count(), 3, screen);
    // The frames are drawing only: their captions are not read out as loose
    // text before D1 (the options' group carries "Gears").
    const frames = m.controls.filter((c) => c.kind === 'Frame').map((c) => c.text);
    const loose = [];
    const walk = (node) => {
      if (node.role === 'text' && frames.includes(node.name)) loose.push(node.name);
      (node.children ?? []).forEach(walk);
    };
    walk(await page.accessibility.snapshot());
    assert.deepEqual(loose, [], screen);
    await done(page);
  }
});

for (const screen of ['desktop', 'phone']) {
  test(`${screen}: after a range message the caret is back where it was`, async () => {
    const page = await open(screen);
    await typeIn(page, 'd1', '29.5', screen);
    await press(page, 'd2', screen);
    await page.keyboard.press('End');
    await page.keyboard.type('0');
    assert.equal(await settle(page), modelWords('range', 'd1', 'tooSmall'));
    await press(page, 'message-ok', screen);
    assert.equal(await settle(page), null);
    assert.equal(await focused(page), 'd2');
    assert.deepEqual(await page.locator('#d2').evaluate((f) => [f.selectionStart, f.selectionEnd]), [4, 4]);
    // Backspace takes back the 0 just typed (the check of D1 comes again).
    await page.keyboard.press('Backspace');
    await answerMessages(page);
    assert.equal(await page.locator('#d2').inputValue(), '100');
    await done(page);
  });
}

test('a screen reader hears the results once, with their captions; the picture names its pair', async () => {
  const page = await open('phone');
  const m = await model(page);
  await press(page, 'Option2', 'phone');
  await answerMessages(page);
  await waitInPage(page, () => document.getElementById('Picture1').currentSrc.startsWith('blob:'),
    'the pair picture of z3/z4 to show');
  const option = m.controls.find((c) => c.name === 'Option2');
  assert.equal(await page.locator('#Picture1').getAttribute('alt'), option.pictureName);
  assert.match(option.pictureName, /z3\/z4/);
  await press(page, 'Command1', 'phone');
  await answerMessages(page);
  const results = await texts(page, roles().resultNames);
  const expected = m.controls.filter((c) => c.role === 'Result')
    .map((c) => `${c.caption.trim()} ${results[c.name]}`).join('; ');
  assert.equal(await page.locator('#announcement').textContent(), expected);
  assert.match(expected, /^Moment Mm, Nm \d/);
  // The results themselves are not live: only the one announcement is.
  const live = await page.evaluate(() => [...document.querySelectorAll('[role=status], output, [aria-live]')]
    .filter((e) => e.getAttribute('aria-live') !== 'off' && e.textContent.trim() !== '').map((e) => e.id));
  assert.deepEqual(live, ['announcement']);
  // The same results once more are told once more.
  await press(page, 'Command1', 'phone');
  await answerMessages(page);
  assert.notEqual(await page.locator('#announcement').textContent(), expected);
  assert.equal((await page.locator('#announcement').textContent()).trim(), expected);
  await done(page);
});

test('a screen reader hears the results once a message that held them back is answered, N among them', async () => {
  const page = await open('phone');
  const m = await model(page);
  const row = rows.regimes.find((r) => r.gearSumMessage && r.editions.includes(shared.model.edition.letter));
  const announced = () => page.locator('#announcement').textContent();
  const before = await announced();
  const whileOpen = [];
  await runWorkedRow(page, row, {
    roles: roles(),
    type: (p, field, text) => typeIn(p, field, text, 'phone'),
    press: (p, name) => press(p, name, 'phone'),
    whileOpen: async () => whileOpen.push(await announced()),
  });
  assert.ok(whileOpen.length > 0, `${row.name} brings up a message`);
  assert.deepEqual(whileOpen, whileOpen.map(() => before), 'nothing is told while a message is open');
  const expected = m.controls.filter((c) => c.role === 'Result')
    .map((c) => `${c.caption.trim()} ${row.results[c.name]}`).join('; ');
  assert.equal(await announced(), expected);
  await done(page);
});

test('after Data a screen reader hears the task values, with their captions', async () => {
  const page = await open('phone');
  const m = await model(page);
  for (const [field, digit] of [['n00', '1'], ['n01', '2'], ['n02', '3']]) await typeIn(page, field, digit, 'phone');
  await press(page, 'Command4', 'phone');
  await answerMessages(page);
  const taskOutputs = m.controls.filter((c) => c.role === 'TaskOutput');
  const values = await page.evaluate((names) => names.map((n) => document.getElementById(n).value),
    taskOutputs.map((c) => c.name));
  assert.ok(values.every((v) => v !== ''), values.join(' | '));
  const expected = taskOutputs.map((c, i) => `${c.caption.trim()} ${values[i]}`).join('; ');
  assert.equal(await page.locator('#announcement').textContent(), expected);
  await done(page);
});

// The axe-core audit of the page as it stands, WCAG 2.1 A and AA.
const axeSource = path.join(repo, 'tests/web/node_modules/axe-core/axe.min.js');
async function audit(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeSource });
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
  }));
  assert.ok(result.passes.length > 0, 'the audit ran its rules');
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

for (const screen of ['desktop', 'phone']) {
  for (const colorScheme of ['light', 'dark']) {
    test(`axe-core: no violation on the ${screen} in ${colorScheme}, with the working shown or a message open`, async () => {
      const page = await open(screen, { locale: 'comma', context: { colorScheme } });
      assert.deepEqual(await audit(page), [], 'at start');
      await press(page, 'Option3', screen);
      await answerMessages(page);
      await press(page, 'Command2', screen);
      await answerMessages(page);
      await press(page, 'working-caption', screen);
      assert.equal(await page.locator('#working').evaluate((w) => w.open), true);
      assert.deepEqual(await audit(page), [], 'with the working shown');
      await typeIn(page, 'z5', '', screen);
      await press(page, 'z6', screen);
      await page.keyboard.type('1');
      assert.match(await settle(page), /z5/);
      assert.deepEqual(await audit(page), [], 'with a message open');
      await page.keyboard.press('Enter');
      await answerMessages(page);
      await done(page);
    });
  }
}

test('speed in the column: usable within 300 ms, a regime tap handled within 2 ms', async (t) => {
  const starts = [];
  for (let i = 0; i < 7; ++i) {
    const page = await open('phone');
    starts.push(await page.evaluate(() => window.drivecalcTimings.interactiveAt));
    await done(page);
  }
  t.diagnostic(`usable after ${starts.map((s) => s.toFixed(1)).join(', ')} ms`);
  assert.ok(median(starts) <= 300, `median ${median(starts)} ms`);

  const page = await open('phone');
  await press(page, 'Option2', 'phone');
  await answerMessages(page);
  for (let i = 0; i < 30; ++i) await press(page, `Command${1 + (i % 3)}`, 'phone');
  const handled = (await page.evaluate(() => window.drivecalcTimings.clicks)).map((c) => c.writtenAt - c.handledAt);
  t.diagnostic(`tap handled, labels written: median ${median(handled).toFixed(2)} ms, max ${Math.max(...handled).toFixed(2)} ms`);
  assert.equal(handled.length, 30);
  const ninetieth = [...handled].sort((a, b) => a - b)[Math.floor(handled.length * 0.9)];
  assert.ok(ninetieth <= 2, `nine in ten within ${ninetieth} ms`);
  await done(page);
});
