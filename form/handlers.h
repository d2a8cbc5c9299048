// The handlers of the window as pure functions: each takes the texts and the
// state it reads and gives the effects the window must apply, in order. A
// front end reads its controls, calls the handler of the event and applies
// the effects one by one; a message is modal, so what follows it is applied
// only once the user has closed it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive.h"
#include "core/named_enum.h"
#include "core/numeric.h"
#include "form/controls.h"
#include "form/edition.h"
#include "form/messages.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {

// What an effect does, as Effect::Kind.
// clang-format off
DRIVECALC_NAMED_ENUM(EffectKind, unsigned char,
    SetText,          // the text of `control` becomes `text`
    ShowMessage,      // the message box shows `text` and waits for OK
    ShowPairPicture,  // `control` (an option) asks for the picture file `text`
    NoteField,        // `control` (a text field) shows the note `text` beside it,
                      // until its text changes; an empty `text` takes its note away
);
// clang-format on

struct Effect {
    using Kind = EffectKind;
    Kind kind;
    Control control;
    std::string text;

    friend bool operator==(const Effect&, const Effect&) = default;
};
using Effects = std::vector<Effect>;

// A drive field's text that a run reads only in part: the reading stopped at
// a comma or at the locale's decimal separator with a digit after it ("1,5"
// read as 1). `value` is the number read, `stop` the separator it stopped at.
struct PartialRead {
    double value;
    std::string_view stop;  // a part of the text it was found in
};
std::optional<PartialRead> partialRead(std::string_view text, const NumericLocale& locale);

// The Click of a regime button: the six results as far as the run got, the
// gear-sum message before N, and a message naming the cause when the run
// stopped early. First come the notes of the drive fields the run read only
// in part, where the reading stopped at a comma or at the locale's decimal
// separator with a digit after it ("1,5" read as 1), in the order of the
// inputs.
Effects regimeClick(Regime regime, const DriveInputs& inputs, GearPair pair, const Edition& edition,
                    const NumericLocale& locale);

// The same effects from the outcome of the run (runRegime of `inputs` with
// the edition's reading rule and `locale`): what `handle` gives, since it
// keeps the outcome for the run's steps and the nine runs.
Effects regimeEffects(const RegimeOutcome& outcome, const DriveInputs& inputs, Regime regime,
                      GearPair pair, const NumericLocale& locale);

// Whether the Change of a control has a handler (the eleven firing fields).
bool hasChangeHandler(Control field);

// The Change of a text field: the messages of its range check, if any.
Effects fieldChange(Control field, const DriveInputs& inputs);

// Any change of the text of a text field (typed, pasted or set), before the
// messages of its Change: one NoteField for the field, with the note of a
// drive field that a run would read only in part (as regimeClick notes it,
// whether or not the pair and regime chosen read the field), or with an
// empty text. Nothing for a control that is no text field.
Effects fieldNote(Control field, std::string_view text, const NumericLocale& locale);

// The Click of Command4: the six task texts, or one message naming the digit
// field to fix (then nothing is written).
Effects dataClick(const TaskDigits& digits, const NumericLocale& locale);

// The Click of an option that has just become selected: with pair pictures,
// the picture of its pair; otherwise nothing.
Effects optionClick(GearPair pair, const Edition& edition);

// A pair picture that `option` asked for and that could not be shown: the
// message naming the file, the folder it was looked for in (empty when its
// name is unknown) and the fault. The picture shown stays.
Effects pairPictureFailed(Control option, std::string_view file, std::string_view folder,
                          const PictureFault& fault);

// Text put into `field` (pasted, dropped or typed) that was cut at
// maxFieldLength: `kept` of its `offered` characters went in. The message
// that says so; the field keeps what went in.
Effects fieldTextCut(Control field, std::size_t kept, std::size_t offered);

}  // namespace drivecalc::form
