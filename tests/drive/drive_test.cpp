// Tests of the regime calculation: the worked rows shared with the window,
// edition and report tests (cases/worked_rows.json), lab-like inputs whose
// last digits depend on every operation, the edition differences of
// strictMotorReads, and where and why a run stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"

namespace drivecalc {

using test::nameOf;

// Readable failure output, without formatting any number.
std::string_view name(Step s) {
    static constexpr std::string_view names[] = {
        "?",          "BeltRatio",    "FinalRatio",  "GearRatio", "TotalRatio",
        "MotorSpeed", "MotorMoment",  "OutputSpeed", "OutputRpm", "LoadMoment",
        "Inertia",    "GearSumCheck", "MotorPower"};
    return names[static_cast<int>(s)];
}
std::string_view name(Operation o) {
    static constexpr std::string_view names[] = {"LeadingValue", "StrictValue",    "RoundToLong",
                                                 "Addition",     "Multiplication", "Division",
                                                 "SquareRoot"};
    return names[static_cast<int>(o)];
}
std::string_view name(Reason r) {
    static constexpr std::string_view names[] = {
        "None", "NotANumber", "BeyondDoubleRange", "DivisionByZero", "InvalidResult", "OutOfRange"};
    return names[static_cast<int>(r)];
}

void PrintTo(const StepFailure& f, std::ostream* os) {
    *os << "{" << name(f.step) << ", " << name(f.failure.operation) << ", "
        << name(f.failure.reason) << ", "
        << (f.input ? nameOf(form::controlOf(*f.input)) : "no field") << "}";
}

void PrintTo(const RegimeResults& r, std::ostream* os) {
    for (std::size_t i = 0; i < outputCount; ++i) {
        const auto output = static_cast<Output>(i);
        const std::optional<std::string>& text = r[output];
        *os << nameOf(form::controlOf(output)) << "="
            << (text ? "\"" + *text + "\"" : std::string("(not written)")) << " ";
    }
}

namespace {

using Edits = std::vector<std::pair<Input, std::string>>;

DriveInputs withEdits(const Edits& edits) {
    DriveInputs in = form::startingInputs();
    for (const auto& [input, text] : edits) in[input] = text;
    return in;
}

std::optional<std::string> opt(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

RegimeResults results(const char* Mm, const char* spn, const char* rpmn, const char* Mn,
                      const char* J, const char* N) {
    return {{opt(Mm), opt(spn), opt(rpmn), opt(Mn), opt(J), opt(N)}};
}

enum class Editions { All, A, BCD };  // A: strictMotorReads on
enum class Sep { Point, Comma };

struct Row {
    Row(std::string name, Editions editions, Sep sep, Regime regime, GearPair pair, Edits edits,
        RegimeResults expected, bool gearSumMessage = false,
        std::optional<StepFailure> failure = std::nullopt)
        : name(std::move(name)),
          editions(editions),
          sep(sep),
          regime(regime),
          pair(pair),
          edits(std::move(edits)),
          expected(std::move(expected)),
          gearSumMessage(gearSumMessage),
          failure(std::move(failure)) {}

    std::string name;
    Editions editions;
    Sep sep;
    Regime regime;
    GearPair pair;
    Edits edits;
    RegimeResults expected;
    bool gearSumMessage;
    std::optional<StepFailure> failure;
};

StepFailure fails(Step step, Operation op, Reason reason, std::optional<Input> input) {
    return {step, {op, reason}, input};
}

constexpr auto Nominal = Regime::Nominal;
constexpr auto RegimeI = Regime::RegimeI;
constexpr auto RegimeII = Regime::RegimeII;
constexpr auto NoPair = GearPair::NoPair;
constexpr auto P12 = GearPair::Pair12;
constexpr auto P34 = GearPair::Pair34;
constexpr auto P56 = GearPair::Pair56;
constexpr auto All = Editions::All;
constexpr auto A = Editions::A;
constexpr auto BCD = Editions::BCD;
constexpr auto Point = Sep::Point;
constexpr auto Comma = Sep::Comma;

std::vector<Row> rows() {
    using enum Step;
    using enum Operation;
    using enum Reason;
    using enum Input;
    return {
        // clang-format off
        // Edition a reads spm strictly for the motor moment, and under a
        // decimal comma "12.6" is no number.
        {"comma_nominal_spm_12_6", A, Comma, Nominal, P12, {{spm, "12.6"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, spm)},

        // Lab-like inputs whose last digits depend on the order and grouping
        // of every operation: the total ratio, the motor moment, the load
        // moment, the inertia sum, and which values pass through text.
        {"worked_nominal_z56", All, Point, Nominal, P56, {{d1, "100.1"}, {d2, "293.8"},
          {z1, "20"}, {z2, "34"}, {z3, "84"}, {z4, "22"}, {z5, "25"}, {z6, "16"},
          {z7, "65"}, {z8, "70"}, {J1, "0.429"}, {J2, "0.870"}, {J3, "0.025"},
          {Jn, "0.892"}, {Jm, "0.674"}, {Nm, "3.53"}, {spm, "224.9"}, {eff, "85.5"},
          {efks, "77.7"}, {fi, "1.28"}},
         results("13.419964428635", "111.174986172566", "1062",
                 "18.0351961289003", "1.42904804604902", "3.53"),
         true},
        {"worked_regime1_z12", All, Point, RegimeI, P12, {{d1, "153.9"}, {d2, "259.4"},
          {z1, "70"}, {z2, "65"}, {z3, "78"}, {z4, "16"}, {z5, "84"}, {z6, "69"},
          {z7, "89"}, {z8, "88"}, {J1, "0.391"}, {J2, "0.705"}, {J3, "1.065"},
          {Jn, "3.496"}, {Jm, "0.887"}, {Nm, "1.18"}, {spm, "164.7"}, {eff, "80.5"},
          {efks, "93.7"}, {fi, "1.35"}},
         results("5.76745598057074", "78.8352586118585", "753",
                 "6.73223230988871", "3.4207216025183", "0.874074074074074"),
         true},
        // Edition a divides the motor moment by spm * fi as computed, the
        // others by the speed that passed through text.
        {"worked_regime2_z34", BCD, Point, RegimeII, P34, {{d1, "202.3"}, {d2, "251.7"},
          {z1, "28"}, {z2, "45"}, {z3, "88"}, {z4, "90"}, {z5, "35"}, {z6, "26"},
          {z7, "78"}, {z8, "71"}, {J1, "0.458"}, {J2, "0.154"}, {J3, "1.424"},
          {Jn, "1.432"}, {Jm, "0.247"}, {Nm, "4.29"}, {spm, "179.1"}, {eff, "78.9"},
          {efks, "76.3"}, {fi, "1.72"}},
         results("10.9877877760897", "265.958035676275", "2541",
                 "7.66165725539598", "2.75132668105834", "4.29"),
         true},
        {"worked_regime2_z34", A, Point, RegimeII, P34, {{d1, "202.3"}, {d2, "251.7"},
          {z1, "28"}, {z2, "45"}, {z3, "88"}, {z4, "90"}, {z5, "35"}, {z6, "26"},
          {z7, "78"}, {z8, "71"}, {J1, "0.458"}, {J2, "0.154"}, {J3, "1.424"},
          {Jn, "1.432"}, {Jm, "0.247"}, {Nm, "4.29"}, {spm, "179.1"}, {eff, "78.9"},
          {efks, "76.3"}, {fi, "1.72"}},
         results("10.9877877760898", "265.958035676275", "2541",
                 "7.66165725539604", "2.75132668105834", "4.29"),
         true},
        {"worked_load_moment_z12", All, Point, Nominal, P12, {{d1, "276.1"}, {d2, "130.2"},
          {z1, "21"}, {z2, "52"}, {z3, "70"}, {z4, "63"}, {z5, "56"}, {z6, "54"},
          {z7, "90"}, {z8, "23"}, {J1, "0.496"}, {J2, "1.690"}, {J3, "0.492"},
          {Jn, "4.367"}, {Jm, "1.945"}, {Nm, "5.02"}, {spm, "76.3"}, {eff, "95.5"},
          {efks, "81.3"}, {fi, "1.67"}},
         results("62.8322411533421", "255.688140576114", "2443",
                 "14.5576214176894", "59.4420983441643", "5.02"),
         true},
        {"worked_efficiencies_z12", All, Point, Nominal, P12,
         {{Nm, "1.18"}, {spm, "156.2"}, {eff, "80.9"}, {efks, "87.1"}},
         results("6.11152368758003", "156.2", "1492", "4.3064179396927", "5", "1.18")},
        {"worked_inertia_z34", All, Point, Nominal, P34, {{d1, "97.8"}, {d2, "78.0"},
          {z2, "24"}, {z3, "81"}, {z4, "36"}, {z5, "24"}, {z6, "36"}, {z7, "83"},
          {z8, "63"}, {J1, "0.825"}, {J2, "0.763"}, {J3, "1.497"}, {Jn, "0.491"},
          {Jm, "0.021"}, {Nm, "3.42"}, {spm, "296.9"}, {eff, "61.1"}, {efks, "91.5"},
          {fi, "1.94"}},
         results("7.03812731559448", "1103.50552197802", "10543",
                 "1.05865660119757", "20.7428394212656", "3.42"),
         true},
        {"worked_inertia_final_z12", All, Point, Nominal, P12, {{d1, "274.1"}, {d2, "273.1"},
          {z1, "86"}, {z2, "26"}, {z7, "51"}, {z8, "29"}, {J1, "0.221"}, {J2, "0.805"},
          {J3, "0.614"}, {Jn, "4.533"}, {Jm, "1.100"}},
         results("100", "58.3827593005739", "558", "17.1283442574488", "163.408277079268", "1"),
         true},
        // The total ratio 49 * (1 / 49) is just below 1, so the output speed
        // is just below 0.157; its text 0.157 gives the rpm 1.5, rounded to 2.
        {"worked_rpm_from_text", All, Point, Nominal, P12, {{d1, "49"}, {d2, "1"}, {z1, "1"},
          {z2, "49"}, {z4, "30"}, {z5, "25"}, {z6, "25"}, {spm, "0.157"}},
         results("6369.42675159236", "0.157", "2", "6369.42675159236", "2405", "1")},

        // The load moment is computed from the text of Mm: 333.333333333333
        // over a third, not 1000 / 3 over a third.
        {"load_moment_from_text", All, Point, Nominal, P34, {{spm, "3"}},
         results("333.333333333333", "1", "10", "999.999999999999", "3.22222222222222", "1")},

        // A negative zero is written as 0.
        {"negative_zero", All, Point, Nominal, P12, {{Nm, "0"}, {spm, "-10"}},
         results("0", "-10", "-96", "0", "5", "0")},

        // spm with a unit after it, and Nm empty: edition a reads them
        // strictly for the motor moment (the other editions' results are
        // worked rows).
        {"spm_unit_nominal", A, Point, Nominal, P12, {{spm, "10 rad/s"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, spm)},
        {"spm_unit_regime1", A, Point, RegimeI, P12, {{spm, "10 rad/s"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, spm)},
        {"nm_empty_nominal", A, Point, Nominal, P12, {{Nm, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, Nm)},
        {"nm_empty_regime1", A, Point, RegimeI, P12, {{Nm, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, Nm)},
        {"nm_empty_regime2", A, Point, RegimeII, P12, {{Nm, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, Nm)},
        {"nm_not_a_number", A, Point, RegimeII, P34, {{Nm, "1 kW"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, Nm)},
        {"nm_full_stop_under_comma", A, Comma, Nominal, P12, {{Nm, "1.5"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, NotANumber, Nm)},

        // No gear pair chosen: the load moment divides by a total ratio of 0.
        {"no_pair_nominal", All, Point, Nominal, NoPair, {},
         results("100", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, std::nullopt)},
        {"no_pair_regime1", All, Comma, RegimeI, NoPair, {},
         results("100", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, std::nullopt)},
        {"no_pair_regime2", All, Point, RegimeII, NoPair, {},
         results("79.3650793650794", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, std::nullopt)},
        // The run stops before the gear-sum check, so no message is due.
        {"no_pair_gear_sums", All, Point, RegimeII, NoPair, {{z3, "25"}},
         results("79.3650793650794", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, std::nullopt)},
        {"no_pair_eff_0", All, Point, Nominal, NoPair, {{eff, "0"}},
         results("0", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, InvalidResult, std::nullopt)},

        // Zero divisors name the field that made the divisor 0.
        {"d2_zero", All, Point, Nominal, P12, {{d2, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(BeltRatio, Division, DivisionByZero, d2)},
        {"d1_d2_zero", All, Point, RegimeI, P12, {{d1, "0"}, {d2, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(BeltRatio, Division, InvalidResult, d2)},
        {"z8_zero", All, Point, RegimeII, P12, {{z8, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(FinalRatio, Division, DivisionByZero, z8)},
        {"z2_empty", All, Point, Nominal, P12, {{z2, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(GearRatio, Division, DivisionByZero, z2)},
        {"z4_zero", All, Point, Nominal, P34, {{z4, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(GearRatio, Division, DivisionByZero, z4)},
        {"z5_z6_zero", All, Point, Nominal, P56, {{z5, "0"}, {z6, "abc"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(GearRatio, Division, InvalidResult, z6)},
        {"z4_zero_other_pair", All, Point, Nominal, P12, {{z4, "0"}},
         results("100", "10", "96", "100", "5", "1"), true},
        {"spm_zero_nominal", All, Point, Nominal, P12, {{spm, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, Division, DivisionByZero, spm)},
        {"spm_zero_regime1", All, Point, RegimeI, P12, {{spm, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, Division, DivisionByZero, spm)},
        {"spm_empty_regime2", All, Point, RegimeII, P12, {{spm, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, Division, DivisionByZero, spm)},
        {"fi_zero_regime1", All, Point, RegimeI, P12, {{fi, "0"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorSpeed, Division, DivisionByZero, fi)},
        {"fi_empty_regime2", All, Point, RegimeII, P12, {{fi, ""}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, Division, DivisionByZero, fi)},
        {"fi_zero_nominal_unused", All, Point, Nominal, P12, {{fi, "0"}},
         results("100", "10", "96", "100", "5", "1")},
        {"d1_zero", All, Point, Nominal, P12, {{d1, "0"}},
         results("100", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, d1)},
        {"z7_zero", All, Point, RegimeII, P12, {{z7, "0"}},
         results("79.3650793650794", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, z7)},
        {"z5_zero", All, Point, RegimeI, P56, {{z5, "0"}},
         results("100", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, z5)},
        {"d1_z7_zero", All, Point, Nominal, P34, {{d1, "0"}, {z7, "0"}},
         results("100", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, DivisionByZero, d1)},
        {"d1_eff_zero", All, Point, Nominal, P12, {{d1, "0"}, {eff, "0"}},
         results("0", "0", "0", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, Division, InvalidResult, d1)},

        // A number beyond the double range in a field stops the run where the
        // field is first read.
        {"huge_d1", All, Point, Nominal, P12, {{d1, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(BeltRatio, LeadingValue, BeyondDoubleRange, d1)},
        {"huge_negative_d2", All, Point, Nominal, P12, {{d2, "-1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(BeltRatio, LeadingValue, BeyondDoubleRange, d2)},
        {"huge_z8", All, Point, Nominal, P12, {{z8, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(FinalRatio, LeadingValue, BeyondDoubleRange, z8)},
        {"huge_z2", All, Point, Nominal, P12, {{z2, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(GearRatio, LeadingValue, BeyondDoubleRange, z2)},
        {"huge_spm", All, Point, Nominal, P12, {{spm, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorSpeed, LeadingValue, BeyondDoubleRange, spm)},
        {"huge_fi_regime2", All, Point, RegimeII, P12, {{fi, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorSpeed, LeadingValue, BeyondDoubleRange, fi)},
        {"huge_fi_nominal_unused", All, Point, Nominal, P12, {{fi, "1e999"}},
         results("100", "10", "96", "100", "5", "1")},
        {"huge_nm", BCD, Point, Nominal, P12, {{Nm, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, LeadingValue, BeyondDoubleRange, Nm)},
        {"huge_nm", A, Point, Nominal, P12, {{Nm, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, StrictValue, BeyondDoubleRange, Nm)},
        {"huge_eff", All, Point, Nominal, P12, {{eff, "1e999"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, LeadingValue, BeyondDoubleRange, eff)},
        {"huge_efks", All, Comma, Nominal, P12, {{efks, "1e999"}},
         results("100", "10", "96", nullptr, nullptr, nullptr),
         false, fails(LoadMoment, LeadingValue, BeyondDoubleRange, efks)},
        {"huge_jm", All, Point, RegimeI, P12, {{Jm, "1e999"}},
         results("100", "7.93650793650794", "76", "100", nullptr, nullptr),
         false, fails(Inertia, LeadingValue, BeyondDoubleRange, Jm)},
        {"huge_jn", All, Point, Nominal, P12, {{Jn, "1e999"}},
         results("100", "10", "96", "100", nullptr, nullptr),
         false, fails(Inertia, LeadingValue, BeyondDoubleRange, Jn)},
        {"huge_z5_other_pair", All, Point, Nominal, P12, {{z5, "1e999"}},
         results("100", "10", "96", "100", "5", nullptr),
         false, fails(GearSumCheck, LeadingValue, BeyondDoubleRange, z5)},
        // Two such fields in one step: the one read first is named.
        {"huge_j1_and_jm", All, Point, Nominal, P12, {{J1, "1e999"}, {Jm, "1e999"}},
         results("100", "10", "96", "100", nullptr, nullptr),
         false, fails(Inertia, LeadingValue, BeyondDoubleRange, J1)},
        {"huge_z5_and_z6_other_pair", All, Point, Nominal, P12, {{z5, "1e999"}, {z6, "1e999"}},
         results("100", "10", "96", "100", "5", nullptr),
         false, fails(GearSumCheck, LeadingValue, BeyondDoubleRange, z5)},

        // Results beyond the double range.
        {"belt_ratio_overflow", All, Point, Nominal, P12, {{d1, "1e308"}, {d2, "0.01"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(BeltRatio, Division, BeyondDoubleRange, d1)},
        {"motor_moment_overflow", All, Point, Nominal, P12, {{Nm, "1e306"}},
         results(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(MotorMoment, Multiplication, BeyondDoubleRange, Nm)},
        // spm (4.15e180) and the total ratio (7.88e180, from d1) have the
        // same binary exponent; d1 is the more orders of magnitude from 1.
        {"output_speed_overflow", All, Point, Nominal, P12, {{spm, "4.15e180"}, {d1, "7.88e182"}},
         results("2.40963855421687E-178", nullptr, nullptr, nullptr, nullptr, nullptr),
         false, fails(OutputSpeed, Multiplication, BeyondDoubleRange, d1)},
        {"inertia_overflow", All, Point, Nominal, P12, {{J1, "1e308"}, {J2, "1.5e308"}},
         results("100", "10", "96", "100", nullptr, nullptr),
         false, fails(Inertia, Addition, BeyondDoubleRange, J2)},
        {"motor_power_overflow", All, Point, RegimeI, P12, {{Nm, "1e9"}, {spm, "1e-295"},
          {fi, "1e-300"}},
         results("1E+307", "100000", "955414", "1E+307", "5", nullptr),
         false, fails(MotorPower, Division, BeyondDoubleRange, fi)},
        // Texts at the top of the double range: the largest double is written
        // as 1.79769313486231E+308 (rounded down, so that it reads back), and
        // the run goes on with it until a result leaves the range.
        {"speed_round_trip_at_largest_double", A, Point, RegimeII, P12,
         {{spm, "1.7976931348623157e308"}, {fi, "1"}},
         results("5.562684646268E-306", "1.79769313486231E+308", nullptr, nullptr, nullptr,
                 nullptr),
         false, fails(OutputRpm, Multiplication, BeyondDoubleRange, spm)},
        {"speed_round_trip_at_largest_double", BCD, Point, RegimeII, P12,
         {{spm, "1.7976931348623157e308"}, {fi, "1"}},
         results("5.56268464626802E-306", "1.79769313486231E+308", nullptr, nullptr, nullptr,
                 nullptr),
         false, fails(OutputRpm, Multiplication, BeyondDoubleRange, spm)},
        {"spn_read_back_at_largest_double", All, Point, Nominal, P12,
         {{spm, "1.7976931348623157e308"}},
         results("5.562684646268E-306", "1.79769313486231E+308", nullptr, nullptr, nullptr,
                 nullptr),
         false, fails(OutputRpm, Multiplication, BeyondDoubleRange, spm)},
        {"mm_read_back_at_largest_double", A, Point, Nominal, P12,
         {{Nm, "1.7976931348623157e305"}, {spm, "1"}},
         results("1.79769313486231E+308", "1", "10", "1.79769313486231E+308", "5",
                 "1.7976931348623157e305"),
         false, std::nullopt},
        {"mm_read_back_at_largest_double", BCD, Point, Nominal, P12,
         {{Nm, "1.7976931348623157e305"}, {spm, "1"}},
         results("1.79769313486231E+308", "1", "10", "1.79769313486231E+308", "5",
                 "1.79769313486232E+305"),
         false, std::nullopt},

        // An rpm beyond 32 bits.
        {"rpm_out_of_range", All, Point, Nominal, P12, {{spm, "1e9"}},
         results("1E-06", "1000000000", nullptr, nullptr, nullptr, nullptr),
         false, fails(OutputRpm, RoundToLong, OutOfRange, spm)},
        {"rpm_out_of_range_negative", All, Comma, RegimeII, P12, {{spm, "-1e9"}, {fi, "1"}},
         results("-1E-06", "-1000000000", nullptr, nullptr, nullptr, nullptr),
         false, fails(OutputRpm, RoundToLong, OutOfRange, spm)},
        {"rpm_out_of_range_by_gear", All, Point, Nominal, P12, {{z1, "1e9"}},
         results("100", "250000000", nullptr, nullptr, nullptr, nullptr),
         false, fails(OutputRpm, RoundToLong, OutOfRange, z1)},

        // clang-format on
    };
}

struct Case {
    Row row;
    bool strictMotorReads;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.row.name << (c.strictMotorReads ? " (edition a)" : " (editions b, c, d)");
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Row& row : rows()) {
        if (row.editions != Editions::BCD) all.push_back({row, true});
        if (row.editions != Editions::A) all.push_back({row, false});
    }
    return all;
}

NumericLocale localeOf(Sep sep) {
    return sep == Sep::Point ? decimalPointLocale() : decimalCommaLocale();
}

class RegimeRun : public testing::TestWithParam<Case> {};

TEST_P(RegimeRun, WritesExpectedTexts) {
    const Row& row = GetParam().row;
    const bool strict = GetParam().strictMotorReads;
    const RegimeOutcome out =
        runRegime(withEdits(row.edits), row.pair, row.regime, strict, localeOf(row.sep));
    EXPECT_EQ(out.results, row.expected);
    EXPECT_EQ(out.gearSumMessage, row.gearSumMessage);
    EXPECT_EQ(out.failure, row.failure);
}

INSTANTIATE_TEST_SUITE_P(Table, RegimeRun, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.row.name +
                                    (info.param.strictMotorReads ? "_a" : "_bcd");
                         });

// The worked rows, in each edition setting they hold for.
struct WorkedCase {
    const cases::RegimeRow* row;
    bool strictMotorReads;
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.row->name << (c.strictMotorReads ? " (edition a)" : " (editions b, c, d)");
}

std::vector<WorkedCase> workedCases() {
    std::vector<WorkedCase> all;
    for (const cases::RegimeRow& row : cases::regimeRows()) {
        for (const bool strict : {true, false}) {
            const bool holds = std::ranges::any_of(editions, [&](const Edition& e) {
                return e.strictMotorReads == strict && row.holdsFor(e);
            });
            if (holds) all.push_back({&row, strict});
        }
    }
    return all;
}

class WorkedRow : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedRow, WritesItsResults) {
    const cases::RegimeRow& row = *GetParam().row;
    const RegimeOutcome out =
        runRegime(row.inputs(), row.pair, row.regime, GetParam().strictMotorReads,
                  cases::numericLocale(row.locale));
    EXPECT_EQ(out.results, row.results);
    EXPECT_EQ(out.gearSumMessage, row.gearSumMessage);
    EXPECT_EQ(out.failure, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedRow, testing::ValuesIn(workedCases()),
                         [](const testing::TestParamInfo<WorkedCase>& info) {
                             return info.param.row->name +
                                    (info.param.strictMotorReads ? "_a" : "_bcd");
                         });

// Under a decimal comma, the starting texts give in every regime, pair and
// edition the texts of a decimal point with a comma in place of the point.
TEST(RegimeRun, DecimalCommaMatchesDecimalPoint) {
    const auto toComma = [](std::optional<std::string> text) {
        if (text) {
            for (char& c : *text) {
                if (c == '.') c = ',';
            }
        }
        return text;
    };
    const DriveInputs starting = form::startingInputs();
    for (const bool strict : {false, true}) {
        for (const Regime regime : {Nominal, RegimeI, RegimeII}) {
            for (const GearPair pair : {P12, P34, P56}) {
                SCOPED_TRACE(testing::Message() << "strict " << (strict ? "on" : "off") << ", "
                                                << form::captionOf(form::buttonOf(regime)) << ", "
                                                << form::captionOf(form::optionOf(pair)));
                const RegimeOutcome point =
                    runRegime(starting, pair, regime, strict, decimalPointLocale());
                const RegimeOutcome comma =
                    runRegime(starting, pair, regime, strict, decimalCommaLocale());
                ASSERT_FALSE(point.failure.has_value());
                RegimeResults expected;
                for (std::size_t i = 0; i < outputCount; ++i) {
                    expected.texts[i] = toComma(point.results.texts[i]);
                }
                EXPECT_EQ(comma.results, expected);
                EXPECT_FALSE(comma.failure.has_value());
            }
        }
    }
}

// The leading reads a run reports are those it made before it stopped: fi
// only in Regimes I and II, Nm not for the strict motor moment, nothing after
// a failing step.
TEST(RegimeRun, ReportsTheFieldsItReadWithLeadingValue) {
    const auto readFields = [](const RegimeOutcome& outcome) {
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < inputCount; ++i) {
            if (outcome.leadingReads[i])
                names.push_back(nameOf(form::controlOf(static_cast<Input>(i))));
        }
        return names;
    };
    DriveInputs inputs = form::startingInputs();
    inputs[Input::fi] = "1.5 rad";
    const RegimeOutcome regimeI = runRegime(inputs, P12, RegimeI, false, decimalPointLocale());
    ASSERT_FALSE(regimeI.failure.has_value());
    EXPECT_EQ(regimeI.leadingReads[static_cast<std::size_t>(Input::fi)], 1.5);
    EXPECT_EQ(readFields(regimeI).size(), inputCount);

    const auto withoutFi = [](std::vector<std::string_view> names) {
        std::erase(names, "fi");
        return names;
    };
    EXPECT_EQ(readFields(runRegime(inputs, P12, Nominal, false, decimalPointLocale())),
              withoutFi(readFields(regimeI)));
    std::vector<std::string_view> strict =
        readFields(runRegime(inputs, P12, Nominal, true, decimalPointLocale()));
    EXPECT_EQ(std::count(strict.begin(), strict.end(), "Nm"), 0);
    EXPECT_EQ(strict.size(), inputCount - 2);

    inputs[Input::d2] = "0";
    EXPECT_EQ(readFields(runRegime(inputs, P12, RegimeI, false, decimalPointLocale())),
              (std::vector<std::string_view>{"d1", "d2"}));
}

}  // namespace
}  // namespace drivecalc
