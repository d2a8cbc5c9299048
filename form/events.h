// The window's one entry for its events. A front end turns each event of a
// control into an Event, gives it with the window's state to `handle`, and
// applies the effects it returns in order (see handlers.h). Which handler
// an event runs is decided here, from the control's role and kind, and
// nowhere else: a new button or field of an existing kind needs a row in the
// control table and nothing in a front end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/drive.h"
#include "core/named_enum.h"
#include "core/numeric.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"
#include "form/handlers.h"
#include "form/steps.h"

namespace drivecalc::form {

// clang-format off
DRIVECALC_NAMED_ENUM(EventKind, std::uint8_t,
    Click,    // a command button's Click, or an option's that has just become
              // selected (the front end has deselected the others)
    Change,   // any change of a text field's text: typed, pasted or set
    TextCut,  // text put into a text field was cut at maxFieldLength
);
// clang-format on

struct Event {
    EventKind kind = EventKind::Click;
    Control control = Control::d1;
    // TextCut: how many characters went in, of how many offered.
    std::size_t kept = 0;
    std::size_t offered = 0;
};

// The current text of a text field of the window ("" for any other control).
using TextOf = std::function<std::string(Control)>;

// What the handlers read of the window at the moment of the event.
struct WindowState {
    TextOf textOf;
    GearPair engaged = GearPair::NoPair;  // the selected option's pair
    Edition edition = fullestEdition;
    NumericLocale locale;
    // Whether a regime Click also gives its working and the nine runs.
    bool working = false;
    bool runs = false;
    // The nine runs the front end has, if any: reused where the drive texts
    // are the same (see compareRuns).
    const Comparison* lastRuns = nullptr;
};

// Beside the effects of a regime Click: what the run read and gave, for the
// front ends that show more of it than the labels.
struct RegimeRun {
    Regime regime = Regime::Nominal;
    GearPair pair = GearPair::NoPair;
    DriveInputs inputs;
    RegimeOutcome outcome;
    // What a screen reader is told first: each drive field the run read
    // only in part (partialReadSaid), in the order of the notes.
    std::vector<std::string> readInPart;
    std::vector<StepRow> steps;      // stepRows of the run, when asked for
    std::optional<Comparison> runs;  // compareRuns of the texts, when asked for
};

struct Handled {
    Effects effects;
    std::optional<RegimeRun> run;  // for a regime button's Click only
};

// The handler of `event`, chosen by the control's role and kind:
// - Click of a regime button: regimeEffects of the run of the drive texts
//   with the engaged pair, and the run itself;
// - Click of the task panel's button: dataClick of its digit fields;
// - Click of an option: optionClick of its pair;
// - Change of a text field: its fieldNote, then its fieldChange where it has
//   a Change handler;
// - TextCut of a text field: fieldTextCut.
// Anything else gives no effects, as does an event of a control the
// edition does not carry. Pure: reads only `event` and `state`.
Handled handle(const Event& event, const WindowState& state);

}  // namespace drivecalc::form
