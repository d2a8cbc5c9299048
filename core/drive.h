// The regime calculation of the drive: from the field texts, the
// engaged gear pair, the regime, one edition switch and the numeric locale to
// the six result texts, in the order the window writes them.
//
// Inputs and results are named by enums; their captions, starting texts and
// control names belong to the window model (form/), which builds on this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/checked.h"
#include "core/named_enum.h"
#include "core/numeric.h"

namespace drivecalc {

// The drive inputs, named as the window names their fields.
// clang-format off
DRIVECALC_NAMED_ENUM(Input, std::uint8_t,
    d1, d2, z1, z2, z3, z4, z5, z6, z7, z8,
    J1, J2, J3, Jn, Jm, Nm, spm, eff, efks, fi,
);
// clang-format on
inline constexpr std::size_t inputCount = enumCount<Input>;

// The six results, in the order a run writes them.
DRIVECALC_NAMED_ENUM(Output, std::uint8_t, Mm, spn, rpmn, Mn, J, N);
inline constexpr std::size_t outputCount = enumCount<Output>;

DRIVECALC_NAMED_ENUM(GearPair, std::uint8_t, NoPair, Pair12, Pair34, Pair56);
DRIVECALC_NAMED_ENUM(Regime, std::uint8_t, Nominal, RegimeI, RegimeII);

// The three gear pairs and the three regimes, in the order every table of
// runs lists them (the options and the buttons from left to right).
inline constexpr std::array<GearPair, 3> allPairs{GearPair::Pair12, GearPair::Pair34,
                                                  GearPair::Pair56};
inline constexpr std::array<Regime, 3> allRegimes{Regime::Nominal, Regime::RegimeI,
                                                  Regime::RegimeII};

// The texts of the input fields, as typed; empty when default-made.
struct DriveInputs {
    std::array<std::string, inputCount> texts;

    std::string& operator[](Input i) { return texts[static_cast<std::size_t>(i)]; }
    const std::string& operator[](Input i) const { return texts[static_cast<std::size_t>(i)]; }

    friend bool operator==(const DriveInputs&, const DriveInputs&) = default;
};

// The six output labels. A label a run did not reach (because an earlier
// step failed) is nullopt and keeps its old text.
struct RegimeResults {
    std::array<std::optional<std::string>, outputCount> texts;

    std::optional<std::string>& operator[](Output o) { return texts[static_cast<std::size_t>(o)]; }
    const std::optional<std::string>& operator[](Output o) const {
        return texts[static_cast<std::size_t>(o)];
    }

    friend bool operator==(const RegimeResults&, const RegimeResults&) = default;
};

// The steps of one run, numbered as the window performs them.
// clang-format off
DRIVECALC_NAMED_ENUM(Step, std::uint8_t,
    BeltRatio = 1,
    FinalRatio,
    GearRatio,
    TotalRatio,
    MotorSpeed,
    MotorMoment,   // writes Mm
    OutputSpeed,   // writes spn
    OutputRpm,     // writes rpmn
    LoadMoment,    // writes Mn
    Inertia,       // writes J
    GearSumCheck,
    MotorPower,    // writes N
);
// clang-format on
inline constexpr std::size_t stepCount = enumCount<Step>;

// Which step failed, how, and the input to change (none when the failure has
// no single input to blame, e.g. no gear pair is chosen). The input is:
//  - for a failing read of an input field, that field (a text the run wrote
//    that does not read back counts as a result beyond the double range);
//  - for a zero divisor (DivisionByZero or InvalidResult), the field that made
//    it zero: d2, z8, the driven gear of the engaged pair, spm, or fi (Regime
//    I's quotient and power; Regime II's speed spm * fi, spm when both are 0);
//  - for the load moment's division by a zero totalRatio, none without a
//    gear pair, otherwise the first of d1, z7 and the driving gear of the
//    pair that is 0;
//  - for a result beyond the double range or an rpm beyond 32 bits, the field
//    most responsible for its size, traced through the steps: of a product or
//    quotient the operand more orders of magnitude away from 1, of a sum the
//    larger operand (constants never count).
using StepFailure = Fault<Step, Input>;

struct RegimeOutcome {
    RegimeResults results;
    // The teeth sums disagree: "Gears in KS is not OK" is due after J and
    // before N. Only set when the run reached the gear-sum check.
    bool gearSumMessage = false;
    std::optional<StepFailure> failure;  // the run stopped at this step
    // The value each completed step ended with, in the order of the run: the
    // ratios, the motor speed, each result before it is written (the rpm as
    // the whole number written), the teeth sum s12 for the gear-sum check and
    // the motor power (Nm as read for the motor moment when N copies its
    // text). A failed step has no value.
    std::vector<StepValue<Step>> steps;
    // The value leadingValue gave for each input the run read with it; an
    // input the run did not read so (or whose read failed) has none.
    std::array<std::optional<double>, inputCount> leadingReads;
};

// The driving and the driven gear of a pair; nullopt for NoPair.
struct GearInputs {
    Input driving, driven;
};
std::optional<GearInputs> gearInputs(GearPair pair);

// Runs one regime. Pure: depends only on its arguments. `strictMotorReads` is
// the reading rule of the earliest edition (strict reads of Nm and spm for the
// motor moment, Regime II's moment divided by spm * fi as computed, N a copy
// of the Nm text in the Nominal regime). Texts a run writes and reads back
// (Mm, spn, the regime speed) are read back with strictValue in the same
// locale. Never throws.
RegimeOutcome runRegime(const DriveInputs& inputs, GearPair pair, Regime regime,
                        bool strictMotorReads, const NumericLocale& locale);

}  // namespace drivecalc
