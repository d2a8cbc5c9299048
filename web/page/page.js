// The page of the browser edition. It follows emscripten's loader in
// drivecalc.js: it starts the WebAssembly module, asks it for the window of
// the edition (every control's name, kind, caption or starting text, box and
// keyboard place, the groups of the column and the order of the window's
// elements), draws that window in #Form1 and hands every event of a control
// to the module's one entry for events, with the window's texts, applying
// the effects it returns in order (effects.js; a message in the box of
// message.js) and showing the working and the nine runs a regime run gives
// (working.js, runs.js). The page itself reads and writes no number of the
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

  // The module's exports as functions of strings; each gives what the
  // module answers, parsed.
  function coreOf(module) {
    // Copies the strings (and byte arrays) into the module's memory, calls
    // `body` with their addresses and byte lengths and gives what `read`
    // makes of the text it returns (the JSON text, parsed).
    // The copies go on the module's heap (_malloc, as allocateUTF8 does),
    // not on its stack as ccall's strings would: the window's texts reach
    // 100,000 characters a field, far more than the stack holds.
    function call(values, body, read = (at) => JSON.parse(module.UTF8ToString(at))) {
      const blocks = values.map((value) => {
        if (typeof value === 'string') {
          return { ptr: module.allocateUTF8(value), size: module.lengthBytesUTF8(value) };
        }
        const ptr = module._malloc(Math.max(value.length, 1));
        module.HEAPU8.set(value, ptr);
        return { ptr, size: value.length };
      });
      try {
        return read(body(...blocks));
      } finally {
        blocks.forEach((block) => module._free(block.ptr));
      }
    }
    // An event's answer: its JSON text, and after it, where the answer has
    // the nine runs, the text of their chart (an SVG element, kept out of
    // the JSON so that none of its quotes is escaped and read back).
    function answerAt(at) {
      const end = module.HEAPU8.indexOf(0, at);
      const answer = JSON.parse(module.UTF8ToString(at, end - at));
      if (answer.run?.runs) answer.run.runs.chart = module.UTF8ToString(end + 1);
      return answer;
    }
    const effects = (answer) => answer.effects;
    return {
      window: (edition) => call([edition], (e) => module._dc_window(e.ptr, e.size)),
      // Every event of the window (dc_event): its effects, and a regime
      // run's working, nine runs and chart, from one run.
      event: (event) => call([JSON.stringify(event)], (e) => module._dc_event(e.ptr, e.size), answerAt),
      runsChart: (width) => call([], () => module._dc_runs_chart(width)),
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
    form1.style.width = `${model.window.width}px`;
    form1.style.height = `${model.window.height}px`;

    // The message box (message.js) and the effects applied in order
    // (effects.js).
    const message = window.drivecalcMessage.start(model.messageBox);
    const { focusBack } = window.drivecalcMessage;
    const pump = window.drivecalcEffects.start(apply);
    const run = pump.run;

    // Puts `element` where the window draws the control of `box`.
    function placeAt(element, box) {
      Object.assign(element.style, {
        left: `${box.x}px`, top: `${box.y}px`, width: `${box.width}px`, height: `${box.height}px`,
      });
    }

    // The keyboard a touch screen offers in a field that asks for one for
    // numbers. Phones show the decimal separator of their own region on
    // their "decimal" keypad, and only that one (iOS); where the locale
    // writes a comma, such a keypad has no full stop, the only decimal point
    // the drive fields read, so there they ask for the full keyboard. A field
    // read in the locale (the task panel's) has its separator on that keypad.
    function inputMode(keyboard) {
      if (keyboard === 'LocaleDecimal') return 'decimal';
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
          placeAt(caption, control.box);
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
      placeAt(element, control.box);
      if (control.kind === 'PictureBox') {
        // The column keeps the box's width and shape before the picture
        // arrives, as the window keeps its box.
        element.style.setProperty('--box-width', control.box.width + 'px');
        element.style.setProperty('--box-ratio', `${control.box.width} / ${control.box.height}`);
      }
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
    // The controls the page shows, in the model's order, and its text fields.
    const carried = model.controls.filter((c) => elements.has(c.name));
    const fieldControls = carried.filter((c) => c.kind === 'TextField');

    // On paper each text field is drawn by a copy of its text, at least as
    // wide as its box and wider where the text is longer, so that a value
    // prints whole. (Firefox prints a field that a script has moved, or whose
    // value differs from its value attribute, empty.) The copies follow every
    // change of the texts, and are made afresh before printing.
    const paper = document.createElement('div');
    paper.className = 'paper-texts';
    paper.setAttribute('aria-hidden', 'true');
    const paperCopies = fieldControls.map((control) => {
      const copy = document.createElement('span');
      copy.className = 'paper-text';
      placeAt(copy, control.box);
      copy.style.minWidth = control.box.width + 'px';
      copy.style.minHeight = control.box.height + 'px';
      paper.append(copy);
      return [elements.get(control.name), copy];
    });
    const paperCopy = new Map(paperCopies);
    function copyForPaper() {
      for (const [field, copy] of paperCopies) copy.textContent = field.value;
    }
    form1.addEventListener('input', (event) => {
      const copy = paperCopy.get(event.target);
      if (copy) copy.textContent = event.target.value;
    });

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
    // In the column the scheme stands at the top, far above the options: the
    // picture that a pair brings up is shown below them too, where the
    // student chose it, in a box of the scheme's shape from the tap on. (Its
    // name is the scheme's; this copy is drawing only.)
    const schemeBox = model.controls.find((c) => c.kind === 'PictureBox');
    const scheme = elements.get(schemeBox.name);
    const preview = model.edition.pairPictures ? document.createElement('img') : null;
    if (preview) {
      preview.className = 'pair-preview';
      preview.alt = '';
      preview.hidden = true;
      preview.style.cssText = scheme.style.cssText;
      optionGroup.members.push(preview);
      // It shows what the picture box shows, whoever changes it.
      new MutationObserver(() => {
        preview.src = scheme.src;
      }).observe(scheme, { attributes: true, attributeFilter: ['src'] });
    }

    // The window's order, as the model gives it (a number is a group: the
    // options'), then the copies for paper.
    const windowOrder = model.windowOrder.map((entry) => (typeof entry === 'number'
      ? groups[entry].box : elements.get(entry)));
    windowOrder.push(paper);
    const frames = carried.filter((c) => c.kind === 'Frame').map((c) => elements.get(c.name));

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
        place(form1, [...frames, ...groups.map((group) => group.box), paper]);
      }
      // In the column the options follow the usual radio-group pattern: one
      // stop of Tab, the arrow keys within. In the window each has its own
      // place in the keyboard order, as on the desktop.
      for (const option of options) option.name = wide ? '' : 'gears';
      if (focused && focused !== document.body && document.activeElement !== focused) {
        refocus({ preventScroll: true });
      }
    }
    // The window on paper, where print.css fits it to the page, and where the
    // screen holds the window and the page's margins, unless the reader asks
    // for text larger than the browser's default or points by touch: then
    // the column, whose text and targets follow. The reader's own choice of
    // layout (the switch beside Copy link, kept for the next visit) comes
    // before all but paper.
    const margins = parseFloat(getComputedStyle(document.body).paddingLeft) * 2;
    const wideEnough = window.matchMedia(`print, (min-width: ${model.window.width + margins}px)`);
    const onPaper = window.matchMedia('print');
    const coarse = window.matchMedia('(pointer: coarse)');
    // The browser's text size, as the root's font size: a box 1rem wide
    // tells when it changes.
    const textSize = document.createElement('div');
    textSize.className = 'text-size-probe';
    document.body.append(textSize);
    const defaultTextSize = 16;
    const largeText = () => parseFloat(getComputedStyle(document.documentElement).fontSize) > defaultTextSize;
    const choiceKey = 'drivecalc-layout';
    const choices = ['', 'window', 'column'];  // in the order of the model's captions
    function keptChoice() {
      try {
        const kept = window.localStorage.getItem(choiceKey) ?? '';
        return choices.includes(kept) ? kept : '';
      } catch (error) {
        return '';  // no storage (a private window, storage switched off)
      }
    }
    let choice = keptChoice();
    let printing = false;
    const fitting = () => wideEnough.matches && !coarse.matches && !largeText();
    function arrangeNow() {
      if (printing || onPaper.matches) arrange(true);
      else arrange(choice === '' ? fitting() : choice === 'window');
    }
    copyForPaper();
    arrangeNow();
    for (const query of [wideEnough, coarse]) query.addEventListener('change', arrangeNow);
    new ResizeObserver(arrangeNow).observe(textSize);
    // Before printing, the window, with every field's text on its copy; the
    // layout of the screen again after.
    window.addEventListener('beforeprint', () => {
      printing = true;
      copyForPaper();
      arrangeNow();
    });
    window.addEventListener('afterprint', () => {
      printing = false;
      arrangeNow();
    });

    // The switch between the layouts, outside Form1.
    const chooser = document.getElementById('layout-choice');
    document.getElementById('layout-label').textContent = model.layoutChoice.label;
    model.layoutChoice.choices.forEach((caption, i) => {
      const item = document.createElement('option');
      item.value = choices[i];
      item.textContent = caption;
      chooser.append(item);
    });
    chooser.value = choice;
    chooser.addEventListener('change', () => {
      choice = chooser.value;
      try {
        if (choice === '') window.localStorage.removeItem(choiceKey);
        else window.localStorage.setItem(choiceKey, choice);
      } catch (error) {
        // Not kept: the choice holds for this visit.
      }
      arrangeNow();
    });
    // What every event gives the handlers with it: the texts of the text
    // fields by name, the selected option, the edition and the locale.
    const textFields = fieldControls.map((c) => [c.name, elements.get(c.name)]);
    function eventOf(kind, control, more = {}) {
      const texts = {};
      for (const [name, field] of textFields) texts[name] = field.value;
      const selected = options.find((option) => option.checked);
      return {
        kind, control, texts, option: selected ? selected.id : '', edition, locale, ...more,
      };
    }

    // The pair pictures (pictures.js).
    const pictures = window.drivecalcPictures.start({
      model,
      core,
      picture: scheme,
      folder,
      embeddedFile: embedded ? embeddedFile : null,
      run,
    });

    function setText(name, text) {
      const element = elements.get(name);
      if (!element) return;
      if (element instanceof HTMLInputElement) {
        element.value = text;
        paperCopy.get(element).textContent = text;
        element.setSelectionRange(0, 0);  // a long number shows its first digits
        element.scrollLeft = 0;
      } else {
        element.textContent = text;
        // (How long a result is, for the column's fitting of it.)
        element.style.setProperty('--length', [...text].length);
      }
    }

    // The note beside a field that a run reads only in part, tied to it as
    // its description; an empty text takes it away. Every change of the
    // field's text gives its note anew.
    function setNote(name, text) {
      const field = elements.get(name);
      if (!field) return;
      const id = name + '-note';
      let note = document.getElementById(id);
      if (text === '') {
        note?.remove();
        field.removeAttribute('aria-describedby');
        return;
      }
      if (!note) {
        note = document.createElement('span');
        note.id = id;
        note.className = 'note';
        const box = model.controls.find((c) => c.name === name).box;
        note.style.left = box.x + 'px';
        note.style.top = box.y + box.height + 'px';
        field.after(note);
      }
      note.textContent = text;
      field.setAttribute('aria-describedby', id);
    }

    // Applies one effect of the model; a message gives what the effects
    // after it wait for.
    function apply(effect) {
      switch (effect.kind) {
        case 'SetText':
          setText(effect.control, effect.text);
          return null;
        case 'ShowMessage':
          return message.show(effect.text, effect.lang);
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
    // For the tests: the model the window was built from, and whether every
    // effect has been applied and no picture is on its way.
    window.drivecalcModel = model;
    window.drivecalcIdle = () => pump.idle() && !pictures.busy();

    // After an event that writes results, they are told at once, each after
    // its caption, once its effects are all applied: all the controls of the
    // role of those it writes (a regime run's six results, or the task
    // panel's values after Data), a run's even where it stopped before
    // writing any.
    const announcement = document.getElementById('announcement');
    const runName = document.getElementById('run-name');
    const roleOf = new Map(carried.map((c) => [c.name, c.role]));
    const resultRole = 'Result';
    function toldOf(answer) {
      const written = answer.effects.find((e) => e.kind === 'SetText');
      const role = answer.run ? resultRole : written && roleOf.get(written.control);
      return role ? carried.filter((c) => c.role === role) : [];
    }
    // `first`: what is told before them (the model's words).
    function announce(controls, first = []) {
      const said = [...first, ...controls.map((c) => {
        const element = elements.get(c.name);
        return [c.caption.trim(), element instanceof HTMLInputElement ? element.value : element.textContent];
      }).filter(([, text]) => text !== '').map((pair) => pair.join(' '))].join('; ');
      // The same words again are still a new announcement.
      announcement.textContent = said + (announcement.textContent === said ? '\u00a0' : '');
    }

    // In the column what an event wrote comes into view: from the first of
    // the controls told (their group from its heading where it holds nothing
    // else, otherwise the first one's label) to the one lowest down (the
    // column's order may differ from the handlers'), the last one whole
    // where not all of them fit (a phone held sideways).
    function showTold(controls) {
      if (controls.length === 0) return;
      const names = new Set(controls.map((c) => c.name));
      const first = elements.get(controls[0].name);
      const own = groups.find((group) => group.members.includes(first));
      const whole = own && model.groups[groups.indexOf(own)].members
        .every((name) => names.has(name) || !elements.has(name));
      const top = whole ? own.box : labelOf.get(controls[0].name) ?? first;
      const bottom = controls.map((c) => elements.get(c.name)).reduce((low, e) => (
        e.getBoundingClientRect().bottom > low.getBoundingClientRect().bottom ? e : low));
      // Scrolls as little as brings `top` and then `bottom` into view, so
      // that `bottom` is whole where both do not fit.
      top.scrollIntoView({ block: 'nearest' });
      bottom.scrollIntoView({ block: 'nearest' });
    }

    // Below the window, outside Form1: the working of the last regime run
    // (working.js).
    const working = window.drivecalcWorking(model);

    // Beside it, the nine runs side by side and their chart (runs.js).
    const runs = window.drivecalcRuns?.(model, (width) => core.runsChart(width))
      ?? { width: () => 0, layoutWidth: () => 0, show() {} };

    // Every text field holds at most limits.fieldLength characters; a cut
    // is the field's TextCut (caps.js).
    const capInsertions = window.drivecalcCaps(model.limits.fieldLength, (field, kept, offered) => {
      run(core.event(eventOf('TextCut', field.id, { kept, offered })).effects);
    });

    // What the page does with the answer to an event, which the module
    // made whole: its effects in order, and after a regime run its working,
    // the nine runs and their chart. `handledAt`: when the page got the
    // event, for the timings of a run.
    function answered(answer, name, event, handledAt) {
      const told = toldOf(answer);
      if (told.length > 0) pump.whenDone(() => announce(told, answer.run?.readInPart));
      run(answer.effects);
      if (answer.run) {
        const writtenAt = performance.now();
        working.show(answer.run.steps, answer.run.workingCaption);
        runName.textContent = answer.run.name;
        runs.show(answer.run.runs);
        const drawnAt = performance.now();
        timings.clicks.push({ control: name, eventAt: event.timeStamp, handledAt, writtenAt, drawnAt });
      }
      if (layout === 'column') showTold(told);
    }

    // One listener for each kind of element; the model decides what an event
    // does. A Click asks for the working and the nine runs, which only a
    // regime run gives, with the chart laid out for the width it has (read
    // before anything is written, so that it costs no layout).
    const click = (name) => eventOf('Click', name, { working: true, runs: true, chartWidth: runs.width() });
    for (const control of carried) {
      const element = elements.get(control.name);
      const name = control.name;
      if (control.kind === 'TextField') {
        capInsertions(element);
        // Its note at once, then the messages of its Change, if it has one.
        element.addEventListener('input', () => run(core.event(eventOf('Change', name)).effects));
      } else if (control.kind === 'CommandButton') {
        element.addEventListener('click', (event) => {
          const handledAt = performance.now();
          answered(core.event(click(name)), name, event, handledAt);
        });
      } else if (control.kind === 'OptionButton') {
        // The options are exclusive: the one that becomes selected deselects
        // the others, then its Click runs. Each keeps its own place in the
        // keyboard order, as on the desktop.
        element.addEventListener('change', (event) => {
          if (!element.checked) return;
          const handledAt = performance.now();
          options.forEach((other) => { if (other !== element) other.checked = false; });
          if (preview?.hidden) {
            preview.src = scheme.currentSrc;
            preview.hidden = false;
          }
          answered(core.event(click(name)), name, event, handledAt);
        });
      }
    }

    // A first Click of each button with the starting texts and the first
    // pair, its effects dropped: the browser compiles the module's code as it
    // is first called, which would otherwise make the first Click of each
    // kind slow.
    const warm = { option: options[0]?.id ?? '' };
    const buttons = carried.filter((c) => c.kind === 'CommandButton');
    const ran = buttons.filter((c) => core.event(eventOf('Click', c.name, { ...warm, working: true })).run);
    // The nine runs and their chart once the window is usable, so that they
    // do not delay it; not after a Click, whose chart the module keeps for a
    // new width.
    const warmRuns = () => {
      if (timings.clicks.length === 0 && ran.length > 0) {
        core.event(eventOf('Click', ran[0].name, { ...warm, runs: true, chartWidth: runs.layoutWidth() }));
      }
    };
    if (window.requestIdleCallback) window.requestIdleCallback(warmRuns, { timeout: 200 });
    else setTimeout(warmRuns, 0);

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
