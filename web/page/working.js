// "Show the working", below the window outside Form1: the working of the
// last regime run, one row per step, as the calculation recorded it (its
// step, name, formula written with the field names, and value).
//
// page.js calls window.drivecalcWorking(model) once the window is built,
// with the window model, whose "working" gives the heading and the columns'
// captions; it gives show(rows, caption): the rows of a run's answer
// ("steps") shown under the run's heading, and the working shown.
(function () {
  'use strict';

  // The header cells of a table's columns, one for each caption, put in
  // `headRow`, for the working and for the nine runs (runs.js).
  // (The roles keep a table a table where a narrow screen shows each row as
  // a block.)
  function columnHeads(headRow, captions) {
    for (const caption of captions) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.setAttribute('role', 'columnheader');
      cell.textContent = caption;
      headRow.append(cell);
    }
  }
  window.drivecalcColumnHeads = columnHeads;

  window.drivecalcWorking = function (model) {
    const working = document.getElementById('working');
    const heading = model.working;
    const caption = document.getElementById('working-caption');
    caption.textContent = heading.caption;
    columnHeads(working.querySelector('thead tr'), heading.columns);
    const body = working.querySelector('tbody');

    // A run rewrites only the texts that changed, in the rows it keeps.
    const shownSteps = [];  // the texts of each row's cells
    function show(rows, runCaption) {
      if (caption.textContent !== runCaption) caption.textContent = runCaption;
      rows.forEach((row, r) => {
        let line = body.rows[r];
        if (!line) {
          // (The roles keep the table a table where a narrow screen shows
          // each row as a block.)
          line = document.createElement('tr');
          line.setAttribute('role', 'row');
          for (const column of heading.columns) {
            const cell = document.createElement('td');
            cell.setAttribute('role', 'cell');
            cell.dataset.column = column;
            line.append(cell);
          }
          body.append(line);
          shownSteps[r] = [];
        }
        const shown = shownSteps[r];
        [row.step, row.name, row.formula, row.value].forEach((text, i) => {
          if (shown[i] === text) return;
          line.cells[i].textContent = text;
          shown[i] = text;
        });
      });
      while (body.rows.length > rows.length) body.lastElementChild.remove();
      shownSteps.length = rows.length;
      working.hidden = false;
    }

    return { show };
  };
})();
