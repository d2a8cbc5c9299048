// The window on paper: one A4 page with the chosen pair marked, the results
// and the open working, none of it drawn by background graphics; the page's
// own tools are not printed.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test, sharedSite, done, openPage, answerMessages, waitInPage, checkPrintFromColumn } from './support.mjs';

const shared = sharedSite();

// Pages of a PDF, counted by their page objects.
const pageCount = (pdf) => (pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g) || []).length;

// Also from a phone's screen, where the page shows its column, in dark
// colours: on paper it is the window, black on white.
const phone = { width: 390, height: 844, colorScheme: 'dark' };
for (const [edition, working, chosen, screen] of [
  ['d', true, 'Option2', null], ['d', false, 'Option1', null], ['a', true, 'Option3', null],
  ['d', true, 'Option3', phone]]) {
  test(`edition ${edition}, working ${working ? 'open' : 'closed'}${screen ? ', from a phone in dark colours' : ''}: `
    + 'one A4 page holds the window with its marks', async (t) => {
    const page = await openPage(shared.browser, shared.server.url, { edition });
    if (screen) {
      await page.setViewportSize({ width: screen.width, height: screen.height });
      await page.emulateMedia({ colorScheme: screen.colorScheme });
      await waitInPage(page, () => document.documentElement.dataset.layout === 'column', 'the column on the phone');
    }
    // Clicks that scroll the control into view first, in either layout.
    for (const name of [chosen, 'Command1']) {
      await page.locator(`#${name}`).click();
      await answerMessages(page);
    }
    if (working) await page.locator('#working-caption').click();
    // Paper: print media on the printable area of A4 landscape with its 8 mm
    // margins, 281 x 194 mm or 1062 x 733 px, as the browser lays it out.
    await page.emulateMedia({ media: 'print' });
    await page.setViewportSize({ width: 1062, height: 733 });
    await waitInPage(page, () => document.documentElement.dataset.layout === 'window', 'the window on paper');

    // The marks are characters: a ring per option, a dot in the chosen one.
    const marks = await page.evaluate(() => Object.fromEntries(['Option1', 'Option2', 'Option3'].map((name) => {
      const caption = document.querySelector(`label.option-caption[for="${name}"]`);
      return [name, getComputedStyle(caption, '::before').content];
    })));
    for (const [name, mark] of Object.entries(marks)) assert.equal(mark, name === chosen ? '"◉"' : '"○"', name);
    const shown = (selector) => page.locator(selector).isVisible();
    assert.equal(await shown('#copy-link'), false);
    assert.equal(await shown('#page-tools'), false);
    assert.equal(await shown('#working-rows'), working);
    assert.equal(await shown('#Mm'), true);

    // Everything within it.
    const outside = await page.evaluate(() => [...document.querySelectorAll('#Form1 *, #working tr')]
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => [element.id || element.tagName, element.getBoundingClientRect()])
      .filter(([, r]) => r.right > 1062 || r.bottom > 733)
      .map(([name, r]) => `${name} ${Math.round(r.right)}x${Math.round(r.bottom)}`));
    assert.deepEqual(outside, [], 'all on the page');

    // Printed as a browser does it without background graphics.
    const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: false });
    assert.equal(pageCount(pdf), 1, 'one page');
    const box = pdf.toString('latin1').match(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/);
    assert.deepEqual([Math.round(box[1]), Math.round(box[2])], [842, 595], 'A4 landscape, in points');
    if (process.env.DRIVECALC_PRINT_PDF) await writeFile(`${process.env.DRIVECALC_PRINT_PDF}-${edition}-${working}${screen ? '-phone' : ''}.pdf`, pdf);
    const file = path.join(tmpdir(), `drivecalc-print-${edition}-${working ? 'working' : 'window'}${screen ? '-phone' : ''}.png`);
    await writeFile(file, await page.screenshot({ fullPage: true }));
    t.diagnostic(`print layout: ${file}`);
    await done(page);
  });
}

// Printed as it stands, from a phone's column, without a change of the
// screen: the browser lays the window out on the paper, every field's text
// whole, on one page.
test('printed from the column of a phone: the window on one page, every field\'s text whole, the run named', async (t) => {
  const page = await openPage(shared.browser, shared.server.url, {
    locale: 'comma', context: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
  });
  const keep = process.env.DRIVECALC_PRINT_PDF ? `${process.env.DRIVECALC_PRINT_PDF}-column.pdf` : undefined;
  const text = await checkPrintFromColumn(page, (p) => p.pdf({ preferCSSPageSize: true }), keep);
  t.diagnostic(text.split('\n').slice(0, 3).join(' / '));
  await done(page);
});
