// The entry points of the browser edition: the window model and the window's
// handlers, callable from the page's JavaScript.
//
// Texts cross the boundary as NUL-terminated UTF-8. Every function returns a
// text that the module owns; it stays valid until the next call of any of
// these functions, so the page copies it out at once.
//
// Controls are named by their names in the window model ("Command1",
// "Option2", "z1"); an edition by its letter ("a" to "d") or its deliverable
// name. An edition text that names none means drivecalc-d.
//
// The texts of the window are passed as one buffer of `size` bytes (not
// NUL-terminated): the text of every control of the model, in the model's
// order, each followed by a line feed. Text fields never hold a line feed
// (an HTML text field strips them), so the split is unambiguous. Controls
// that are not text fields, and the controls the edition does not carry,
// give empty texts; missing trailing entries read as empty.
//
// Effects come back as a JSON array, in the order the page must apply them:
//   [{"kind": "SetText" | "ShowMessage" | "ShowPairPicture",
//     "control": NAME, "text": TEXT}, ...]
// SetText: the text of the control becomes TEXT. ShowMessage: a modal
// message with TEXT; what follows waits until it is closed. ShowPairPicture:
// the option NAME asks for the picture file TEXT from the page's folder.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define DRIVECALC_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define DRIVECALC_EXPORT
#endif

extern "C" {

// The edition as a JSON object: {"letter", "name", "title",
// "strictMotorReads", "taskDataPanel", "pairPictures"}.
DRIVECALC_EXPORT const char* dc_edition(const char* edition);

// The window of the edition as a JSON object:
//   {"edition": <as dc_edition>,
//    "window": {"name", "caption", "width", "height", "css", "pictureBorder",
//               "focus"},
//    "messageBox": {"title", "ok"},
//    "controls": [{"name", "kind", "text", "box": {"x", "y", "width", "height"},
//                  "css", "role", "panel", "carried", "tabIndex", "names",
//                  "caption", "change"}, ...],
//    "tabOrder": [NAME, ...]}
// window.width/height: the client area that holds every control the edition
// carries, at least the desktop window's starting size; "focus" is the
// control that has the keyboard focus at start. "css" is the box as
// CSS declarations (left, top, width, height in px). Controls are listed in
// the model's order (frames first); "role" is the kind of the control's
// role ("DriveInput", "Result", "TaskInput", "TaskOutput", "Pair",
// "RegimeRun", "TaskRun", "Scheme", "Caption" or "None"); "names" (labels
// only) is the control the label names; "caption" (fields and results only)
// is the caption of their label; "change" (fields only) whether the field
// has a Change handler, as dc_has_change_handler tells; "tabIndex" is the
// control's place in the keyboard order, counted from 1, or 0 when it takes
// no keyboard focus.
// tabOrder is the keyboard order of the edition.
DRIVECALC_EXPORT const char* dc_window(const char* edition);

// "1" when the text field has a Change handler (the fields with a range
// check), "0" otherwise (also for unknown names).
DRIVECALC_EXPORT const char* dc_has_change_handler(const char* field);

// The Click of the regime button `button` with the option `option` selected
// ("" when none is): effects. An unknown button gives no effects; an
// unknown option counts as none selected.
DRIVECALC_EXPORT const char* dc_regime_click(const char* button, const char* option,
                                             const char* texts, int size, const char* edition,
                                             const char* decimalSeparator,
                                             const char* groupSeparator);

// The Change of the text field `field`, whose new text is already among
// `texts`: effects (its range messages). A field without a handler gives
// none.
DRIVECALC_EXPORT const char* dc_field_change(const char* field, const char* texts, int size);

// The Click of the task-data button: effects.
DRIVECALC_EXPORT const char* dc_data_click(const char* texts, int size,
                                           const char* decimalSeparator,
                                           const char* groupSeparator);

// The Click of the option `option`, which has just become selected: effects
// (a ShowPairPicture in the editions with pair pictures, else none).
DRIVECALC_EXPORT const char* dc_option_click(const char* option, const char* edition);

// The heading of the list of steps under the window, as JSON:
// {"caption": "Show the working", "columns": ["Step", "Name", "Formula", "Value"]}.
DRIVECALC_EXPORT const char* dc_working_heading();

// The working of the regime run that dc_regime_click makes of the same
// arguments, as the calculation records it while it runs: a JSON array of
// {"step": "1".."12", "name", "formula", "value"}, all texts, in the order of the run, up to
// the step a failing run stops at (whose value is the window's message).
DRIVECALC_EXPORT const char* dc_regime_steps(const char* button, const char* option,
                                             const char* texts, int size, const char* edition,
                                             const char* decimalSeparator,
                                             const char* groupSeparator);

// The most characters (UTF-16 code units, as the page counts them) a text
// field holds.
DRIVECALC_EXPORT int dc_max_field_length();

// Text put into the field `field` that was cut at dc_max_field_length():
// `kept` of its `offered` characters went in. Effects: the message saying so.
DRIVECALC_EXPORT const char* dc_field_text_cut(const char* field, int kept, int offered);

// The most bytes a pair picture file may have (64 MB).
DRIVECALC_EXPORT int dc_pair_picture_limit();

// What the `size` bytes at `bytes` show of the JPEG format before decoding,
// the checks of the desktop: "Empty", "NotAJpeg", "Incomplete", or "" when
// none of these (the bytes may still fail to decode).
DRIVECALC_EXPORT const char* dc_pair_picture_check(const unsigned char* bytes, int size);

// The message for a pair picture that could not be shown: the file, the
// folder it was looked for in, the problem by its name (NotFound,
// NoPermission, TooLarge, Empty, NotAJpeg, Incomplete, TooManyPixels, Damaged,
// Unreadable; an unknown name counts as Unreadable) and, for Damaged and
// Unreadable, the reader's own words. "Offline" is NotFound for a page with
// no network and no copy of the file read before: the message gives that as
// its reason, and `detail` is not used. Plain text, not JSON.
DRIVECALC_EXPORT const char* dc_pair_picture_message(const char* file, const char* folder,
                                                     const char* problem, const char* detail);

}  // extern "C"
