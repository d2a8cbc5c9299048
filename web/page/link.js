// The address of the page carries the window's inputs, so that a link can
// hand a set of them to someone else. Its fragment is kept in step with the
// window:
//   #NAME=TEXT&...&pair=K
// one NAME=TEXT (control name and text, URL-encoded) for each text field
// whose text differs from its starting text, in the window's order, and
// pair=K when the K-th gear-pair option is selected. The query (?edition=,
// ?locale=) stays as it is. The fragment is replaced, never pushed, so Back
// and Forward do not step through the typing.
//
// A text that is not well-formed UTF-16 (a lone surrogate, from a paste
// that cut an emoji in two) goes into the link with U+FFFD in its place. An
// address longer than the model's link.maxCharacters, which browsers do not
// open or keep, is not made: the address then has no fragment, and Copy
// link says that the inputs are too long for a link, as it does when the
// browser did not keep the address it was given.
//
// Opening such a link puts each text into its field as typing would, so the
// field's Change runs and its range check speaks, then selects the pair.
// What the window cannot take (a part that is not URL-encoded, a name
// without "=", a name it has no text field of, a text longer than a field
// holds, a pair it has no option for) is left out, and one short note below
// the window, in the model's words, counts them and names the first few.
(function () {
  'use strict';

  const note = document.getElementById('link-note');
  const tools = document.getElementById('page-tools');

  // Copies `text` to the clipboard; false when the browser lets the page
  // copy nothing. Also what the table of the nine runs copies with (runs.js).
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
  window.drivecalcCopyText = copyText;

  // `text` as well-formed UTF-16: each lone surrogate becomes U+FFFD, as
  // encodeURIComponent would otherwise throw on it.
  const wellFormed = (text) => (text.toWellFormed ? text.toWellFormed()
    : text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD'));

  window.addEventListener('drivecalc-ready', (event) => {
    const { model, linkLeftOut } = event.detail;
    const maxFieldLength = model.limits.fieldLength;
    // In the window's order, column by column from the top, as a person
    // fills them in: a field's range check runs on the Change of the field
    // below it.
    const fields = model.controls.filter((c) => c.carried && c.kind === 'TextField');
    const fieldNames = new Set(fields.map((field) => field.name));
    const options = model.controls.filter((c) => c.carried && c.kind === 'OptionButton')
      .map((c) => document.getElementById(c.name));
    const form1 = document.getElementById('Form1');

    function fragment() {
      const parts = [];
      for (const field of fields) {
        const text = document.getElementById(field.name).value;
        if (text !== field.text) parts.push(`${encodeURIComponent(field.name)}=${encodeURIComponent(wellFormed(text))}`);
      }
      const chosen = options.findIndex((option) => option.checked);
      if (chosen >= 0) parts.push(`pair=${chosen + 1}`);
      return parts.join('&');
    }

    // Whether the last address made of the inputs was too long to be a link,
    // or the browser did not keep it.
    let tooLong = false;
    function keep() {
      // Measured before the address holds it: Firefox's URL ignores a
      // fragment above 1 MB.
      const address = new URL(window.location.href);
      address.hash = '';
      const hash = fragment();
      tooLong = address.href.length + 1 + hash.length > model.link.maxCharacters;
      if (!tooLong) address.hash = hash;
      if (address.href === window.location.href) return;
      const replace = (href) => {
        try {
          window.history.replaceState(window.history.state, '', href);
        } catch (error) {
          // Refused: found below.
        }
        return window.location.href === href;
      };
      if (replace(address.href)) return;
      // Not kept: the address claims none of the inputs rather than older ones.
      tooLong = true;
      address.hash = '';
      replace(address.href);
    }

    // Typing writes the address once it pauses: a browser limits how often a
    // page may change it.
    let timer = 0;
    function keepSoon() {
      window.clearTimeout(timer);
      timer = window.setTimeout(keep, 100);
    }

    // The link's texts and pair, and what of it the window cannot take: how
    // many parts, and the first few different ones as [why, shown]
    // (dc_link_left_out).
    function read(hash) {
      const texts = new Map();
      let pair = null;
      let leftOut = 0;
      const first = [];
      const leave = (why, shown) => {
        leftOut += 1;
        // The same part again is only counted.
        if (first.length < model.link.noteParts && !first.some(([w, t]) => w === why && t === shown)) {
          first.push([why, wellFormed(shown)]);
        }
      };
      for (const part of hash.replace(/^#/, '').split('&')) {
        if (part === '') continue;
        const at = part.indexOf('=');
        let name;
        let text;
        try {
          name = decodeURIComponent(at < 0 ? part : part.slice(0, at));
          text = at < 0 ? null : decodeURIComponent(part.slice(at + 1));
        } catch (error) {
          leave('NotEncoded', part);
          continue;
        }
        if (text === null) {
          leave('NoText', name);
        } else if (name === 'pair') {
          const k = /^[1-9]$/.test(text) ? Number(text) : 0;
          if (k >= 1 && k <= options.length) pair = options[k - 1];
          else leave('NoSuchPair', `pair=${text}`);
        } else if (!fieldNames.has(name)) {
          leave('NoSuchField', name);
        } else if ([...text].length > maxFieldLength) {
          leave('TooLong', name);
        } else {
          texts.set(name, text);
        }
      }
      return { texts, pair, leftOut, first };
    }

    const link = read(window.location.hash);
    for (const field of fields) {
      if (!link.texts.has(field.name)) continue;
      const element = document.getElementById(field.name);
      element.value = link.texts.get(field.name);
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }
    if (link.pair) {
      link.pair.checked = true;
      link.pair.dispatchEvent(new Event('change', { bubbles: true }));
    }
    if (link.leftOut > 0) note.textContent = linkLeftOut(link.leftOut, link.first);
    keep();

    for (const type of ['input', 'change', 'click']) form1.addEventListener(type, keepSoon);
    // A handler's texts can wait behind its message.
    document.getElementById('message').addEventListener('close', keepSoon);
    // A link typed over the address of the open page: opened afresh.
    window.addEventListener('hashchange', () => {
      if (window.location.hash.replace(/^#/, '') !== fragment()) window.location.reload();
    });

    document.getElementById('copy-link').addEventListener('click', async () => {
      window.clearTimeout(timer);
      keep();
      if (tooLong) {
        note.textContent = model.link.tooLong;
        return;
      }
      note.textContent = await copyText(window.location.href) ? model.link.copied : model.link.notCopied;
    });
    tools.hidden = false;
  });
})();
