// The nine runs side by side and the speed–moment chart, below the window
// beside "Show the working". After each regime run the module gives every
// gear pair in every regime, run on the same texts: the table's rows as
// texts, the table as tab-separated text and the chart as one SVG element,
// laid out for the width the page has for it. This script only puts them
// in place: it asks the module for the chart again when that width changes,
// and puts the tab-separated text on the clipboard for "Copy table".
//
// page.js calls window.drivecalcRuns(model, chartFor) once the window is
// built, with the window model and a function that gives the last run's
// chart laid out for a width; it gives { width(), layoutWidth(), show(runs) }:
// the width to lay a run's chart out for (0 for none while the disclosure is
// closed), the width the chart has when shown, and the showing of what
// the answer to a regime run gave (its "runs", with their chart).
(function () {
  'use strict';

  // Copies `text` to the clipboard; false when the browser refuses (link.js).
  const copyText = (text) => window.drivecalcCopyText(text);

  window.drivecalcRuns = function (model, chartFor) {
    const words = model.runs;
    const disclosure = document.getElementById('runs');
    const chartBox = document.getElementById('runs-chart');
    const table = document.getElementById(words.tableId);
    const body = table.querySelector('tbody');
    const copyButton = document.getElementById('copy-table');
    const copyNote = document.getElementById('copy-note');

    document.getElementById('runs-caption').textContent = words.caption;
    table.querySelector('caption').textContent = words.tableCaption;
    copyButton.textContent = words.copy;
    // (working.js makes the header cells of both tables.)
    window.drivecalcColumnHeads(table.querySelector('thead tr'), words.headings);

    // The width the chart has: that of the disclosure's content, at most the
    // window's (a wide screen gets no wider chart). Before the first run the
    // disclosure is hidden, and the page's own width stands for it.
    const holder = disclosure.parentElement;
    function layoutWidth() {
      const shown = disclosure.hidden ? holder : disclosure;
      const style = getComputedStyle(shown);
      const inner = shown.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return Math.floor(Math.max(words.narrowestChart, Math.min(inner, model.window.width)));
    }
    // The width to lay a run's chart out for: none while the disclosure is
    // closed, where the chart is laid out when it opens.
    let askedFor = 0;
    function width() {
      askedFor = disclosure.open ? layoutWidth() : 0;
      return askedFor;
    }

    // The table's cells, made once: a run rewrites their texts.
    const rows = [];
    function row(i) {
      if (rows[i]) return rows[i];
      const line = document.createElement('tr');
      line.setAttribute('role', 'row');
      words.headings.forEach((heading, column) => {
        const isHeading = column < words.rowHeadings;
        const cell = document.createElement(isHeading ? 'th' : 'td');
        if (isHeading) cell.scope = 'row';
        cell.setAttribute('role', isHeading ? 'rowheader' : 'cell');
        cell.dataset.column = heading;
        line.append(cell);
      });
      body.append(line);
      rows[i] = line;
      return line;
    }

    let tsv = '';
    let laidOutFor = 0;  // the width of the chart shown, 0 for none
    let shownSvg = '';
    let shownLines = [];
    // The module writes the chart one element a line: the <svg> tag, then
    // each child, then its end. A chart for the same width as the one shown
    // has the same <svg> tag, and mostly the same style, frame, grid and
    // legend: only its changed lines are parsed (in a template) and put in
    // place of theirs, which spares the browser parsing the style and the
    // rest again. Anything else is written whole.
    const parser = document.createElement('template');
    function updateChart(lines) {
      const chart = chartBox.firstElementChild;
      // (Child k is line k + 1, after the tag; the end and the empty last
      // line follow the children.)
      if (!chart || lines[0] !== shownLines[0] || lines.at(-2) !== '</svg>'
          || chart.children.length !== shownLines.length - 3) return false;
      const old = [...chart.children];
      const count = lines.length - 3;
      // The children at the end that stay as they are, so that a chart with
      // a line more or less than the one shown (a label left out where it
      // would cover another) keeps those after it.
      let kept = 0;
      while (kept < count && kept < old.length && lines[count - kept] === shownLines[old.length - kept]) ++kept;
      const before = old[old.length - kept] ?? null;
      const parsedLines = [];  // [line, the child it replaces, or null for a new one]
      for (let k = 0; k < count - kept; ++k) {
        const line = lines[k + 1];
        if (k >= old.length - kept) parsedLines.push([line, null]);
        else if (line !== shownLines[k + 1]) parsedLines.push([line, old[k]]);
      }
      // (Each child with the line break after it, as the whole chart is.)
      for (let k = count - kept; k < old.length - kept; ++k) {
        if (old[k].nextSibling?.nodeType === Node.TEXT_NODE) old[k].nextSibling.remove();
        old[k].remove();
      }
      if (parsedLines.length === 0) return true;
      parser.innerHTML = lines[0] + parsedLines.map(([line]) => line).join('') + '</svg>';
      const parsed = parser.content.firstElementChild;
      if (parsed?.children.length !== parsedLines.length) return false;
      const fresh = [...parsed.children];
      parsedLines.forEach(([, replaced], i) => {
        if (replaced) replaced.replaceWith(fresh[i]);
        else if (before) before.before(fresh[i], '\n');
        else chart.append(fresh[i], '\n');
      });
      return true;
    }
    function showChart(svg, at) {
      // The same chart again (another regime of the same pair and texts)
      // is left as it stands.
      if (svg !== shownSvg) {
        const lines = svg.split('\n');
        if (!svg || !updateChart(lines)) chartBox.innerHTML = svg;
        shownLines = lines;
      }
      shownSvg = svg;
      laidOutFor = svg ? at : 0;
    }
    // Lays the last run's chart out for the disclosure's width, if it has
    // not the chart for that width already.
    function layOutAgain() {
      if (disclosure.hidden || !disclosure.open) return;
      const now = layoutWidth();
      if (now !== laidOutFor) showChart(chartFor(now).chart, now);
    }

    function show(runs) {
      if (!runs?.rows) return;  // (an unknown button gives no runs)
      runs.rows.forEach((data, i) => {
        const line = row(i);
        line.classList.toggle('this-run', data.thisRun);
        line.classList.toggle('stopped', data.stopped);
        data.cells.forEach((text, column) => {
          const cell = line.cells[column];
          if (cell.textContent !== text) cell.textContent = text;
        });
      });
      tsv = runs.tsv;
      copyNote.textContent = '';
      // Laid out for the width given with the run, if any.
      showChart(runs.chart, askedFor);
      // (Where the disclosure, now shown, has another width, the observer
      // below lays the chart out again once the page is laid out.)
      disclosure.hidden = false;
    }

    // Opened, or a new width (a turned phone, a zoom, the other layout):
    // the same chart laid out for it.
    disclosure.addEventListener('toggle', layOutAgain);
    if (window.ResizeObserver) new ResizeObserver(layOutAgain).observe(disclosure);
    // Paper shows the window, whatever the screen: the chart as wide as it.
    window.addEventListener('beforeprint', () => {
      if (disclosure.hidden || !disclosure.open) return;
      const paper = Math.floor(model.window.width);
      if (paper !== laidOutFor) showChart(chartFor(paper).chart, paper);
    });
    window.addEventListener('afterprint', layOutAgain);

    copyButton.addEventListener('click', async () => {
      const copied = await copyText(tsv);
      // The same words again are still a new announcement.
      const said = copied ? words.copied : words.notCopied;
      copyNote.textContent = said + (copyNote.textContent === said ? '\u00a0' : '');
    });

    return { width, layoutWidth, show };
  };
})();
