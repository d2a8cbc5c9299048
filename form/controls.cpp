// The control table of the window and its lookups.
#include "form/controls.h"

#include <algorithm>

namespace drivecalc::form {
namespace {

using enum Control;
using K = Kind;

// The link from a label to the control it names: the role's index holds that control's enumerator
// value. Label3 thus carries {Caption, value of d1}, and finding a label means comparing against
// this role.
constexpr Role names(Control c) {
    return {RoleKind::Caption, static_cast<std::uint8_t>(c)};
}
// Lets a row of singleRows or groups end in the word `panel` instead of a bare true. The structs
// below have a member of the same name, which is a separate thing.
constexpr bool panel = true;

// A text field or a result label with the label beside it.
struct CaptionedRow {
    Control id;
    Kind kind;
    std::string_view text;  // starting text
    Box box;
    Role role;
    // Must be the enumerator directly after `id`, because labelOf finds the label by adding one.
    // tableIsWellFormed checks this at compile time.
    Control label;
    // Becomes the `text` of the label's own row in the table, while `text` above stays with the
    // field or result.
    std::string_view caption;
    Box labelBox;
    bool panel;
};

// A control without a label of its own.
struct SingleRow {
    Control id;
    Kind kind;
    std::string_view text;
    Box box;
    Role role;
    bool panel = false;
};

// clang-format off

// The text fields and the result labels, each with the label beside it:
// control, kind, starting text, box, role, then the label, its caption and its
// box. The left input column, the second column, the results in the order a
// regime run writes them, then the task-data panel (six outputs and three
// digit inputs, all empty at start).
constexpr std::array<CaptionedRow, 35> captionedRows{{
    {d1,    K::TextField,   "100",  {128, 24, 81, 33},   roleFor(Input::d1),          Label3,  "D1, mm",                      {48, 32, 41, 25},   false},
    {d2,    K::TextField,   "100",  {128, 72, 81, 33},   roleFor(Input::d2),          Label4,  "D2, mm",                      {48, 80, 65, 25},   false},
    {z3,    K::TextField,   "20",   {128, 120, 81, 33},  roleFor(Input::z3),          Label5,  "z3",                          {48, 128, 41, 25},  false},
    {z4,    K::TextField,   "60",   {128, 168, 81, 33},  roleFor(Input::z4),          Label6,  "z4",                          {48, 176, 41, 33},  false},
    {z7,    K::TextField,   "20",   {128, 216, 81, 33},  roleFor(Input::z7),          Label7,  "z7",                          {48, 224, 33, 25},  false},
    {z8,    K::TextField,   "20",   {128, 264, 81, 35},  roleFor(Input::z8),          Label8,  "z8",                          {48, 272, 33, 33},  false},
    // "nomimal" and "kWt" (here and in N) are kept as the lab's sheets spell them.
    {spm,   K::TextField,   "10",   {128, 312, 81, 33},  roleFor(Input::spm),         Label9,  "Motor nomimal speed, rad/s ", {24, 320, 81, 25},  false},
    {Nm,    K::TextField,   "1",    {128, 360, 81, 33},  roleFor(Input::Nm),          Label23, "Motor power nominal, kWt",    {24, 368, 65, 33},  false},
    {Jm,    K::TextField,   "1",    {128, 408, 81, 33},  roleFor(Input::Jm),          Label21, "Moment of motor inertia  Jm", {24, 416, 81, 25},  false},
    {fi,    K::TextField,   "1.26", {128, 464, 81, 33},  roleFor(Input::fi),          Label28, "fi",                          {24, 472, 73, 25},  false},
    {z1,    K::TextField,   "40",   {344, 24, 73, 33},   roleFor(Input::z1),          Label1,  "z1",                          {264, 32, 57, 25},  false},
    {z2,    K::TextField,   "40",   {344, 72, 73, 33},   roleFor(Input::z2),          Label2,  "z2",                          {264, 80, 49, 33},  false},
    {z5,    K::TextField,   "30",   {344, 120, 73, 33},  roleFor(Input::z5),          Label10, "z5",                          {264, 128, 57, 33}, false},
    {z6,    K::TextField,   "50",   {344, 168, 73, 33},  roleFor(Input::z6),          Label25, "z6",                          {264, 176, 49, 33}, false},
    {J1,    K::TextField,   "1",    {344, 216, 73, 33},  roleFor(Input::J1),          Label12, "J1, kg*m2",                   {256, 224, 57, 25}, false},
    {J2,    K::TextField,   "1",    {344, 264, 73, 33},  roleFor(Input::J2),          Label13, "J2, kg*m2",                   {256, 272, 57, 25}, false},
    {J3,    K::TextField,   "1",    {344, 312, 73, 33},  roleFor(Input::J3),          Label14, "J3, kg*m2",                   {256, 320, 65, 25}, false},
    {Jn,    K::TextField,   "1",    {344, 360, 73, 33},  roleFor(Input::Jn),          Label15, "Jn, kg*m2",                   {256, 368, 57, 25}, false},
    {eff,   K::TextField,   "100",  {344, 408, 73, 33},  roleFor(Input::eff),         Label22, "efficiency of motor, %",      {256, 416, 65, 25}, false},
    {efks,  K::TextField,   "100",  {344, 456, 73, 33},  roleFor(Input::efks),        Label26, "efficiency of KS, %",         {256, 464, 73, 33}, false},
    {Mm,   K::ResultLabel, "",     {664, 456, 105, 33}, roleFor(Output::Mm),   Label17, "Moment Mm, Nm ",         {568, 456, 73, 25}, false},
    {spn,  K::ResultLabel, "",     {664, 360, 105, 25}, roleFor(Output::spn),  Label11, "Output speed, rad/s",    {568, 360, 73, 25}, false},
    {rpmn, K::ResultLabel, "",     {944, 360, 105, 25}, roleFor(Output::rpmn), Label27, "Output speed, rpm",      {840, 360, 81, 33}, false},
    {Mn,   K::ResultLabel, "",     {664, 408, 105, 25}, roleFor(Output::Mn),   Label19, "Moment Mn, Nm ",         {568, 408, 73, 25}, false},
    {J,    K::ResultLabel, "",     {944, 408, 105, 25}, roleFor(Output::J),    Label16, "Moment of inertia  Jnp", {840, 408, 73, 33}, false},
    // "kWt" kept as the lab's sheets spell it.
    {N,    K::ResultLabel, "",     {944, 456, 105, 33}, roleFor(Output::N),    Label18, "Motor power, kWt",       {840, 456, 73, 33}, false},
    {T1,    K::TextField,   "",     {1176, 56, 81, 33},  roleFor(TaskOutput::T1),   Label20, "Mn, Nm",                      {1072, 64, 73, 33}, true},
    {T2,    K::TextField,   "",     {1176, 104, 81, 33}, roleFor(TaskOutput::T2),   Label24, "Omega n min, rad/s",          {1072, 112, 65, 25}, true},
    {Text1, K::TextField,   "",     {1176, 152, 81, 33}, roleFor(TaskOutput::Text1), Label29, "J1 ",                         {1072, 160, 73, 25}, true},
    {Text2, K::TextField,   "",     {1176, 200, 81, 33}, roleFor(TaskOutput::Text2), Label30, "J2",                          {1072, 208, 81, 17}, true},
    {TJ3,   K::TextField,   "",     {1176, 248, 81, 33}, roleFor(TaskOutput::TJ3),  Label31, "J3",                          {1072, 256, 65, 17}, true},
    {TJn,   K::TextField,   "",     {1176, 296, 81, 33}, roleFor(TaskOutput::TJn),  Label32, "Jn",                          {1072, 296, 73, 25}, true},
    {n02,   K::TextField,   "",     {1176, 352, 81, 33}, roleFor(TaskInput::n2),     name2,   "n2",                          {1072, 360, 81, 25}, true},
    {n01,   K::TextField,   "",     {1176, 400, 81, 33}, roleFor(TaskInput::n1),     Label33, "n1",                          {1072, 408, 89, 25}, true},
    {n00,   K::TextField,   "",     {1176, 448, 81, 33}, roleFor(TaskInput::n0),     Label34, "n0",                          {1072, 456, 89, 33}, true},
}};

// The frames, the scheme, the gear-pair options and the buttons. The
// scheme's box at start fits the stored scheme and its border; its top-left
// corner stays whatever picture it shows.
constexpr std::array<SingleRow, 10> singleRows{{
    {Frame1,   K::Frame,         "Gears", {120, 520, 297, 73}, {}},
    {Frame2,   K::Frame,         "Run", {544, 520, 385, 73}, {}},
    {Picture1, K::PictureBox,    "Kinematic scheme of the drive", {472, 24, 582, 306}, {RoleKind::Scheme, 0}},
    {Option1,  K::OptionButton,  "z1/z2", {160, 544, 57, 25}, roleFor(GearPair::Pair12)},
    {Option2,  K::OptionButton,  "z3/z4", {248, 536, 65, 41}, roleFor(GearPair::Pair34)},
    {Option3,  K::OptionButton,  "z5/z6", {328, 536, 65, 41}, roleFor(GearPair::Pair56)},
    {Command1, K::CommandButton, "Nominal regime", {560, 536, 89, 41}, roleFor(Regime::Nominal)},
    {Command2, K::CommandButton, "Regime I", {688, 536, 89, 41}, roleFor(Regime::RegimeI)},
    {Command3, K::CommandButton, "Regime II", {824, 536, 89, 41}, roleFor(Regime::RegimeII)},
    {Command4, K::CommandButton, "Data", {1072, 528, 193, 41}, {RoleKind::TaskRun, 0}, panel},
}};

// The Tab order of every window, then the panel's part.
constexpr std::array<Control, 37> keyboardOrder{
    d1, d2, z3, Command1, z4, z7, z8, spm, J1, J2, J3, Jn, Jm, eff, Picture1, Nm, efks, z6,
    z5, z2, z1, Option1, Option2, Option3, fi, Command2, Command3,
    T1, T2, TJ3, TJn, n02, n01, n00, Command4, Text1, Text2};
// The number of leading entries, d1 to Command3, that belong to every window. The ten entries
// after them are on the task-data panel. A control inserted in the first part must raise this
// number too, or tableIsWellFormed stops the build.
constexpr std::size_t keyboardOrderWithoutPanel = 27;
// clang-format on

constexpr std::array<ControlSpec, controlCount> buildTable() {
    // Every row starts value-initialized. A control that no row above describes keeps an empty
    // name, and that is how tableIsWellFormed notices it.
    std::array<ControlSpec, controlCount> t{};
    const auto put = [&t](Control id, Kind kind, std::string_view text, Box box, Role role,
                          bool onPanel) {
        // A row is stored at the index of its own control, so the order of the rows above does not
        // matter here and spec can find a row by index alone.
        t[indexOf(id)] = {id, enumName(id), kind, text, box, role, onPanel};
    };
    for (const CaptionedRow& r : captionedRows) {
        put(r.id, r.kind, r.text, r.box, r.role, r.panel);
        // One captioned row fills two table rows. The first row above gives d1 the text "100" and
        // gives Label3 the text "D1, mm" with a role pointing back to d1. Both take the same panel
        // flag, so an edition carries a field and its label together or not at all.
        put(r.label, Kind::Label, r.caption, r.labelBox, names(r.id), r.panel);
    }
    for (const SingleRow& r : singleRows) put(r.id, r.kind, r.text, r.box, r.role, r.panel);
    return t;
}

// Being constexpr, the table is complete before the program starts, and the checks below can run
// on it during compilation.
constexpr std::array<ControlSpec, controlCount> table = buildTable();

// Checks what the lookups below take for granted, so that they need no checks of their own: a
// row's index is its control, a label directly follows what it names, names and functional roles
// are unique, and the Tab order splits cleanly at the panel.
constexpr bool tableIsWellFormed() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ControlSpec& row = table[i];
        // The name is tested as well as the index, because an unfilled row's default id could
        // happen to equal its index.
        if (indexOf(row.id) != i || row.name.empty()) return false;  // every control has its row
        // The position test comes first: once it passes, role.index is i - 1, so reading the table
        // at that index stays in bounds. A label at index 0 fails it, since role.index + 1 is at
        // least 1.
        if (row.role.kind == RoleKind::Caption) {
            // A label names the control before it, which is not a label.
            if (row.role.index + 1U != i || table[row.role.index].kind == Kind::Label) return false;
        }
        // The size test guards the read of row i + 1 when a field or result is the last row.
        if (row.kind == Kind::TextField || row.kind == Kind::ResultLabel) {
            // A field or result is followed by the label that names it.
            if (i + 1 == table.size() || table[i + 1].role != names(row.id)) return false;
        }
        // Comparing only with earlier rows meets each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].name == row.name) return false;
            // None is exempt because both frames have it, and Caption because the position test
            // above already ties each label to one control. Other roles must be unique, so that
            // controlWithRole has a single answer.
            if (row.role.kind != RoleKind::None && row.role.kind != RoleKind::Caption &&
                table[j].role == row.role)
                return false;
        }
    }
    for (std::size_t i = 0; i < keyboardOrder.size(); ++i) {
        // Requires non-panel controls before the split and panel controls from it on. Cutting the
        // list at 27 therefore drops exactly its panel entries, which tabOrder relies on.
        if (table[indexOf(keyboardOrder[i])].panel != (i >= keyboardOrderWithoutPanel))
            return false;
    }
    return true;
}
static_assert(tableIsWellFormed());

// clang-format off
// The column's groups: the scheme, the drive's data by what it describes, the
// gear pair, the regime buttons with the results just below them, then the
// task-data panel, its digits and button before what the button fills in.
constexpr std::array<Control, 1> schemeMembers{Picture1};
constexpr std::array<Control, 2> pulleyMembers{d1, d2};
constexpr std::array<Control, 9> gearboxMembers{z1, z2, z3, z4, z5, z6, z7, z8, efks};
constexpr std::array<Control, 5> motorMembers{spm, Nm, Jm, eff, fi};
constexpr std::array<Control, 4> inertiaMembers{J1, J2, J3, Jn};
constexpr std::array<Control, 3> gearMembers{Option1, Option2, Option3};
constexpr std::array<Control, 3> runMembers{Command1, Command2, Command3};
// The order here is the order within the group and differs from captionedRows, which begins with
// Mm. groupsAreWellFormed checks membership, not order, so a reordering compiles.
constexpr std::array<Control, 6> resultMembers{spn, rpmn, Mn, Mm, J, N};
constexpr std::array<Control, 10> taskMembers{n02, n01, n00, Command4, T1, T2, Text1, Text2, TJ3, TJn};

// The gear and run groups take their headings from the frames' own texts, "Gears" and "Run", so
// rewording a frame rewords its group as well.
constexpr std::array<ColumnGroup, columnGroupCount> groups{{
    {"Scheme", schemeMembers},
    {"Pulleys", pulleyMembers},
    {"Gearbox", gearboxMembers},
    {"Motor", motorMembers},
    {"Inertia", inertiaMembers},
    {table[indexOf(Frame1)].text, gearMembers},
    {table[indexOf(Frame2)].text, runMembers},
    {"Results", resultMembers},
    {"Task data", taskMembers, panel},
}};
// clang-format on

constexpr bool groupsAreWellFormed() {
    // Counts how often each control is listed over all groups, to be compared with the expected
    // count once every group has been read.
    std::array<int, controlCount> seen{};
    for (const ColumnGroup& group : groups) {
        if (group.heading.empty() || group.members.empty()) return false;
        for (const Control c : group.members) {
            const ControlSpec& row = table[indexOf(c)];
            if (row.kind == Kind::Label || row.kind == Kind::Frame) return false;
            // Group and member must agree on the panel flag. Otherwise an edition could carry a
            // group while leaving out one of its controls, as the two carries overloads each look
            // at their own flag.
            if (row.panel != group.panel) return false;
            ++seen[indexOf(c)];
        }
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Labels and frames are expected zero times, everything else once. A new button missing
        // from the groups counts 0 and one listed twice counts 2; either stops the build.
        const bool grouped = table[i].kind != Kind::Label && table[i].kind != Kind::Frame;
        if (seen[i] != (grouped ? 1 : 0)) return false;  // each in exactly one group
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (groups[j].heading == groups[i].heading) return false;
        }
    }
    return true;
}
static_assert(groupsAreWellFormed());

}  // namespace

std::span<const ControlSpec, controlCount> controls() {
    return table;
}

const ControlSpec& spec(Control c) {
    // Indexing without a search is right because tableIsWellFormed has shown that row i describes
    // control i.
    return table[indexOf(c)];
}

bool carries(const Edition& edition, Control c) {
    return !spec(c).panel || edition.taskDataPanel;
}

std::span<const ColumnGroup, columnGroupCount> columnGroups() {
    return groups;
}

bool carries(const Edition& edition, const ColumnGroup& group) {
    return !group.panel || edition.taskDataPanel;
}

// Builds the order in passes: the frames, then the Tab order with each label just before its
// control and the options as one group, then whatever is left. `placed` is shared by the passes,
// so a later one can run over the whole table without repeating a control.
std::vector<WindowPlace> windowOrder(const Edition& edition) {
    // The options' group, and its index among the groups of `edition`.
    std::size_t optionGroup = 0;
    // Stays empty if no carried group holds the options; isOption is then false for every control.
    std::span<const Control> options;
    std::size_t index = 0;
    for (const ColumnGroup& group : groups) {
        // Skipped groups must not advance `index`, since it counts only the groups this edition
        // carries. The options' group comes sixth, after Scheme, Pulleys, Gearbox, Motor and
        // Inertia, so it gets index 5.
        if (!carries(edition, group)) continue;
        // The group is recognized by its members, not its heading. all_of would also accept an
        // empty group, but groupsAreWellFormed rules those out.
        if (std::all_of(group.members.begin(), group.members.end(),
                        [](Control c) { return spec(c).kind == Kind::OptionButton; })) {
            optionGroup = index;
            options = group.members;
        }
        ++index;
    }
    const auto isOption = [&](Control c) {
        return std::find(options.begin(), options.end(), c) != options.end();
    };

    std::vector<WindowPlace> order;
    std::array<bool, controlCount> placed{};
    const auto put = [&](Control c) {
        // Ignores a control already placed or not carried by this edition, so the callers below
        // need not test for either.
        if (placed[indexOf(c)] || !carries(edition, c)) return;
        placed[indexOf(c)] = true;
        order.push_back({c});
    };
    for (const ControlSpec& row : table) {
        // Frames are not in the Tab order, so without this pass they would be placed only by the
        // final sweep.
        if (row.kind == Kind::Frame) put(row.id);
    }
    bool optionsPlaced = false;
    for (const Control c : tabOrder(edition)) {
        if (isOption(c)) {
            // The first option met, Option1, places the whole group as one entry with no control,
            // only the group's index. Option2 and Option3 then add nothing.
            if (!optionsPlaced) order.push_back({std::nullopt, optionGroup});
            optionsPlaced = true;
            continue;
        }
        for (const ControlSpec& row : table) {
            // Finds the label by its role and places it first, so d1 gives Label3, then d1. A
            // control without a label, such as Command1, matches no row and is placed alone.
            if (row.role == Role{RoleKind::Caption, static_cast<std::uint8_t>(c)}) put(row.id);
        }
        put(c);
    }
    for (const ControlSpec& row : table) {
        // The sweep adds the result labels, which the Tab order does not contain. Going by table
        // index, it places each result before its caption, the reverse of the fields above.
        // Options are excluded explicitly because they were placed as a group and never marked in
        // `placed`.
        if (!isOption(row.id)) put(row.id);
    }
    return order;
}

std::span<const Control> tabOrder(const Edition& edition) {
    // A view of the static array, so nothing is copied: all 37 entries with the panel, the first
    // 27 without it.
    return std::span<const Control>(keyboardOrder)
        .first(edition.taskDataPanel ? keyboardOrder.size() : keyboardOrderWithoutPanel);
}

// The lookups use std::find_if rather than std::ranges::find: the libc++ of
// the browser build (emscripten 3.1.6) has no ranges algorithms yet.
Control controlWithRole(Role role) {
    // The match is dereferenced without a test for the end, so the caller must pass a role that
    // some row has. RoleKind::None is shared by the frames and would give just the first of them.
    return std::find_if(table.begin(), table.end(),
                        [&](const ControlSpec& row) { return row.role == role; })
        ->id;
}

// Meaningful only for a text field or a result label: d1 gives Label3. For any other control the
// next enumerator has no such relation to it.
Control labelOf(Control c) {
    // Every field and result is followed by the label that names it.
    return static_cast<Control>(indexOf(c) + 1);
}

std::string_view captionOf(Control c) {
    const ControlSpec& s = spec(c);
    // The own text of a field is its starting value and that of a result is empty, so their
    // caption comes from the label beside them: d1 gives "D1, mm", not "100". Buttons, options and
    // frames carry their caption themselves.
    if (s.kind == Kind::TextField || s.kind == Kind::ResultLabel) return spec(labelOf(c)).text;
    return s.text;
}

std::string_view quotedCaption(Control c) {
    // Some captions in the table end in a space, which would show before a closing quote: "Moment
    // Mm, Nm " becomes "Moment Mm, Nm". Only the view is shortened; the table's text stays as it
    // is.
    std::string_view caption = captionOf(c);
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    return caption;
}

DriveInputs startingInputs() {
    // The callback answers with the table's starting text where a window would give the field's
    // current one, so the defaults are kept in captionedRows alone.
    return readDriveInputs([](Control c) { return std::string(spec(c).text); });
}

std::optional<Control> controlNamed(std::string_view name) {
    return enumNamed<Control>(name);
}

Keyboard keyboardOf(Control c) {
    // The role decides, not the kind: T1 is a text field but has a task-output role, so it gets
    // LocaleDecimal, while d1 gets Decimal. Results, labels, frames, the scheme and buttons fall
    // to the default.
    switch (spec(c).role.kind) {
        case RoleKind::DriveInput:
            return Keyboard::Decimal;
        case RoleKind::TaskInput:
        case RoleKind::TaskOutput:
            return Keyboard::LocaleDecimal;
        default:
            return Keyboard::None;
    }
}

}  // namespace drivecalc::form
