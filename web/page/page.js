// The page of the browser edition. It follows emscripten's loader in
// drivecalc.js: it starts the WebAssembly module, asks it for the window of
// the edition (every control's name, kind, caption or starting text, box and
// keyboard place), draws that window in #Form1 and hands every event to the
// module's handlers, applying the effects they return in order. The page
// itself reads and writes no number of the calculation: every text of the
// window comes from the module.
(function () {
  'use strict';

  const statusLine = document.getElementById('status');
  const form1 = document.getElementById('Form1');
  const dialog = document.getElementById('message');
  const params = new URLSearchParams(window.location.search);
  // The page in one file (drivecalc.html) holds the module and the pictures
  // itself: base64 texts by file name.
  const embedded = window.drivecalcEmbedded ?? null;
  const embeddedBytes = (name) => Uint8Array.from(atob(embedded[name]), (c) => c.charCodeAt(0));
  // One of them as the answer a server would give for it.
  const embeddedFile = (name) => (name in embedded ? new Response(embeddedBytes(name)) : new Response(null, { status: 404 }));

  // What the tests read: when the window became usable, and for each Click
  // of a regime button when the browser made its event, when the page's
  // handler got it and when its labels were written (all on the
  // performance.now() clock).
  const timings = { interactiveAt: null, clicks: [] };
  window.drivecalcTimings = timings;

  function failed(why, advice = 'Reload the page; if this stays, the site is incomplete.') {
    form1.hidden = true;
    statusLine.textContent = 'The calculator could not be started: ' + why + ' ' + advice;
    document.documentElement.dataset.state = 'failed';
  }

  // The numeric conventions of the browser's language, or of ?locale=TAG.
  function numericLocale() {
    const sample = 12345.6;
    let parts;
    try {
      parts = new Intl.NumberFormat(params.get('locale') || navigator.language).formatToParts(sample);
    } catch (error) {
      parts = new Intl.NumberFormat(navigator.language).formatToParts(sample);
    }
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
    };
  }

  function start(module) {
    const core = coreOf(module);
    const model = core.window(params.get('edition') || '');
    const edition = model.edition.letter;
    const locale = numericLocale();
    const elements = new Map();
    const options = [];
    const folder = new URL('.', window.location.href).href;

    document.title = model.edition.title;
    document.getElementById('heading').textContent = model.edition.title;
    form1.style.cssText = model.window.css;
    document.getElementById('message-title').textContent = model.messageBox.title;
    document.getElementById('message-ok').textContent = model.messageBox.ok;

    // Builds one control; a label that names a field or result becomes its
    // <label for>.
    function make(control) {
      let element;
      switch (control.kind) {
        case 'Frame': {
          element = document.createElement('fieldset');
          element.className = 'frame';
          element.setAttribute('role', 'presentation');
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
          break;
        case 'Label':
          element = document.createElement('label');
          element.textContent = control.text;
          if (control.names) element.htmlFor = control.names;
          break;
        case 'ResultLabel':
          element = document.createElement('output');
          element.textContent = control.text;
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
          form1.append(caption);
          options.push(element);
          break;
        }
        case 'PictureBox':
          element = document.createElement('img');
          element.alt = control.text;
          // The stored scheme, and the same drawing at twice the resolution
          // for screens of device pixel ratio 2.
          if (embedded) {
            const png = (name) => 'data:image/png;base64,' + embedded[name];
            element.srcset = `${png('scheme.png')} 1x, ${png('scheme@2x.png')} 2x`;
            element.src = png('scheme.png');
          } else {
            element.srcset = 'scheme.png 1x, scheme@2x.png 2x';
            element.src = 'scheme.png';
          }
          break;
        default:
          return null;
      }
      element.id = control.name;
      element.style.cssText = control.css;
      if (control.tabIndex) element.tabIndex = control.tabIndex;
      return element;
    }

    for (const control of model.controls) {
      if (!control.carried) continue;
      const element = make(control);
      if (element === null) continue;
      form1.append(element);
      elements.set(control.name, element);
    }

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
    function showMessage(text) {
      return new Promise((resolve) => {
        const before = document.activeElement;
        document.getElementById('message-text').textContent = text;
        dialog.addEventListener('close', () => {
          if (before && before !== document.body && before.isConnected) before.focus();
          resolve();
        }, { once: true });
        dialog.showModal();
        document.getElementById('message-ok').focus();
      });
    }

    // Reads the picture afresh from the page's folder; a picture that cannot
    // be shown leaves the one shown and says why.
    const picture = elements.get(model.controls.find((c) => c.kind === 'PictureBox').name);
    let pictureUrl = null;
    async function showPairPicture(option, file) {
      let reason = null;
      try {
        const response = embedded ? embeddedFile(file) : await fetch(file, { cache: 'no-store' });
        if (response.status === 404 || response.status === 410) {
          reason = 'NotFound';
        } else if (response.status === 401 || response.status === 403) {
          reason = 'NoPermission';
        } else if (!response.ok) {
          reason = 'Refused';
        } else {
          const bytes = await readAtMost(response, model.limits.pictureFileBytes);
          if (bytes === null) {
            reason = 'TooLarge';
          } else {
            const refused = core.pictureArrived(option, folder, bytes);
            if (refused.length > 0) {
              pending.unshift(...refused);
            } else if (!(await show(new Blob([bytes], { type: 'image/jpeg' })))) {
              reason = 'NotDecoded';
            }
          }
        }
      } catch (error) {
        // Not to be had at all: no connection to the server, or the reading
        // broke off.
        reason = error instanceof TypeError ? 'NotReached' : 'BrokeOff';
        // No network, and no copy read before (sw.js keeps the last one).
        if (error instanceof TypeError && navigator.onLine === false) reason = 'NoNetwork';
      }
      if (reason) pending.unshift(...core.pictureFailed(option, folder, reason, 0));
    }

    // The bytes of a response, or null when there are more than `limit`
    // (the reading stops there, so a huge file is never held).
    async function readAtMost(response, limit) {
      const reader = response.body.getReader();
      const parts = [];
      let total = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        total += value.length;
        if (total > limit) {
          await reader.cancel();
          return null;
        }
        parts.push(value);
      }
      const bytes = new Uint8Array(total);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    }

    // Shows a picture in the box, unscaled, the box sized to it; false when
    // it does not decode, and the picture shown stays.
    async function show(blob) {
      const url = URL.createObjectURL(blob);
      const probe = new Image();
      probe.src = url;
      try {
        await probe.decode();
      } catch (error) {
        URL.revokeObjectURL(url);
        return false;
      }
      // From now on the box is the picture and its border; the stored
      // scheme's choice of resolutions goes with it.
      picture.removeAttribute('srcset');
      picture.src = url;
      picture.style.width = '';
      picture.style.height = '';
      picture.classList.add('sized-by-picture');
      if (pictureUrl) URL.revokeObjectURL(pictureUrl);
      pictureUrl = url;
      return true;
    }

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

    // The effects not yet applied. A message or a picture being read holds
    // the rest back until it is done, as the desktop's modal box does.
    const pending = [];
    let waiting = false;
    function apply(effect) {
      switch (effect.kind) {
        case 'SetText':
          setText(effect.control, effect.text);
          return null;
        case 'ShowMessage':
          return showMessage(effect.text);
        case 'ShowPairPicture':
          return showPairPicture(effect.control, effect.text);
        default:
          return null;
      }
    }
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
    }
    function run(effects) {
      pending.push(...effects);
      pump();
    }
    // For the tests: the model the window was built from, and whether every
    // effect has been applied.
    window.drivecalcModel = model;
    window.drivecalcIdle = () => !waiting && pending.length === 0;

    // Below the window, outside Form1: the working of the last regime run,
    // one row per step, as the calculation recorded it.
    const working = document.getElementById('working');
    const heading = model.working;
    document.getElementById('working-caption').textContent = heading.caption;
    const headRow = working.querySelector('thead tr');
    for (const column of heading.columns) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = column;
      headRow.append(cell);
    }
    const workingBody = working.querySelector('tbody');
    function showWorking(rows) {
      workingBody.replaceChildren(...rows.map((row) => {
        const line = document.createElement('tr');
        for (const text of [row.step, row.name, row.formula, row.value]) {
          const cell = document.createElement('td');
          cell.textContent = text;
          line.append(cell);
        }
        return line;
      }));
      working.hidden = false;
    }

    // Every text field holds at most maxFieldLength characters, as on the
    // desktop: text put in beyond that is cut, and a message says so.
    const maxLength = model.limits.fieldLength;
    function capInsertions(element, name) {
      element.addEventListener('beforeinput', (event) => {
        if (!event.inputType.startsWith('insert')) return;
        const text = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
        const selected = element.selectionEnd - element.selectionStart;
        const room = Math.max(0, maxLength - (element.value.length - selected));
        if (text.length <= room) return;
        event.preventDefault();
        if (room > 0) {
          element.setRangeText(text.slice(0, room), element.selectionStart, element.selectionEnd, 'end');
          element.dispatchEvent(new Event('input', { bubbles: true }));
        }
        run(core.fieldTextCut(name, room, text.length));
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
          const answer = core.regimeClick(name, option, windowTexts(), edition, locale);
          run(answer.effects);
          const writtenAt = performance.now();
          timings.clicks.push({ control: name, eventAt: event.timeStamp, handledAt, writtenAt });
          showWorking(answer.steps);
        });
      } else if (control.role === 'TaskRun') {
        element.addEventListener('click', () => run(core.dataClick(windowTexts(), locale)));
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
    for (const control of model.controls) {
      if (control.role === 'RegimeRun') core.regimeClick(control.name, options[0].id, starting, edition, locale);
    }
    core.dataClick(starting, locale);

    statusLine.textContent = '';
    form1.hidden = false;
    elements.get(model.window.focus).focus();
    timings.interactiveAt = performance.now();
    document.documentElement.dataset.state = 'ready';
    // The page's own tools (link, install) take the window from here.
    window.dispatchEvent(new CustomEvent('drivecalc-ready', { detail: { model } }));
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
