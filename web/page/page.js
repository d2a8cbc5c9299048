// The page of the browser edition. It follows emscripten's loader in
// drivecalc.js: it starts the WebAssembly module, asks it for the window of
// the edition (every control's name, kind, caption or starting text, box and
// keyboard place, and the groups of the column), draws that window in #Form1
// and hands every event to the module's handlers, applying the effects they
// return in order. The page itself reads and writes no number of the
// calculation: every text of the window comes from the module.
//
// The same elements take one of two layouts. Where the screen is as wide as
// the window, the window itself: every control at its box, in the desktop's
// keyboard order. Where it is narrower, the column: the model's groups one
// under the other (side by side where they fit), each under its heading.
// The order of the elements in the document is each layout's keyboard order,
// so a change of layout moves them; they keep their text, selection and
// focus.
(function () {
  'use strict';

  const statusLine = document.getElementById('status');
  const form1 = document.getElementById('Form1');
  const dialog = document.getElementById('message');
  const params = new URLSearchParams(window.location.search);
  // The page in one file (drivecalc.html) holds the module and the pictures
  // itself: base64 texts by file name.
  const embedded = window.drivecalcEmbedded ?? null;
  const embeddedBytes = (name) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(embedded[name])
    : Uint8Array.from(atob(embedded[name]), (c) => c.charCodeAt(0)));
  // One of them as the answer a server would give for it.
  const embeddedFile = (name) => (name in embedded ? new Response(embeddedBytes(name)) : new Response(null, { status: 404 }));

  // What the tests read: when the window became usable, and for each Click
  // of a regime button when the browser made its event, when the page's
  // handler got it, when its labels were written and when the working, the
  // table of the nine runs and their chart were in the page (all on the
  // performance.now() clock).
  const timings = { interactiveAt: null, clicks: [] };
  window.drivecalcTimings = timings;

  function failed(why, advice = 'Reload the page; if this stays, the site is incomplete.') {
    form1.hidden = true;
    statusLine.textContent = 'The calculator could not be started: ' + why + ' ' + advice;
    document.documentElement.dataset.state = 'failed';
  }

  // The numeric conventions of ?locale=TAG, else of the browser's language,
  // else (a language no locale is made of, as "C" under LANG=C.UTF-8) of
  // `fallback`; the command line's spelling (ru_RU, ru_RU.UTF-8) means the
  // same tag.
  function numericLocale(fallback) {
    const sample = 12345.6;
    const asked = (params.get('locale') || '').replace(/[.@].*$/, '').replaceAll('_', '-');
    const formatOf = (tag) => {
      try {
        return typeof tag === 'string' && tag !== '' ? new Intl.NumberFormat(tag) : null;
      } catch (error) {
        return null;  // not a language tag
      }
    };
    const parts = (formatOf(asked) ?? formatOf(navigator.language) ?? new Intl.NumberFormat(fallback))
      .formatToParts(sample);
    const part = (type) => {
      const found = parts.find((p) => p.type === type);
      return found ? found.value : '';
    };
    return { decimal: part('decimal'), group: part('group') };
  }

  // The module's exports, one for each event of the window, as functions of
  // strings; each gives what the module answers, parsed.
  function coreOf(module) {
    // Copies the strings (and byte arrays) into the module's memory, calls
    // `body` with their addresses and byte lengths and gives the JSON text
    // it returns, parsed.
    function call(values, body) {
      const blocks = values.map((value) => {
        if (typeof value === 'string') {
          return { ptr: module.allocateUTF8(value), size: module.lengthBytesUTF8(value) };
        }
        const ptr = module._malloc(Math.max(value.length, 1));
        module.HEAPU8.set(value, ptr);
        return { ptr, size: value.length };
      });
      try {
        return JSON.parse(module.UTF8ToString(body(...blocks)));
      } finally {
        blocks.forEach((block) => module._free(block.ptr));
      }
    }
    const effects = (answer) => answer.effects;
    return {
      window: (edition) => call([edition], (e) => module._dc_window(e.ptr, e.size)),
      // The effects and the steps of the run, from one run.
      regimeClick: (button, option, texts, edition, locale) => call(
        [button, option, texts, edition, locale.decimal, locale.group],
        (b, o, t, e, d, g) => module._dc_regime_click(b.ptr, o.ptr, t.ptr, t.size, e.ptr, d.ptr, g.ptr)),
      // The nine runs side by side and their chart `chartWidth` px wide.
      regimeRuns: (button, option, texts, edition, locale, chartWidth) => call(
        [button, option, texts, edition, locale.decimal, locale.group],
        (b, o, t, e, d, g) => module._dc_regime_runs(b.ptr, o.ptr, t.ptr, t.size, e.ptr, d.ptr, g.ptr, chartWidth)),
      runsChart: (width) => call([], () => module._dc_runs_chart(width)),
      fieldChange: (field, texts) => effects(call(
        [field, texts], (f, t) => module._dc_field_change(f.ptr, t.ptr, t.size))),
      dataClick: (texts, locale) => effects(call(
        [texts, locale.decimal, locale.group],
        (t, d, g) => module._dc_data_click(t.ptr, t.size, d.ptr, g.ptr))),
      optionClick: (option, edition) => effects(call(
        [option, edition], (o, e) => module._dc_option_click(o.ptr, e.ptr))),
      fieldTextCut: (field, kept, offered) => effects(call(
        [field], (f) => module._dc_field_text_cut(f.ptr, kept, offered))),
      pictureArrived: (option, folder, bytes) => effects(call(
        [option, folder, bytes], (o, f, b) => module._dc_pair_picture_arrived(o.ptr, f.ptr, b.ptr, b.size))),
      pictureFailed: (option, folder, reason, limitMs) => effects(call(
        [option, folder, reason], (o, f, r) => module._dc_pair_picture_failed(o.ptr, f.ptr, r.ptr, limitMs))),
      // The note of a link's parts left out: `parts` the first [why, shown].
      linkLeftOut: (count, parts) => call(
        [JSON.stringify(parts)], (p) => module._dc_link_left_out(count, p.ptr, p.size)).note,
    };
  }

  function start(module) {
    const core = coreOf(module);
    const model = core.window(params.get('edition') || '');
    const edition = model.edition.letter;
    const locale = numericLocale(model.fallbackLocale);
    const elements = new Map();
    const options = [];
    const captions = new Map();  // option name: its caption
    const folder = new URL('.', window.location.href).href;

    document.title = model.edition.title;
    document.getElementById('heading').textContent = model.edition.title;
    form1.style.cssText = model.window.css;
    document.getElementById('message-title').textContent = model.messageBox.title;
    document.getElementById('message-ok').textContent = model.messageBox.ok;

    // The keyboard a touch screen offers in a field that asks for one for
    // numbers. Phones show the decimal separator of their own region on
    // their "decimal" keypad, and only that one (iOS); where the locale
    // writes a comma, such a keypad has no full stop, the only decimal point
    // the program reads, so there the field asks for the full keyboard.
    function inputMode(keyboard) {
      if (keyboard !== 'Decimal') return '';
      return locale.decimal === '.' ? 'decimal' : 'text';
    }

    // Builds one control; a label that names a field or result becomes its
    // <label for>.
    function make(control) {
      let element;
      switch (control.kind) {
        case 'Frame': {
          element = document.createElement('fieldset');
          element.className = 'frame';
          // Drawing only, behind the options and the regime buttons; the
          // options' group carries its caption for screen readers.
          element.setAttribute('aria-hidden', 'true');
          const legend = document.createElement('legend');
          legend.textContent = control.text;
          element.append(legend);
          break;
        }
        case 'TextField':
          element = document.createElement('input');
          element.type = 'text';
          element.value = control.text;
          element.autocomplete = 'off';
          element.spellcheck = false;
          if (inputMode(control.keyboard)) element.inputMode = inputMode(control.keyboard);
          break;
        case 'Label':
          element = document.createElement('label');
          element.textContent = control.text;
          if (control.names) element.htmlFor = control.names;
          break;
        case 'ResultLabel':
          element = document.createElement('output');
          element.textContent = control.text;
          // A run's results are told once, together with their captions.
          element.setAttribute('aria-live', 'off');
          break;
        case 'CommandButton':
          element = document.createElement('button');
          element.type = 'button';
          element.textContent = control.text;
          break;
        case 'OptionButton': {
          element = document.createElement('input');
          element.type = 'radio';
          element.className = 'option';
          const caption = document.createElement('label');
          caption.className = 'option-caption';
          caption.htmlFor = control.name;
          caption.textContent = control.text;
          caption.style.cssText = control.css;
          captions.set(control.name, caption);
          options.push(element);
          break;
        }
        case 'PictureBox': {
          element = document.createElement('img');
          element.alt = control.text;
          // The stored scheme, and the same drawing at twice the resolution
          // for screens of device pixel ratio 2 (in the page in one file, its
          // own copies).
          const png = (name) => (embedded ? 'data:image/png;base64,' + embedded[name] : name);
          element.srcset = `${png('scheme.png')} 1x, ${png('scheme@2x.png')} 2x`;
          element.src = png('scheme.png');
          break;
        }
        default:
          return null;
      }
      element.id = control.name;
      element.style.cssText = control.css;
      // In the keyboard order by its place in the document.
      if (control.tabIndex && element.tabIndex < 0) element.tabIndex = 0;
      return element;
    }

    for (const control of model.controls) {
      if (!control.carried) continue;
      const element = make(control);
      if (element === null) continue;
      elements.set(control.name, element);
    }

    // The column's groups, each under its heading; the options' group is a
    // radio group named by its heading in both layouts.
    const labelOf = new Map();  // field or result: the label that names it
    for (const control of model.controls) {
      if (control.names && elements.has(control.name)) labelOf.set(control.names, elements.get(control.name));
    }
    const groups = model.groups.map((group, i) => {
      const box = document.createElement('div');
      box.className = 'group';
      const title = document.createElement('h2');
      title.id = `group${i + 1}-heading`;
      title.textContent = group.heading;
      box.append(title);
      const isOptions = group.members.every((name) => captions.has(name));
      // A group of one kind of control is styled after it.
      const kinds = new Set(group.members.map((name) => model.controls.find((c) => c.name === name).kind));
      if (kinds.size === 1) box.classList.add(`all-${[...kinds][0]}`);
      box.setAttribute('role', isOptions ? 'radiogroup' : 'group');
      box.setAttribute('aria-labelledby', title.id);
      // What stands in the group, in order: each field or result after the
      // label that names it, each option before its caption.
      const members = group.members.flatMap((name) => [labelOf.get(name), elements.get(name), captions.get(name)])
        .filter(Boolean);
      return { box, members, isOptions };
    });
    const optionGroup = groups.find((group) => group.isOptions);

    // The window's order: the frames, then every control that takes the
    // focus in the keyboard order, each after its label (the options in
    // their group), then the rest in the model's order.
    const frames = model.controls.filter((c) => c.kind === 'Frame' && elements.has(c.name))
      .map((c) => elements.get(c.name));
    const windowOrder = [...frames];
    for (const name of model.tabOrder) {
      if (captions.has(name)) {
        if (!windowOrder.includes(optionGroup.box)) windowOrder.push(optionGroup.box);
      } else {
        windowOrder.push(...[labelOf.get(name), elements.get(name)].filter(Boolean));
      }
    }
    for (const element of elements.values()) {
      if (!windowOrder.includes(element) && !optionGroup.members.includes(element)) windowOrder.push(element);
    }

    // Puts `children` into `parent` in order, moving them where the browser
    // can without losing their state.
    function place(parent, children) {
      children.forEach((child, i) => {
        const next = parent.children[i] ?? null;
        if (child === next) return;
        if (parent.moveBefore && parent.isConnected && child.isConnected) {
          try {
            parent.moveBefore(child, next);
            return;
          } catch (error) {
            // Not movable with its state: inserted as usual below.
          }
        }
        parent.insertBefore(child, next);
      });
      while (parent.children.length > children.length) parent.lastElementChild.remove();
    }

    // The elements with the note a field may have just after it.
    const withNotes = (list) => list.flatMap((element) => {
      const note = element.id ? document.getElementById(`${element.id}-note`) : null;
      return note ? [element, note] : [element];
    });

    // Gives what puts the focus back on `element` later (a layout's move, a
    // message closed), with the caret and selection a text field had now.
    function focusBack(element) {
      const range = element instanceof HTMLInputElement && element.type === 'text'
        ? [element.selectionStart, element.selectionEnd, element.selectionDirection] : null;
      return (options) => {
        element.focus(options);
        if (range) element.setSelectionRange(...range);
      };
    }

    let layout = null;
    function arrange(wide) {
      const next = wide ? 'window' : 'column';
      if (next === layout) return;
      const focused = document.activeElement;
      const refocus = focusBack(focused);
      layout = next;
      document.documentElement.dataset.layout = layout;
      place(optionGroup.box, [optionGroup.box.firstElementChild, ...optionGroup.members]);
      if (wide) {
        place(form1, withNotes(windowOrder));
      } else {
        // The groups into the page first, so that what moves into them never
        // leaves it.
        for (const group of groups) if (!group.box.isConnected) form1.append(group.box);
        for (const group of groups) place(group.box, [group.box.firstElementChild, ...withNotes(group.members)]);
        place(form1, [...frames, ...groups.map((group) => group.box)]);
      }
      // In the column the options follow the usual radio-group pattern: one
      // stop of Tab, the arrow keys within. In the window each has its own
      // place in the keyboard order, as on the desktop.
      for (const option of options) option.name = wide ? '' : 'gears';
      if (focused && focused !== document.body && document.activeElement !== focused) {
        refocus({ preventScroll: true });
      }
    }
    // The window where the screen holds the window and the page's margins,
    // and on paper, where print.css fits it to the page.
    const margins = parseFloat(getComputedStyle(document.body).paddingLeft) * 2;
    const wideEnough = window.matchMedia(`print, (min-width: ${model.window.width + margins}px)`);
    arrange(wideEnough.matches);
    wideEnough.addEventListener('change', () => arrange(wideEnough.matches));
    const resultsGroup = groups.find((group) => group.members.includes(elements.get(
      model.controls.find((c) => c.role === 'Result').name))).box;

    // The texts the handlers read: every control's, in the model's order.
    function windowTexts() {
      return model.controls.map((control) => {
        const element = elements.get(control.name);
        return control.kind === 'TextField' && element ? element.value : '';
      }).join('\n') + '\n';
    }

    function selectedOption() {
      const selected = options.find((option) => option.checked);
      return selected ? selected.id : '';
    }

    // The message box: modal, the edition's title, the text and OK. Resolves
    // when it is closed (OK, Enter or Escape).
    // The focus goes back where it was, the caret and selection of a field
    // with it. `lang`: the message's language where it is not the page's.
    function showMessage(text, lang) {
      return new Promise((resolve) => {
        const before = document.activeElement;
        const refocus = focusBack(before);
        const shown = document.getElementById('message-text');
        shown.textContent = text;
        if (lang) shown.lang = lang;
        else shown.removeAttribute('lang');
        dialog.addEventListener('close', () => {
          if (before && before !== document.body && before.isConnected) refocus();
          resolve();
        }, { once: true });
        dialog.showModal();
        document.getElementById('message-ok').focus();
      });
    }

    // The pair pictures (pictures.js).
    const pictures = window.drivecalcPictures.start({
      model,
      core,
      picture: elements.get(model.controls.find((c) => c.kind === 'PictureBox').name),
      folder,
      embeddedFile: embedded ? embeddedFile : null,
      run,
    });

    function setText(name, text) {
      const element = elements.get(name);
      if (!element) return;
      if (element instanceof HTMLInputElement) {
        element.value = text;
        element.setSelectionRange(0, 0);  // a long number shows its first digits
        element.scrollLeft = 0;
      } else {
        element.textContent = text;
      }
    }

    // The note beside a field that a run read only in part, tied to it as
    // its description; it goes when the field's text changes.
    function setNote(name, text) {
      const field = elements.get(name);
      if (!field) return;
      const id = name + '-note';
      let note = document.getElementById(id);
      if (!note) {
        note = document.createElement('span');
        note.id = id;
        note.className = 'note';
        const box = model.controls.find((c) => c.name === name).box;
        note.style.left = box.x + 'px';
        note.style.top = box.y + box.height + 'px';
        field.after(note);
        field.addEventListener('input', () => {
          note.remove();
          field.removeAttribute('aria-describedby');
        }, { once: true });
      }
      note.textContent = text;
      field.setAttribute('aria-describedby', id);
    }

    // The effects not yet applied. A message holds the rest back until it is
    // closed, as the desktop's modal box does; a picture being read holds
    // nothing back.
    const pending = [];
    let waiting = false;
    function apply(effect) {
      switch (effect.kind) {
        case 'SetText':
          setText(effect.control, effect.text);
          return null;
        case 'ShowMessage':
          return showMessage(effect.text, effect.lang);
        case 'ShowPairPicture':
          pictures.show(effect.control, effect.text);
          return null;
        case 'NoteField':
          setNote(effect.control, effect.text);
          return null;
        default:
          return null;
      }
    }
    let whenDone = null;  // what runs once the effects of an event are all applied
    function pump() {
      while (!waiting && pending.length > 0) {
        const wait = apply(pending.shift());
        if (wait) {
          waiting = true;
          wait.then(() => {
            waiting = false;
            pump();
          });
        }
      }
      if (!waiting && whenDone) {
        const then = whenDone;
        whenDone = null;
        then();
      }
    }
    function run(effects) {
      pending.push(...effects);
      pump();
    }
    // For the tests: the model the window was built from, and whether every
    // effect has been applied and no picture is on its way.
    window.drivecalcModel = model;
    window.drivecalcIdle = () => !waiting && pending.length === 0 && !pictures.busy();

    // After a run, its results told at once, each after its caption: a
    // regime's six results, or the task panel's values after Data.
    const announcement = document.getElementById('announcement');
    const carrying = (role) => model.controls.filter((c) => c.role === role && elements.has(c.name));
    function announcing(controls) {
      return () => {
        const said = controls.map((c) => {
          const element = elements.get(c.name);
          return [c.caption.trim(), element instanceof HTMLInputElement ? element.value : element.textContent];
        }).filter(([, text]) => text !== '').map((pair) => pair.join(' ')).join('; ');
        // The same words again are still a new announcement.
        announcement.textContent = said + (announcement.textContent === said ? '\u00a0' : '');
      };
    }
    const announceResults = announcing(carrying('Result'));
    const announceTaskData = announcing(carrying('TaskOutput'));

    // Below the window, outside Form1: the working of the last regime run,
    // one row per step, as the calculation recorded it.
    const working = document.getElementById('working');
    const heading = model.working;
    document.getElementById('working-caption').textContent = heading.caption;
    const headRow = working.querySelector('thead tr');
    for (const column of heading.columns) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.setAttribute('role', 'columnheader');
      cell.textContent = column;
      headRow.append(cell);
    }
    const workingBody = working.querySelector('tbody');
    function showWorking(rows) {
      workingBody.replaceChildren(...rows.map((row) => {
        // (The roles keep the table a table where a narrow screen shows
        // each row as a block.)
        const line = document.createElement('tr');
        line.setAttribute('role', 'row');
        [row.step, row.name, row.formula, row.value].forEach((text, i) => {
          const cell = document.createElement('td');
          cell.setAttribute('role', 'cell');
          cell.dataset.column = heading.columns[i];
          cell.textContent = text;
          line.append(cell);
        });
        return line;
      }));
      working.hidden = false;
    }

    // Beside it, the nine runs side by side and their chart (runs.js).
    const runs = window.drivecalcRuns?.(model, (width) => core.runsChart(width))
      ?? { width: () => 0, layoutWidth: () => 0, show() {} };

    // Every text field holds at most maxFieldLength characters, as on the
    // desktop: text put in beyond that is cut, and a message says so. A
    // character is a code point, as on the desktop (an emoji is one, not two
    // UTF-16 units), and a cut never splits one. The text is counted as the
    // field takes it in: a single-line field drops trailing line breaks and
    // turns the others into spaces.
    const maxLength = model.limits.fieldLength;
    const characters = (text) => [...text].length;
    const firstCharacters = (text, count) => [...text].slice(0, count).join('');
    function capInsertions(element, name) {
      element.addEventListener('beforeinput', (event) => {
        if (!event.inputType.startsWith('insert')) return;
        const text = (event.data ?? event.dataTransfer?.getData('text/plain') ?? '')
          .replace(/[\r\n]+$/, '').replace(/\r\n|\r|\n/g, ' ');
        const { selectionStart: start, selectionEnd: end, value } = element;
        const room = Math.max(0, maxLength - (characters(value) - characters(value.slice(start, end))));
        const offered = characters(text);
        if (offered <= room) return;
        event.preventDefault();
        if (room > 0) {
          element.setRangeText(firstCharacters(text, room), start, end, 'end');
          element.dispatchEvent(new Event('input', { bubbles: true }));
        }
        run(core.fieldTextCut(name, room, offered));
      });
    }

    for (const control of model.controls) {
      const element = elements.get(control.name);
      if (!element) continue;
      const name = control.name;
      if (control.kind === 'TextField') capInsertions(element, name);
      if (control.role === 'RegimeRun') {
        element.addEventListener('click', (event) => {
          const handledAt = performance.now();
          const option = selectedOption();
          whenDone = announceResults;
          const texts = windowTexts();
          // (Read before anything is written, so that it costs no layout.)
          const chartWidth = runs.width();
          const answer = core.regimeClick(name, option, texts, edition, locale);
          run(answer.effects);
          const writtenAt = performance.now();
          showWorking(answer.steps);
          runs.show(core.regimeRuns(name, option, texts, edition, locale, chartWidth));
          const drawnAt = performance.now();
          timings.clicks.push({ control: name, eventAt: event.timeStamp, handledAt, writtenAt, drawnAt });
          // In the column the results come into view below the buttons.
          if (layout === 'column') resultsGroup.scrollIntoView({ block: 'nearest' });
        });
      } else if (control.role === 'TaskRun') {
        element.addEventListener('click', () => {
          whenDone = announceTaskData;
          run(core.dataClick(windowTexts(), locale));
        });
      } else if (control.kind === 'OptionButton') {
        // The options are exclusive: the one that becomes selected deselects
        // the others, then its Click runs. Each keeps its own place in the
        // keyboard order, as on the desktop.
        element.addEventListener('change', () => {
          if (!element.checked) return;
          options.forEach((other) => { if (other !== element) other.checked = false; });
          run(core.optionClick(name, edition));
        });
      } else if (control.kind === 'TextField' && control.change) {
        element.addEventListener('input', () => run(core.fieldChange(name, windowTexts())));
      }
    }

    // A first run of each handler with the starting texts, its effects
    // dropped: the browser compiles the module's code as it is first called,
    // which would otherwise make the first Click of each kind slow.
    const starting = windowTexts();
    const buttons = model.controls.filter((control) => control.role === 'RegimeRun');
    for (const control of buttons) core.regimeClick(control.name, options[0].id, starting, edition, locale);
    // The nine runs (every regime already) and their chart once the window
    // is usable, so that they do not delay it; not after a Click, whose
    // chart the module keeps for a new width.
    const warmRuns = () => {
      if (timings.clicks.length === 0) {
        core.regimeRuns(buttons[0].name, options[0].id, starting, edition, locale, runs.layoutWidth());
      }
    };
    if (window.requestIdleCallback) window.requestIdleCallback(warmRuns, { timeout: 200 });
    else setTimeout(warmRuns, 0);
    core.dataClick(starting, locale);

    statusLine.textContent = '';
    form1.hidden = false;
    elements.get(model.window.focus).focus({ preventScroll: true });
    timings.interactiveAt = performance.now();
    document.documentElement.dataset.state = 'ready';
    // The page's own tools (link, install) take the window from here.
    window.dispatchEvent(new CustomEvent('drivecalc-ready', { detail: { model, linkLeftOut: core.linkLeftOut } }));
  }

  let started = false;
  const notLoaded = 'its WebAssembly module (drivecalc.wasm) did not load.';
  // Opened from disk, a browser reads no file beside the page: the site is
  // whole, it only needs to be served.
  const fromDisk = [
    'a browser loads no WebAssembly module into a page opened from disk (a file:// address).',
    'Serve the folder with a web server and open the address it gives, or open drivecalc.html, '
      + 'the whole calculator in one file, which works from disk.',
  ];
  try {
    createDriveCalc({
      // The module is fetched and compiled here so that a failure is told on
      // the page rather than in the console.
      instantiateWasm(imports, receive) {
        (embedded ? Promise.resolve(embeddedBytes('drivecalc.wasm')) : fetch('drivecalc.wasm')
          .then((response) => {
            if (!response.ok) throw new Error('drivecalc.wasm was not found');
            return response.arrayBuffer();
          }))
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => {
            started = true;
            receive(result.instance);
          })
          .catch(() => failed(...(window.location.protocol === 'file:' && !embedded ? fromDisk : [notLoaded])));
        return {};
      },
      print: () => {},
      printErr: () => {},
    }).then(start).catch(() => {
      failed(started ? 'its WebAssembly module did not start.' : notLoaded);
    });
  } catch (error) {
    // A browser without WebAssembly stops the loader at once.
    failed('this browser does not run WebAssembly.', 'Open the page in one that does.');
  }
})();
