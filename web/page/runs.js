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
// chart laid out for a width; it gives { width(), show(runs) }: the width to
// lay the chart out for, and the showing of a run's `runs` (dc_regime_click).
(function () {
  'use strict';

  // Copies `text` to the clipboard; false when the browser refuses.
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      // An older way, which some browsers still allow where the clipboard
      // API is refused (an address of plain http on another machine).
      const box = document.createElement('textarea');
      box.value = text;
      box.setAttribute('readonly', '');
      box.className = 'screen-reader-only';
      document.body.append(box);
      box.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (refused) {
        copied = false;
      }
      box.remove();
      return copied;
    }
  }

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
    const headRow = table.querySelector('thead tr');
    for (const heading of words.headings) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.setAttribute('role', 'columnheader');
      cell.textContent = heading;
      headRow.append(cell);
    }

    // The width the chart has: that of the disclosure's content, at most the
    // window's (a wide screen gets no wider chart). Before the first run the
    // disclosure is hidden, and the page's own width stands for it.
    const holder = disclosure.parentElement;
    function available() {
      const shown = disclosure.hidden ? holder : disclosure;
      const style = getComputedStyle(shown);
      const inner = shown.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return Math.floor(Math.max(words.narrowestChart, Math.min(inner, model.window.width)));
    }
    let askedFor = 0;  // the width the page last gave for a run's chart
    function width() {
      askedFor = available();
      return askedFor;
    }

    let tsv = '';
    let laidOutFor = 0;
    function showChart(svg, at) {
      chartBox.innerHTML = svg;
      laidOutFor = at;
    }

    function show(runs) {
      if (!runs) return;
      body.replaceChildren(...runs.rows.map((row) => {
        const line = document.createElement('tr');
        line.setAttribute('role', 'row');
        if (row.thisRun) line.className = 'this-run';
        if (row.stopped) line.classList.add('stopped');
        row.cells.forEach((text, i) => {
          const heading = i < words.rowHeadings;
          const cell = document.createElement(heading ? 'th' : 'td');
          if (heading) cell.scope = 'row';
          cell.setAttribute('role', heading ? 'rowheader' : 'cell');
          cell.dataset.column = words.headings[i];
          cell.textContent = text;
          line.append(cell);
        });
        return line;
      }));
      tsv = runs.tsv;
      copyNote.textContent = '';
      // Laid out for the width given with the run; the disclosure, now
      // shown, may have another (see below).
      showChart(runs.chart, askedFor);
      disclosure.hidden = false;
    }

    // A new width (a turned phone, a zoom, the other layout): the same chart
    // laid out for it.
    if (window.ResizeObserver) {
      new ResizeObserver(() => {
        if (disclosure.hidden) return;
        const now = available();
        if (now !== laidOutFor) showChart(chartFor(now).chart, now);
      }).observe(disclosure);
    }

    copyButton.addEventListener('click', async () => {
      const copied = await copyText(tsv);
      // The same words again are still a new announcement.
      const said = copied ? words.copied : words.notCopied;
      copyNote.textContent = said + (copyNote.textContent === said ? '\u00a0' : '');
    });

    return { width, show };
  };
})();
