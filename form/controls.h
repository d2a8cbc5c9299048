// The model of the main window, Form1, as plain data: every control once,
// with its name, kind, caption or starting text, box (x, y, width, height in
// logical pixels from the top-left of the client area), the editions that
// carry it and what it stands for in the calculation; and the keyboard order.
// Every front end (the Qt window, the web page, the report tool) builds from
// these tables and nothing else decides a name, a caption or a place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "form/edition.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {

struct Box {
    int x, y, width, height;

    friend bool operator==(const Box&, const Box&) = default;
};

enum class Kind : std::uint8_t {
    TextField,      // single-line editable text
    Label,          // static caption
    ResultLabel,    // a label that starts empty and shows a result
    CommandButton,  // push button
    OptionButton,   // one of the three exclusive gear-pair options
    Frame,          // group box drawn behind the controls over it
    PictureBox,     // the scheme picture with its sunken border
};

// Every control of the window, in the order the window creates them (frames
// first, so that they lie behind what stands over them).
enum class Control : std::uint8_t {
    Frame1, Frame2,
    d1, Label3, d2, Label4, z3, Label5, z4, Label6, z7, Label7, z8, Label8,
    spm, Label9, Nm, Label23, Jm, Label21, fi, Label28,
    z1, Label1, z2, Label2, z5, Label10, z6, Label25, J1, Label12, J2, Label13,
    J3, Label14, Jn, Label15, eff, Label22, efks, Label26,
    Picture1,
    Mm, Label17, spn, Label11, rpmn, Label27, Mn, Label19, J, Label16, N, Label18,
    Option1, Option2, Option3,
    Command1, Command2, Command3,
    T1, Label20, T2, Label24, Text1, Label29, Text2, Label30, TJ3, Label31, TJn, Label32,
    n02, name2, n01, Label33, n00, Label34,
    Command4,
};
inline constexpr std::size_t controlCount = static_cast<std::size_t>(Control::Command4) + 1;

constexpr std::size_t indexOf(Control c) { return static_cast<std::size_t>(c); }

// What a control stands for.
enum class RoleKind : std::uint8_t {
    None,        // a frame
    DriveInput,  // index: the Input
    Result,      // index: the Output
    TaskInput,   // index: the TaskInput
    TaskOutput,  // index: the TaskOutput
    Pair,        // index: the GearPair the option engages
    RegimeRun,   // index: the Regime the button computes
    TaskRun,     // the button that fills the task panel
    Scheme,      // the scheme picture
    Caption,     // a label; index: the Control it names
};

struct Role {
    RoleKind kind = RoleKind::None;
    std::uint8_t index = 0;

    friend bool operator==(const Role&, const Role&) = default;
};

struct ControlSpec {
    Control id;
    std::string_view name;  // the control's name, as objectName or element id
    Kind kind;
    // The caption of a label, button, option or frame; the starting text of
    // a text field; for the picture box, its accessible name. Shown exactly
    // as written (some captions end with a space).
    std::string_view text;
    Box box;
    Role role;
    bool panel = false;  // only in the editions with the task-data panel
};

// The window itself.
inline constexpr std::string_view windowName = "Form1";  // also its caption
inline constexpr int startWidth = 809;                   // client area at start
inline constexpr int startHeight = 638;
inline constexpr int pictureBorder = 2;  // the picture box's sunken border, each side
// The most characters a text field holds. Longer text put in (pasted,
// dropped or typed) is cut there and the window says so; far longer texts
// would make every redraw of the field and every run slow.
inline constexpr int maxFieldLength = 100000;

// All controls, indexed by Control.
std::span<const ControlSpec, controlCount> controls();
const ControlSpec& spec(Control c);

// Whether the window of `edition` carries the control.
bool carries(const Edition& edition, Control c);

// The keyboard order of the window of `edition` (the panel's controls only
// with the panel). Shift+Tab goes the other way.
std::span<const Control> tabOrder(const Edition& edition);

// The control of a role, and the reverse lookups; each role has one control.
Control controlOf(Input input);
Control controlOf(Output output);
Control controlOf(TaskInput input);
Control controlOf(TaskOutput output);
Control optionOf(GearPair pair);  // pair must not be NoPair
Control buttonOf(Regime regime);
std::optional<Input> inputOf(Control c);
std::optional<GearPair> pairOf(Control c);
std::optional<Regime> regimeOf(Control c);

// The label that names a field or result, and its caption.
Control labelOf(Control c);
std::string_view captionOf(Control c);

// The caption of a field or result as messages quote it: without the
// trailing spaces some captions carry.
std::string_view quotedCaption(Control c);

// The twenty drive inputs at their starting texts.
DriveInputs startingInputs();

// The control whose name is `name`, e.g. "spm" gives Control::spm.
std::optional<Control> controlNamed(std::string_view name);

// The texts the handlers read, gathered from a window: `textOf(control)` gives
// the current text of a text field.
template <class TextOf>
DriveInputs readDriveInputs(TextOf&& textOf) {
    DriveInputs inputs;
    for (std::size_t i = 0; i < inputCount; ++i) {
        const auto input = static_cast<Input>(i);
        inputs[input] = textOf(controlOf(input));
    }
    return inputs;
}

template <class TextOf>
TaskDigits readTaskDigits(TextOf&& textOf) {
    TaskDigits digits;
    for (std::size_t i = 0; i < taskInputCount; ++i) {
        const auto input = static_cast<TaskInput>(i);
        digits[input] = textOf(controlOf(input));
    }
    return digits;
}

}  // namespace drivecalc::form
