// The message box of the browser edition, #message in index.html: modal, the
// edition's title, the text and OK, as the desktop's.
//
// page.js starts it once the window is built:
//   const message = window.drivecalcMessage.start({ title, ok })
// `title` and `ok` are the model's messageBox. message.show(text, lang) shows
// `text` and gives a promise that resolves when the box is closed; `lang` is
// the message's language where it is not the page's.
// window.drivecalcMessage.focusBack(element) gives what puts the focus back
// on `element` later, as the box does when it closes (the page's change of
// layout uses it too).
(function () {
  'use strict';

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

  function start({ title, ok }) {
    const dialog = document.getElementById('message');
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-ok').textContent = ok;

    // The message box: modal, the edition's title, the text and OK. Resolves
    // when it is closed (OK, Enter or Escape).
    // The focus goes back where it was, the caret and selection of a field
    // with it. `lang`: the message's language where it is not the page's.
    //
    // A message never refuses an input: the characters typed while it is
    // open (a message that comes at the first key of a number typed fast)
    // are kept, and once it is closed they go into the field at its caret,
    // as one change. Enter, Escape and Space are the box's own keys.
    function showMessage(text, lang) {
      return new Promise((resolve) => {
        const before = document.activeElement;
        const refocus = focusBack(before);
        const field = before instanceof HTMLInputElement && before.type === 'text' ? before : null;
        const shown = document.getElementById('message-text');
        shown.textContent = text;
        if (lang) shown.lang = lang;
        else shown.removeAttribute('lang');
        let typed = '';
        const keep = (event) => {
          if (!field || event.isComposing || event.ctrlKey || event.metaKey || event.altKey) return;
          if ([...event.key].length !== 1 || event.key === ' ') return;
          typed += event.key;
          event.preventDefault();
        };
        dialog.addEventListener('keydown', keep, true);
        dialog.addEventListener('close', () => {
          dialog.removeEventListener('keydown', keep, true);
          if (before && before !== document.body && before.isConnected) refocus();
          if (typed !== '' && field.isConnected) typeInto(field, typed);
          resolve();
        }, { once: true });
        dialog.showModal();
        placeMessage(field);
        document.getElementById('message-ok').focus();
      });
    }

    // Puts `text` into `field` at its caret, as typing it would: one change,
    // within the field's limit.
    function typeInto(field, text) {
      const offer = new InputEvent('beforeinput', { inputType: 'insertText', data: text, bubbles: true, cancelable: true });
      if (!field.dispatchEvent(offer)) return;
      field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end');
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: text, bubbles: true }));
    }

    // The box is in the middle of the screen unless it would cover the field
    // it speaks of, or the field's note: then above or below them, where it
    // fits (on a phone the field is often where the middle is).
    const messageGap = 8;
    function placeMessage(field) {
      dialog.style.marginBlock = '';
      if (!field) return;
      const parts = [field, document.getElementById(`${field.id}-note`)].filter(Boolean)
        .map((element) => element.getBoundingClientRect());
      const top = Math.min(...parts.map((r) => r.top));
      const bottom = Math.max(...parts.map((r) => r.bottom));
      const box = dialog.getBoundingClientRect();
      if (box.bottom <= top || box.top >= bottom) return;
      const below = window.innerHeight - bottom - messageGap;
      const above = top - messageGap;
      if (below >= box.height && (below >= above || above < box.height)) {
        dialog.style.marginBlock = `${bottom + messageGap}px auto`;
      } else if (above >= box.height) {
        dialog.style.marginBlock = `auto ${window.innerHeight - top + messageGap}px`;
      }
    }

    return { show: showMessage };
  }

  window.drivecalcMessage = { start, focusBack };
})();
