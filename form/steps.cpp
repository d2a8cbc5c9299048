// Names, formulas and values of the steps of a regime run.
#include "form/steps.h"

#include <array>
#include <optional>

#include "form/controls.h"
#include "form/messages.h"

namespace drivecalc::form {
namespace {

// The order must follow the values of Step, because stepName finds an entry by position alone; the
// same holds for `writes` below. A missing entry would compile and leave an empty name at the end.
constexpr std::array<std::string_view, stepCount> names{
    "Belt ratio",      "Final ratio",
    "Gear ratio",      "Total ratio",
    "Motor speed",     "Motor moment",
    "Output speed",    "Output speed in rpm",
    "Load moment",     "Reduced moment of inertia",
    "Teeth-sum check", "Motor power"};

// Step counts from 1 and the tables from 0: the motor moment, step 6, is at index 5. The index is
// not checked, so a step must be one of the enumerators.
std::size_t indexOf(Step step) {
    return static_cast<std::size_t>(step) - 1;
}

// The label each step writes, if any.
constexpr std::array<std::optional<Output>, stepCount> writes{
    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, Output::Mm,
    Output::spn,  Output::rpmn, Output::Mn,   Output::J,    std::nullopt, Output::N};

// Takes the short name from the control table, and returns a string so that the formulas can be
// joined with +.
std::string name(Input input) {
    return std::string(spec(controlOf(input)).name);
}

std::string name(Output output) {
    return std::string(spec(controlOf(output)).name);
}

}  // namespace

std::string runName(Regime regime, GearPair pair) {
    const std::string_view regimeCaption = spec(buttonOf(regime)).text;
    // NoPair is handled before optionOf is called, as it has no option whose caption could be
    // used.
    const std::string_view pairCaption =
        pair == GearPair::NoPair ? std::string_view("no gear pair") : spec(optionOf(pair)).text;
    return std::string(regimeCaption) + ", " + std::string(pairCaption);
}

std::string workingCaptionOf(Regime regime, GearPair pair) {
    return std::string(workingCaption) + ": " + runName(regime, pair);
}

// Empty for the steps whose value goes into no label; stepRows uses this to decide where a row's
// value comes from.
std::optional<Output> labelWrittenBy(Step step) {
    return writes[indexOf(step)];
}

std::string_view stepName(Step step) {
    return names[indexOf(step)];
}

// Builds a description only and evaluates nothing, so a change to the calculation of a step has to
// be repeated here by hand. Regime and edition matter just for the steps whose operands differ
// between them.
std::string stepFormula(Step step, GearPair pair, Regime regime, const Edition& edition) {
    using enum Input;
    switch (step) {
        case Step::BeltRatio:
            return name(d1) + " / " + name(d2);
        case Step::FinalRatio:
            return name(z7) + " / " + name(z8);
        case Step::GearRatio:
            if (const auto gear = gearInputs(pair))
                return name(gear->driving) + " / " + name(gear->driven);
            // This 0 carries on into the total ratio, a product with the gear ratio in it.
            return "0 (no gear pair chosen)";
        case Step::TotalRatio:
            return "final ratio * (gear ratio * belt ratio)";
        case Step::MotorSpeed:
            if (regime == Regime::RegimeI) return name(spm) + " / " + name(fi) + ", as text";
            if (regime == Regime::RegimeII) return name(spm) + " * " + name(fi) + ", as text";
            return name(spm);
        case Step::MotorMoment: {
            std::string formula = name(Nm) + " * 1000 * 0.01 * " + name(eff) + " / ";
            if (regime != Regime::RegimeII) return formula + name(spm);
            if (edition.strictMotorReads) return formula + "(" + name(spm) + " * " + name(fi) + ")";
            return formula + "motor speed";
        }
        case Step::OutputSpeed:
            return "motor speed * total ratio";
        case Step::OutputRpm:
            return name(Output::spn) + " * 30 / 3.14, rounded";
        case Step::LoadMoment:
            return name(eff) + " * 0.01 * 0.01 * " + name(efks) + " * " + name(Output::Mm) +
                   " / total ratio";
        case Step::Inertia:
            // Each factor contains the previous one, so the order B, G, F matters. With all three
            // ratios 0.5, B is 0.25, G is 0.25 * 0.25 = 0.0625 and F is 0.25 * 0.0625 = 0.015625.
            return name(J1) + " + " + name(Jm) + " + " + name(J2) + " * B + " + name(J3) +
                   " * G + " + name(Jn) +
                   " * F, with B = belt ratio^2, G = gear ratio^2 * B, F = final ratio^2 * G";
        case Step::GearSumCheck:
            return name(z1) + " + " + name(z2) + " = " + name(z3) + " + " + name(z4) + " = " +
                   name(z5) + " + " + name(z6);
        case Step::MotorPower:
            if (regime == Regime::RegimeI) return name(Nm) + " / " + name(fi);
            if (regime == Regime::Nominal && edition.strictMotorReads)
                return name(Nm) + " as typed";
            // Regime II, and the nominal regime without strict reads.
            return name(Nm);
    }
    return {};
}

// Gives one row per completed step in the order of the run, then one for the step that failed, if
// any. `pair`, `regime` and `edition` must be those of the run, or the formulas will not match the
// values.
std::vector<StepRow> stepRows(const RegimeOutcome& outcome, GearPair pair, Regime regime,
                              const Edition& edition, const NumericLocale& locale) {
    std::vector<StepRow> rows;
    const auto row = [&](Step step, std::string value) {
        rows.push_back(
            {step, stepName(step), stepFormula(step, pair, regime, edition), std::move(value)});
    };
    for (const StepValue<Step>& done : outcome.steps) {
        if (const auto output = labelWrittenBy(done.step)) {
            // Shows the text of the label, not the number behind it, so that the row and the
            // window agree to the last digit. `locale` therefore affects only the steps without a
            // label.
            row(done.step, outcome.results[*output].value_or(std::string()));
        } else if (done.step == Step::GearSumCheck) {
            row(done.step, outcome.gearSumMessage ? "shown" : "not shown");
        } else {
            row(done.step, generalText(done.value, locale));
        }
    }
    // The failed step has no value, so its row carries the same message that the window builds for
    // the failure.
    if (outcome.failure) row(outcome.failure->step, failureMessage(*outcome.failure, pair));
    return rows;
}

}  // namespace drivecalc::form
