// Pair pictures from a server that misbehaves: a picture that never comes,
// trickles, breaks off, is badly encoded, loops in redirects, is damaged or
// has too many pixels never holds up a result, and each failure says its
// real reason, in turn with the other messages. The page's time limit is
// lowered for these tests; none waits for the real one.
import { before } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import {
  test, sharedSite, serve, answer, done, site, openPage, model, clickOn, clickAndAnswer, answerMessages,
  settle, openMessage, texts, typeInto, workedRows, modelWords, waitForValue,
} from './support.mjs';

const shared = sharedSite();
// The picture of z1/z2 is the one these tests serve badly.
const z12File = modelWords('pictureFile', 'Pair12');
const z12Path = `/${z12File}`;
let z12;
let rows;
before(async () => {
  z12 = await readFile(path.join(site, z12File));
  rows = await workedRows();
});

// The console lines of the browser's own for a fetch that failed.
const failedFetch = /Failed to load resource|net::ERR_/;
// The message of z12's picture from `server` that `fault` gives (model_words).
const message = (server, fault) => modelWords('picture', z12File, server.url, fault);
const timedOut = (limitMs) => ({ transfer: 'TimedOut', limitMs });

// One server of the site for each test, whose z12.jpg answers as `answers`.
async function withServer(body) {
  const server = await serve(site);
  try {
    await body(server);
  } finally {
    await server.close();
  }
}

const schemeShown = (page) => page.locator('#Picture1').evaluate((img) => img.currentSrc.endsWith('.png'));
const idle = (page) => page.evaluate(() => window.drivecalcIdle());
const waitUntil = (check, what) => waitForValue(check, Boolean, what);

// A JPEG picture's bytes with the frame header's size set to width x height.
function withSize(bytes, width, height) {
  const copy = Buffer.from(bytes);
  const sof = copy.indexOf(Buffer.from([0xFF, 0xC0]));
  copy.writeUInt16BE(height, sof + 5);
  copy.writeUInt16BE(width, sof + 7);
  return copy;
}

// The same bytes with an EXIF block of `orientation` after the JFIF block.
function withOrientation(bytes, orientation) {
  const tiff = Buffer.from([0x4D, 0x4D, 0, 42, 0, 0, 0, 8, 0, 1,
    0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0]);
  const contents = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const app1 = Buffer.concat([Buffer.from([0xFF, 0xE1, 0, contents.length + 2]), contents]);
  const afterJfif = 4 + bytes.readUInt16BE(4);
  return Buffer.concat([bytes.subarray(0, afterJfif), app1, bytes.subarray(afterJfif)]);
}

test('a picture that never comes holds up no result, and is given up at the time limit', async () => {
  await withServer(async (server) => {
    server.answers[z12Path] = answer.stall();
    const page = await openPage(shared.browser, server.url, { pictureArrivalMs: 1000 });
    const { pairOption, regimeButton, resultNames } = shared.roles;
    const row = rows.regimes.find((r) => r.name === 'default_nominal_z12');
    await clickOn(page, pairOption.Pair12);
    await clickOn(page, regimeButton.Nominal);
    // The run, the Data button and the working, at once: the picture is still
    // on its way.
    assert.deepEqual(await texts(page, resultNames), row.results);
    assert.equal(await page.locator('#working-rows tbody tr').count(), 12);
    const task = rows.tasks[0];
    for (const [field, digit] of [['n00', task.digits[0]], ['n01', task.digits[1]], ['n02', task.digits[2]]]) {
      await page.locator(`#${field}`).fill(String(digit));
    }
    await clickOn(page, 'Command4');
    assert.deepEqual(await texts(page, Object.keys(task.results)), task.results);
    assert.equal(await openMessage(page), null);
    assert.equal(await idle(page), false, 'the picture is still on its way');

    assert.deepEqual(await answerMessages(page),
      [message(server, timedOut(1000))]);
    assert.ok(await schemeShown(page));
    assert.deepEqual(server.unfinished, [z12Path], 'its fetch was aborted');
    await done(page, failedFetch);
  });
});

test('a pair chosen later supersedes a picture on its way: its fetch is aborted, without a word', async () => {
  await withServer(async (server) => {
    server.answers[z12Path] = answer.stall();
    // Long enough for z34.jpg to arrive, be checked and be decoded on a busy
    // machine: the limit covers all of that.
    const limitMs = 2000;
    const page = await openPage(shared.browser, server.url, { pictureArrivalMs: limitMs });
    const firstAt = Date.now();
    await clickOn(page, 'Option1');
    assert.deepEqual(await clickAndAnswer(page, 'Option2'), []);
    assert.equal(await schemeShown(page), false, 'z34.jpg is shown');
    await waitUntil(() => server.unfinished.includes(z12Path), 'the fetch of z12.jpg is aborted');
    // Past the time limit of the first, still nothing is said.
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, firstAt + limitMs + 300 - Date.now())));
    assert.equal(await openMessage(page), null);
    await done(page, failedFetch);
  });
});

test('broken transfers: each says whether the server was reached and what broke', async (t) => {
  const cases = [
    ['a picture that trickles in', answer.trickle(z12, 50), timedOut(400)],
    ['the body cut off', answer.cut(z12), { transfer: 'BrokeOff' }],
    ['a bad gzip encoding', answer.badGzip(z12), { transfer: 'BrokeOff' }],
    ['a redirect loop', answer.redirectLoop(), { transfer: 'RedirectLoop' }],
    ['an error status', (request, response) => response.writeHead(500).end('no'), { transfer: 'Refused' }],
  ];
  for (const [what, answerWith, fault] of cases) {
    await t.test(what, () => withServer(async (server) => {
      server.answers[z12Path] = answerWith;
      const page = await openPage(shared.browser, server.url, { pictureArrivalMs: 400 });
      assert.deepEqual(await clickAndAnswer(page, 'Option1'), [message(server, fault)]);
      assert.ok(await schemeShown(page));
      await done(page, failedFetch);
    }));
  }
  await t.test('the server gone', async () => {
    const server = await serve(site);
    const page = await openPage(shared.browser, server.url);
    await server.close();
    assert.deepEqual(await clickAndAnswer(page, 'Option1'),
      [message(server, { transfer: 'NotReached' })]);
    await done(page, failedFetch);
  });
});

test('a damaged JPEG that still ends with its end marker is not shown grey: it is named damaged', async () => {
  const damaged = Buffer.concat([z12.subarray(0, Math.floor(z12.length * 0.6)), Buffer.from([0xFF, 0xD9])]);
  await withServer(async (server) => {
    server.answers[z12Path] = answer.bytes(damaged);
    const page = await openPage(shared.browser, server.url);
    // The browser's own decoder takes it without a word.
    assert.ok(await page.evaluate(async (base64) => {
      const img = new Image();
      img.src = `data:image/jpeg;base64,${base64}`;
      await img.decode();
      return img.naturalWidth > 0;
    }, damaged.toString('base64')));
    assert.deepEqual(await clickAndAnswer(page, 'Option1'),
      [message(server, { transfer: 'DataDamaged' })]);
    assert.ok(await schemeShown(page));

    // A kind of JPEG that the check does not decode (here an arithmetic-coded
    // frame header) is left to the browser's decoder, which shows it.
    const arithmetic = Buffer.from(z12);
    arithmetic[arithmetic.indexOf(Buffer.from([0xFF, 0xC0])) + 1] = 0xC9;
    server.answers[z12Path] = answer.bytes(arithmetic);
    assert.deepEqual(await clickAndAnswer(page, 'Option2'), []);
    assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
    await done(page);
  });
});

test('too many pixels, from the header before decoding, at the size its EXIF orientation gives', async () => {
  await withServer(async (server) => {
    const page = await openPage(shared.browser, server.url);
    const memoryLimitBytes = (await model(page)).limits.pictureMemoryBytes;
    // The size the message gives: EXIF orientation 6 turns the picture.
    const tooMany = (width, height) => ({ problem: 'TooManyPixels', width, height, memoryLimitBytes });
    const cases = [
      // Exactly the limit is allowed: the decoder gets it, and finds the
      // picture data of a smaller picture too short for it.
      [withSize(z12, 8192, 4096), { transfer: 'DataDamaged' }],
      [withSize(z12, 8193, 4096), tooMany(8193, 4096)],
      [withOrientation(withSize(z12, 8193, 4096), 6), tooMany(4096, 8193)],
      [withSize(z12, 20000, 20000), tooMany(20000, 20000)],
    ];
    const shown = () => page.locator('#Picture1').evaluate((img) => img.currentSrc);
    for (const [bytes, fault] of cases) {
      server.answers[z12Path] = answer.bytes(bytes);
      const before = await shown();
      assert.deepEqual(await clickAndAnswer(page, 'Option1'), [message(server, fault)]);
      assert.equal(await shown(), before);
      await clickAndAnswer(page, 'Option3');  // so that z1/z2 is chosen afresh
    }
    // A picture within the limit that its EXIF orientation turns is shown
    // turned, in a box that fits it.
    server.answers[z12Path] = answer.bytes(withOrientation(z12, 6));
    assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
    const box = await page.locator('#Picture1').boundingBox();
    assert.deepEqual([box.width, box.height], [302 + 4, 578 + 4]);
    // It reaches down over the Run frame; as on the desktop, the controls
    // after the picture box in the window lie on top of it and take their
    // clicks.
    const { regimeButton, resultNames } = shared.roles;
    const covered = await page.evaluate((picture) => [...document.querySelectorAll('#Form1 :is(button, label, output)')]
      .map((element) => [element, element.getBoundingClientRect()])
      .filter(([, r]) => r.left < picture.x + picture.width && r.right > picture.x
        && r.top < picture.y + picture.height && r.bottom > picture.y)
      .filter(([element, r]) => !element.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)))
      .map(([element]) => element.id), box);
    assert.deepEqual(covered, []);
    assert.deepEqual(await clickAndAnswer(page, regimeButton.Nominal), []);
    assert.notEqual((await texts(page, resultNames))[resultNames[0]], '');
    await done(page, failedFetch);
  });
});

test('a picture larger than the window is cut at the window\'s edges, as on the desktop', async () => {
  await withServer(async (server) => {
    const page = await openPage(shared.browser, server.url);
    // A real JPEG picture of 1600 x 1200 pixels, made by the browser.
    const encoded = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 1600;
      canvas.height = 1200;
      const context = canvas.getContext('2d');
      context.fillStyle = '#468';
      context.fillRect(0, 0, canvas.width, canvas.height);
      return canvas.toDataURL('image/jpeg').split(',')[1];
    });
    server.answers['/z12.jpg'] = answer.bytes(Buffer.from(encoded, 'base64'));
    const { regimeButton } = shared.roles;
    assert.deepEqual(await clickAndAnswer(page, 'Option1'), []);
    assert.deepEqual(await clickAndAnswer(page, regimeButton.Nominal), []);
    const seen = await page.evaluate(() => {
      const summary = document.querySelector('#working summary');
      const r = summary.getBoundingClientRect();
      return {
        scrollWidth: document.scrollingElement.scrollWidth,
        width: window.innerWidth,
        summaryOnTop: summary.contains(document.elementFromPoint(r.left + 4, r.top + r.height / 2)),
      };
    });
    assert.ok(seen.scrollWidth <= seen.width, `${seen.scrollWidth} px wide on ${seen.width}`);
    assert.ok(seen.summaryOnTop, 'the picture does not cover "Show the working" below the window');
    await done(page);
  });
});

test('messages come one at a time and in order, a picture\'s among them', async () => {
  await withServer(async (server) => {
    server.answers[z12Path] = answer.stall();
    const page = await openPage(shared.browser, server.url, { pictureArrivalMs: 300 });
    await typeInto(page, 'spm', '0');
    await clickOn(page, 'Option1');
    await clickOn(page, 'Command3');
    const failure = await settle(page);
    assert.equal(failure, modelWords('failure',
      { step: 'MotorMoment', operation: 'Division', reason: 'DivisionByZero', field: 'spm' }, 'Pair12'));
    // The picture's time runs out while the run's message is open: it waits
    // its turn.
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await openMessage(page), failure);
    await page.keyboard.press('Enter');
    assert.deepEqual(await answerMessages(page),
      [message(server, timedOut(300))]);
    await done(page, failedFetch);
  });
});

// A segment of a JPEG file: its marker, then its length and contents.
const segment = (marker, contents) => {
  const head = Buffer.from([0xFF, marker, 0, 0]);
  head.writeUInt16BE(contents.length + 2, 2);
  return Buffer.concat([head, Buffer.from(contents)]);
};
const frame = (marker, width, height, components) => {
  const contents = Buffer.alloc(6 + 3 * components);
  contents.writeUInt8(8, 0);
  contents.writeUInt16BE(height, 1);
  contents.writeUInt16BE(width, 3);
  contents.writeUInt8(components, 5);
  for (let i = 0; i < components; ++i) contents.set([i + 1, 0x11, 0], 6 + 3 * i);
  return segment(marker, contents);
};
const startOfImage = Buffer.from([0xFF, 0xD8]);
const endOfImage = Buffer.from([0xFF, 0xD9]);

// A frame header of 5600 x 5600 pixels (within the pixel limit) in
// `components` components, and no picture data: a few hundred bytes that a
// decoder would set gigabytes aside for.
const manyComponents = (components) => Buffer.concat([startOfImage, frame(0xC0, 5600, 5600, components), endOfImage]);

// A progressive picture of 5600 x 5600 grey pixels in `scans` scans, each of
// which says in a few bytes that every one of its 490,000 blocks is empty
// (an AC scan of end-of-band runs of 32,767 blocks): small, and slow to
// decode, as a decoder goes through every block in every scan.
function manyScans(scans) {
  const quantization = segment(0xDB, Buffer.concat([Buffer.from([0]), Buffer.alloc(64, 1)]));
  // One code, "0", for the symbol E0: a run of end-of-bands given by the 14
  // bits after it.
  const counts = Buffer.alloc(16);
  counts[0] = 1;
  const table = segment(0xC4, Buffer.concat([Buffer.from([0x10]), counts, Buffer.from([0xE0])]));
  const scanHeader = segment(0xDA, Buffer.from([1, 1, 0x00, 1, 63, 0]));
  let bits = '';
  for (let covered = 0; covered < 700 * 700; covered += 32767) bits += `0${'1'.repeat(14)}`;
  bits = bits.padEnd(Math.ceil(bits.length / 8) * 8, '1');
  const data = [];
  for (let i = 0; i < bits.length; i += 8) {
    const byte = parseInt(bits.slice(i, i + 8), 2);
    data.push(byte);
    if (byte === 0xFF) data.push(0);  // stuffed, as entropy-coded data has it
  }
  const scan = Buffer.concat([scanHeader, Buffer.from(data)]);
  return Buffer.concat([startOfImage, quantization, frame(0xC2, 5600, 5600, 1), table,
    ...Array(scans).fill(scan), endOfImage]);
}

test('hostile pictures: more than 4 components are refused at once by the header, and a check that takes too long is ended at the time limit', async () => {
  await withServer(async (server) => {
    const limitMs = 1500;
    const page = await openPage(shared.browser, server.url, { pictureArrivalMs: limitMs });
    // The check's workers as they are ended.
    await page.evaluate(() => {
      window.endedWorkers = 0;
      const terminate = Worker.prototype.terminate;
      Worker.prototype.terminate = function end() {
        window.endedWorkers += 1;
        return terminate.call(this);
      };
    });
    const shown = () => page.locator('#Picture1').evaluate((img) => img.currentSrc);
    const cases = [
      [manyComponents(16), { problem: 'TooManyComponents', components: 16 }, 500],
      [manyComponents(5), { problem: 'TooManyComponents', components: 5 }, 500],
      [manyScans(20000), { transfer: 'TookTooLong', limitMs }, limitMs + 1500],
    ];
    for (const [bytes, fault, withinMs] of cases) {
      server.answers[z12Path] = answer.bytes(bytes);
      const before = await shown();
      const startedAt = Date.now();
      await clickOn(page, 'Option1');
      const text = await waitForValue(() => openMessage(page), (m) => m !== null,
        `the message of ${JSON.stringify(fault)}`, limitMs + 8000);
      const tookMs = Date.now() - startedAt;
      assert.equal(text, message(server, fault));
      assert.ok(tookMs < withinMs, `${JSON.stringify(fault)}: the message came after ${tookMs} ms`);
      await answerMessages(page);
      assert.equal(await shown(), before, 'the picture shown stays');
      await clickAndAnswer(page, 'Option3');  // so that z1/z2 is chosen afresh
      server.answers[z12Path] = answer.bytes(z12);
    }
    // The worker of the check that ran out of time was ended.
    assert.ok(await page.evaluate(() => window.endedWorkers) >= 1);
    await done(page, failedFetch);
  });
});
