// The regime calculation of the drive: from the twenty field texts, the
// engaged gear pair, the regime, one edition switch and the numeric locale to
// the six result texts, in the order the window writes them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/numeric.h"

namespace drivecalc {

// The texts of the twenty input fields, as typed. Members start at the
// window's starting texts.
struct DriveInputs {
    std::string d1 = "100", d2 = "100";
    std::string z1 = "40", z2 = "40", z3 = "20", z4 = "60", z5 = "30", z6 = "50";
    std::string z7 = "20", z8 = "20";
    std::string J1 = "1", J2 = "1", J3 = "1", Jn = "1", Jm = "1";
    std::string Nm = "1", spm = "10", eff = "100", efks = "100", fi = "1.26";

    // Field names as the window names its controls, in the order above.
    static constexpr std::array<std::string_view, 20> fieldNames = {
        "d1", "d2", "z1", "z2", "z3", "z4", "z5", "z6", "z7", "z8",
        "J1", "J2", "J3", "Jn", "Jm", "Nm", "spm", "eff", "efks", "fi"};

    // The text of the field called `name`, or nullptr for an unknown name.
    [[nodiscard]] const std::string* field(std::string_view name) const;
    [[nodiscard]] std::string* field(std::string_view name);

    friend bool operator==(const DriveInputs&, const DriveInputs&) = default;
};

enum class GearPair : std::uint8_t { NoPair, Pair12, Pair34, Pair56 };
enum class Regime : std::uint8_t { Nominal, RegimeI, RegimeII };

// The six output labels in the order a run writes them. A label a run did not
// reach (because an earlier step failed) is nullopt and keeps its old text.
struct RegimeResults {
    std::optional<std::string> Mm, spn, rpmn, Mn, J, N;

    friend bool operator==(const RegimeResults&, const RegimeResults&) = default;
};

// The steps of one run, numbered as the window performs them.
enum class Step : std::uint8_t {
    BeltRatio = 1,
    FinalRatio,
    GearRatio,
    TotalRatio,
    MotorSpeed,
    MotorMoment,  // writes Mm
    OutputSpeed,  // writes spn
    OutputRpm,    // writes rpmn
    LoadMoment,   // writes Mn
    Inertia,      // writes J
    GearSumCheck,
    MotorPower,  // writes N
};

// Which step failed, how, and the input field to change (empty when the
// failure has no single field to blame, e.g. no gear pair is chosen).
// The field is:
//  - for a failing read of an input field, that field (a text the run wrote
//    that does not read back, being beyond the double range once rounded to
//    15 digits, counts as a result beyond the double range, below);
//  - for a zero divisor (DivisionByZero or InvalidResult), the field that made
//    it zero: d2, z8, the driven gear of the engaged pair, spm, or fi (Regime
//    I's quotient and power; Regime II's speed spm * fi, spm when both are 0);
//  - for the load moment's division by a zero totalRatio, empty without a
//    gear pair, otherwise the first of d1, z7 and the driving gear of the
//    pair that is 0;
//  - for a result beyond the double range or an rpm beyond 32 bits, the field
//    most responsible for its size, traced through the steps: of a product or
//    quotient the operand farthest from 1 in orders of magnitude, of a sum
//    the larger operand (constants never count).
struct StepFailure {
    Step step = Step::BeltRatio;
    Failure failure{};
    std::string field;

    friend bool operator==(const StepFailure&, const StepFailure&) = default;
};

struct RegimeOutcome {
    RegimeResults results;
    // The teeth sums disagree: "Gears in KS is not OK" is due after J and
    // before N. Only set when the run reached the gear-sum check.
    bool gearSumMessage = false;
    std::optional<StepFailure> failure;  // the run stopped at this step
};

// Runs one regime. Pure: depends only on its arguments. `strictMotorReads` is
// the reading rule of the earliest edition (strict reads of Nm and spm for the
// motor moment, Regime II's moment divided by spm * fi as computed, N a copy
// of the Nm text in the Nominal regime). Texts a run writes and reads back
// (Mm, spn, the regime speed) are read back with strictValue in the same
// locale. Never throws.
RegimeOutcome runRegime(const DriveInputs& inputs, GearPair pair, Regime regime,
                        bool strictMotorReads, const NumericLocale& locale);

// The message of a failed run for the user, in plain English: which result
// could not be computed (by its caption), why, and what to change, each in a
// sentence of its own; under NoPair it also says to choose a gear pair first.
// `pair` is the pair the run was given. Names fields by their captions. No
// leading or trailing whitespace; ends with a full stop.
std::string failureMessage(const StepFailure& failure, GearPair pair);

// The message of the gear-sum check.
inline constexpr std::string_view gearSumMessageText = "Gears in KS is not OK";

}  // namespace drivecalc
