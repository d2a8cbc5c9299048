// The two tables of drivecalc-report, built with the calculator's own core:
// the regime table (every gear pair in every regime) and the task table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/edition.h"
#include "report/arguments.h"
#include "taskdata/taskdata.h"

namespace drivecalc::report {

// One cell: nothing (a label a run did not reach), a yes/no, a whole number
// or a text.
using Cell = std::variant<std::monostate, bool, std::int64_t, std::string>;

// Column names and rows; every row has one cell per column.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

// The caption of the option of `pair` ("none" for NoPair) and of the button
// of `regime`, as the window shows them.
std::string_view pairCaption(GearPair pair);
std::string_view regimeCaption(Regime regime);

// Nine rows, the runs of form::compareRuns (pair by pair and within a pair
// regime by regime), with the
// columns pair, regime, Mm, spn, rpmn, Mn, J, N, gearSumMessage, step,
// failure. Each row is one run of runRegime on `inputs` from labels that are
// empty, as in a window just opened: Mm to N hold the texts the run wrote and
// nothing for a label it did not reach; gearSumMessage says whether the
// window shows "Gears in KS is not OK" during that run; step (the number of
// the failed step, 1 to 12) and failure (failureMessage, the window's words)
// are nothing for a run that completes. Column names are the names of the
// result controls. Pure; never throws for any inputs.
Table regimeTable(const DriveInputs& inputs, bool strictMotorReads, const NumericLocale& locale);

// One row per step of the nine runs regimeTable makes, run by run in the
// same order, with the columns pair, regime, step (1 to 12), name, formula,
// value: the rows form::stepRows gives for the run, up to and including the
// step a failing run stopped at. Pure; never throws for any inputs.
Table stepsTable(const DriveInputs& inputs, const Edition& edition, const NumericLocale& locale);

// The digit texts of task number k (0..999) as the panel holds them:
// 123 gives "1", "2", "3"; 7 gives "0", "0", "7".
TaskDigits taskDigits(int k);

// One row per task number of `range` in increasing order, with the columns
// K (three digits, "007"), n0, n1, n2, T1, T2, Text1, Text2, TJ3, TJn: the
// texts computeTaskData gives for taskDigits(K). Pure.
Table taskTable(TaskRange range, const NumericLocale& locale);

}  // namespace drivecalc::report
