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
#include <type_traits>
#include <vector>

#include "core/drive.h"
#include "core/named_enum.h"
#include "form/edition.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {

struct Box {
    int x, y, width, height;

    friend bool operator==(const Box&, const Box&) = default;
};

// clang-format off
DRIVECALC_NAMED_ENUM(Kind, std::uint8_t,
    TextField,      // single-line editable text
    Label,          // static caption
    ResultLabel,    // a label that starts empty and shows a result
    CommandButton,  // push button
    OptionButton,   // one of the three exclusive gear-pair options
    Frame,          // group box drawn behind the controls over it
    PictureBox,     // the scheme picture with its sunken border
);
// clang-format on

// Every control of the window, in the order the window creates them (frames
// first, so that they lie behind what stands over them), named as the window
// names them (its objectName, the page's element id).
// clang-format off
DRIVECALC_NAMED_ENUM(Control, std::uint8_t,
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
);
// clang-format on
inline constexpr std::size_t controlCount = enumCount<Control>;

constexpr std::size_t indexOf(Control c) {
    return static_cast<std::size_t>(c);
}

// What a control stands for.
// clang-format off
DRIVECALC_NAMED_ENUM(RoleKind, std::uint8_t,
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
);
// clang-format on

struct Role {
    RoleKind kind = RoleKind::None;
    std::uint8_t index = 0;

    friend bool operator==(const Role&, const Role&) = default;
};

struct ControlSpec {
    Control id;
    std::string_view name;  // the control's name, enumName(id)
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

// The window as a column, for screens narrower than the window: its groups
// from top to bottom, each under a heading, each member with the label that
// names it (a field or result) beside it. Every control but the frames and
// the labels stands in exactly one group; a group of the panel's controls
// is only in the editions with the panel. The headings of the options and
// of the regime buttons are the captions of the frames that hold them.
struct ColumnGroup {
    std::string_view heading;
    std::span<const Control> members;  // in their order down the column
    bool panel = false;
};
inline constexpr std::size_t columnGroupCount = 9;
std::span<const ColumnGroup, columnGroupCount> columnGroups();

// Whether the column of `edition` holds the group.
bool carries(const Edition& edition, const ColumnGroup& group);

// The order of a page's document where the window is drawn whole: the
// frames, then every control in the keyboard order, each after the label
// that names it, the options as their column group once where the first of
// them comes, then the rest in the order of controls(). Only what `edition`
// carries. An entry is a control, or (for the options) the index of their
// group among the groups the column of `edition` holds.
struct WindowPlace {
    std::optional<Control> control;
    std::size_t group = 0;
};
std::vector<WindowPlace> windowOrder(const Edition& edition);

// What kind of role the values of an enum stand for.
template <class E>
constexpr RoleKind roleKindOf() {
    if constexpr (std::is_same_v<E, Input>) return RoleKind::DriveInput;
    if constexpr (std::is_same_v<E, Output>) return RoleKind::Result;
    if constexpr (std::is_same_v<E, TaskInput>) return RoleKind::TaskInput;
    if constexpr (std::is_same_v<E, TaskOutput>) return RoleKind::TaskOutput;
    if constexpr (std::is_same_v<E, GearPair>) return RoleKind::Pair;
    if constexpr (std::is_same_v<E, Regime>) return RoleKind::RegimeRun;
}

// The role of a value of one of the enums above.
template <class E>
constexpr Role roleFor(E value) {
    return {roleKindOf<E>(), static_cast<std::uint8_t>(value)};
}

// The control that has `role`; every value of the enums above (but NoPair)
// has exactly one.
Control controlWithRole(Role role);

// The control of an input, result, task field, gear pair (its option) or
// regime (its button), and the reverse: the value a control stands for.
template <class E>
Control controlOf(E value) {
    return controlWithRole(roleFor(value));
}
template <class E>
std::optional<E> roleOf(Control c) {
    const Role& role = spec(c).role;
    if (role.kind != roleKindOf<E>()) return std::nullopt;
    return static_cast<E>(role.index);
}

// Shorthands of the lookups above, named after what they find.
inline constexpr auto optionOf = [](GearPair pair) { return controlOf(pair); };
inline constexpr auto buttonOf = [](Regime regime) { return controlOf(regime); };
inline constexpr auto inputOf = [](Control c) { return roleOf<Input>(c); };
inline constexpr auto pairOf = [](Control c) { return roleOf<GearPair>(c); };
inline constexpr auto regimeOf = [](Control c) { return roleOf<Regime>(c); };

// The label that names a field or result, and its caption.
Control labelOf(Control c);
std::string_view captionOf(Control c);

// The caption of a field or result as messages quote it: without the
// trailing spaces some captions carry.
std::string_view quotedCaption(Control c);

// The drive inputs at their starting texts.
DriveInputs startingInputs();

// The control whose name is `name`, e.g. "spm" gives Control::spm.
std::optional<Control> controlNamed(std::string_view name);

// The texts the handlers read, gathered from a window: `textOf(control)` gives
// the current text of a text field.
template <class Texts, class Role, std::size_t count, class TextOf>
Texts readTexts(TextOf&& textOf) {
    Texts texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts[static_cast<Role>(i)] = textOf(controlOf(static_cast<Role>(i)));
    }
    return texts;
}

template <class TextOf>
DriveInputs readDriveInputs(TextOf&& textOf) {
    return readTexts<DriveInputs, Input, inputCount>(textOf);
}

template <class TextOf>
TaskDigits readTaskDigits(TextOf&& textOf) {
    return readTexts<TaskDigits, TaskInput, taskInputCount>(textOf);
}

// The choice a page offers between its two layouts of the window: the window
// itself, or the column of columnGroups; by default the one that fits the
// screen. Its label, and the captions of its choices in that order.
inline constexpr std::string_view layoutChoiceLabel = "Layout";
inline constexpr std::array<std::string_view, 3> layoutChoices{"Fit the screen", "Window",
                                                               "Column"};

// The keyboard a field asks for on a touch screen.
// clang-format off
DRIVECALC_NAMED_ENUM(Keyboard, std::uint8_t,
    None,           // not a text field
    Decimal,        // a number: digits, a sign, a full stop as its decimal point
                    // (whatever the locale writes) and an exponent
    LocaleDecimal,  // a number in the locale's writing: digits and the
                    // locale's own decimal separator
);
// clang-format on

// The keyboard of a control: every drive and task field holds a number. The
// drive fields are read with a full stop as decimal point; the task panel's
// digits are read, and its values written, in the locale.
Keyboard keyboardOf(Control c);

}  // namespace drivecalc::form
