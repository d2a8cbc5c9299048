// The worked rows that several layers of the tests assert, read from
// worked_rows.json beside this file: regime runs that complete (with every
// field at its starting text unless typed otherwise) and the task-data
// examples, under a decimal point and under the Russian decimal comma. The
// core's tests check the numbers; the window, edition and report tests check
// that their layer shows what the core computes for the same rows. A browser
// test reads the same file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/edition.h"
#include "taskdata/taskdata.h"

namespace drivecalc::cases {

// "point": decimal point ".", group ","; "comma": decimal ",", group U+00A0
// (as under ru_RU).
enum class Locale : unsigned char { Point, Comma };

NumericLocale numericLocale(Locale locale);
std::string_view nameOf(Locale locale);  // "point" or "comma"

// The letter of an edition, "a" to "d".
std::string_view letterOf(const Edition& edition);

// One press of a regime button in a window just opened.
struct RegimeRow {
    std::string name;
    std::string editions;  // the letters of the editions that show these results
    Locale locale;
    Regime regime;
    GearPair pair;
    // The fields whose text differs from the starting text, in the file's order.
    std::vector<std::pair<Input, std::string>> typed;
    RegimeResults results;  // all six, in the row's locale
    bool gearSumMessage;    // "Gears in KS is not OK" comes during the run

    [[nodiscard]] bool holdsFor(const Edition& edition) const;
    // The starting texts with `typed` applied.
    [[nodiscard]] DriveInputs inputs() const;
};

// One press of Data with the three digits typed.
struct TaskRow {
    std::string name;
    Locale locale;
    TaskDigits digits;
    TaskData results;
};

// All rows, in the file's order. The file is read once; a malformed file
// throws std::runtime_error naming the row and what is wrong.
const std::vector<RegimeRow>& regimeRows();
const std::vector<TaskRow>& taskRows();

// The rows of one locale.
std::vector<RegimeRow> regimeRows(Locale locale);
std::vector<TaskRow> taskRows(Locale locale);

// The row called `name`; throws std::out_of_range when there is none.
const RegimeRow& regimeRow(std::string_view name);

}  // namespace drivecalc::cases
