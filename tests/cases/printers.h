// Readable names of the core's enumerations in GoogleTest output, one printer
// each: an operation, a reason and a step print as their enumerators' names,
// a failure as {Division, DivisionByZero}. The worked rows use the same names.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

#include "core/drive.h"
#include "core/numeric.h"

namespace drivecalc {

namespace printers {

// The names of the enumerators, in their order (steps from BeltRatio = 1).
inline constexpr std::array<std::string_view, 7> operationNames{
    "LeadingValue",   "StrictValue", "RoundToLong", "Addition",
    "Multiplication", "Division",    "SquareRoot"};
inline constexpr std::array<std::string_view, 6> reasonNames{
    "None", "NotANumber", "BeyondDoubleRange", "DivisionByZero", "InvalidResult", "OutOfRange"};
inline constexpr std::array<std::string_view, stepCount> stepNames{
    "BeltRatio",   "FinalRatio", "GearRatio",  "TotalRatio", "MotorSpeed",   "MotorMoment",
    "OutputSpeed", "OutputRpm",  "LoadMoment", "Inertia",    "GearSumCheck", "MotorPower"};
static_assert(static_cast<std::size_t>(Operation::SquareRoot) + 1 == operationNames.size());
static_assert(static_cast<std::size_t>(Reason::OutOfRange) + 1 == reasonNames.size());
static_assert(static_cast<std::size_t>(Step::MotorPower) == stepNames.size());

// The enumerator of value first + i is called names[i].
template <std::size_t N, class Enum>
std::ostream& print(std::ostream& os, const std::array<std::string_view, N>& names, Enum e,
                    std::size_t first = 0) {
    const auto i = static_cast<std::size_t>(e);
    if (i < first || i - first >= N) return os << "unknown(" << i << ")";
    return os << names[i - first];
}

}  // namespace printers

inline std::ostream& operator<<(std::ostream& os, Operation operation) {
    return printers::print(os, printers::operationNames, operation);
}

inline std::ostream& operator<<(std::ostream& os, Reason reason) {
    return printers::print(os, printers::reasonNames, reason);
}

inline std::ostream& operator<<(std::ostream& os, const Failure& failure) {
    return os << "{" << failure.operation << ", " << failure.reason << "}";
}

inline std::ostream& operator<<(std::ostream& os, Step step) {
    return printers::print(os, printers::stepNames, step, 1);
}

}  // namespace drivecalc
