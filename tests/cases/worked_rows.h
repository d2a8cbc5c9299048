// The worked rows that several layers of the tests assert, read from
// worked_rows.json beside this file: regime runs that complete and runs that
// stop at a failing step (with every field at its starting text unless typed
// otherwise) and the task-data examples, under a decimal point and under the
// Russian decimal comma. The
// core's tests check the numbers; the window, edition and report tests check
// that their layer shows what the core computes for the same rows. A browser
// test reads the same file.
#pragma once

#include <optional>
#include <ostream>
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

// One press of a regime button in a window just opened. A row of "regimes"
// completes; a row of "stops" ends at its failing step.
struct RegimeRow {
    std::string name;
    std::string editions;  // the letters of the editions that show these results
    Locale locale;
    Regime regime;
    GearPair pair;
    // The fields whose text differs from the starting text, in the file's order.
    std::vector<std::pair<Input, std::string>> typed;
    RegimeResults results;               // all six, or those written before the failing step
    bool gearSumMessage;                 // "Gears in KS is not OK" comes during the run
    std::optional<StepFailure> failure;  // the failing step of a row of "stops"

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

// All rows, in the file's order (regimeRows: those that complete; stopRows:
// those that end at a failing step). The file is read once; a malformed file
// throws std::runtime_error naming the row and what is wrong.
const std::vector<RegimeRow>& regimeRows();
const std::vector<RegimeRow>& stopRows();
const std::vector<TaskRow>& taskRows();

// The rows of one locale.
std::vector<RegimeRow> regimeRows(Locale locale);
std::vector<TaskRow> taskRows(Locale locale);

// The row called `name`; throws std::out_of_range when there is none.
const RegimeRow& regimeRow(std::string_view name);

// Test names and GoogleTest's printing of a parameter: a row prints as its
// name, a locale as "point" or "comma".
void PrintTo(const RegimeRow& row, std::ostream* os);
void PrintTo(const TaskRow& row, std::ostream* os);
void PrintTo(Locale locale, std::ostream* os);

// The name generator of a parameterised test over rows (or anything with a
// `name`): INSTANTIATE_TEST_SUITE_P(..., cases::rowName).
inline constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace drivecalc::cases

namespace drivecalc {

// An edition as its name, "drivecalc-d".
void PrintTo(const Edition& edition, std::ostream* os);

// A failed step as {MotorMoment, StrictValue, NotANumber, spm}: the field by
// its control name, "no field" when none is to blame.
void PrintTo(const StepFailure& failure, std::ostream* os);

}  // namespace drivecalc
