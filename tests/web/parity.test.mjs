// The page and the desktop's core give the same texts: random input sets are
// typed into the page and run through every pair and regime, and compared
// with drivecalc-report (the same core, built natively) for the same inputs,
// edition and locale.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import path from 'node:path';
import {
  test, sharedSite, done, repo, openPage, model, typeInto, clickAndAnswer, texts, localeNames, modelWords,
  longTestLimitMs, editionLetters,
} from './support.mjs';

const report = process.env.DRIVECALC_REPORT || path.join(repo, 'build/dev/bin/drivecalc-report');
const seed = Number(process.env.DRIVECALC_SEED || 20261222);
const sets = 30;

const shared = sharedSite();
const gearSum = modelWords('gearSum');

// mulberry32: a small seeded generator, so that a failure can be repeated.
function generator(start) {
  let state = start >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A text a student might type: mostly plausible numbers, sometimes a
// fraction with either separator, an exponent, a sign, spaces, letters, zero
// or nothing.
function randomText(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const digits = (n) => Array.from({ length: n }, () => pick('0123456789')).join('');
  const kind = random();
  if (kind < 0.6) return String(1 + Math.floor(random() * 120));
  if (kind < 0.72) return `${digits(1 + Math.floor(random() * 3))}${pick(['.', ','])}${digits(1 + Math.floor(random() * 4))}`;
  if (kind < 0.76) return `${pick(['', '-', '+'])}${digits(1)}${pick(['e', 'E'])}${pick(['', '-', '+'])}${digits(1 + Math.floor(random() * 2))}`;
  if (kind < 0.8) return pick(['0', '', ' ', '00', '-0']);
  if (kind < 0.84) return pick(['abc', '12a', 'x1', '1 2', ' 7 ', '1,5e1', '--3', '.5', '5.']);
  if (kind < 0.95) return pick(['40', '20', '60', '30', '50', '100', '1', '10', '1.26']);
  return `${digits(6 + Math.floor(random() * 12))}`;
}

async function coreRows(inputs, edition, locale, command = 'regimes') {
  const args = [command, ...Object.entries(inputs).map(([k, v]) => `${k}=${v}`),
    '--format', 'json', '--edition', edition, '--locale', localeNames[locale] ?? locale.replace('-', '_')];
  const { stdout } = await promisify(execFile)(report, args);
  return JSON.parse(stdout).rows;
}

// The rows of "Show the working" under the window: step, name, formula, value.
const workingRows = (page) => page.evaluate(() => [...document.querySelectorAll('#working-rows tbody tr')]
  .map((tr) => [...tr.cells].map((td) => td.textContent)));

// One input set in one locale: typed into a fresh page, then every pair and
// regime clicked in the report's order.
const seen = { runs: 0, failures: 0, gearSums: 0 };

async function compare(set, inputs, edition, locale) {
  const { fields, resultNames } = shared.roles;
  const expected = await coreRows(inputs, edition, locale);
  const steps = await coreRows(inputs, edition, locale, 'steps');
  seen.runs += expected.length;
  seen.failures += expected.filter((row) => row.failure).length;
  seen.gearSums += expected.filter((row) => row.gearSumMessage).length;
  const page = await openPage(shared.browser, shared.server.url, { edition, locale });
  for (const field of fields) await typeInto(page, field, inputs[field]);
  assert.deepEqual(await texts(page, fields), inputs);

  // The report names the option and the button by their captions.
  const named = Object.fromEntries((await model(page)).controls.map((c) => [c.text, c.name]));
  let shown = await texts(page, resultNames);
  for (const row of expected) {
    const where = `set ${set} ${JSON.stringify(inputs)} edition ${edition} ${locale}: ${row.pair} ${row.regime}`;
    await clickAndAnswer(page, named[row.pair]);
    const messages = await clickAndAnswer(page, named[row.regime]);
    const want = [];
    if (row.gearSumMessage) want.push(gearSum);
    if (row.failure) want.push(row.failure);
    assert.deepEqual(messages, want, where);
    const now = await texts(page, resultNames);
    for (const name of resultNames) {
      // A label the run did not reach keeps its text.
      assert.equal(now[name], row[name] ?? shown[name], `${where}: ${name}`);
    }
    // The working of the run, as the report's steps command gives it.
    const wantSteps = steps.filter((s) => s.pair === row.pair && s.regime === row.regime)
      .map((s) => [String(s.step), s.name, s.formula, s.value]);
    assert.deepEqual(await workingRows(page), wantSteps, `${where}: the working`);
    shown = now;
  }
  await done(page);
}

test(`${sets} random input sets: the page writes and says what the core does`, { timeout: longTestLimitMs }, async (t) => {
  const random = generator(seed);
  t.diagnostic(`seed ${seed} (DRIVECALC_SEED= to change)`);
  const jobs = [];
  for (let set = 0; set < sets; ++set) {
    const inputs = Object.fromEntries(shared.roles.fields.map((f) => [f, randomText(random)]));
    for (const locale of ['point', 'comma']) jobs.push([set, inputs, editionLetters[set % editionLetters.length], locale]);
  }
  // A few pages at a time, each with its own keyboard and mouse.
  const next = () => jobs.shift();
  await Promise.all(Array.from({ length: 4 }, async () => {
    for (let job = next(); job; job = next()) await compare(...job);
  }));
  t.diagnostic(`${seen.runs} runs, ${seen.failures} of them failed, ${seen.gearSums} with the gear-sum message`);
});

// es-ES writes no group separator below 10,000 (1234,5 but 12.345,6), so the
// page must learn it from a larger number: edition a then reads Nm "1.500"
// strictly as 1500, and Mm is 150000, as the core gives under es_ES.
test('under es-ES, edition a reads Nm "1.500" with the group separator, as the core does', async () => {
  const { stdout } = await promisify(execFile)(report,
    ['regimes', 'Nm=1.500', '--format', 'json', '--edition', 'a', '--locale', 'es_ES']);
  const { inputs, rows } = JSON.parse(stdout);
  assert.equal(rows.find((row) => !row.failure)?.Mm, '150000');
  await compare('es-ES', inputs, 'a', 'es-ES');
});
