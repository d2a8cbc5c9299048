// The screenshots of the browser edition in the README: both layouts, the
// column on a 390 px phone and the window on a desktop, each light and dark,
// under ru-RU, with the pair z3/z4 chosen: the column's top in light, the
// rest after "Nominal regime"; and the speed–moment chart below the window.
// Run after `make web`: node tests/web/screenshots.mjs (writes
// docs/web-*.png).
import path from 'node:path';
import { launch, serve, site, repo, desktop, waitInPage } from './support.mjs';

const browser = await launch();
const server = await serve(site);
const screens = {
  column: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  window: { viewport: desktop },
};
try {
  for (const [layout, screen] of Object.entries(screens)) {
    for (const colorScheme of ['light', 'dark']) {
      const context = await browser.newContext({ ...screen, colorScheme, locale: 'ru-RU' });
      const page = await context.newPage();
      await page.goto(`${server.url}?edition=d&locale=ru-RU`);
      await waitInPage(page, () => document.documentElement.dataset.state === 'ready', 'the page to be ready');
      const press = (name) => (screen.hasTouch ? page.locator(`#${name}`).tap() : page.locator(`#${name}`).click());
      await press('Option2');
      await waitInPage(page, () => document.getElementById('Picture1').currentSrc.startsWith('blob:'),
        'the pair picture of z3/z4 to show');
      if (layout === 'window' || colorScheme === 'dark') await press('Command1');
      else await page.evaluate(() => window.scrollTo(0, 0));
      const file = path.join(repo, 'docs', `web-${layout}-${colorScheme}.png`);
      // The window without the empty part of the screen below it.
      const clip = layout === 'window'
        ? await page.evaluate(() => {
          const r = document.getElementById('Form1').getBoundingClientRect();
          return { x: 0, y: 0, width: r.right + 8, height: r.bottom + 8 };
        })
        : undefined;
      await page.screenshot({ path: file, clip });
      console.log(file);
      await context.close();
    }
  }
  // The nine runs and their chart, in edition c with a task's data (n123),
  // z3/z4 and "Regime I": the chart on a desktop in light colours, the
  // disclosure's top on a phone in dark ones.
  for (const [name, screen, colorScheme] of [['chart', screens.window, 'light'], ['runs-phone-dark', screens.column, 'dark']]) {
    const context = await browser.newContext({ ...screen, colorScheme, locale: 'ru-RU' });
    const page = await context.newPage();
    await page.goto(`${server.url}?edition=c&locale=ru-RU`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    const press = (id) => (screen.hasTouch ? page.locator(`#${id}`).tap() : page.locator(`#${id}`).click());
    for (const [field, digit] of [['n00', '1'], ['n01', '2'], ['n02', '3']]) await page.locator(`#${field}`).fill(digit);
    for (const id of ['Command4', 'Option2', 'Command2', 'runs-caption']) await press(id);
    await page.waitForFunction(() => document.querySelector('#runs-chart svg') !== null);
    const file = path.join(repo, 'docs', `web-${name}.png`);
    const shown = name === 'chart' ? page.locator('#runs-chart svg') : page.locator('#runs');
    if (name === 'chart') {
      await shown.screenshot({ path: file });
    } else {
      await page.locator('#runs-caption').scrollIntoViewIfNeeded();
      const box = await shown.boundingBox();
      await page.evaluate((top) => window.scrollTo(0, top - 8), box.y + await page.evaluate(() => window.scrollY));
      await page.screenshot({ path: file });
    }
    console.log(file);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
