// The length of the text fields. Every text field holds at most
// limits.fieldLength characters, as on the desktop: text put in beyond that
// is cut, and a message says so. A character is a code point, as on the
// desktop (an emoji is one, not two UTF-16 units), and a cut never splits
// one. The text is counted as the field takes it in: a single-line field
// drops trailing line breaks and turns the others into spaces.
//
// page.js calls window.drivecalcCaps(maxLength, cut) once the window is
// built; it gives cap(field), which holds `field` to maxLength characters.
// After a cut the part that fits is in the field (with its input event) and
// cut(field, kept, offered) is called: `kept` of `offered` characters went in.
(function () {
  'use strict';

  const characters = (text) => [...text].length;
  const firstCharacters = (text, count) => [...text].slice(0, count).join('');

  window.drivecalcCaps = function (maxLength, cut) {
    return function cap(field) {
      field.addEventListener('beforeinput', (event) => {
        if (!event.inputType.startsWith('insert')) return;
        const text = (event.data ?? event.dataTransfer?.getData('text/plain') ?? '')
          .replace(/[\r\n]+$/, '').replace(/\r\n|\r|\n/g, ' ');
        const { selectionStart: start, selectionEnd: end, value } = field;
        const room = Math.max(0, maxLength - (characters(value) - characters(value.slice(start, end))));
        const offered = characters(text);
        if (offered <= room) return;
        event.preventDefault();
        if (room > 0) {
          field.setRangeText(firstCharacters(text, room), start, end, 'end');
          field.dispatchEvent(new Event('input', { bubbles: true }));
        }
        cut(field, room, offered);
      });
    };
  };
})();
