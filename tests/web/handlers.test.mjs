// The window's handlers through the page: the worked rows, the range
// messages of the fields, the messages of a failed run, the gear-sum message
// before N, the pair pictures, bad input and the note of a field read only
// in part.
import { before } from 'node:test';
import assert from 'node:assert/strict';
import { truncate, writeFile } from 'node:fs/promises';
import path from 'node:path';
import {
  test, sharedSite, serve, done, siteWithout, openPage, typeInto, clickAndAnswer, answerMessages, texts,
  openMessage, settle, workedRows, desktop, modelWords, model, checkRangeMessageWhileTyping,
  runWorkedRow, longTestLimitMs, checkFastTypingKept, clickOn,
} from './support.mjs';

const shared = sharedSite();
let rows;
before(async () => {
  rows = await workedRows();
});
// What the model's controls stand for (support.mjs, rolesOf).
const roles = () => shared.roles;
const gearSum = modelWords('gearSum');

// The rows run a few pages at a time.
const together = { concurrency: 4 };

test('worked regime rows in every edition they name', { ...together, timeout: longTestLimitMs }, async (t) => {
  const runs = [];
  for (const row of rows.regimes) {
    for (const edition of row.editions) {
      runs.push(t.test(`${row.name} (${edition})`, async () => {
        const page = await openPage(shared.browser, shared.server.url, { edition, locale: row.locale });
        // J is written before the gear-sum message, N only after it is closed.
        let shownBeforeN = null;
        await runWorkedRow(page, row, {
          roles: roles(),
          whileOpen: async (text) => {
            if (text === gearSum) shownBeforeN = await texts(page, ['J', 'N']);
          },
        });
        if (row.gearSumMessage) {
          assert.equal(shownBeforeN.J, row.results.J);
          assert.equal(shownBeforeN.N, '', 'N is not written while the message is open');
        }
        await done(page);
      }));
    }
  }
  await Promise.all(runs);
});

test('worked task rows through the Data button', together, async (t) => {
  await Promise.all(rows.tasks.map((row) => t.test(row.name, async () => {
    const page = await openPage(shared.browser, shared.server.url, { edition: 'c', locale: row.locale });
    const [n0, n1, n2] = row.digits.map(String);
    await typeInto(page, 'n00', n0);
    await typeInto(page, 'n01', n1);
    await typeInto(page, 'n02', n2);
    assert.deepEqual(await clickAndAnswer(page, 'Command4'), []);
    assert.deepEqual(await texts(page, Object.keys(row.results)), row.results);
    await done(page);
  })));
});

test('range messages come as the fields are typed in, in Russian, and the field stays usable', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await checkRangeMessageWhileTyping(page);
  await done(page);
});

test('a regime click with no pair chosen explains itself and writes what it reached', async () => {
  const row = rows.stops.find((r) => r.name === 'no_pair_nominal');
  const page = await openPage(shared.browser, shared.server.url, { edition: 'b', locale: row.locale });
  const button = roles().regimeButton[row.regime];
  const messages = await clickAndAnswer(page, button);
  assert.deepEqual(messages, [modelWords('failure', row.failure, row.pair)]);
  // The labels the run reached, the others still empty.
  const results = await texts(page, roles().resultNames);
  assert.deepEqual(results, Object.fromEntries(roles().resultNames.map((name) => [name, row.results[name] ?? ''])));
  // The dialog is the edition's modal alert, with the message and one OK.
  await page.locator(`#${button}`).click();
  const { messageBox } = await model(page);
  const dialog = page.getByRole('alertdialog', { name: messageBox.title });
  assert.equal(await dialog.getAttribute('aria-modal'), 'true');
  assert.ok((await dialog.innerText()).includes(messages[0]));
  assert.equal(await dialog.getByRole('button').count(), 1);
  await dialog.getByRole('button', { name: messageBox.ok }).click();
  assert.equal(await openMessage(page), null);
  await done(page);
});

test('gear sums that disagree: the message between J and N', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await typeInto(page, 'z6', '51');
  await clickAndAnswer(page, 'Option2');
  await page.locator('#Command1').click();
  assert.equal(await openMessage(page), gearSum);
  const during = await texts(page, ['J', 'N']);
  assert.notEqual(during.J, '');
  assert.equal(during.N, '');
  await page.keyboard.press('Enter');
  await answerMessages(page);
  assert.equal((await texts(page, ['N'])).N, '1');
  await done(page);
});

test('pair pictures: shown unscaled in a box that fits them; a missing one keeps the shown one and says so', async () => {
  const { Pair12: shownOption, Pair34: missingOption } = roles().pairOption;
  const missing = modelWords('pictureFile', 'Pair34');
  const copy = await siteWithout(missing);
  const partial = await serve(copy.dir);
  try {
    const page = await openPage(shared.browser, partial.url);
    const picture = () => page.evaluate(() => {
      const img = document.getElementById('Picture1');
      const r = img.getBoundingClientRect();
      return { src: img.currentSrc, size: [r.width, r.height], natural: [img.naturalWidth, img.naturalHeight] };
    });
    assert.deepEqual(await clickAndAnswer(page, shownOption), []);
    const shown = await picture();
    assert.match(shown.src, /^blob:/);
    assert.deepEqual(shown.size, [shown.natural[0] + 4, shown.natural[1] + 4]);

    const messages = await clickAndAnswer(page, missingOption);
    assert.deepEqual(messages, [modelWords('picture', missing, partial.url, { problem: 'NotFound' })]);
    assert.equal((await picture()).src, shown.src);
    assert.equal(await page.locator(`#${missingOption}`).isChecked(), true, 'the chosen pair stands');
    assert.equal(await page.locator(`#${shownOption}`).isChecked(), false);
    // The run uses z3/z4.
    assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
    assert.equal((await texts(page, ['Mn'])).Mn, '300');
    await done(page, /the server responded with a status of 404/);
  } finally {
    await partial.close();
    await copy.remove();
  }
});

// The page first shows the scheme from a srcset of 1x and 2x drawings; a pair
// picture must not keep the 2x drawing's density and show at half size.
test('pair pictures: unscaled on a screen of device pixel ratio 2 too, in both layouts', async () => {
  for (const width of [desktop.width, 390]) {
    const page = await openPage(shared.browser, shared.server.url,
      { context: { viewport: { width, height: desktop.height }, deviceScaleFactor: 2 } });
    await page.locator('#Option1').click();
    assert.deepEqual(await answerMessages(page), []);
    const shown = await page.evaluate(async () => {
      const img = document.getElementById('Picture1');
      const pixels = await createImageBitmap(await (await fetch(img.currentSrc)).blob());
      const group = getComputedStyle(img.parentElement);
      return {
        layout: document.documentElement.dataset.layout,
        width: img.getBoundingClientRect().width,
        natural: img.naturalWidth,
        pixels: pixels.width,
        room: img.parentElement.clientWidth - parseFloat(group.paddingLeft) - parseFloat(group.paddingRight),
      };
    });
    assert.equal(shown.natural, shown.pixels, `${shown.layout}: one CSS pixel a pixel of the picture`);
    // The window's box is the picture and its 2 px border; the column
    // scales it down to the group's width.
    const expected = shown.layout === 'window' ? shown.pixels + 4 : Math.min(shown.pixels + 4, shown.room);
    assert.ok(Math.abs(shown.width - expected) < 1, `${shown.layout}: ${shown.width} px, not ${expected}`);
    await done(page);
  }
});

test('an unreadable pair picture keeps the shown one and says why', async (t) => {
  const copy = await siteWithout();
  const partial = await serve(copy.dir);
  const limit = shared.model.limits.pictureFileBytes;
  const cases = [
    ['Pair12', Buffer.from('GIF89a, not a JPEG at all'), { problem: 'NotAJpeg' }],
    ['Pair34', Buffer.alloc(0), { problem: 'Empty' }],
    ['Pair56', Buffer.concat([Buffer.from([0xFF, 0xD8, 0xFF, 0xE0]), Buffer.alloc(64, 7)]), { problem: 'Incomplete' }],
    ['Pair12', Buffer.from([0xFF, 0xD8, 0xFF, 0xD9]), { transfer: 'NotDecoded' }],
    ['Pair34', limit + 1, { problem: 'TooLarge' }],
  ];
  try {
    for (const [pair, bytes, fault] of cases) {
      const file = modelWords('pictureFile', pair);
      const option = roles().pairOption[pair];
      await t.test(`${file}: ${fault.problem ?? fault.transfer}`, async () => {
        if (typeof bytes === 'number') {
          await writeFile(path.join(copy.dir, file), '');
          await truncate(path.join(copy.dir, file), bytes);  // sparse: no disk used
        } else {
          await writeFile(path.join(copy.dir, file), bytes);
        }
        const page = await openPage(shared.browser, partial.url);
        const scheme = await page.locator('#Picture1').evaluate((img) => img.currentSrc);
        assert.deepEqual(await clickAndAnswer(page, option), [modelWords('picture', file, partial.url, fault)]);
        assert.equal(await page.locator('#Picture1').evaluate((img) => img.currentSrc), scheme);
        assert.equal(await page.locator(`#${option}`).isChecked(), true);
        await done(page);
      });
    }
  } finally {
    await partial.close();
    await copy.remove();
  }
});

test('editions without pair pictures fetch none', async () => {
  const page = await openPage(shared.browser, shared.server.url, { edition: 'c' });
  // Nothing, but for the edition's icon and manifest, which may still be on
  // their way.
  const requests = [];
  page.on('request', (request) => {
    if (request.resourceType() !== 'manifest' && !request.url().includes('/icons/')) requests.push(request.url());
  });
  await clickAndAnswer(page, 'Option3');
  assert.deepEqual(requests, []);
  await done(page);
});

test('bad input: letters, an empty field and a huge paste are the core\'s to judge', async () => {
  const page = await openPage(shared.browser, shared.server.url, { locale: 'comma' });
  await clickAndAnswer(page, roles().pairOption.Pair12);
  await typeInto(page, 'Jm', 'abc');
  await typeInto(page, 'd1', '');
  let messages = await clickAndAnswer(page, 'Command1');
  assert.equal(messages.length, 1);
  // No D1: the total ratio is 0, and the load moment divides by it.
  assert.deepEqual(messages, [modelWords('failure',
    { step: 'LoadMoment', operation: 'Division', reason: 'DivisionByZero', field: 'd1' }, 'Pair12')]);

  // A long text pasted at once (one input event, as a paste gives).
  await page.locator('#d1').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText('9'.repeat(400000));
  messages = await answerMessages(page);
  // A field holds 100,000 characters, as on the desktop, and says when text is cut.
  assert.deepEqual(messages, [modelWords('fieldCut', 'd1', 100000, 400000)]);
  assert.equal((await texts(page, ['d1'])).d1.length, 100000);
  await page.keyboard.type('9');
  assert.deepEqual(await answerMessages(page), [modelWords('fieldCut', 'd1', 0, 1)]);
  assert.equal((await texts(page, ['d1'])).d1.length, 100000);
  messages = await clickAndAnswer(page, 'Command1');
  assert.deepEqual(messages, [modelWords('failure',
    { step: 'BeltRatio', operation: 'LeadingValue', reason: 'BeyondDoubleRange', field: 'd1' }, 'Pair12')]);
  // The field is still usable.
  await typeInto(page, 'd1', '100');
  assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
  assert.equal((await texts(page, ['Mm'])).Mm, '100');
  await done(page);
});

test('a cut counts characters as code points, and a paste with line breaks as the field takes it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const emoji = '\u{1F600}';
  const codePoints = (text) => [...text].length;
  const cut = (kept, offered) => modelWords('fieldCut', 'd1', kept, offered);
  const cases = [
    { put: emoji.repeat(60000), messages: [], value: emoji.repeat(60000) },
    { put: emoji.repeat(150000), messages: [cut(100000, 150000)], value: emoji.repeat(100000) },
    // Trailing line breaks are dropped and the others become spaces, as the
    // field does with a paste that fits.
    { put: `5\n${'2'.repeat(100000)}\r\n\n`, messages: [cut(100000, 100002)], value: `5 ${'2'.repeat(99998)}` },
    { put: `1\r\n2\r3\n`, messages: [], value: '1 2 3' },
  ];
  for (const { put, messages, value } of cases) {
    await page.locator('#d1').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.insertText(put);
    assert.deepEqual(await answerMessages(page), messages);
    const d1 = (await texts(page, ['d1'])).d1;
    assert.equal(codePoints(d1), codePoints(value));
    assert.ok(d1 === value, `d1 holds ${codePoints(d1)} characters`);
  }
  // Full with 100,000 emoji: one more character does not go in.
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText(emoji.repeat(100000));
  await page.keyboard.press('End');
  await page.keyboard.insertText(emoji);
  assert.deepEqual(await answerMessages(page), [cut(0, 1)]);
  await done(page);
});

test('the working of the last run is listed below the window, outside Form1, in the page\'s locale', async () => {
  const page = await openPage(shared.browser, shared.server.url, { locale: 'comma' });
  const form1Box = () => page.locator('#Form1').boundingBox();
  const before = await form1Box();
  assert.equal(await page.locator('#working').isVisible(), false, 'nothing to show before a run');

  const { pairOption, regimeButton } = roles();
  await clickAndAnswer(page, pairOption.Pair34);
  assert.deepEqual(await clickAndAnswer(page, regimeButton.Nominal), []);
  assert.equal(await page.locator('#Form1 #working').count(), 0);
  assert.deepEqual(await form1Box(), before, 'Form1 keeps its size');
  await page.locator('#working summary').click();
  const rows = () => page.evaluate(() => [...document.querySelectorAll('#working-rows tbody tr')]
    .map((tr) => [...tr.cells].map((td) => td.textContent)));
  // A step's name and formula, as the model gives them for the run.
  const step = (name, regime) => modelWords('step', name, 'Pair34', regime, shared.model.edition.letter);
  let shown = await rows();
  assert.equal(shown.length, 12);
  assert.deepEqual(shown[2], ['3', ...step('GearRatio', 'Nominal'), '0,333333333333333']);
  assert.deepEqual(shown[6].slice(3), [(await texts(page, ['spn'])).spn]);
  assert.deepEqual(shown[10], ['11', ...step('GearSumCheck', 'Nominal'), 'not shown']);

  // A run that fails ends with the failing step, whose value is the message.
  await typeInto(page, 'spm', '0');
  const messages = await clickAndAnswer(page, regimeButton.RegimeII);
  assert.equal(messages.length, 1);
  shown = await rows();
  assert.equal(shown.length, 6);
  assert.deepEqual(shown[5], ['6', ...step('MotorMoment', 'RegimeII'), messages[0]]);
  await done(page);
});

// The note the page shows beside a field read only in part: the value read,
// written with a full stop, and where the reading stopped.
const partialNote = (value, stop) => modelWords('partialRead', value, stop);

// The note of a field and what ties it to the field, or null without one.
const noteOf = (page, name) => page.evaluate((field) => {
  const element = document.getElementById(field);
  const described = element.getAttribute('aria-describedby');
  const note = document.getElementById(`${field}-note`);
  if (!described && !note) return null;
  const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.bottom]; };
  const [left, , bottom] = box(element);
  const [noteLeft, noteTop] = note ? box(note) : [];
  // The controls whose text the note would hide.
  const hit = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  const covers = note ? [...document.querySelectorAll('#Form1 > input, #Form1 > label, #Form1 > output, #Form1 > button')]
    .filter((e) => hit(e.getBoundingClientRect(), note.getBoundingClientRect())).map((e) => e.id || e.textContent) : [];
  return {
    text: note?.textContent, described, covers,
    beside: note !== null && noteLeft === left && noteTop === bottom && note.checkVisibility(),
  };
}, name);

for (const locale of ['point', 'comma']) {
  test(`${locale}: a field read only in part up to a comma gets a note until its text changes`, async () => {
    const page = await openPage(shared.browser, shared.server.url, { edition: 'b', locale });
    await clickAndAnswer(page, 'Option1');
    await typeInto(page, 'd1', '1,5');
    await typeInto(page, 'fi', '1,26');
    await typeInto(page, 'Jm', '1x5');
    assert.deepEqual(await clickAndAnswer(page, 'Command2'), [], 'no message box');
    const noted = { text: partialNote(1, ','), beside: true, covers: [] };
    for (const field of ['d1', 'fi']) {
      const note = await noteOf(page, field);
      assert.deepEqual({ text: note?.text, beside: note?.beside, covers: note?.covers }, noted, field);
      assert.equal(note.described, `${field}-note`, `${field} is described by its note`);
    }
    assert.equal(await noteOf(page, 'Jm'), null, 'a letter is no separator');
    const shown = await texts(page, roles().resultNames);

    // One key in d1 takes its note; fi keeps its own. The results are those
    // of the number read.
    await page.locator('#d1').press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    assert.equal(await noteOf(page, 'd1'), null);
    assert.equal((await noteOf(page, 'fi')).text, noted.text);
    await typeInto(page, 'fi', '1');
    await clickAndAnswer(page, 'Command2');
    assert.deepEqual(await texts(page, roles().resultNames), shown);
    assert.equal(await noteOf(page, 'd1'), null);
    await done(page);
  });
}

test('the locale\'s own decimal separator stops the reading too, and is named in the note', async () => {
  const page = await openPage(shared.browser, shared.server.url, { edition: 'b', locale: 'ar-EG' });
  const separator = await page.evaluate(() => new Intl.NumberFormat('ar-EG').formatToParts(0.5)
    .find((p) => p.type === 'decimal').value);
  assert.notEqual(separator, ',');
  await clickAndAnswer(page, 'Option1');
  await typeInto(page, 'spm', `12${separator}6`);
  await clickAndAnswer(page, 'Command1');
  assert.equal((await noteOf(page, 'spm'))?.text, partialNote(12, separator));
  await done(page);
});

// The note comes with the change of the text, before any run, in every
// field, and goes with the change that makes the whole text read.
test('a field gets its note as soon as its text would be read only in part', async () => {
  const page = await openPage(shared.browser, shared.server.url, { edition: 'b', locale: 'comma' });
  for (const [field, text, read] of [['d1', '1,5', 1], ['z3', '2,5', 2], ['Jm', ',5', 0], ['fi', '1,26', 1]]) {
    await typeInto(page, field, text);
    assert.equal((await noteOf(page, field))?.text, partialNote(read, ','), field);
    assert.equal((await noteOf(page, field)).beside, true, field);
  }
  await typeInto(page, 'd1', '15');
  assert.equal(await noteOf(page, 'd1'), null);
  assert.equal((await noteOf(page, 'fi'))?.text, partialNote(1, ','));
  await done(page);
});

test('a fast "0,95" into eff under a comma: no key is lost to the message, and the note says why it reads 0', async () => {
  const page = await openPage(shared.browser, shared.server.url, { locale: 'comma' });
  await checkFastTypingKept(page);
  // The keys are kept only for a field: a message of a button keeps none.
  await clickOn(page, 'Command1');
  assert.ok(await settle(page));
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  assert.deepEqual(await answerMessages(page), []);
  assert.equal((await texts(page, ['eff'])).eff, '0,95');
  await done(page);
});

// After a run that read a field only in part, a screen reader hears that
// field first, with the number read; the note stands beside the field.
test('a run that reads a field in part: told first in the announcement, the note beside the field', async () => {
  const page = await openPage(shared.browser, shared.server.url, { locale: 'comma' });
  await typeInto(page, 'spm', '2,5');
  await clickAndAnswer(page, 'Option2');
  assert.deepEqual(await clickAndAnswer(page, 'Command1'), []);
  const announced = await page.locator('#announcement').textContent();
  const said = modelWords('partialReadSaid', 'spm', 2);
  assert.ok(announced.startsWith(`${said}; `), announced);
  const results = await texts(page, roles().resultNames);
  assert.ok(announced.includes(results.Mm), announced);
  const note = await noteOf(page, 'spm');
  assert.deepEqual([note.text, note.beside, note.covers], [partialNote(2, ','), true, []]);
  // A run reading every field whole tells only the results.
  await typeInto(page, 'spm', '2');
  await clickAndAnswer(page, 'Command1');
  assert.ok(!(await page.locator('#announcement').textContent()).includes(said));
  await done(page);
});

// On a 320 px phone the box stands clear of the field and its note, above
// or below them, wherever the field is on the screen.
test('on a 320 px phone the message box covers neither the field nor its note', async () => {
  const small = { viewport: { width: 320, height: 568 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
  const page = await openPage(shared.browser, shared.server.url, { locale: 'comma', context: small });
  for (const at of ['start', 'center', 'end']) {
    await page.locator('#eff').evaluate((field, block) => field.scrollIntoView({ block }), at);
    await page.locator('#eff').tap();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('0,9');
    const messages = [];
    for (let text = await settle(page); text !== null; text = await settle(page)) {
      messages.push(text);
      const overlap = await page.evaluate(() => {
        const box = document.getElementById('message').getBoundingClientRect();
        return ['eff', 'eff-note'].map((id) => document.getElementById(id)).filter(Boolean).filter((e) => {
          const r = e.getBoundingClientRect();
          return box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom;
        }).map((e) => e.id);
      });
      assert.deepEqual(overlap, [], `${at}, message ${messages.length}`);
      await page.keyboard.press('Enter');
    }
    assert.equal(messages.length, 2, at);
  }
  await done(page);
});
