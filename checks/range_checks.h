// The range checks run while the drive data is edited. Each check belongs to
// one firing field (whose change runs it) and tests one field: the field above
// it in the same column of the window, or, for the motor efficiency, itself.
// Checks only warn: they give messages and change nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive.h"

namespace drivecalc {

// A two-sided check: a value v passes when lower <= v <= upper.
struct RangeRule {
    Input firingField;
    Input testedField;
    double lower;
    std::string_view tooSmall;
    double upper;
    std::string_view tooLarge;
};

// The language the messages of the checks are written in (a BCP 47 tag).
inline constexpr std::string_view messageLanguage = "ru";

// The ten two-sided rules, in the window's order.
std::span<const RangeRule> rangeRules();

// The firing field of the efficiency rule ("eff", which tests itself).
inline constexpr Input efficiencyField = Input::eff;

// True for the eleven fields whose change runs a check.
bool isFiringField(Input field);

// The messages to show, in order, when the text of `firingField` changes,
// given the current texts of all fields. Empty for a field that runs no check.
// The tested value is leadingValue of the tested field's text; a number beyond
// the double range compares as an infinity of its sign. A RangeRule runs both
// its steps: too small (v < lower), then too large (v > upper); both bounds
// pass. The efficiency rule runs its three tests in order: v > 100, v == 0
// (a negative zero included), v < 0. Never throws.
std::vector<std::string> rangeMessages(Input firingField, const DriveInputs& texts);

}  // namespace drivecalc
