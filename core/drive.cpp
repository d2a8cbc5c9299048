// The regime calculation: the twelve steps of one press of a regime button.
//
// Every step works on doubles read from the field texts and writes its result
// as text. Each operation goes through a CheckedEvaluation; the first failure
// stops the run at its step, and the results written before it stay.

#include "core/drive.h"

#include <string>
#include <utility>

namespace drivecalc {

std::optional<GearInputs> gearInputs(GearPair pair) {
    switch (pair) {
        case GearPair::Pair12:
            return GearInputs{Input::z1, Input::z2};
        case GearPair::Pair34:
            return GearInputs{Input::z3, Input::z4};
        case GearPair::Pair56:
            return GearInputs{Input::z5, Input::z6};
        case GearPair::NoPair:
            break;
    }
    return std::nullopt;
}

namespace {

using Evaluation = CheckedEvaluation<Step, Input>;
using Value = Evaluation::Value;

// One run: the evaluation and the texts it reads and writes.
class Calculation {
  public:
    Calculation(const DriveInputs& inputs, const NumericLocale& locale)
        : inputs_(inputs), locale_(locale) {}

    Evaluation e;
    std::array<std::optional<double>, inputCount> leadingReads;

    // leadingValue of a field, noted among the leading reads unless the run
    // has stopped.
    Value read(Input i) {
        const Number n = leadingValue(inputs_[i]);
        if (!e.failed() && n.ok()) leadingReads[static_cast<std::size_t>(i)] = n.value;
        return e.read(n, i);
    }

    // strictValue of a field.
    Value readStrict(Input i) { return e.read(strictValue(inputs_[i], locale_), i); }

    // strictValue of a text this run has written for `written`.
    Value readBack(const std::string& text, const Value& written) {
        return e.read(strictValue(text, locale_), written.input);
    }

    // generalText of a value and strictValue of that text.
    Value throughText(const Value& v) {
        if (e.failed()) return {};
        return readBack(text(v), v);
    }

    [[nodiscard]] std::string text(const Value& v) const { return generalText(v.value, locale_); }

    // Ends the current step with `v`: records it. False when the step failed.
    bool end(const Value& v) {
        e.done(v);
        return !e.failed();
    }

    // Ends the current step with `v` and writes its text to the label `o`.
    bool write(RegimeResults& out, Output o, const Value& v) {
        if (!end(v)) return false;
        out[o] = text(v);
        return true;
    }

  private:
    const DriveInputs& inputs_;
    const NumericLocale& locale_;
};

}  // namespace

// A field that several steps read gives the same number each time, so each
// reading of a field (by leadingValue, or by strictValue) is done once and its
// value kept for the later steps.
RegimeOutcome runRegime(const DriveInputs& inputs, GearPair pair, Regime regime,
                        bool strictMotorReads, const NumericLocale& locale) {
    Calculation c(inputs, locale);
    Evaluation& e = c.e;
    RegimeOutcome outcome;
    RegimeResults& out = outcome.results;
    const auto finish = [&] {
        outcome.failure = e.fault();
        outcome.steps = e.steps();
        outcome.leadingReads = c.leadingReads;
        return std::move(outcome);
    };
    const auto constant = Evaluation::constant;
    const std::optional<GearInputs> gear = gearInputs(pair);

    // 1. Belt ratio D1 / D2.
    e.at(Step::BeltRatio);
    const Value d1 = c.read(Input::d1);
    const Value d2 = c.read(Input::d2);
    const Value beltRatio = e.divide(d1, d2, Input::d2);
    if (!c.end(beltRatio)) return finish();

    // 2. Final ratio z7 / z8.
    e.at(Step::FinalRatio);
    const Value z7 = c.read(Input::z7);
    const Value z8 = c.read(Input::z8);
    const Value finalRatio = e.divide(z7, z8, Input::z8);
    if (!c.end(finalRatio)) return finish();

    // 3. Gear ratio of the engaged pair; unset (0) when none is engaged.
    e.at(Step::GearRatio);
    Value driving, driven;
    Value gearRatio = constant(0.0);
    if (gear) {
        driving = c.read(gear->driving);
        driven = c.read(gear->driven);
        gearRatio = e.divide(driving, driven, gear->driven);
    }
    if (!c.end(gearRatio)) return finish();

    // 4. Total ratio = finalRatio * (gearRatio * beltRatio).
    e.at(Step::TotalRatio);
    const Value totalRatio = e.multiply(finalRatio, e.multiply(gearRatio, beltRatio));
    if (!c.end(totalRatio)) return finish();

    // 5. Motor speed of the regime; Regimes I and II pass it through text.
    e.at(Step::MotorSpeed);
    const Value spm = c.read(Input::spm);
    Value fi;
    Value speedProduct;  // spm * fi as computed (Regime II)
    Value motorSpeed;
    switch (regime) {
        case Regime::Nominal:
            motorSpeed = spm;
            break;
        case Regime::RegimeI:
            fi = c.read(Input::fi);
            motorSpeed = c.throughText(e.divide(spm, fi, Input::fi));
            break;
        case Regime::RegimeII:
            fi = c.read(Input::fi);
            speedProduct = e.multiply(spm, fi);
            motorSpeed = c.throughText(speedProduct);
            break;
    }
    if (!c.end(motorSpeed)) return finish();

    // 6. Motor moment Nm * 1000 * 0.01 * eff / divisor.
    e.at(Step::MotorMoment);
    const Value nm = strictMotorReads ? c.readStrict(Input::Nm) : c.read(Input::Nm);
    Value moment = e.multiply(nm, constant(1000));
    moment = e.multiply(moment, constant(0.01));
    const Value eff = c.read(Input::eff);
    moment = e.multiply(moment, eff);
    if (regime != Regime::RegimeII) {
        const Value divisor = strictMotorReads ? c.readStrict(Input::spm) : spm;
        moment = e.divide(moment, divisor, Input::spm);
    } else {
        const Value divisor = strictMotorReads ? speedProduct : motorSpeed;
        // A zero speed product has spm or fi at 0; after an underflow the
        // traced input names the smaller factor.
        const std::optional<Input> zeroInput = spm.value == 0.0  ? Input::spm
                                               : fi.value == 0.0 ? Input::fi
                                                                 : divisor.input;
        moment = e.divide(moment, divisor, zeroInput);
    }
    if (!c.write(out, Output::Mm, moment)) return finish();

    // 7. Output speed.
    e.at(Step::OutputSpeed);
    const Value outputSpeed = e.multiply(motorSpeed, totalRatio);
    if (!c.write(out, Output::spn, outputSpeed)) return finish();

    // 8. Output speed in rpm, from the text of spn.
    e.at(Step::OutputRpm);
    Value rpm = c.readBack(*out[Output::spn], outputSpeed);
    rpm = e.multiply(rpm, constant(30));
    rpm = e.divide(rpm, constant(3.14), std::nullopt);
    const Integer rpmInteger = e.round(rpm);
    if (!c.write(out, Output::rpmn, Evaluation::constant(rpmInteger.value))) return finish();

    // 9. Load moment, from the text of Mm.
    e.at(Step::LoadMoment);
    const Value m = c.readBack(*out[Output::Mm], moment);
    Value load = e.multiply(eff, constant(0.01));
    load = e.multiply(load, constant(0.01));
    load = e.multiply(load, c.read(Input::efks));
    load = e.multiply(load, m);
    std::optional<Input> ratioZeroInput;  // no pair: nothing to name
    if (gear) {
        ratioZeroInput = d1.value == 0.0        ? Input::d1
                         : z7.value == 0.0      ? Input::z7
                         : driving.value == 0.0 ? gear->driving
                                                : totalRatio.input;
    }
    load = e.divide(load, totalRatio, ratioZeroInput);
    if (!c.write(out, Output::Mn, load)) return finish();

    // 10. Moment of inertia reduced to the motor shaft.
    e.at(Step::Inertia);
    const Value B = e.multiply(beltRatio, beltRatio);
    const Value G = e.multiply(gearRatio, e.multiply(gearRatio, B));
    const Value F = e.multiply(finalRatio, e.multiply(finalRatio, G));
    // Read one by one: of two fields beyond the range, the first is named.
    const Value J1 = c.read(Input::J1);
    const Value Jm = c.read(Input::Jm);
    Value inertia = e.add(J1, Jm);
    inertia = e.add(inertia, e.multiply(c.read(Input::J2), B));
    inertia = e.add(inertia, e.multiply(c.read(Input::J3), G));
    inertia = e.add(inertia, e.multiply(c.read(Input::Jn), F));
    if (!c.write(out, Output::J, inertia)) return finish();

    // 11. The teeth sums of the three pairs must agree.
    e.at(Step::GearSumCheck);
    const auto teeth = [&](Input i) {
        if (gear && i == gear->driving) return driving;
        if (gear && i == gear->driven) return driven;
        return c.read(i);
    };
    const Value z1 = teeth(Input::z1);
    const Value z2 = teeth(Input::z2);
    const Value s12 = e.add(z1, z2);
    const Value z3 = teeth(Input::z3);
    const Value z4 = teeth(Input::z4);
    const Value s34 = e.add(z3, z4);
    const Value z5 = teeth(Input::z5);
    const Value z6 = teeth(Input::z6);
    const Value s56 = e.add(z5, z6);
    if (!c.end(s12)) return finish();
    outcome.gearSumMessage = s34.value != s12.value || s56.value != s12.value;

    // 12. Motor power.
    e.at(Step::MotorPower);
    if (regime == Regime::Nominal && strictMotorReads) {
        e.done(nm);  // N shows the text of Nm as typed
        out[Output::N] = inputs[Input::Nm];
        return finish();
    }
    Value power = strictMotorReads ? c.read(Input::Nm) : nm;
    if (regime == Regime::RegimeI) power = e.divide(power, fi, Input::fi);
    if (!c.write(out, Output::N, power)) return finish();
    return finish();
}

}  // namespace drivecalc
