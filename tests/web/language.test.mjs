// A browser whose language names no locale ("C": WebKitGTK under
// LANG=C.UTF-8, Chromium with its language set so) still starts the page,
// which then writes numbers with a full stop.
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import {
  test, serve, site, done, desktop, clickAndAnswer, typeInto, texts, rolesOf, model, workedRows, waitInPage,
} from './support.mjs';
import { startWebKit } from './engines.mjs';

// A worked row of the point locale, typed in and run: the results the page
// writes and the ones the row gives, and the language the page saw.
async function workedRow(page) {
  const row = (await workedRows()).regimes.find((r) => r.locale === 'point');
  const roles = rolesOf(await model(page));
  for (const [field, text] of Object.entries(row.typed)) await typeInto(page, field, text);
  await clickAndAnswer(page, roles.pairOption[row.pair]);
  await clickAndAnswer(page, roles.regimeButton[row.regime]);
  return {
    language: await page.evaluate(() => navigator.language),
    written: await texts(page, roles.resultNames),
    worked: row.results,
  };
}

test('the page starts where the browser\'s language is "C", numbers written with a full stop', { timeout: 120000 }, async (t) => {
  const server = await serve(site);
  try {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--accept-lang=C'] });
    try {
      const page = await browser.newPage({ viewport: desktop });
      page.problems = [];
      page.on('pageerror', (error) => page.problems.push(`exception: ${error.message}`));
      await page.goto(`${server.url}?edition=d`);
      await waitInPage(page, () => document.documentElement.dataset.state !== undefined, 'the page to start or fail');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready',
        await page.locator('#status').textContent());
      const { language, written, worked } = await workedRow(page);
      assert.equal(language, 'C');
      assert.deepEqual(written, worked);
      await done(page);
    } finally {
      await browser.close();
    }

    await t.test('WebKitGTK under LANG=C.UTF-8', async (sub) => {
      let webkit;
      try {
        webkit = await startWebKit({ env: { LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', LANGUAGE: '' } });
      } catch (error) {
        sub.skip(`the engine cannot run here: ${error.message}`);
        return;
      }
      try {
        const page = await webkit.open(`${server.url}?edition=d`);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready',
          await page.evaluate(() => document.getElementById('status').textContent));
        const { written, worked } = await workedRow(page);
        assert.deepEqual(written, worked);
        await page.gather();
        await done(page);
      } finally {
        await webkit.close();
      }
    });
  } finally {
    await server.close();
  }
});
