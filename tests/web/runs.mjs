// What the tests of the nine runs side by side and their chart share, for a
// page of any engine (only evaluate, keyboard and mouse.click): opening the
// disclosure, reading the table, and reading the chart's SVG back as a
// person reads a chart, through the ticks of its axes.
import assert from 'node:assert/strict';
import { waitForValue, texts, modelWords } from './support.mjs';

// Opens the disclosure with a click on its heading, unless it is open, and
// waits for its chart.
export async function openRuns(page) {
  const where = await page.evaluate(() => {
    const runs = document.getElementById('runs');
    if (runs.hidden || runs.open) return null;
    const summary = document.getElementById('runs-caption');
    summary.scrollIntoView({ block: 'center' });
    const r = summary.getBoundingClientRect();
    return [r.left + Math.min(r.width / 2, 40), r.top + r.height / 2];
  });
  if (where) await page.mouse.click(...where);
  await waitForValue(() => page.evaluate(() => document.getElementById('runs').open
    && document.querySelector('#runs-chart svg') !== null), Boolean, 'the chart in the open disclosure');
}

// The table as the page shows it: its caption, column headings, and each
// row's cells by heading.
export const runsTable = (page) => page.evaluate(() => {
  const table = document.getElementById('runs-table');
  const headings = [...table.querySelectorAll('thead th')].map((th) => th.textContent);
  return {
    caption: table.caption.textContent,
    headings,
    scopes: [...table.querySelectorAll('th')].map((th) => th.scope),
    rows: [...table.tBodies[0].rows].map((tr) => Object.fromEntries(
      [...tr.cells].map((cell, i) => [headings[i], cell.textContent]))),
  };
});

// The row of a pair and a regime, by their captions.
export function rowOf(table, pairCaption, regimeCaption) {
  const [pairHeading, regimeHeading] = table.headings;
  const row = table.rows.find((r) => r[pairHeading] === pairCaption && r[regimeHeading] === regimeCaption);
  assert.ok(row, `a row for ${pairCaption}, ${regimeCaption}`);
  return row;
}

// The captions of the pairs and regimes as the window shows them, by the
// names the worked rows use ({ Pair12: 'z1/z2', Nominal: 'Nominal regime' }).
export function captionsOf(model) {
  return Object.fromEntries(model.controls.filter((c) => c.role === 'Pair' || c.role === 'RegimeRun')
    .map((c) => [c.roleName, c.text]));
}

// The chart read back: its accessible name and description, and each titled
// point with its panel and half its place in the units of that panel's axes
// (x, y and top, the second scale), read through the two ticks of each axis
// that lie farthest apart
// (`decimal`: the locale's decimal separator in the tick texts). The load
// panel is the one with a second scale (rpm) along its top.
export const readChart = (page, decimal) => page.evaluate((separator) => {
  const svg = document.querySelector('#runs-chart svg');
  const numbers = (text) => text.trim().split(/[\s,]+/).map(Number);
  const pairsOf = (list) => list.reduce((out, v, i) => (i % 2 ? out : [...out, [v, list[i + 1]]]), []);
  const valueOf = (text) => Number(text.replaceAll(separator, '.'));
  const axisLines = [...svg.querySelectorAll('polyline.chart-axis')].map((e) => pairsOf(numbers(e.getAttribute('points'))));
  const boxes = axisLines.filter((p) => p.length === 3)
    .map(([[left, top], , [right, bottom]]) => ({ left, top, right, bottom }));
  const ticks = axisLines.filter((p) => p.length === 2 && Math.abs(Math.hypot(p[1][0] - p[0][0], p[1][1] - p[0][1]) - 4) < 0.02);
  const labels = [...svg.querySelectorAll('text.chart-muted')].map((t) => ({
    x: Number(t.getAttribute('x')), y: Number(t.getAttribute('y')), anchor: t.getAttribute('text-anchor'), text: t.textContent,
  }));
  // A scale from its (pixel, value) pairs; null with fewer than two.
  // Values are read as halves, so that none near the ends of the double
  // range overflows.
  const scale = (found) => {
    if (found.length < 2) return null;
    found.sort((a, b) => a[0] - b[0]);
    const [[p1, v1], [p2, v2]] = [found[0], found.at(-1)];
    const half = (v2 / 2 - v1 / 2) / (p2 - p1);
    return { read: (p) => v1 / 2 + (p - p1) * half, perPixel: Math.abs(half) };
  };
  const panels = boxes.map((box) => {
    const x = [], y = [], top = [];
    for (const [[x1, y1], [x2, y2]] of ticks) {
      if (x1 === x2 && x1 >= box.left - 0.5 && x1 <= box.right + 0.5) {
        const edgeBottom = Math.min(y1, y2) === box.bottom;
        const edgeTop = Math.max(y1, y2) === box.top;
        for (const l of labels) {
          if (l.anchor !== 'middle' || Math.abs(l.x - x1) > 0.01) continue;
          if (edgeBottom && l.y > box.bottom && l.y < box.bottom + 25) x.push([x1, valueOf(l.text)]);
          if (edgeTop && l.y < box.top && l.y > box.top - 25) top.push([x1, valueOf(l.text)]);
        }
      } else if (y1 === y2 && Math.max(x1, x2) === box.left && y1 >= box.top - 0.5 && y1 <= box.bottom + 0.5) {
        for (const l of labels) {
          if (l.anchor === 'end' && Math.abs(l.y - y1) < 8 && l.x < box.left && l.x > box.left - 15) y.push([y1, valueOf(l.text)]);
        }
      }
    }
    return { box, x: scale(x), y: scale(y), top: scale(top), points: [] };
  });
  const centreOf = (mark) => {
    if (mark.tagName === 'circle') return [Number(mark.getAttribute('cx')), Number(mark.getAttribute('cy'))];
    const list = pairsOf(numbers((mark.getAttribute('points') ?? mark.getAttribute('d')).replace(/[ML]/g, ' ')));
    const xs = list.map((p) => p[0]);
    const ys = list.map((p) => p[1]);
    return [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2];
  };
  const marks = [...svg.querySelectorAll(':scope > :is(circle, polygon, path)')].filter((m) => m.querySelector('title'));
  for (const mark of marks) {
    const [cx, cy] = centreOf(mark);
    const panel = panels.find((p) => cx >= p.box.left && cx <= p.box.right && cy >= p.box.top && cy <= p.box.bottom);
    if (!panel) continue;
    panel.points.push({
      title: mark.querySelector('title').textContent,
      classes: mark.getAttribute('class'),
      x: panel.x?.read(cx), y: panel.y?.read(cy), top: panel.top?.read(cx),
      // What a hundredth of a pixel (the SVG's precision) is worth on each
      // axis, halved as the values are.
      dx: (panel.x?.perPixel ?? 0) * 0.05, dy: (panel.y?.perPixel ?? 0) * 0.05, dtop: (panel.top?.perPixel ?? 0) * 0.05,
    });
  }
  const named = svg.getAttribute('aria-labelledby');
  return {
    role: svg.getAttribute('role'),
    name: named ? document.getElementById(named)?.textContent : null,
    describedBy: svg.getAttribute('aria-describedby'),
    fontSizes: [...svg.querySelectorAll('text')].map((t) => Number(t.getAttribute('font-size'))),
    width: Number(svg.getAttribute('width')),
    motor: panels.find((p) => !p.top)?.points ?? [],
    load: panels.find((p) => p.top)?.points ?? [],
    axes: panels.map((p) => Boolean(p.x && p.y)),
  };
}, decimal);

const numberIn = (text, decimal) => Number(text.replaceAll(decimal, '.'));

// Checks the chart against the table of the same page: every load point of
// a run that completed is there, where its spn and Mn put it (and its rpmn
// on the second scale), titled with the texts the table shows; every motor
// point where its Mm puts it, titled with it, and across at the motor speed
// its title gives. Gives the reading.
export async function checkChart(page, model, decimal) {
  const table = await runsTable(page);
  const chart = await readChart(page, decimal);
  const [pairHeading, regimeHeading] = table.headings;
  assert.equal(chart.role, 'img');
  assert.equal(chart.describedBy, model.runs.tableId);
  assert.equal(chart.axes.length, 2, 'two panels');
  assert.deepEqual(chart.axes, [true, true], 'both panels have two ticks on each axis');
  // `half`: half the value read back; `tolerance` halved too.
  const near = (half, expected, tolerance, what) => assert.ok(
    Math.abs(half - expected / 2) <= tolerance + Math.abs(expected / 2) * 1e-9,
    `${what}: read back ${half * 2}, expected ${expected}`);
  // The runs that came as far as their load point.
  const complete = table.rows.filter((r) => r.spn !== '' && r.rpmn !== '' && r.Mn !== '');
  assert.equal(chart.load.filter((p) => p.title.startsWith(`${model.runs.taskLabel}:`) === false).length, complete.length,
    'one load point for each run that completed');
  for (const row of complete) {
    const what = `${row[pairHeading]}, ${row[regimeHeading]}`;
    const point = chart.load.find((p) => p.title.startsWith(`${what}:`));
    assert.ok(point, `a load point titled ${what}`);
    for (const text of [row.spn, row.rpmn, row.Mn]) assert.ok(point.title.includes(text), `${point.title} has ${text}`);
    near(point.x, numberIn(row.spn, decimal), point.dx, `${what} spn`);
    near(point.y, numberIn(row.Mn, decimal), point.dy, `${what} Mn`);
    // rpmn is spn in rpm rounded to a whole number.
    near(point.top, numberIn(row.rpmn, decimal), 0.25 + point.dtop, `${what} rpmn`);
  }
  if (table.rows.every((r) => r.N !== '')) assert.equal(chart.motor.length, 3, 'three operating points on the motor shaft');
  for (const point of chart.motor) {
    const [what] = point.title.split(':');
    const [pair, regime] = what.split(', ');
    const row = rowOf(table, pair, regime);
    assert.ok(point.title.includes(` ${row.Mm} `), `${point.title} has Mm ${row.Mm}`);
    near(point.y, numberIn(row.Mm, decimal), point.dy, `${what} Mm`);
    const speed = point.title.slice(what.length + 2).split(' ')[0];
    near(point.x, numberIn(speed, decimal), point.dx, `${what} motor speed`);
  }
  return chart;
}

// Checks the table against the worked rows that share the texts, locale and
// edition of the page's last run: each of their pairs and regimes has their
// results and their gear-sum word; the run just made alone is marked.
export async function checkTable(page, model, rows, justRun) {
  const captions = captionsOf(model);
  const words = model.runs.cellWords;
  const table = await runsTable(page);
  assert.equal(table.caption, model.runs.tableCaption);
  assert.deepEqual(table.headings, model.runs.headings);
  assert.equal(table.rows.length, 9);
  // Column headings, then the pair and the regime that head each row.
  assert.deepEqual(table.scopes, [...table.headings.map(() => 'col'), ...table.rows.flatMap(() => ['row', 'row'])]);
  const runHeading = table.headings[model.runs.thisRunColumn];
  // The column of the gear-sum message is headed by the message.
  const gearSumHeading = modelWords('gearSum');
  assert.ok(table.headings.includes(gearSumHeading));
  for (const row of rows) {
    const shown = rowOf(table, captions[row.pair], captions[row.regime]);
    const results = Object.fromEntries(Object.keys(row.results).map((name) => [name, shown[name]]));
    assert.deepEqual(results, row.results, `${row.name}`);
    assert.equal(shown[gearSumHeading], row.gearSumMessage ? words.shown : words.notShown, `${row.name}`);
  }
  const marked = table.rows.filter((r) => r[runHeading] !== '');
  if (justRun) {
    assert.deepEqual(marked.map((r) => [r[table.headings[0]], r[table.headings[1]], r[runHeading]]),
      [[captions[justRun.pair], captions[justRun.regime], words.thisRun]]);
  } else {
    assert.deepEqual(marked, [], 'no run is marked');
  }
  // The window's results are those of the marked row.
  if (justRun) {
    const names = Object.keys(rows[0].results);
    assert.deepEqual(await texts(page, names), Object.fromEntries(names.map((n) => [n, marked[0][n]])));
  }
  return table;
}

// The worked regime rows in groups that one page shows in one table: the
// same typed texts and locale, each in the fullest edition all of them name.
export function tableGroups(regimes) {
  const groups = new Map();
  for (const row of regimes) {
    const key = JSON.stringify([row.locale, row.typed, row.editions.at(-1)]);
    if (!groups.has(key)) groups.set(key, { locale: row.locale, typed: row.typed, edition: row.editions.at(-1), rows: [] });
    groups.get(key).rows.push(row);
  }
  return [...groups.values()];
}
