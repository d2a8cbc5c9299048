// The two engines besides chromium: Debian's Firefox ESR, driven by
// puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser, driven by
// selenium-webdriver through WebKitWebDriver under an Xvfb of its own.
//
// Each start function gives an engine, or throws when the engine cannot run
// here (not installed, or it does not start in time):
//   { name, open(url, { width, height }) -> page, close() }
// and each page has the part of playwright's Page that the helpers of
// support.mjs use (evaluate, keyboard.press and type, mouse.click, close,
// problems; a page may also have gather(), which brings its problems up
// to date, and pdf(), the page printed, where the engine's driver prints),
// and screenshot(), a PNG of the viewport, so that the same helpers and the
// same test bodies serve every engine. Every step is bounded in time; the processes started here are
// ended with the engine, and at the latest when the test process exits.
import { spawn } from 'node:child_process';
import { access, constants, mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, Key, Origin } from 'selenium-webdriver';
import { waitForValue } from './support.mjs';

export const firefoxBinary = '/usr/bin/firefox-esr';
export const webkitDriverBinary = '/usr/bin/WebKitWebDriver';
export const miniBrowserBinary = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// How long one step (a launch, a navigation, a script, a key) may take.
const stepTimeout = 30000;
// The size of the window the tests use unless they name one: wider than the
// calculator's window, so that the page lays it out as the window.
export const windowSize = { width: 1400, height: 900 };

// Process groups started here, killed when the test process exits however
// it ends.
const groups = new Set();
const signalGroup = (pgid, signal) => {
  try {
    process.kill(-pgid, signal);
  } catch {
    // none of the group is left
  }
};
process.on('exit', () => groups.forEach((pgid) => signalGroup(pgid, 'SIGKILL')));

// Starts a program in a process group of its own, so that it and whatever
// it starts can be ended together.
function startGroup(file, args, options = {}) {
  const child = spawn(file, args, { stdio: 'ignore', ...options, detached: true });
  if (child.pid) groups.add(child.pid);
  return child;
}

// Ends a process group: SIGTERM, a second for its leader to end, then
// SIGKILL for whatever of the group is left (a stopped or hung child
// outlives SIGTERM and its parent).
async function endGroup(child) {
  if (!child?.pid) return;
  if (child.exitCode === null && child.signalCode === null) {
    const gone = new Promise((resolve) => child.once('exit', resolve));
    signalGroup(child.pid, 'SIGTERM');
    await Promise.race([gone, new Promise((resolve) => setTimeout(resolve, 1000))]);
  }
  signalGroup(child.pid, 'SIGKILL');
  groups.delete(child.pid);
}

// `promise`, or a rejection naming `what` if it takes longer than `ms`.
function within(ms, what, promise) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(Object.assign(new Error(`${what} took longer than ${ms / 1000} s`),
        { timedOut: true })), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

// The steps of one browser: each bounded by stepTimeout. Once one has timed
// out the browser is taken to be hung, and every later step fails at once
// instead of waiting again.
function stepper() {
  let hung = null;
  const step = async (what, action) => {
    if (hung) throw new Error(`${what}: the browser stopped answering earlier (${hung})`);
    try {
      return await within(stepTimeout, what, action());
    } catch (error) {
      if (error.timedOut) hung = error.message;
      throw error;
    }
  };
  step.hung = () => hung !== null;
  return step;
}

async function needs(file, what) {
  try {
    await access(file, constants.X_OK);
  } catch {
    throw new Error(`${file} is not here (${what}; scripts/install-deps.sh installs it)`);
  }
}

// Waits until the page has started or failed, as support.mjs's openPage does.
const started = (page) => waitForValue(() => page.evaluate(() => document.documentElement.dataset.state !== undefined),
  Boolean, 'the page to start or fail', stepTimeout);

// A key as playwright names it ("Enter", "Control+A") as a list of
// modifiers and the key.
function keyParts(combo) {
  const parts = combo.split('+');
  return { modifiers: parts.slice(0, -1), key: parts.at(-1) };
}

// Firefox ESR over WebDriver BiDi, in a fresh profile that is removed again.
export async function startFirefox() {
  await needs(firefoxBinary, 'Debian\'s firefox-esr');
  const profile = await mkdtemp(path.join(tmpdir(), 'drivecalc-firefox-'));
  let browser;
  try {
    browser = await within(stepTimeout * 2, 'starting Firefox', puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxBinary,
      headless: true,
      userDataDir: profile,
      defaultViewport: windowSize,
      timeout: stepTimeout,
      protocolTimeout: stepTimeout,
      env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' },
    }));
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  const firefox = browser.process();
  groups.add(firefox.pid);
  const step = stepper();
  return {
    name: `Firefox ESR ${(await browser.version()).replace(/^firefox\//, '')}`,
    async open(url, size = windowSize) {
      const page = await step('opening a tab', () => browser.newPage());
      page.setDefaultTimeout(stepTimeout);
      const problems = [];
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
      });
      // Firefox tells a load of the page's icon that the page gives up (the
      // icon the markup names, replaced by the edition's as soon as the
      // edition is known) as an error of the service worker that was
      // answering it; the icon shown is the edition's all the same.
      const givenUpIcon = /^Failed to load ‘[^’]*\/icons\/drivecalc-[a-z]-32\.png’\. A ServiceWorker intercepted the request and encountered an unexpected error\.$/;
      page.on('pageerror', (error) => {
        if (!givenUpIcon.test(error.message)) problems.push(`exception: ${error.message}`);
      });
      await step('sizing the viewport', () => page.setViewport(size));
      await step('opening a page', () => page.goto(url));
      const keyboard = {
        press: (combo) => step(`the key ${combo}`, async () => {
          const { modifiers, key } = keyParts(combo);
          for (const m of modifiers) await page.keyboard.down(m);
          await page.keyboard.press(key);
          for (const m of modifiers.reverse()) await page.keyboard.up(m);
        }),
        type: (text) => step('typing', () => page.keyboard.type(text)),
      };
      const wrapped = {
        problems,
        keyboard,
        mouse: { click: (x, y) => step('a click', () => page.mouse.click(x, y)) },
        evaluate: (fn, arg) => step('a script in the page', () => page.evaluate(fn, arg)),
        close: () => step('closing a tab', () => page.close()),
        screenshot: () => step('a screenshot', () => page.screenshot()),
        // The page printed to PDF, as the browser prints it (A4 landscape).
        pdf: () => step('printing', () => page.pdf({ format: 'A4', landscape: true, preferCSSPageSize: true })),
      };
      await started(wrapped);
      return wrapped;
    },
    async close() {
      try {
        if (!step.hung()) await within(stepTimeout, 'closing Firefox', browser.close());
      } catch {
        // ended below in any case
      }
      await endGroup(firefox);
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A free TCP port of 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of its own on a free display: Xvfb picks the number and
// writes it to the pipe given as -displayfd.
async function startXvfb() {
  const xvfb = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await within(stepTimeout, 'starting Xvfb', new Promise((resolve, reject) => {
    let text = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it had a display`)));
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
  })).catch(async (error) => {
    await endGroup(xvfb);
    throw error;
  });
  return { xvfb, display };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, on an Xvfb of its own.
// One window serves every page in turn. A page narrower than the smallest
// window MiniBrowser makes (its toolbar keeps it about 450 px wide) is an
// iframe of that size at the top left of the window: its viewport is as
// wide as asked, and every script runs inside it.
// `env`: variables of the browser's environment besides the test's own
// (LANG, for the language the page sees).
export async function startWebKit({ env = {} } = {}) {
  await needs(webkitDriverBinary, 'webkit2gtk-driver');
  await needs(miniBrowserBinary, 'WebKitGTK\'s MiniBrowser');
  const { xvfb, display } = await startXvfb();
  let driverProcess;
  let driver;
  try {
    const port = await freePort();
    driverProcess = startGroup(webkitDriverBinary, [`--port=${port}`], {
      env: { ...process.env, ...env, DISPLAY: display, GDK_BACKEND: 'x11' },
    });
    const server = `http://127.0.0.1:${port}`;
    await within(stepTimeout, 'starting WebKitWebDriver', (async () => {
      for (;;) {
        if (driverProcess.exitCode !== null) throw new Error('WebKitWebDriver ended at start');
        try {
          if ((await fetch(`${server}/status`)).ok) return;
        } catch {
          // not listening yet
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    })());
    driver = await within(stepTimeout, 'starting MiniBrowser', new Builder()
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowserBinary, args: ['--automation'] },
      })
      .usingServer(server)
      .build());
    await driver.manage().setTimeouts({ script: stepTimeout, pageLoad: stepTimeout });
    await driver.manage().window().setRect(windowSize);
  } catch (error) {
    await endGroup(driverProcess);
    await endGroup(xvfb);
    throw error;
  }
  const capabilities = await driver.getCapabilities();
  const step = stepper();
  const keys = { Enter: Key.ENTER, Backspace: Key.BACK_SPACE, End: Key.END, Home: Key.HOME, Tab: Key.TAB,
    Control: Key.CONTROL, Shift: Key.SHIFT };
  const keyOf = (name) => keys[name] ?? name.toLowerCase();
  let framed = false;
  return {
    name: `WebKitGTK ${capabilities.get('browserVersion')}`,
    async open(url, size = windowSize) {
      framed = size.width < 500;
      if (framed) {
        const frame = `<!DOCTYPE html><body style="margin:0"><iframe src="${url}" title="page" `
          + `style="display:block;border:0;width:${size.width}px;height:${size.height}px"></iframe>`;
        await step('opening a page', () => driver.get(`data:text/html,${encodeURIComponent(frame)}`));
        await step('entering the frame', () => driver.switchTo().frame(0));
      } else {
        await step('opening a page', () => driver.get(url));
      }
      // No console events come over this driver: errors and rejections
      // that reach the window are gathered in the page, and gather() reads
      // them.
      const page = {
        problems: [],
        evaluate: (fn, arg) => step('a script in the page',
          () => driver.executeScript(`return (${fn})(arguments[0]);`, arg)),
        keyboard: {
          async press(combo) {
            const { modifiers, key } = keyParts(combo);
            let actions = driver.actions();
            for (const m of modifiers) actions = actions.keyDown(keyOf(m));
            actions = actions.keyDown(keyOf(key)).keyUp(keyOf(key));
            for (const m of modifiers.reverse()) actions = actions.keyUp(keyOf(m));
            await step(`the key ${combo}`, () => actions.perform());
          },
          type: (text) => step('typing', () => driver.actions().sendKeys(text).perform()),
        },
        mouse: {
          click: (x, y) => step('a click', () => driver.actions()
            .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).click().perform()),
        },
        screenshot: async () => Buffer.from(await step('a screenshot', () => driver.takeScreenshot()), 'base64'),
        async gather() {
          page.problems.push(...await page.evaluate(() => window.drivecalcProblems ?? []));
        },
        async close() {
          if (framed) await step('leaving the frame', () => driver.switchTo().defaultContent());
          await step('closing a page', () => driver.get('about:blank'));
        },
      };
      await page.evaluate(() => {
        window.drivecalcProblems = [];
        window.addEventListener('error', (e) => window.drivecalcProblems.push(`exception: ${e.message}`));
        window.addEventListener('unhandledrejection', (e) => window.drivecalcProblems.push(`exception: ${e.reason}`));
      });
      await started(page);
      return page;
    },
    async close() {
      try {
        if (!step.hung()) await within(stepTimeout, 'closing MiniBrowser', driver.quit());
      } catch {
        // ended below in any case
      }
      await endGroup(driverProcess);
      await endGroup(xvfb);
    },
  };
}

export const engines = { firefox: startFirefox, webkit: startWebKit };
