// The working of a regime run, step by step, for students checking a hand
// calculation and instructors grading one: each step's plain name, its
// formula written with the field names, and the value the run computed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/edition.h"

namespace drivecalc::form {

// The heading of a list of the steps of a run, and the captions of its
// columns: the step's number, name, formula and value.
inline constexpr std::string_view workingCaption = "Show the working";
inline constexpr std::array<std::string_view, 4> workingColumns{"Step", "Name", "Formula", "Value"};

// The name of a run: the caption of its regime button and of the option of
// its pair, "Regime II, z3/z4"; with no pair chosen, "Regime II, no gear
// pair". The working and the page on paper name the run so.
std::string runName(Regime regime, GearPair pair);

// The heading of the working of that run: workingCaption and the run's name,
// "Show the working: Regime II, z3/z4".
std::string workingCaptionOf(Regime regime, GearPair pair);

// The plain English name of a step, e.g. "Belt ratio".
std::string_view stepName(Step step);

// The result label a step writes, if any (Mm for the motor moment, ...).
std::optional<Output> labelWrittenBy(Step step);

// The step as a student would write it, with the field names: e.g. the gear
// ratio of z3/z4 is "z3 / z4". Depends on the pair, the regime and the
// edition's reading rules.
std::string stepFormula(Step step, GearPair pair, Regime regime, const Edition& edition);

struct StepRow {
    Step step;
    std::string_view name;
    std::string formula;
    std::string value;
};

// The rows of a run, in its order, up to the step it stopped at. The value is
// generalText of the step's value in `locale`; for a step that writes a label,
// the label's text; for the teeth-sum check "shown" or "not shown" (whether
// "Gears in KS is not OK" is shown); for the failing step, the failure
// message the window shows.
std::vector<StepRow> stepRows(const RegimeOutcome& outcome, GearPair pair, Regime regime,
                              const Edition& edition, const NumericLocale& locale);

}  // namespace drivecalc::form
