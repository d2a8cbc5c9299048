// The control table of the window and its lookups.
#include "form/controls.h"

#include <algorithm>

namespace drivecalc::form {
namespace {

using enum Control;
using K = Kind;

constexpr Role input(Input i) { return {RoleKind::DriveInput, static_cast<std::uint8_t>(i)}; }
constexpr Role result(Output o) { return {RoleKind::Result, static_cast<std::uint8_t>(o)}; }
constexpr Role taskIn(TaskInput i) { return {RoleKind::TaskInput, static_cast<std::uint8_t>(i)}; }
constexpr Role taskOut(TaskOutput o) {
    return {RoleKind::TaskOutput, static_cast<std::uint8_t>(o)};
}
constexpr Role pair(GearPair p) { return {RoleKind::Pair, static_cast<std::uint8_t>(p)}; }
constexpr Role regime(Regime r) { return {RoleKind::RegimeRun, static_cast<std::uint8_t>(r)}; }
constexpr Role names(Control c) { return {RoleKind::Caption, static_cast<std::uint8_t>(c)}; }
constexpr bool panel = true;

// clang-format off
constexpr std::array<ControlSpec, controlCount> table{{
    {Frame1,   "Frame1",   K::Frame, "Gears", {120, 520, 297, 73}, {}},
    {Frame2,   "Frame2",   K::Frame, "Run",   {544, 520, 385, 73}, {}},

    // The left input column.
    {d1,       "d1",       K::TextField, "100",  {128, 24, 81, 33},  input(Input::d1)},
    {Label3,   "Label3",   K::Label, "D1, mm",   {48, 32, 41, 25},   names(d1)},
    {d2,       "d2",       K::TextField, "100",  {128, 72, 81, 33},  input(Input::d2)},
    {Label4,   "Label4",   K::Label, "D2, mm",   {48, 80, 65, 25},   names(d2)},
    {z3,       "z3",       K::TextField, "20",   {128, 120, 81, 33}, input(Input::z3)},
    {Label5,   "Label5",   K::Label, "z3",       {48, 128, 41, 25},  names(z3)},
    {z4,       "z4",       K::TextField, "60",   {128, 168, 81, 33}, input(Input::z4)},
    {Label6,   "Label6",   K::Label, "z4",       {48, 176, 41, 33},  names(z4)},
    {z7,       "z7",       K::TextField, "20",   {128, 216, 81, 33}, input(Input::z7)},
    {Label7,   "Label7",   K::Label, "z7",       {48, 224, 33, 25},  names(z7)},
    {z8,       "z8",       K::TextField, "20",   {128, 264, 81, 35}, input(Input::z8)},
    {Label8,   "Label8",   K::Label, "z8",       {48, 272, 33, 33},  names(z8)},
    {spm,      "spm",      K::TextField, "10",   {128, 312, 81, 33}, input(Input::spm)},
    {Label9,   "Label9",   K::Label, "Motor nomimal speed, rad/s ", {24, 320, 81, 25}, names(spm)},
    {Nm,       "Nm",       K::TextField, "1",    {128, 360, 81, 33}, input(Input::Nm)},
    {Label23,  "Label23",  K::Label, "Motor power nominal, kWt", {24, 368, 65, 33}, names(Nm)},
    {Jm,       "Jm",       K::TextField, "1",    {128, 408, 81, 33}, input(Input::Jm)},
    {Label21,  "Label21",  K::Label, "Moment of motor inertia  Jm", {24, 416, 81, 25}, names(Jm)},
    {fi,       "fi",       K::TextField, "1.26", {128, 464, 81, 33}, input(Input::fi)},
    {Label28,  "Label28",  K::Label, "fi",       {24, 472, 73, 25},  names(fi)},

    // The second input column.
    {z1,       "z1",       K::TextField, "40",   {344, 24, 73, 33},  input(Input::z1)},
    {Label1,   "Label1",   K::Label, "z1",       {264, 32, 57, 25},  names(z1)},
    {z2,       "z2",       K::TextField, "40",   {344, 72, 73, 33},  input(Input::z2)},
    {Label2,   "Label2",   K::Label, "z2",       {264, 80, 49, 33},  names(z2)},
    {z5,       "z5",       K::TextField, "30",   {344, 120, 73, 33}, input(Input::z5)},
    {Label10,  "Label10",  K::Label, "z5",       {264, 128, 57, 33}, names(z5)},
    {z6,       "z6",       K::TextField, "50",   {344, 168, 73, 33}, input(Input::z6)},
    {Label25,  "Label25",  K::Label, "z6",       {264, 176, 49, 33}, names(z6)},
    {J1,       "J1",       K::TextField, "1",    {344, 216, 73, 33}, input(Input::J1)},
    {Label12,  "Label12",  K::Label, "J1, kg*m2", {256, 224, 57, 25}, names(J1)},
    {J2,       "J2",       K::TextField, "1",    {344, 264, 73, 33}, input(Input::J2)},
    {Label13,  "Label13",  K::Label, "J2, kg*m2", {256, 272, 57, 25}, names(J2)},
    {J3,       "J3",       K::TextField, "1",    {344, 312, 73, 33}, input(Input::J3)},
    {Label14,  "Label14",  K::Label, "J3, kg*m2", {256, 320, 65, 25}, names(J3)},
    {Jn,       "Jn",       K::TextField, "1",    {344, 360, 73, 33}, input(Input::Jn)},
    {Label15,  "Label15",  K::Label, "Jn, kg*m2", {256, 368, 57, 25}, names(Jn)},
    {eff,      "eff",      K::TextField, "100",  {344, 408, 73, 33}, input(Input::eff)},
    {Label22,  "Label22",  K::Label, "efficiency of motor, %", {256, 416, 65, 25}, names(eff)},
    {efks,     "efks",     K::TextField, "100",  {344, 456, 73, 33}, input(Input::efks)},
    {Label26,  "Label26",  K::Label, "efficiency of KS, %", {256, 464, 73, 33}, names(efks)},

    // The scheme: its box at start fits the stored scheme and its border;
    // the top-left corner stays whatever picture it shows.
    {Picture1, "Picture1", K::PictureBox, "Kinematic scheme of the drive", {472, 24, 582, 306},
     {RoleKind::Scheme, 0}},

    // The results, in the order a regime run writes them.
    {Mm,       "Mm",       K::ResultLabel, "",   {664, 456, 105, 33}, result(Output::Mm)},
    {Label17,  "Label17",  K::Label, "Moment Mm, Nm ", {568, 456, 73, 25}, names(Mm)},
    {spn,      "spn",      K::ResultLabel, "",   {664, 360, 105, 25}, result(Output::spn)},
    {Label11,  "Label11",  K::Label, "Output speed, rad/s", {568, 360, 73, 25}, names(spn)},
    {rpmn,     "rpmn",     K::ResultLabel, "",   {944, 360, 105, 25}, result(Output::rpmn)},
    {Label27,  "Label27",  K::Label, "Output speed, rpm", {840, 360, 81, 33}, names(rpmn)},
    {Mn,       "Mn",       K::ResultLabel, "",   {664, 408, 105, 25}, result(Output::Mn)},
    {Label19,  "Label19",  K::Label, "Moment Mn, Nm ", {568, 408, 73, 25}, names(Mn)},
    {J,        "J",        K::ResultLabel, "",   {944, 408, 105, 25}, result(Output::J)},
    {Label16,  "Label16",  K::Label, "Moment of inertia  Jnp", {840, 408, 73, 33}, names(J)},
    {N,        "N",        K::ResultLabel, "",   {944, 456, 105, 33}, result(Output::N)},
    {Label18,  "Label18",  K::Label, "Motor power, kWt", {840, 456, 73, 33}, names(N)},

    // The gear-pair options and the regime buttons.
    {Option1,  "Option1",  K::OptionButton, "z1/z2", {160, 544, 57, 25}, pair(GearPair::Pair12)},
    {Option2,  "Option2",  K::OptionButton, "z3/z4", {248, 536, 65, 41}, pair(GearPair::Pair34)},
    {Option3,  "Option3",  K::OptionButton, "z5/z6", {328, 536, 65, 41}, pair(GearPair::Pair56)},
    {Command1, "Command1", K::CommandButton, "Nominal regime", {560, 536, 89, 41}, regime(Regime::Nominal)},
    {Command2, "Command2", K::CommandButton, "Regime I",  {688, 536, 89, 41}, regime(Regime::RegimeI)},
    {Command3, "Command3", K::CommandButton, "Regime II", {824, 536, 89, 41}, regime(Regime::RegimeII)},

    // The task-data panel: six outputs, the three digit inputs, all empty at
    // start, and the button that fills the outputs.
    {T1,       "T1",       K::TextField, "", {1176, 56, 81, 33},  taskOut(TaskOutput::T1), panel},
    {Label20,  "Label20",  K::Label, "Mn, Nm", {1072, 64, 73, 33}, names(T1), panel},
    {T2,       "T2",       K::TextField, "", {1176, 104, 81, 33}, taskOut(TaskOutput::T2), panel},
    {Label24,  "Label24",  K::Label, "Omega n min, rad/s", {1072, 112, 65, 25}, names(T2), panel},
    {Text1,    "Text1",    K::TextField, "", {1176, 152, 81, 33}, taskOut(TaskOutput::Text1), panel},
    {Label29,  "Label29",  K::Label, "J1 ", {1072, 160, 73, 25},  names(Text1), panel},
    {Text2,    "Text2",    K::TextField, "", {1176, 200, 81, 33}, taskOut(TaskOutput::Text2), panel},
    {Label30,  "Label30",  K::Label, "J2", {1072, 208, 81, 17},   names(Text2), panel},
    {TJ3,      "TJ3",      K::TextField, "", {1176, 248, 81, 33}, taskOut(TaskOutput::TJ3), panel},
    {Label31,  "Label31",  K::Label, "J3", {1072, 256, 65, 17},   names(TJ3), panel},
    {TJn,      "TJn",      K::TextField, "", {1176, 296, 81, 33}, taskOut(TaskOutput::TJn), panel},
    {Label32,  "Label32",  K::Label, "Jn", {1072, 296, 73, 25},   names(TJn), panel},
    {n02,      "n02",      K::TextField, "", {1176, 352, 81, 33}, taskIn(TaskInput::n2), panel},
    {name2,    "name2",    K::Label, "n2", {1072, 360, 81, 25},   names(n02), panel},
    {n01,      "n01",      K::TextField, "", {1176, 400, 81, 33}, taskIn(TaskInput::n1), panel},
    {Label33,  "Label33",  K::Label, "n1", {1072, 408, 89, 25},   names(n01), panel},
    {n00,      "n00",      K::TextField, "", {1176, 448, 81, 33}, taskIn(TaskInput::n0), panel},
    {Label34,  "Label34",  K::Label, "n0", {1072, 456, 89, 33},   names(n00), panel},
    {Command4, "Command4", K::CommandButton, "Data", {1072, 528, 193, 41}, {RoleKind::TaskRun, 0}, panel},
}};

// The Tab order of every window, then the panel's part.
constexpr std::array<Control, 37> keyboardOrder{
    d1, d2, z3, Command1, z4, z7, z8, spm, J1, J2, J3, Jn, Jm, eff, Picture1, Nm, efks, z6,
    z5, z2, z1, Option1, Option2, Option3, fi, Command2, Command3,
    T1, T2, TJ3, TJn, n02, n01, n00, Command4, Text1, Text2};
constexpr std::size_t keyboardOrderWithoutPanel = 27;
// clang-format on

constexpr bool tableIsWellFormed() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ControlSpec& row = table[i];
        if (indexOf(row.id) != i) return false;
        if (row.role.kind == RoleKind::Caption) {
            // A label names the control before it, which is not a label.
            if (row.role.index + 1U != i || table[row.role.index].kind == Kind::Label) return false;
        }
        if (row.kind == Kind::TextField || row.kind == Kind::ResultLabel) {
            // A field or result is followed by the label that names it.
            if (i + 1 == table.size() || table[i + 1].role != names(row.id)) return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].name == row.name) return false;
            if (row.role.kind != RoleKind::None && row.role.kind != RoleKind::Caption &&
                table[j].role == row.role)
                return false;
        }
    }
    for (std::size_t i = 0; i < keyboardOrder.size(); ++i) {
        if (table[indexOf(keyboardOrder[i])].panel != (i >= keyboardOrderWithoutPanel))
            return false;
    }
    return true;
}
static_assert(tableIsWellFormed());

// The lookups use std::find_if rather than std::ranges::find: the libc++ of
// the browser build (emscripten 3.1.6) has no ranges algorithms yet.
template <class Enum>
Control findRole(RoleKind kind, Enum value) {
    const Role wanted{kind, static_cast<std::uint8_t>(value)};
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const ControlSpec& row) { return row.role == wanted; });
    return it->id;  // every role of the enums above has its row
}

template <class Enum>
std::optional<Enum> roleOf(Control c, RoleKind kind) {
    const Role& role = table[indexOf(c)].role;
    if (role.kind != kind) return std::nullopt;
    return static_cast<Enum>(role.index);
}

}  // namespace

std::span<const ControlSpec, controlCount> controls() {
    return table;
}

const ControlSpec& spec(Control c) {
    return table[indexOf(c)];
}

bool carries(const Edition& edition, Control c) {
    return !spec(c).panel || edition.taskDataPanel;
}

std::span<const Control> tabOrder(const Edition& edition) {
    return std::span<const Control>(keyboardOrder)
        .first(edition.taskDataPanel ? keyboardOrder.size() : keyboardOrderWithoutPanel);
}

Control controlOf(Input i) {
    return findRole(RoleKind::DriveInput, i);
}
Control controlOf(Output o) {
    return findRole(RoleKind::Result, o);
}
Control controlOf(TaskInput i) {
    return findRole(RoleKind::TaskInput, i);
}
Control controlOf(TaskOutput o) {
    return findRole(RoleKind::TaskOutput, o);
}
Control optionOf(GearPair p) {
    return findRole(RoleKind::Pair, p);
}
Control buttonOf(Regime r) {
    return findRole(RoleKind::RegimeRun, r);
}
std::optional<Input> inputOf(Control c) {
    return roleOf<Input>(c, RoleKind::DriveInput);
}
std::optional<GearPair> pairOf(Control c) {
    return roleOf<GearPair>(c, RoleKind::Pair);
}
std::optional<Regime> regimeOf(Control c) {
    return roleOf<Regime>(c, RoleKind::RegimeRun);
}

Control labelOf(Control c) {
    // Every field and result is followed by the label that names it.
    return static_cast<Control>(indexOf(c) + 1);
}

std::string_view captionOf(Control c) {
    const ControlSpec& s = spec(c);
    if (s.kind == Kind::TextField || s.kind == Kind::ResultLabel) return spec(labelOf(c)).text;
    return s.text;
}

std::string_view quotedCaption(Control c) {
    std::string_view caption = captionOf(c);
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    return caption;
}

DriveInputs startingInputs() {
    return readDriveInputs([](Control c) { return std::string(spec(c).text); });
}

std::optional<Control> controlNamed(std::string_view name) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const ControlSpec& row) { return row.name == name; });
    if (it == table.end()) return std::nullopt;
    return it->id;
}

}  // namespace drivecalc::form
