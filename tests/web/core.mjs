// The core set that every engine runs: the worked rows of both locales, the
// captions inside their boxes, the column at 390 px without horizontal
// scrolling, a range message, keys typed fast while one opens, and the
// table of the nine runs and their chart. One engine a test file, so that the files
// run side by side; an engine that cannot run here skips, with the reason.
// coreSet(engine, start) declares the set under the engine's name, with
// start() giving the engine (engines.mjs).
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  serve, site, done, localeTags, workedRows, typeInto, clickAndAnswer, settle, texts,
  model, rolesOf, checkRangeMessageWhileTyping, runWorkedRow, checkFastTypingKept, checkPrintFromColumn,
} from './support.mjs';
import { openRuns, checkTable, checkChart, tableGroups } from './runs.mjs';

// No test of an engine may take longer than this, nor one worked row (a
// hung browser fails its step within 30 s in any case, and every later
// step at once); the rows together may take four minutes.
const timeout = 90000;
const rowsTimeout = 240000;

export function coreSet(engine, start) {
  describe(engine, () => tests(start));
}

function tests(start) {
  const shared = {};
  before(async () => {
    shared.server = await serve(site);
    shared.rows = await workedRows();
    try {
      shared.engine = await start();
    } catch (error) {
      shared.skip = `the engine cannot run here: ${error.message}`;
    }
  });
  after(async () => {
    await shared.engine?.close();
    await shared.server?.close();
  });

  // Runs `body` with a page of the engine at the query, or skips.
  const withPage = (name, body, options = { timeout }) => test(name, options, async (t) => {
    if (shared.skip) {
      t.skip(shared.skip);
      return;
    }
    t.diagnostic(shared.engine.name);
    await body(t, (query, size) => shared.engine.open(shared.server.url + query, size));
  });
  // (Without an edition, the page's own: the fullest.)
  const query = ({ edition, locale = 'point' }) => `?${edition ? `edition=${edition}&` : ''}locale=${localeTags[locale]}`;
  // The console of a page is read when it closes, as support.mjs's done()
  // does; problems that the engine gathers in the page are read first.
  const finish = async (page) => {
    await page.gather?.();
    await done(page);
  };

  withPage('the worked regime and task rows of both locales', async (t, open) => {
    // Each regime row in one edition it names: the fullest.
    for (const row of shared.rows.regimes) {
      const edition = row.editions.at(-1);
      await t.test(`${row.name} (${edition})`, { timeout }, async () => {
        const page = await open(query({ edition, locale: row.locale }));
        await runWorkedRow(page, row, { roles: rolesOf(await model(page)) });
        await finish(page);
      });
    }
    for (const row of shared.rows.tasks) {
      await t.test(row.name, { timeout }, async () => {
        const page = await open(query({ edition: 'c', locale: row.locale }));
        const [n0, n1, n2] = row.digits.map(String);
        await typeInto(page, 'n00', n0);
        await typeInto(page, 'n01', n1);
        await typeInto(page, 'n02', n2);
        assert.deepEqual(await clickAndAnswer(page, 'Command4'), []);
        assert.deepEqual(await texts(page, Object.keys(row.results)), row.results);
        await finish(page);
      });
    }
  }, { timeout: rowsTimeout });

  // The starting texts in both locales: the table against the worked rows,
  // the chart read back through its ticks against the table.
  withPage('the table of the nine runs and their chart, in both locales', async (t, open) => {
    const decimals = { point: '.', comma: ',' };
    for (const group of tableGroups(shared.rows.regimes).filter((g) => Object.keys(g.typed).length === 0)) {
      const [first] = group.rows;
      await t.test(`${group.locale} (${group.edition})`, { timeout }, async () => {
        const page = await open(query({ edition: group.edition, locale: group.locale }));
        const windowModel = await model(page);
        const roles = rolesOf(windowModel);
        await clickAndAnswer(page, roles.pairOption[first.pair]);
        await clickAndAnswer(page, roles.regimeButton[first.regime]);
        await checkTable(page, windowModel, group.rows, first);
        await openRuns(page);
        await checkChart(page, windowModel, decimals[group.locale]);
        await finish(page);
      });
    }
  });

  withPage('no caption is cut off or runs out of its box', async (t, open) => {
    for (const locale of ['point', 'comma']) {
      const page = await open(query({ locale }));
      const { checked, overflowing } = await page.evaluate(() => {
        const captions = [...document.querySelectorAll('#Form1 label, #Form1 button, #Form1 fieldset > legend')];
        return {
          checked: captions.map((e) => e.id),
          overflowing: captions.filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
            .map((e) => `${e.id || e.textContent}: ${e.scrollWidth}x${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight}`),
        };
      });
      // The caption WebKit once wrapped below its box is among them.
      assert.ok(checked.includes('Label23'), checked.join(' '));
      assert.deepEqual(overflowing, [], locale);
      await finish(page);
    }
  });

  withPage('a range message comes as the fields are typed in, and the field stays usable', async (t, open) => {
    const page = await open(query({}));
    await checkRangeMessageWhileTyping(page);
    assert.equal(await settle(page), null, 'no message is left open');
    await finish(page);
  });

  withPage('"0,95" typed fast into eff under a comma: no key lost to the message, the note shown', async (t, open) => {
    const page = await open(query({ locale: 'comma' }));
    await checkFastTypingKept(page);
    await finish(page);
  });

  withPage('printed from the column: the window on one page, every field\'s text whole, the run named', async (t, open) => {
    const page = await open(query({ locale: 'comma' }), { width: 390, height: 844 });
    if (!page.pdf) {
      await finish(page);
      t.skip('this engine\'s driver has no print command');
      return;
    }
    await checkPrintFromColumn(page, (p) => p.pdf());
    await finish(page);
  });

  // The column is the layout of screens narrower than the window.
  withPage('at 390 px the page is a column: no horizontal scrolling', async (t, open) => {
    const page = await open(query({}), { width: 390, height: 844 });
    const [scrollWidth, clientWidth, innerWidth, layout] = await page.evaluate(() => [
      document.documentElement.scrollWidth, document.documentElement.clientWidth, window.innerWidth,
      document.documentElement.dataset.layout]);
    assert.equal(innerWidth, 390, 'the viewport is 390 px wide');
    assert.equal(layout, 'column');
    // Inside a vertical scroll bar, where the engine draws one beside the page.
    assert.ok(scrollWidth <= clientWidth, `the page is ${scrollWidth} px wide in ${clientWidth} px`);
    await finish(page);
  });
}
