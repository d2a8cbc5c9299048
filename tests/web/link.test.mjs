// The address carries the window's inputs: a link fills the fields as typing
// would and selects the pair; what the window cannot take is left out with a
// note; the fragment follows typing and choosing without filling the
// history; Copy link copies it.
import assert from 'node:assert/strict';
import {
  test, sharedSite, done, openPage, typeInto, clickAndAnswer, answerMessages, texts, model, rolesOf, modelWords,
  waitInPage, waitForValue,
} from './support.mjs';
import { startFirefox } from './engines.mjs';

const shared = sharedSite();
const query = '?edition=d&locale=en-US';

// Opens a link; gives the page and the messages its loading brought up.
async function openLink(fragment) {
  const page = await openPage(shared.browser, shared.server.url, { query: query + fragment });
  return { page, messages: await answerMessages(page) };
}

const fragment = (page) => page.evaluate(() => window.location.hash);

test('a link fills its fields and selects its pair; the run computes with them as with the same typed in', async () => {
  const { page, messages } = await openLink('#d1=150&d2=120&spm=12.5&Nm=1%2C5&pair=3');
  assert.deepEqual(messages, []);
  assert.deepEqual(await texts(page, ['d1', 'd2', 'spm', 'Nm', 'z4']),
    { d1: '150', d2: '120', spm: '12.5', Nm: '1,5', z4: '60' });
  assert.equal(await page.locator('#Option3').isChecked(), true);
  assert.equal(await page.locator('#Picture1').evaluate((img) => img.currentSrc.startsWith('blob:')), true,
    'the pair picture of z5/z6');
  assert.deepEqual(await clickAndAnswer(page, 'Command2'), []);

  const typed = await openPage(shared.browser, shared.server.url, { query });
  for (const [field, text] of [['d1', '150'], ['d2', '120'], ['spm', '12.5'], ['Nm', '1,5']]) {
    await typeInto(typed, field, text);
  }
  await clickAndAnswer(typed, 'Option3');
  await clickAndAnswer(typed, 'Command2');
  const { resultNames } = rolesOf(await model(page));
  assert.deepEqual(await texts(page, resultNames), await texts(typed, resultNames));
  // Typing gives the same link.
  await waitInPage(typed, (want) => window.location.hash === want, 'the typed inputs\' link in the address',
    { arg: '#d1=150&d2=120&spm=12.5&Nm=1%2C5&pair=3' });
  await done(typed);
  await done(page);
});

test('linked texts out of range bring up their range messages, in the window\'s order', async () => {
  // z1 is checked when z2 changes; eff checks itself.
  const { page, messages } = await openLink('#eff=150&z2=41&z1=14');
  assert.deepEqual(messages, ['Количество зубьев z1 слишком мало', 'К.П.Д. не может быть больше 100 %']);
  assert.deepEqual(await texts(page, ['z1', 'z2', 'eff']), { z1: '14', z2: '41', eff: '150' });
  await done(page);
});

test('unknown names, a text longer than a field holds and a pair with no option are left out, with one note', async () => {
  // One character more than a field holds.
  const long = 'x'.repeat(100001);
  const { page, messages } = await openLink(`#d1=7&bogus=1&Text9=2&z3=${long}&pair=4&fi=%ZZ`);
  assert.deepEqual(messages, []);
  assert.deepEqual(await texts(page, ['d1', 'z3', 'fi']), { d1: '7', z3: '20', fi: '1.26' });
  assert.equal(await page.locator('#Option1').isChecked() || await page.locator('#Option2').isChecked()
    || await page.locator('#Option3').isChecked(), false);
  const note = await page.locator('#link-note').innerText();
  for (const left of ["'bogus'", "'Text9'", "'z3'", "'pair=4'", "'fi=%ZZ'"]) assert.ok(note.includes(left), `${left} in: ${note}`);
  assert.equal(await page.locator('#link-note').evaluate((p) => p.closest('#Form1')), null);
  // The address keeps only what was taken.
  assert.equal(await fragment(page), '#d1=7');
  await done(page);
});

test('a linked text is counted in characters: 100,000 emoji go in, one more is left out', async () => {
  // An emoji is one character and two UTF-16 units. d1 has no Change of
  // its own, so its text brings up no message.
  const emoji = '\u{1F600}';
  const limit = shared.model.limits.fieldLength;
  const starting = shared.model.controls.find((c) => c.name === 'd1').text;
  for (const [count, taken] of [[limit, true], [limit + 1, false]]) {
    const { page, messages } = await openLink(`#d1=${encodeURIComponent(emoji.repeat(count))}`);
    assert.deepEqual(messages, [], `${count} emoji`);
    const { d1 } = await texts(page, ['d1']);
    assert.ok(d1 === (taken ? emoji.repeat(count) : starting), `${count} emoji: d1 holds ${[...d1].length} characters`);
    const note = await page.locator('#link-note').innerText();
    assert.equal(note.includes("'d1'"), !taken, `${count} emoji: the note is "${note}"`);
    await done(page);
  }
});

test('the fragment names the chosen pair, the first one too', async () => {
  const page = await openPage(shared.browser, shared.server.url, { query });
  const options = Object.values(shared.roles.pairOption);
  // Backwards, so that each choice changes the fragment.
  for (const [i, option] of [...options.entries()].reverse()) {
    assert.deepEqual(await clickAndAnswer(page, option), [], option);
    await waitInPage(page, (want) => window.location.hash === want, `the address to end in #pair=${i + 1} after ${option}`,
      { arg: `#pair=${i + 1}` });
  }
  // The link made after choosing the first pair opens with it chosen.
  const { page: opened } = await openLink(await fragment(page));
  assert.equal(await opened.locator(`#${options[0]}`).isChecked(), true);
  await done(opened);
  await done(page);
});

test('the fragment follows typing and choosing, replacing the address rather than adding to the history', async () => {
  const context = await shared.browser.newContext({
    viewport: { width: 1400, height: 900 }, permissions: ['clipboard-read', 'clipboard-write'],
  });
  const page = await context.newPage();
  await page.goto(shared.server.url + query);
  await waitInPage(page, () => document.documentElement.dataset.state === 'ready', 'the page to be ready');
  const length = await page.evaluate(() => window.history.length);
  assert.equal(await fragment(page), '');

  await typeInto(page, 'z1', '35');
  await typeInto(page, 'n00', '7');
  await clickAndAnswer(page, 'Option2');
  await waitInPage(page, () => window.location.hash === '#z1=35&n00=7&pair=2', 'the address to end in #z1=35&n00=7&pair=2');
  assert.equal(new URL(page.url()).search, query, 'the query stays');
  // Back to the starting text: the field leaves the link.
  await typeInto(page, 'z1', '40');
  await waitInPage(page, () => window.location.hash === '#n00=7&pair=2', 'the address to end in #n00=7&pair=2');
  assert.equal(await page.evaluate(() => window.history.length), length, 'no history entry per keystroke');

  // Copy link, outside Form1, copies the address.
  const button = page.getByRole('button', { name: 'Copy link' });
  assert.equal(await button.evaluate((b) => b.closest('#Form1')), null);
  await button.click();
  await waitInPage(page, () => document.getElementById('link-note').textContent !== '', 'the note of Copy link');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${shared.server.url}${query}#n00=7&pair=2`);

  // Another link typed over the address opens afresh with its inputs.
  await Promise.all([page.waitForNavigation(), page.evaluate(() => { window.location.hash = '#d1=9&pair=1'; })]);
  await waitInPage(page, () => document.documentElement.dataset.state === 'ready', 'the page opened afresh to be ready');
  await waitInPage(page, () => document.getElementById('Option1').checked, 'the link\'s pair=1 to choose Option1');
  assert.deepEqual(await texts(page, ['d1', 'n00']), { d1: '9', n00: '' });
  await context.close();
});

test('what a link cannot give is counted in a short note that names the first few parts, escaped', async () => {
  const start = (name) => shared.model.controls.find((c) => c.name === name).text;
  // [link, the texts it leaves (null: the field's starting text), the note
  // as the model words it]
  const cases = [
    // A name without "=" leaves its field as it was.
    ['#d1&d2=120', { d1: null, d2: '120' }, [1, [['NoText', 'd1']]]],
    // A name that would reorder the note is shown escaped.
    ['#%E2%80%AEd2=1&d1=150', { d1: '150', d2: null }, [1, [['NoSuchField', '\u202ed2']]]],
    // A name of 2,000 characters is cut.
    [`#${'q'.repeat(2000)}=1&d1=7`, { d1: '7' }, [1, [['NoSuchField', 'q'.repeat(2000)]]]],
  ];
  for (const [link, left, request] of cases) {
    const { page, messages } = await openLink(link);
    const what = link.slice(0, 40);
    assert.deepEqual(messages, [], what);
    assert.deepEqual(await texts(page, Object.keys(left)),
      Object.fromEntries(Object.entries(left).map(([name, text]) => [name, text ?? start(name)])), what);
    const note = await page.locator('#link-note').textContent();
    assert.equal(note, modelWords('linkNote', ...request), what);
    assert.ok(note.length < 200 && !note.includes('\u202e'), what);
    await done(page);
  }
});

test('a link of a million unknown names opens at once with a note of one line', async () => {
  const link = `#${'a&'.repeat(1000000)}d1=150`;
  const openedAt = Date.now();
  const { page } = await openLink(link);
  assert.equal((await texts(page, ['d1'])).d1, '150');
  const note = await page.locator('#link-note').textContent();
  // The same name again is only counted.
  assert.equal(note, modelWords('linkNote', 1000000, [['NoText', 'a']]));
  const height = await page.locator('#link-note').evaluate((p) => p.getBoundingClientRect().height);
  assert.ok(height < 100, `the note is ${height} px tall`);
  assert.ok(Date.now() - openedAt < 5000, `the page took ${Date.now() - openedAt} ms`);
  await done(page);
});

// Puts `text` into each of `names` as a paste would, in one step.
const fill = (page, names, text) => page.evaluate(([list, value]) => {
  for (const name of list) {
    const field = document.getElementById(name);
    field.value = value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
}, [names, text]);

// Clicks Copy link with the mouse and gives the note it writes.
async function copyLink(page) {
  const [x, y] = await page.evaluate(() => {
    const button = document.getElementById('copy-link');
    button.scrollIntoView({ block: 'center' });
    const box = button.getBoundingClientRect();
    document.getElementById('link-note').textContent = '';
    return [box.left + box.width / 2, box.top + box.height / 2];
  });
  await page.mouse.click(x, y);
  return waitForValue(() => page.evaluate(() => document.getElementById('link-note').textContent),
    (note) => note !== '', 'the note of Copy link');
}

// Three fields of a field's most characters, each "€" nine characters in
// the link: more than a browser opens or keeps.
const huge = (page) => fill(page, ['n00', 'n01', 'n02'], '\u20ac'.repeat(shared.model.limits.fieldLength));

test('inputs too long for a link are said to be, not claimed to open the calculator', async () => {
  const { page } = await openLink('#d1=7');
  await huge(page);
  assert.equal(await copyLink(page), shared.model.link.tooLong);
  // The address claims none of the inputs.
  assert.equal(await fragment(page), '');
  // Back within a link's length, Copy link makes one again.
  await fill(page, ['n00', 'n01', 'n02'], '');
  assert.notEqual(await copyLink(page), shared.model.link.tooLong);
  assert.equal(await fragment(page), '#d1=7');
  await done(page);

  // A browser that does not keep the address it is given (Firefox above
  // 1 MB) is told the same way.
  const ignoring = await shared.browser.newPage();
  ignoring.problems = [];
  await ignoring.addInitScript(() => { window.history.replaceState = () => {}; });
  await ignoring.goto(`${shared.server.url}${query}`);
  await waitInPage(ignoring, () => document.documentElement.dataset.state === 'ready', 'the page to start');
  await fill(ignoring, ['d1'], '150');
  assert.equal(await copyLink(ignoring), shared.model.link.tooLong);
  await done(ignoring);
});

test('a text with a lone surrogate goes into the link well-formed, and Copy link copies it', async () => {
  const context = await shared.browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`exception: ${error.message}`));
  await page.goto(shared.server.url + query);
  await waitInPage(page, () => document.documentElement.dataset.state === 'ready', 'the page to start');
  await fill(page, ['n00'], '1\ud800');
  await waitForValue(() => fragment(page), (hash) => hash === '#n00=1%EF%BF%BD', 'the fragment of the text');
  assert.equal(await copyLink(page), shared.model.link.copied);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${shared.server.url}${query}#n00=1%EF%BF%BD`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('Firefox: inputs too long for a link are said to be', async (t) => {
  let firefox;
  try {
    firefox = await startFirefox();
  } catch (error) {
    t.skip(`the engine cannot run here: ${error.message}`);
    return;
  }
  try {
    const page = await firefox.open(`${shared.server.url}${query}`);
    await huge(page);
    assert.equal(await copyLink(page), shared.model.link.tooLong);
    assert.equal(await page.evaluate(() => window.location.hash), '');
    await done(page);
  } finally {
    await firefox.close();
  }
});
