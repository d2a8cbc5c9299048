// The entry points of the browser edition: the window model, and one call
// for every event of the window, which gives everything the page must do.
//
// Texts cross the boundary as NUL-terminated UTF-8, except where a size
// goes with them. Every function returns a JSON text that the module owns;
// it stays valid until the next call of any of these functions, so the page
// copies it out at once.
//
// Controls are named by their names in the window model ("Command1",
// "Option2", "z1"); an edition by its letter ("a") or its deliverable
// name. An edition text that names none means the fullest edition.
//
// Every event gives an object with the effects, in the order the page must
// apply them:
//   {"effects": [{"kind": "SetText" | "ShowMessage" | "ShowPairPicture" |
//                         "NoteField",
//                 "control": NAME, "text": TEXT, "lang": TAG}, ...]}
// SetText: the text of the control becomes TEXT. ShowMessage: a modal
// message with TEXT, in the language TAG where it has "lang" (the range
// messages), otherwise in the page's; the messages come one at a time, and
// what follows a message waits until it is closed. ShowPairPicture: the option NAME asks
// for the picture file TEXT from the page's folder; the page fetches it
// without holding back what follows, and tells how it went with
// dc_pair_picture_arrived or dc_pair_picture_failed. NoteField: the text
// field NAME shows the note TEXT beside it until its text changes; an empty
// TEXT takes its note away.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define DRIVECALC_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define DRIVECALC_EXPORT
#endif

extern "C" {

// The window of the edition named by the `size` bytes at `edition` (a text
// with a NUL in it names none), as a JSON object:
//   {"edition": {"letter", "name", "title", "pairPictures"},
//    "window": {"width", "height", "focus"},
//    "messageBox": {"title", "ok"},
//    "working": {"caption", "columns": [TEXT, ...]},
//    "layoutChoice": {"label", "choices": [TEXT, TEXT, TEXT]},
//    "runs": {"caption", "tableCaption", "tableId", "headings": [TEXT, ...],
//             "rowHeadings", "thisRunColumn", "stoppedColumn", "copy",
//             "copied", "notCopied", "cellWords": {"thisRun", "shown",
//             "notShown"}, "chartTitle", "taskLabel", "narrowestChart"},
//    "limits": {"fieldLength", "pictureFileBytes", "pictureArrivalMs",
//               "pictureMemoryBytes", "picturePixels",
//               "pictureCheckMemoryBytes"},
//    "fallbackLocale": TAG,
//    "link": {"maxCharacters", "noteParts", "copied", "notCopied", "tooLong"},
//    "controls": [{"name", "kind", "text", "box": {"x", "y", "width", "height"},
//                  "role", "roleIndex", "roleName", "carried",
//                  "tabIndex", "names", "caption", "change", "keyboard",
//                  "pictureName"}, ...],
//    "tabOrder": [NAME, ...],
//    "groups": [{"heading", "members": [NAME, ...]}, ...],
//    "windowOrder": [NAME or GROUP, ...]}
// window.width/height: the client area that holds every control the edition
// carries, at least the desktop window's starting size; "focus" is the
// control that has the keyboard focus at start. "working" is the heading
// of the list of a run's steps and the captions of its columns.
// "layoutChoice" is the page's choice between its layouts: its label and the
// captions of its three choices, the one that fits the screen, the window and
// the column. "runs" is
// what the page shows of the nine runs side by side: the heading of its
// disclosure, the table's caption, id and column headings (the first
// rowHeadings of them name a row; thisRunColumn marks the run just made,
// stoppedColumn says where a failing run stopped), the caption of the button
// that copies the table and what the page says when it is copied or not,
// the words of the table's cells that are not results (the mark of the run
// just made, whether the gear-sum message is shown), the chart's title and
// the label of the task's point, and the narrowest width in CSS px the
// chart is laid out for.
// limits.fieldLength: the most characters (code points) a text field holds;
// pictureFileBytes: the most bytes a pair picture may have; pictureArrivalMs:
// how long a pair picture may take to arrive whole, be checked and decoded;
// pictureMemoryBytes: the most memory a picture may take when shown (4 bytes
// a pixel), as on the desktop; picturePixels: the most pixels that gives;
// pictureCheckMemoryBytes: the most memory the page's check of the picture
// data may count for a picture of that many pixels and at most 4 colour
// components. fallbackLocale: the locale whose numeric conventions the page
// takes when the browser's language names none ("C"). link: the longest
// address the page makes of its inputs, how many parts left out of a link its
// note names (dc_link_left_out), and what Copy link says when the link is
// copied, when the page may not copy, and when the inputs make a link longer
// than maxCharacters. Controls are listed in the model's order (frames
// first). "role" is the kind of the control's role ("DriveInput", "Result", "TaskInput",
// "TaskOutput", "Pair", "RegimeRun", "TaskRun", "Scheme", "Caption" or
// "None"); "roleIndex" (inputs, results, task fields, options and regime
// buttons) is the place of what it stands for in its own order (the inputs',
// the results' as a run writes them, ...); "roleName" (options and regime
// buttons) names the pair or regime as the shared tables do ("Pair12",
// "Nominal"); "names" (labels only) is the control the label names; "caption"
// (fields and results only) is the caption of their label; "change" (fields
// only) whether the field has a Change handler; "keyboard" the keyboard it
// asks for on a touch screen ("Decimal" for a number, "None" for a control
// that is no text field); "tabIndex" is the control's place in the keyboard
// order, counted from 1, or 0 when it takes no keyboard focus. tabOrder is
// the keyboard order of the edition. "pictureName" (options only) is the
// scheme picture's name while it shows the option's pair. "groups" is the
// window as a column for narrower screens: the groups the edition carries,
// top to bottom, each with its heading and its fields, results, options,
// buttons or picture in order (a field's or result's label goes with it).
// "windowOrder" is the order of the page's elements where the window is
// drawn whole (form::windowOrder): the frames, then the keyboard order, each
// field after its label, the options as their group (a number: its index in
// "groups") once, then the rest in the model's order.
DRIVECALC_EXPORT const char* dc_window(const char* edition, int size);

// One event of the window, the `size` bytes at `event` (UTF-8), as a JSON
// object:
//   {"kind": "Click" | "Change" | "TextCut", "control": NAME,
//    "texts": {NAME: TEXT, ...}, "option": NAME, "edition": TEXT,
//    "locale": {"decimal": TEXT, "group": TEXT},
//    "kept": COUNT, "offered": COUNT,
//    "working": BOOL, "runs": BOOL, "chartWidth": NUMBER}
// Click: a command button's, or an option's that has just become selected
// (the page has deselected the others). Change: any change of a text field's
// text. TextCut: text put into a text field was cut at limits.fieldLength,
// `kept` of its `offered` characters went in. "texts" holds the text of every
// text field of the window by name (any other reads as ""); "option" is the
// selected option ("" or none when none is); "edition" as for dc_window; the
// locale's separators read the numbers the handlers read in the locale.
// Members that are missing or of another type read as none, false or 0.
//
// The answer is the effects of form::handle (a Change's messages with their
// "lang"), and for a regime button's Click the run:
//   "run": {"name": the run's name ("Regime II, z3/z4"),
//           "workingCaption": the heading of its working,
//           "readInPart": [TEXT, ...]: what a screen reader is told first of
//                         each field the run read only in part,
//           "steps": [{"step": "1".."12", "name", "formula", "value"}, ...],
//           "runs": {"rows": [{"cells": [TEXT, ...], "thisRun", "stopped"}, ...],
//                    "tsv": TEXT}}
// steps, where "working" asks for them (else []): every step of the run in
// order, up to the step a failing run stops at, whose value is the window's
// message. runs, where "runs" asks for them: the nine runs of the same texts
// side by side, every pair in every regime, cells by runs.headings
// (dc_window), thisRun for the run just made (none when no option is
// selected), stopped for a run that failed; tsv the table as tab-separated
// text for the clipboard. With the runs, the JSON text is followed, after its
// NUL, by a second NUL-terminated text: the speed-moment chart of the nine
// runs laid out `chartWidth` CSS px wide (at least runs.narrowestChart), one
// <svg> element described by the table of id runs.tableId, or "" for a
// `chartWidth` of 0 or less (the page shows no chart now, and asks
// dc_runs_chart for it when it does). In the editions with the task panel
// the chart marks the task's point of T1 and T2 where both hold numbers.
// A text that is no such object, an unknown kind or control, and a control
// the edition does not carry give no effects.
DRIVECALC_EXPORT const char* dc_event(const char* event, int size);

// The chart of the last regime run that gave the nine runs, laid out again
// `width` CSS px wide: {"chart": SVG}, "" before any such run.
DRIVECALC_EXPORT const char* dc_runs_chart(int width);

// The `size` bytes of the pair picture that the option `option` asked for
// have arrived from `folder` (the page's address): the message refusing
// them by the desktop's checks before decoding (empty, not a JPEG,
// incomplete, or too many pixels at the size the header gives, turned by its
// EXIF orientation), or no effects when they may be decoded.
DRIVECALC_EXPORT const char* dc_pair_picture_arrived(const char* option, const char* folder,
                                                     const unsigned char* bytes, int size);

// The pair picture that `option` asked for did not come to be shown, for
// `reason`: NotFound, NoPermission, TooLarge (more than
// limits.pictureFileBytes), or how the transfer went wrong (NotReached,
// Refused, RedirectLoop, BrokeOff, TimedOut: not all there after `limitMs`,
// TookTooLong: there but not checked and decoded within `limitMs`, NotDecoded,
// DataDamaged, NoNetwork: no network and no copy read before); an unknown
// reason gives "could not be read". The message saying so; the picture
// shown stays.
DRIVECALC_EXPORT const char* dc_pair_picture_failed(const char* option, const char* folder,
                                                    const char* reason, int limitMs);

// The note of a link of which `count` parts were left out when it was
// opened, as {"note": TEXT} ("" for none). `parts` (`size` bytes) is a JSON
// array of the first of them, [[WHY, SHOWN], ...]: WHY is NotEncoded (a
// malformed escape), NoText (a name without "="), NoSuchField, TooLong (a
// text longer than limits.fieldLength) or NoSuchPair, and SHOWN the part as
// the note shows it (its name, "pair=K", or the part as it stood). Only the
// first link.noteParts are named; the note counts the rest.
DRIVECALC_EXPORT const char* dc_link_left_out(int count, const char* parts, int size);

}  // extern "C"
