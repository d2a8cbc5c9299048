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
// Opening such a link puts each text into its field as typing would, so the
// field's Change runs and its range check speaks, then selects the pair.
// What the window cannot take (a name it has no text field of, a text longer
// than a field holds, a pair it has no option for) is left out, and one note
// below the window says what was.
(function () {
  'use strict';

  const note = document.getElementById('link-note');
  const tools = document.getElementById('page-tools');

  // Copies `text` to the clipboard; false when the browser lets the page
  // copy nothing (an address of plain http on another machine).
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      const box = document.createElement('textarea');
      box.value = text;
      box.setAttribute('readonly', '');
      box.className = 'screen-reader-only';
      document.body.append(box);
      box.select();
      const copied = document.execCommand('copy');
      box.remove();
      return copied;
    }
  }

  window.addEventListener('drivecalc-ready', (event) => {
    const { model } = event.detail;
    const maxFieldLength = model.limits.fieldLength;
    // In the window's order, column by column from the top, as a person
    // fills them in: a field's range check runs on the Change of the field
    // below it.
    const fields = model.controls.filter((c) => c.carried && c.kind === 'TextField');
    const options = model.controls.filter((c) => c.carried && c.kind === 'OptionButton')
      .map((c) => document.getElementById(c.name));
    const form1 = document.getElementById('Form1');

    function fragment() {
      const parts = [];
      for (const field of fields) {
        const text = document.getElementById(field.name).value;
        if (text !== field.text) parts.push(`${encodeURIComponent(field.name)}=${encodeURIComponent(text)}`);
      }
      const chosen = options.findIndex((option) => option.checked);
      if (chosen >= 0) parts.push(`pair=${chosen + 1}`);
      return parts.join('&');
    }

    function keep() {
      const address = new URL(window.location.href);
      address.hash = fragment();
      if (address.href !== window.location.href) window.history.replaceState(window.history.state, '', address.href);
    }

    // Typing writes the address once it pauses: a browser limits how often a
    // page may change it.
    let timer = 0;
    function keepSoon() {
      window.clearTimeout(timer);
      timer = window.setTimeout(keep, 100);
    }

    // The link's texts and pair, and what of it the window cannot take.
    function read(hash) {
      const texts = new Map();
      let pair = null;
      const ignored = [];
      for (const part of hash.replace(/^#/, '').split('&')) {
        if (part === '') continue;
        const at = part.includes('=') ? part.indexOf('=') : part.length;
        let name;
        let text;
        try {
          name = decodeURIComponent(part.slice(0, at));
          text = decodeURIComponent(part.slice(at + 1));
        } catch (error) {
          ignored.push(`"${part}" (not URL-encoded)`);
          continue;
        }
        if (name === 'pair') {
          const k = /^[1-9]$/.test(text) ? Number(text) : 0;
          if (k >= 1 && k <= options.length) pair = options[k - 1];
          else ignored.push(`pair=${text} (no such gear pair)`);
        } else if (!fields.some((field) => field.name === name)) {
          ignored.push(`"${name}" (no text field of that name)`);
        } else if ([...text].length > maxFieldLength) {
          ignored.push(`"${name}" (a text longer than a field holds, ${maxFieldLength} characters)`);
        } else {
          texts.set(name, text);
        }
      }
      return { texts, pair, ignored };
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
    if (link.ignored.length > 0) note.textContent = `Left out of the link: ${link.ignored.join(', ')}.`;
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
      note.textContent = await copyText(window.location.href)
        ? 'The link is copied: it opens the calculator with these inputs.'
        : 'The link could not be copied here: copy the address from the address bar.';
    });
    tools.hidden = false;
  });
})();
