// The screenshots of the browser edition in the README: both layouts, the
// column on a 390 px phone and the window on a desktop, each light and dark,
// under ru-RU, with the pair z3/z4 chosen: the column's top in light, the
// rest after "Nominal regime". Run after `make web`:
// node tests/web/screenshots.mjs (writes docs/web-*.png).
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
} finally {
  await browser.close();
  await server.close();
}
