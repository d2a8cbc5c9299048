// The controls of the main window as data: names, captions, starting texts
// and boxes (x, y, width, height in logical pixels from the top-left of the
// client area), and the keyboard order. The window is built from these tables
// and nothing else decides where a control stands.
#pragma once

#include <array>
#include <string_view>

namespace drivecalc::ui {

struct Box {
    int x, y, width, height;
};

// A text field with the label beside it.
struct FieldRow {
    std::string_view field;
    std::string_view startText;
    Box fieldBox;
    std::string_view label;
    std::string_view caption;
    Box labelBox;
};

// A result label with the label that names it.
struct ResultRow {
    std::string_view result;
    Box box;
    std::string_view label;
    std::string_view caption;
    Box labelBox;
};

// A frame, option or command button.
struct CaptionedRow {
    std::string_view name;
    std::string_view caption;
    Box box;
};

inline constexpr std::string_view windowName = "Form1";
inline constexpr int startWidth = 809;
inline constexpr int startHeight = 638;

// The twenty drive inputs: the left column, then the second column.
inline constexpr std::array<FieldRow, 20> inputFields{{
    {"d1", "100", {128, 24, 81, 33}, "Label3", "D1, mm", {48, 32, 41, 25}},
    {"d2", "100", {128, 72, 81, 33}, "Label4", "D2, mm", {48, 80, 65, 25}},
    {"z3", "20", {128, 120, 81, 33}, "Label5", "z3", {48, 128, 41, 25}},
    {"z4", "60", {128, 168, 81, 33}, "Label6", "z4", {48, 176, 41, 33}},
    {"z7", "20", {128, 216, 81, 33}, "Label7", "z7", {48, 224, 33, 25}},
    {"z8", "20", {128, 264, 81, 35}, "Label8", "z8", {48, 272, 33, 33}},
    {"spm", "10", {128, 312, 81, 33}, "Label9", "Motor nomimal speed, rad/s ", {24, 320, 81, 25}},
    {"Nm", "1", {128, 360, 81, 33}, "Label23", "Motor power nominal, kWt", {24, 368, 65, 33}},
    {"Jm", "1", {128, 408, 81, 33}, "Label21", "Moment of motor inertia  Jm", {24, 416, 81, 25}},
    {"fi", "1.26", {128, 464, 81, 33}, "Label28", "fi", {24, 472, 73, 25}},
    {"z1", "40", {344, 24, 73, 33}, "Label1", "z1", {264, 32, 57, 25}},
    {"z2", "40", {344, 72, 73, 33}, "Label2", "z2", {264, 80, 49, 33}},
    {"z5", "30", {344, 120, 73, 33}, "Label10", "z5", {264, 128, 57, 33}},
    {"z6", "50", {344, 168, 73, 33}, "Label25", "z6", {264, 176, 49, 33}},
    {"J1", "1", {344, 216, 73, 33}, "Label12", "J1, kg*m2", {256, 224, 57, 25}},
    {"J2", "1", {344, 264, 73, 33}, "Label13", "J2, kg*m2", {256, 272, 57, 25}},
    {"J3", "1", {344, 312, 73, 33}, "Label14", "J3, kg*m2", {256, 320, 65, 25}},
    {"Jn", "1", {344, 360, 73, 33}, "Label15", "Jn, kg*m2", {256, 368, 57, 25}},
    {"eff", "100", {344, 408, 73, 33}, "Label22", "efficiency of motor, %", {256, 416, 65, 25}},
    {"efks", "100", {344, 456, 73, 33}, "Label26", "efficiency of KS, %", {256, 464, 73, 33}},
}};

// The six result labels, in the order a regime run writes them.
inline constexpr std::array<ResultRow, 6> resultLabels{{
    {"Mm", {664, 456, 105, 33}, "Label17", "Moment Mm, Nm ", {568, 456, 73, 25}},
    {"spn", {664, 360, 105, 25}, "Label11", "Output speed, rad/s", {568, 360, 73, 25}},
    {"rpmn", {944, 360, 105, 25}, "Label27", "Output speed, rpm", {840, 360, 81, 33}},
    {"Mn", {664, 408, 105, 25}, "Label19", "Moment Mn, Nm ", {568, 408, 73, 25}},
    {"J", {944, 408, 105, 25}, "Label16", "Moment of inertia  Jnp", {840, 408, 73, 33}},
    {"N", {944, 456, 105, 33}, "Label18", "Motor power, kWt", {840, 456, 73, 33}},
}};

// The scheme picture: its top-left corner stays here whatever it shows.
inline constexpr std::string_view pictureName = "Picture1";
inline constexpr int pictureX = 472;
inline constexpr int pictureY = 24;
inline constexpr int pictureBorder = 2;  // sunken border on each side

// The two frames, drawn behind the options and the regime buttons.
inline constexpr std::array<CaptionedRow, 2> frames{{
    {"Frame1", "Gears", {120, 520, 297, 73}},
    {"Frame2", "Run", {544, 520, 385, 73}},
}};

// The gear-pair options: Option1 is z1/z2, Option2 z3/z4, Option3 z5/z6.
inline constexpr std::array<CaptionedRow, 3> options{{
    {"Option1", "z1/z2", {160, 544, 57, 25}},
    {"Option2", "z3/z4", {248, 536, 65, 41}},
    {"Option3", "z5/z6", {328, 536, 65, 41}},
}};

// The picture file each option shows in the editions with pair pictures,
// looked up in the current working directory.
inline constexpr std::array<std::string_view, 3> pairPictureFiles{"z12.jpg", "z34.jpg", "z56.jpg"};

// The regime buttons: Command1 the nominal regime, Command2 Regime I,
// Command3 Regime II.
inline constexpr std::array<CaptionedRow, 3> regimeButtons{{
    {"Command1", "Nominal regime", {560, 536, 89, 41}},
    {"Command2", "Regime I", {688, 536, 89, 41}},
    {"Command3", "Regime II", {824, 536, 89, 41}},
}};

// The task-data panel: six outputs, then the three digit inputs, all empty
// at start, and the button that fills the outputs.
inline constexpr std::array<FieldRow, 9> panelFields{{
    {"T1", "", {1176, 56, 81, 33}, "Label20", "Mn, Nm", {1072, 64, 73, 33}},
    {"T2", "", {1176, 104, 81, 33}, "Label24", "Omega n min, rad/s", {1072, 112, 65, 25}},
    {"Text1", "", {1176, 152, 81, 33}, "Label29", "J1 ", {1072, 160, 73, 25}},
    {"Text2", "", {1176, 200, 81, 33}, "Label30", "J2", {1072, 208, 81, 17}},
    {"TJ3", "", {1176, 248, 81, 33}, "Label31", "J3", {1072, 256, 65, 17}},
    {"TJn", "", {1176, 296, 81, 33}, "Label32", "Jn", {1072, 296, 73, 25}},
    {"n02", "", {1176, 352, 81, 33}, "name2", "n2", {1072, 360, 81, 25}},
    {"n01", "", {1176, 400, 81, 33}, "Label33", "n1", {1072, 408, 89, 25}},
    {"n00", "", {1176, 448, 81, 33}, "Label34", "n0", {1072, 456, 89, 33}},
}};
inline constexpr CaptionedRow dataButton{"Command4", "Data", {1072, 528, 193, 41}};

// The Tab order of every window, and where it goes on when the window
// carries the task-data panel. Shift+Tab goes the other way.
inline constexpr std::array<std::string_view, 27> tabOrder{
    "d1", "d2", "z3", "Command1", "z4",      "z7",       "z8", "spm",      "J1",
    "J2", "J3", "Jn", "Jm",       "eff",     "Picture1", "Nm", "efks",     "z6",
    "z5", "z2", "z1", "Option1",  "Option2", "Option3",  "fi", "Command2", "Command3"};
inline constexpr std::array<std::string_view, 10> panelTabOrder{
    "T1", "T2", "TJ3", "TJn", "n02", "n01", "n00", "Command4", "Text1", "Text2"};

}  // namespace drivecalc::ui
