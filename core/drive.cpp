// The regime calculation: the twelve steps of one press of a regime button.
//
// Every step works on doubles read from the field texts and writes its result
// as text. Each checked operation goes through the checked arithmetic of
// numeric.h; the first failure stops the run at its step, and the results
// written before it stay.

#include "core/drive.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace drivecalc {

namespace {

using Member = std::string DriveInputs::*;

// The members of DriveInputs in the order of DriveInputs::fieldNames.
constexpr std::array<Member, 20> fieldMembers = {
    &DriveInputs::d1, &DriveInputs::d2,  &DriveInputs::z1,  &DriveInputs::z2,   &DriveInputs::z3,
    &DriveInputs::z4, &DriveInputs::z5,  &DriveInputs::z6,  &DriveInputs::z7,   &DriveInputs::z8,
    &DriveInputs::J1, &DriveInputs::J2,  &DriveInputs::J3,  &DriveInputs::Jn,   &DriveInputs::Jm,
    &DriveInputs::Nm, &DriveInputs::spm, &DriveInputs::eff, &DriveInputs::efks, &DriveInputs::fi};

// The captions beside the input fields, without trailing spaces, in the order
// of DriveInputs::fieldNames.
constexpr std::array<std::string_view, 20> fieldCaptions = {"D1, mm",
                                                            "D2, mm",
                                                            "z1",
                                                            "z2",
                                                            "z3",
                                                            "z4",
                                                            "z5",
                                                            "z6",
                                                            "z7",
                                                            "z8",
                                                            "J1, kg*m2",
                                                            "J2, kg*m2",
                                                            "J3, kg*m2",
                                                            "Jn, kg*m2",
                                                            "Moment of motor inertia  Jm",
                                                            "Motor power nominal, kWt",
                                                            "Motor nomimal speed, rad/s",
                                                            "efficiency of motor, %",
                                                            "efficiency of KS, %",
                                                            "fi"};

std::ptrdiff_t fieldIndex(std::string_view name) {
    for (std::size_t i = 0; i < DriveInputs::fieldNames.size(); ++i) {
        if (DriveInputs::fieldNames[i] == name) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// An input field: its member and its name, resolved when compiling.
struct FieldRef {
    Member member = nullptr;
    std::string_view name;
};

consteval FieldRef field(std::string_view name) {
    for (std::size_t i = 0; i < DriveInputs::fieldNames.size(); ++i) {
        if (DriveInputs::fieldNames[i] == name)
            return {fieldMembers[i], DriveInputs::fieldNames[i]};
    }
    throw "unknown field";  // not a constant expression: a compile error
}

// A number together with the input field most responsible for its size, so
// that a result beyond the double range (or a speed beyond the rpm range) can
// name the field to change. Constants and the unset gear ratio carry no field.
struct Value {
    double value = 0.0;
    std::string_view field;
};

// How far a value lies from 1 in binary orders of magnitude; 0 counts as the
// farthest of all.
int extremeness(double x) {
    if (x == 0.0) return INT_MAX;
    // The biased exponent field; subnormals count as the smallest exponent.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    return e < 0 ? -e : e;
}

// The field of the more extreme operand; an operand without a field yields to
// one with a field.
std::string_view moreExtreme(const Value& a, const Value& b) {
    if (a.field.empty()) return b.field;
    if (b.field.empty()) return a.field;
    return extremeness(a.value) >= extremeness(b.value) ? a.field : b.field;
}

struct GearFields {
    FieldRef driving, driven;
};

GearFields gearFields(GearPair pair) {
    switch (pair) {
        case GearPair::Pair12:
            return {field("z1"), field("z2")};
        case GearPair::Pair34:
            return {field("z3"), field("z4")};
        case GearPair::Pair56:
            return {field("z5"), field("z6")};
        case GearPair::NoPair:
            break;
    }
    return {};
}

// One run. After the first failure every operation is a no-op giving 0, so a
// step reads like its formula; each step ends by checking failed().
class Calculation {
  public:
    Calculation(const DriveInputs& inputs, const NumericLocale& locale)
        : inputs_(inputs), locale_(locale) {}

    void at(Step step) { step_ = step; }
    [[nodiscard]] bool failed() const { return outcome_.failure.has_value(); }
    RegimeOutcome& outcome() { return outcome_; }
    RegimeOutcome finish() { return std::move(outcome_); }

    // leadingValue of a field.
    Value read(const FieldRef& f) {
        if (failed()) return {};
        return take(leadingValue(inputs_.*f.member), f.name);
    }

    // strictValue of a field.
    Value readStrict(const FieldRef& f) {
        if (failed()) return {};
        return take(strictValue(inputs_.*f.member, locale_), f.name);
    }

    // strictValue of a text this run has written for `written`.
    Value readBack(const std::string& text, const Value& written) {
        if (failed()) return {};
        return take(strictValue(text, locale_), written.field);
    }

    // generalText of a value and strictValue of that text.
    Value throughText(const Value& v) {
        if (failed()) return {};
        return readBack(text(v), v);
    }

    static Value constant(double value) { return {value, {}}; }

    Value add(const Value& a, const Value& b) {
        if (failed()) return {};
        const std::string_view larger =
            a.field.empty() || (!b.field.empty() && std::fabs(b.value) > std::fabs(a.value))
                ? b.field
                : a.field;
        return take(drivecalc::add(a.value, b.value), larger);
    }

    Value multiply(const Value& a, const Value& b) {
        if (failed()) return {};
        return take(drivecalc::multiply(a.value, b.value), moreExtreme(a, b));
    }

    // a / b. A zero divisor blames `zeroField`, the field that made b zero.
    Value divide(const Value& a, const Value& b, std::string_view zeroField) {
        if (failed()) return {};
        const Number n = drivecalc::divide(a.value, b.value);
        const bool zero =
            n.failure.reason == Reason::DivisionByZero || n.failure.reason == Reason::InvalidResult;
        return take(n, zero ? zeroField : moreExtreme(a, b));
    }

    // generalText of roundToLong.
    std::string rpmText(const Value& v) {
        if (failed()) return {};
        const Integer i = roundToLong(v.value);
        if (!i.ok()) {
            fail(i.failure, v.field);
            return {};
        }
        return generalText(static_cast<double>(i.value), locale_);
    }

    std::string text(const Value& v) const { return generalText(v.value, locale_); }

  private:
    Value take(const Number& n, std::string_view field) {
        if (!n.ok()) {
            fail(n.failure, field);
            return {};
        }
        return {n.value, field};
    }

    void fail(const Failure& failure, std::string_view field) {
        outcome_.failure = StepFailure{step_, failure, std::string(field)};
    }

    const DriveInputs& inputs_;
    const NumericLocale& locale_;
    Step step_ = Step::BeltRatio;
    RegimeOutcome outcome_;
};

}  // namespace

const std::string* DriveInputs::field(std::string_view name) const {
    const std::ptrdiff_t i = fieldIndex(name);
    return i < 0 ? nullptr : &(this->*fieldMembers[static_cast<std::size_t>(i)]);
}

std::string* DriveInputs::field(std::string_view name) {
    const std::ptrdiff_t i = fieldIndex(name);
    return i < 0 ? nullptr : &(this->*fieldMembers[static_cast<std::size_t>(i)]);
}

// A field that several steps read gives the same number each time, so each
// reading of a field (by leadingValue, or by strictValue) is done once and its
// value kept for the later steps.
RegimeOutcome runRegime(const DriveInputs& inputs, GearPair pair, Regime regime,
                        bool strictMotorReads, const NumericLocale& locale) {
    Calculation c(inputs, locale);
    RegimeResults& out = c.outcome().results;
    const GearFields gear = gearFields(pair);

    // 1. Belt ratio D1 / D2.
    c.at(Step::BeltRatio);
    const Value d1 = c.read(field("d1"));
    const Value d2 = c.read(field("d2"));
    const Value beltRatio = c.divide(d1, d2, "d2");
    if (c.failed()) return c.finish();

    // 2. Final ratio z7 / z8.
    c.at(Step::FinalRatio);
    const Value z7 = c.read(field("z7"));
    const Value z8 = c.read(field("z8"));
    const Value finalRatio = c.divide(z7, z8, "z8");
    if (c.failed()) return c.finish();

    // 3. Gear ratio of the engaged pair; unset (0) when none is engaged.
    c.at(Step::GearRatio);
    Value driving, driven;
    Value gearRatio = Calculation::constant(0.0);
    if (pair != GearPair::NoPair) {
        driving = c.read(gear.driving);
        driven = c.read(gear.driven);
        gearRatio = c.divide(driving, driven, gear.driven.name);
    }
    if (c.failed()) return c.finish();

    // 4. Total ratio = finalRatio * (gearRatio * beltRatio).
    c.at(Step::TotalRatio);
    const Value totalRatio = c.multiply(finalRatio, c.multiply(gearRatio, beltRatio));
    if (c.failed()) return c.finish();

    // 5. Motor speed of the regime; Regimes I and II pass it through text.
    c.at(Step::MotorSpeed);
    const Value spm = c.read(field("spm"));
    Value fi;
    Value speedProduct;  // spm * fi as computed (Regime II)
    Value motorSpeed;
    switch (regime) {
        case Regime::Nominal:
            motorSpeed = spm;
            break;
        case Regime::RegimeI:
            fi = c.read(field("fi"));
            motorSpeed = c.throughText(c.divide(spm, fi, "fi"));
            break;
        case Regime::RegimeII:
            fi = c.read(field("fi"));
            speedProduct = c.multiply(spm, fi);
            motorSpeed = c.throughText(speedProduct);
            break;
    }
    if (c.failed()) return c.finish();

    // 6. Motor moment Nm * 1000 * 0.01 * eff / divisor.
    c.at(Step::MotorMoment);
    const Value nm = strictMotorReads ? c.readStrict(field("Nm")) : c.read(field("Nm"));
    Value moment = c.multiply(nm, Calculation::constant(1000));
    moment = c.multiply(moment, Calculation::constant(0.01));
    const Value eff = c.read(field("eff"));
    moment = c.multiply(moment, eff);
    if (regime != Regime::RegimeII) {
        const Value divisor = strictMotorReads ? c.readStrict(field("spm")) : spm;
        moment = c.divide(moment, divisor, "spm");
    } else {
        const Value divisor = strictMotorReads ? speedProduct : motorSpeed;
        // A zero speed product has spm or fi at 0; after an underflow the
        // traced field names the smaller factor.
        const std::string_view zeroField = spm.value == 0.0  ? std::string_view("spm")
                                           : fi.value == 0.0 ? std::string_view("fi")
                                                             : divisor.field;
        moment = c.divide(moment, divisor, zeroField);
    }
    if (c.failed()) return c.finish();
    out.Mm = c.text(moment);

    // 7. Output speed.
    c.at(Step::OutputSpeed);
    const Value outputSpeed = c.multiply(motorSpeed, totalRatio);
    if (c.failed()) return c.finish();
    out.spn = c.text(outputSpeed);

    // 8. Output speed in rpm, from the text of spn.
    c.at(Step::OutputRpm);
    Value rpm = c.readBack(*out.spn, outputSpeed);
    rpm = c.multiply(rpm, Calculation::constant(30));
    rpm = c.divide(rpm, Calculation::constant(3.14), {});
    std::string rpmText = c.rpmText(rpm);
    if (c.failed()) return c.finish();
    out.rpmn = std::move(rpmText);

    // 9. Load moment, from the text of Mm.
    c.at(Step::LoadMoment);
    const Value m = c.readBack(*out.Mm, moment);
    Value load = c.multiply(eff, Calculation::constant(0.01));
    load = c.multiply(load, Calculation::constant(0.01));
    load = c.multiply(load, c.read(field("efks")));
    load = c.multiply(load, m);
    std::string_view ratioZeroField;  // no pair: nothing to name
    if (pair != GearPair::NoPair) {
        ratioZeroField = d1.value == 0.0        ? std::string_view("d1")
                         : z7.value == 0.0      ? std::string_view("z7")
                         : driving.value == 0.0 ? gear.driving.name
                                                : totalRatio.field;
    }
    load = c.divide(load, totalRatio, ratioZeroField);
    if (c.failed()) return c.finish();
    out.Mn = c.text(load);

    // 10. Moment of inertia reduced to the motor shaft.
    c.at(Step::Inertia);
    const Value B = c.multiply(beltRatio, beltRatio);
    const Value G = c.multiply(gearRatio, c.multiply(gearRatio, B));
    const Value F = c.multiply(finalRatio, c.multiply(finalRatio, G));
    const Value J1 = c.read(field("J1"));
    const Value Jm = c.read(field("Jm"));
    Value inertia = c.add(J1, Jm);
    const Value J2 = c.read(field("J2"));
    inertia = c.add(inertia, c.multiply(J2, B));
    const Value J3 = c.read(field("J3"));
    inertia = c.add(inertia, c.multiply(J3, G));
    const Value Jn = c.read(field("Jn"));
    inertia = c.add(inertia, c.multiply(Jn, F));
    if (c.failed()) return c.finish();
    out.J = c.text(inertia);

    // 11. The teeth sums of the three pairs must agree.
    c.at(Step::GearSumCheck);
    const auto teeth = [&](const FieldRef& f) {
        if (f.member == gear.driving.member) return driving;
        if (f.member == gear.driven.member) return driven;
        return c.read(f);
    };
    const Value z1 = teeth(field("z1"));
    const Value z2 = teeth(field("z2"));
    const Value s12 = c.add(z1, z2);
    const Value z3 = teeth(field("z3"));
    const Value z4 = teeth(field("z4"));
    const Value s34 = c.add(z3, z4);
    const Value z5 = teeth(field("z5"));
    const Value z6 = teeth(field("z6"));
    const Value s56 = c.add(z5, z6);
    if (c.failed()) return c.finish();
    c.outcome().gearSumMessage = s34.value != s12.value || s56.value != s12.value;

    // 12. Motor power.
    c.at(Step::MotorPower);
    if (regime == Regime::Nominal && strictMotorReads) {
        out.N = inputs.Nm;
        return c.finish();
    }
    Value power = strictMotorReads ? c.read(field("Nm")) : nm;
    if (regime == Regime::RegimeI) power = c.divide(power, fi, "fi");
    if (c.failed()) return c.finish();
    out.N = c.text(power);
    return c.finish();
}

namespace {

// A caption in double quotes. (Built by appending: GCC 12 warns falsely on
// "\"" + std::string(...) at -O3.)
std::string quoted(std::string_view caption) {
    std::string text;
    text.reserve(caption.size() + 2);
    text += '"';
    text += caption;
    text += '"';
    return text;
}

std::string quotedField(std::string_view name) {
    const std::ptrdiff_t i = fieldIndex(name);
    return quoted(i < 0 ? name : fieldCaptions[static_cast<std::size_t>(i)]);
}

// The first sentence: what could not be computed.
std::string whatFailed(Step step, GearPair pair) {
    const auto beforeResults = [](std::string_view quantity) {
        return std::string(quantity) + " could not be computed, so no result was written.";
    };
    const auto result = [](std::string_view caption) {
        return quoted(caption) + " and the results after it could not be computed.";
    };
    switch (step) {
        case Step::BeltRatio:
            return beforeResults("The belt ratio D1/D2");
        case Step::FinalRatio:
            return beforeResults("The final ratio z7/z8");
        case Step::GearRatio: {
            const GearFields g = gearFields(pair);
            if (pair == GearPair::NoPair) return beforeResults("The gear ratio");
            std::string quantity = "The gear ratio ";
            quantity += g.driving.name;
            quantity += '/';
            quantity += g.driven.name;
            return beforeResults(quantity);
        }
        case Step::TotalRatio:
            return beforeResults("The total ratio");
        case Step::MotorSpeed:
            return beforeResults("The motor speed");
        case Step::MotorMoment:
            return result("Moment Mm, Nm");
        case Step::OutputSpeed:
            return result("Output speed, rad/s");
        case Step::OutputRpm:
            return result("Output speed, rpm");
        case Step::LoadMoment:
            return result("Moment Mn, Nm");
        case Step::Inertia:
            return result("Moment of inertia  Jnp");
        case Step::GearSumCheck:
            return "The teeth sums of the gear pairs could not be compared, so \"Motor power, "
                   "kWt\" was not computed.";
        case Step::MotorPower:
            break;
    }
    return "\"Motor power, kWt\" could not be computed.";
}

constexpr std::string_view choosePair =
    "No gear pair is chosen. Choose a gear pair (z1/z2, z3/z4 or z5/z6) first.";

}  // namespace

std::string failureMessage(const StepFailure& failure, GearPair pair) {
    const Reason reason = failure.failure.reason;
    const Operation operation = failure.failure.operation;
    std::string message = whatFailed(failure.step, pair);

    if (failure.field.empty()) {
        // Only the load moment of a run without a gear pair has no field.
        message += ' ';
        message +=
            pair == GearPair::NoPair ? choosePair : std::string_view("Check the input fields.");
        return message;
    }

    const std::string field = quotedField(failure.field);
    // A field read is leadingValue anywhere, or strictValue of Nm or spm for
    // the motor moment; any other strictValue reads back a text of the run.
    const bool fieldRead =
        operation == Operation::LeadingValue ||
        (operation == Operation::StrictValue && failure.step == Step::MotorMoment);
    const bool zero = reason == Reason::DivisionByZero || reason == Reason::InvalidResult;
    const std::string_view division =
        reason == Reason::DivisionByZero ? "It would divide by zero: " : "It would divide 0 by 0: ";

    std::string why, change = "Change " + field + ".";
    if (zero && failure.step == Step::LoadMoment) {
        why = std::string(division) + field + " makes the total ratio 0.";
    } else if (zero) {
        why = std::string(division) + field + " is 0 or empty.";
        change = "Enter a number other than 0 in " + field + ".";
    } else if (reason == Reason::NotANumber) {
        why = "The text in " + field + " is not a number.";
        change = "Type only a number in " + field + ".";
    } else if (reason == Reason::BeyondDoubleRange && fieldRead) {
        why = "The number in " + field + " is too large.";
    } else if (reason == Reason::OutOfRange) {
        why = "The output speed is too large for a whole number of rpm.";
    } else {
        why = "A value in the calculation is too large.";
    }
    message += ' ' + why + ' ' + change;
    if (pair == GearPair::NoPair) {
        message += ' ';
        message += choosePair;
    }
    return message;
}

}  // namespace drivecalc
