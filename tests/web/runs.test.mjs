// The nine runs side by side and their speed–moment chart below the window:
// the table against the worked rows in both locales, the chart read back
// through its ticks, failing runs and no pair, the task's point, Copy table,
// the accessible name, the narrow and zoomed screen, colours and paper.
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  test, longTestLimitMs, sharedSite, done, openPage, typeInto, clickAndAnswer, answerMessages, workedRows, modelWords, repo, waitForValue,
  texts,
} from './support.mjs';
import {
  openRuns, runsTable, rowOf, captionsOf, readChart, checkChart, checkTable, tableGroups,
} from './runs.mjs';

const shared = sharedSite();
const rows = await workedRows();
const decimals = { point: '.', comma: ',' };

// A page of the edition and locale with the texts typed, the pair chosen
// and the regime run; gives the page and the messages of the run.
async function afterRun({ edition, locale = 'point', typed = {}, pair, regime = 'Nominal', context }) {
  const page = await openPage(shared.browser, shared.server.url, { edition, locale, context });
  const { pairOption, regimeButton } = shared.roles;
  for (const [field, text] of Object.entries(typed)) await typeInto(page, field, text);
  // Clicks that scroll the control into view first, in either layout.
  const press = async (name) => {
    await page.locator(`#${name}`).click();
    return answerMessages(page);
  };
  if (pair) await press(pairOption[pair]);
  const messages = await press(regimeButton[regime]);
  return { page, messages };
}

test('the table of the nine runs and the chart against the worked rows, in both locales', { timeout: longTestLimitMs }, async (t) => {
  for (const group of tableGroups(rows.regimes)) {
    const [first] = group.rows;
    await t.test(`${group.rows.map((r) => r.name).join(', ')} (${group.edition})`, async () => {
      const { page } = await afterRun({ ...group, pair: first.pair, regime: first.regime });
      await checkTable(page, shared.model, group.rows, first);
      await openRuns(page);
      await checkChart(page, shared.model, decimals[group.locale]);
      await done(page);
    });
  }
});

// Runs that stop, in a table of their own: each row says where, in the
// window's words; the chart leaves the run out and reads back the others.
const stopping = ['d2_zero', 'z4_zero', 'fi_zero_regime1', 'spm_unit_nominal_a', 'huge_z5_other_pair',
  'rpm_out_of_range', 'output_speed_overflow'];
test('a run that stops shows its step and message in its row, and has a point only if it reached its load moment', { timeout: longTestLimitMs }, async (t) => {
  for (const name of stopping) {
    const row = rows.stops.find((r) => r.name === name);
    await t.test(name, async () => {
      const { page, messages } = await afterRun({ edition: row.editions.at(-1), ...row });
      const failure = modelWords('failure', row.failure, row.pair);
      assert.ok(messages.includes(failure), messages.join(' | '));
      const captions = captionsOf(shared.model);
      const table = await runsTable(page);
      const shown = rowOf(table, captions[row.pair], captions[row.regime]);
      const stoppedHeading = table.headings[shared.model.runs.stoppedColumn];
      // Where: the last step of the working, by its number and name.
      const [step, stepName] = await page.evaluate(() => [...document.querySelector('#working-rows tbody tr:last-child').cells]
        .map((cell) => cell.textContent));
      const stopped = shown[stoppedHeading];
      assert.ok(stopped.endsWith(failure), stopped);
      assert.ok(stopped.includes(step) && stopped.includes(stepName), `${stopped} names step ${step}, ${stepName}`);
      const written = Object.fromEntries(shared.roles.resultNames.map((n) => [n, shown[n]]).filter(([, v]) => v !== ''));
      assert.deepEqual(written, row.results);
      await openRuns(page);
      const chart = await checkChart(page, shared.model, decimals[row.locale]);
      // A point where the run came as far as its load moment.
      const what = `${captions[row.pair]}, ${captions[row.regime]}:`;
      assert.equal(chart.load.some((p) => p.title.startsWith(what)), 'Mn' in row.results, `a point for ${what}`);
      await done(page);
    });
  }
});

test('with no pair chosen no run is marked, and the chart names every pair\'s points', async () => {
  const row = rows.stops.find((r) => r.pair === 'NoPair' && Object.keys(r.typed).length === 0);
  const { page, messages } = await afterRun({ regime: row.regime });
  assert.ok(messages.includes(modelWords('failure', row.failure, row.pair)), messages.join(' | '));
  const defaults = rows.regimes.filter((r) => r.locale === 'point' && Object.keys(r.typed).length === 0
    && r.editions.includes(shared.model.edition.letter));
  await checkTable(page, shared.model, defaults, null);
  await openRuns(page);
  const chart = await checkChart(page, shared.model, '.');
  assert.equal(chart.load.length, 9);
  assert.ok(chart.load.every((p) => !p.classes.includes('chart-engaged')), 'no pair is drawn as engaged');
  for (const point of chart.load) assert.ok(chart.name.includes(point.title), `the name has ${point.title}`);
  await done(page);
});

test('the chart\'s accessible name names each operating point with its values; the table describes it', async () => {
  for (const locale of ['point', 'comma']) {
    const { page } = await afterRun({ locale, pair: 'Pair34', regime: 'RegimeII' });
    await openRuns(page);
    const chart = await readChart(page, decimals[locale]);
    assert.ok(chart.name.startsWith(shared.model.runs.chartTitle), chart.name);
    const captions = captionsOf(shared.model);
    const table = await runsTable(page);
    // The motor's three points and the engaged pair's, each with its values.
    for (const point of [...chart.motor, ...chart.load.filter((p) => p.classes.includes('chart-engaged'))]) {
      assert.ok(chart.name.includes(point.title), `${chart.name} names ${point.title}`);
    }
    for (const regime of ['Nominal', 'RegimeI', 'RegimeII']) {
      const run = rowOf(table, captions.Pair34, captions[regime]);
      for (const value of [run.Mm, run.spn, run.rpmn, run.Mn]) assert.ok(chart.name.includes(value), `${regime}: ${value}`);
    }
    // As the browser names it.
    assert.equal(await page.getByRole('img', { name: chart.name, exact: true }).count(), 1);
    const description = await page.evaluate(() => {
      const svg = document.querySelector('#runs-chart svg');
      return document.getElementById(svg.getAttribute('aria-describedby'))?.tagName;
    });
    assert.equal(description, 'TABLE');
    await done(page);
  }
});

test('the task\'s point is marked where the task panel holds values', async () => {
  const task = rows.tasks.find((r) => r.name === 'n123');
  for (const edition of ['c', 'd']) {
    const page = await openPage(shared.browser, shared.server.url, { edition, locale: task.locale });
    const [n0, n1, n2] = task.digits.map(String);
    await typeInto(page, 'n00', n0);
    await typeInto(page, 'n01', n1);
    await typeInto(page, 'n02', n2);
    await clickAndAnswer(page, 'Command4');
    await clickAndAnswer(page, shared.roles.pairOption.Pair12);
    await clickAndAnswer(page, shared.roles.regimeButton.Nominal);
    await openRuns(page);
    const chart = await checkChart(page, shared.model, decimals[task.locale]);
    const label = shared.model.runs.taskLabel;
    const points = chart.load.filter((p) => p.title.startsWith(`${label}:`));
    assert.equal(points.length, 1, edition);
    const [point] = points;
    const value = (text) => Number(text.replaceAll(decimals[task.locale], '.'));
    assert.ok(point.title.includes(task.results.T1) && point.title.includes(task.results.T2), point.title);
    // (Halves, as read back.)
    assert.ok(Math.abs(point.x - value(task.results.T2) / 2) <= point.dx, `Omega n min ${point.x * 2}`);
    assert.ok(Math.abs(point.y - value(task.results.T1) / 2) <= point.dy, `Mn ${point.y * 2}`);
    assert.ok(chart.name.includes(point.title));
    await done(page);
  }
  // Without the panel, or with its fields empty, no task.
  for (const edition of ['b', 'c']) {
    const { page } = await afterRun({ edition, pair: 'Pair12' });
    await openRuns(page);
    const chart = await readChart(page, '.');
    assert.ok(!chart.load.some((p) => p.title.startsWith(`${shared.model.runs.taskLabel}:`)), edition);
    await done(page);
  }
});

test('Copy table puts the table on the clipboard as tab-separated text with the locale\'s decimal separator', async () => {
  for (const locale of ['point', 'comma']) {
    const context = { viewport: { width: 1366, height: 768 }, permissions: ['clipboard-read', 'clipboard-write'] };
    const { page } = await afterRun({ locale, pair: 'Pair34', regime: 'RegimeI', context });
    await openRuns(page);
    await page.locator('#copy-table').click();
    await waitForValue(() => texts(page, ['copy-note']), (v) => v['copy-note'] !== '', 'the note after Copy table');
    assert.equal((await texts(page, ['copy-note']))['copy-note'], shared.model.runs.copied);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const table = await runsTable(page);
    const lines = [table.headings, ...table.rows.map((r) => table.headings.map((h) => r[h]))]
      .map((cells) => `${cells.join('\t')}\n`).join('');
    assert.equal(copied, lines);
    // Each result a number as a spreadsheet of the locale reads it.
    const number = locale === 'comma' ? /^\d+(,\d+)?$/ : /^\d+(\.\d+)?$/;
    for (const r of table.rows) for (const name of shared.roles.resultNames) assert.match(r[name], number);
    if (locale === 'comma') assert.ok(copied.includes('\t3,33333333333333\t'), 'a comma in the fractions');
    await done(page);
  }
});

test('where the browser refuses the clipboard, Copy table says so', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: () => Promise.reject(new DOMException('refused', 'NotAllowedError')) },
    });
    document.execCommand = () => false;
  });
  await clickAndAnswer(page, shared.roles.pairOption.Pair12);
  await clickAndAnswer(page, shared.roles.regimeButton.Nominal);
  await openRuns(page);
  await page.locator('#copy-table').click();
  await waitForValue(() => texts(page, ['copy-note']), (v) => v['copy-note'] !== '', 'the note after Copy table');
  assert.equal((await texts(page, ['copy-note']))['copy-note'], shared.model.runs.notCopied);
  await done(page);
});

// What overflows the page's width, and the smallest text of the chart in
// CSS px as the screen shows it.
const fitting = (page) => page.evaluate(() => {
  const root = document.documentElement;
  const wide = [...document.querySelectorAll('#runs, #runs *')]
    .filter((e) => e.getClientRects().length > 0 && e.getBoundingClientRect().right > root.clientWidth + 0.5)
    .map((e) => `${e.id || e.tagName} ${Math.round(e.getBoundingClientRect().right)}`);
  const svg = document.querySelector('#runs-chart svg');
  const scale = svg.getBoundingClientRect().width / Number(svg.getAttribute('width'));
  const smallest = Math.min(...[...svg.querySelectorAll('text')].map((e) => Number(e.getAttribute('font-size')))) * scale;
  return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, wide, smallest, width: Number(svg.getAttribute('width')) };
});

test('at 320 px and at 200 % zoom the open disclosure fits the width, legible; a new width lays the chart out again', async () => {
  // 200 % zoom of a 1280 px screen: 640 CSS px at a device pixel ratio of 2.
  for (const screen of [{ width: 320, height: 640, deviceScaleFactor: 1 }, { width: 640, height: 400, deviceScaleFactor: 2 }]) {
    const context = { viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.deviceScaleFactor };
    const { page } = await afterRun({ locale: 'comma', pair: 'Pair56', regime: 'RegimeII', context });
    await openRuns(page);
    const seen = await fitting(page);
    assert.ok(seen.scrollWidth <= seen.clientWidth, `the page is ${seen.scrollWidth} px wide in ${seen.clientWidth} px`);
    assert.deepEqual(seen.wide, [], 'nothing of the disclosure beyond the width');
    assert.ok(seen.smallest >= 12, `the smallest text of the chart is ${seen.smallest} px`);
    await done(page);
  }
  const { page } = await afterRun({ pair: 'Pair12' });
  await openRuns(page);
  const wide = (await fitting(page)).width;
  await page.setViewportSize({ width: 390, height: 844 });
  const narrow = await waitForValue(() => fitting(page), (v) => v.width < wide && v.width <= v.clientWidth,
    'the chart laid out for 390 px');
  assert.ok(narrow.smallest >= 12);
  await checkChart(page, shared.model, '.');
  await done(page);
});

// The axe-core audit of the page with the disclosure open, WCAG 2.1 A and AA.
const axeSource = path.join(repo, 'tests/web/node_modules/axe-core/axe.min.js');
for (const colorScheme of ['light', 'dark']) {
  for (const [screen, viewport] of [['desktop', { width: 1366, height: 768 }], ['phone', { width: 390, height: 844 }]]) {
    test(`axe-core: no violation with the runs and their chart open, ${screen} in ${colorScheme}`, async () => {
      const { page } = await afterRun({ locale: 'comma', pair: 'Pair34', regime: 'RegimeI', context: { viewport, colorScheme } });
      await openRuns(page);
      await page.addScriptTag({ path: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      }));
      const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      assert.deepEqual(violations, []);
      await done(page);
    });
  }
}

test('on paper the open disclosure stands within the printable area, the chart in its light colours', async () => {
  for (const viewport of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
    const { page } = await afterRun({ pair: 'Pair34', regime: 'RegimeII', context: { viewport, colorScheme: 'dark' } });
    await openRuns(page);
    // The printable area of A4 landscape with its 8 mm margins (print.css).
    await page.emulateMedia({ media: 'print' });
    await page.setViewportSize({ width: 1062, height: 733 });
    const seen = await page.evaluate(() => ({
      outside: [...document.querySelectorAll('#runs, #runs *')]
        .filter((e) => e.getClientRects().length > 0 && e.getBoundingClientRect().right > 1062)
        .map((e) => `${e.id || e.tagName} ${Math.round(e.getBoundingClientRect().right)}`),
      chart: document.querySelector('#runs-chart svg')?.getClientRects().length > 0,
      copy: document.getElementById('copy-table').getClientRects().length > 0,
      background: getComputedStyle(document.querySelector('#runs-chart .chart-background')).fill,
    }));
    assert.deepEqual(seen.outside, [], 'all within the printable width');
    assert.equal(seen.chart, true, 'the chart is printed');
    assert.equal(seen.copy, false, 'Copy table is not printed');
    assert.equal(seen.background, 'rgb(255, 255, 255)');
    const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: false });
    assert.ok(pdf.length > 0);
    await done(page);
  }
});

test('a closed disclosure gets its chart as it opens, for its width; each run updates it', async () => {
  const { page } = await afterRun({ pair: 'Pair12' });
  assert.equal(await page.evaluate(() => document.querySelector('#runs-chart svg')), null, 'no chart laid out while closed');
  await openRuns(page);
  const before = await readChart(page, '.');
  await typeInto(page, 'spm', '20');
  await clickAndAnswer(page, shared.roles.regimeButton.RegimeII);
  const after = await checkChart(page, shared.model, '.');
  assert.notDeepEqual(after.load.map((p) => p.title), before.load.map((p) => p.title));
  await done(page);
});

test('the chart and tables that run after run rewrites in place are the ones a single run draws', { timeout: longTestLimitMs }, async (t) => {
  // With the texts of a run that stops (fewer steps of working, a chart of
  // other elements), through every pair and regime to that run and from it,
  // beside a page that makes the last run alone.
  const stop = rows.stops[0];
  const edition = stop.editions.at(-1);
  const { pairOption, regimeButton } = shared.roles;
  const every = Object.keys(pairOption).flatMap((pair) => Object.keys(regimeButton).map((regime) => ({ pair, regime })));
  // And another pair before each run, as a student compares them, ending
  // with each pair: its chart has other elements than the one before.
  const pairs = Object.keys(pairOption);
  const regimes = Object.keys(regimeButton);
  const turns = (count) => Array.from({ length: count }, (_, i) => ({ pair: pairs[i % pairs.length], regime: regimes[i % regimes.length] }));
  const cases = [
    { name: 'to the run that stops', runs: [...every, stop] },
    { name: 'from the run that stops', runs: every },
    ...pairs.map((pair, i) => ({ name: `another pair each run, ending with ${pair}`, texts: {}, runs: turns(pairs.length + i + 1) })),
  ];
  // The chart as written; each table's rows by their classes and texts.
  const drawn = (p) => p.evaluate((tableId) => ({
    chart: document.getElementById('runs-chart').innerHTML,
    tables: ['working-rows', tableId].map((id) => [...document.getElementById(id).tBodies[0].rows]
      .map((row) => [[...row.classList].sort().join(' '), ...[...row.cells].map((cell) => cell.textContent)])),
  }), shared.model.runs.tableId);
  for (const { name, texts = stop, runs } of cases) {
    await t.test(name, async () => {
      const { page } = await afterRun({ ...texts, edition });
      await openRuns(page);
      for (const { pair, regime } of runs) {
        await page.locator(`#${pairOption[pair]}`).click();
        await clickAndAnswer(page, regimeButton[regime]);
      }
      const { page: alone } = await afterRun({ ...texts, edition, ...runs.at(-1) });
      await openRuns(alone);
      const [updated, single] = [await drawn(page), await drawn(alone)];
      assert.ok(single.chart && single.tables.every((table) => table.length), 'the page that ran once shows a chart and both tables');
      assert.deepEqual(updated, single);
      await done(page);
      await done(alone);
    });
  }
});
