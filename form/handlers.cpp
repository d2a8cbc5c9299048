// The handlers of the window: the calculations' outcomes turned into effects.
#include "form/handlers.h"

#include "checks/range_checks.h"
#include "form/messages.h"

namespace drivecalc::form {

Effects regimeClick(Regime regime, const DriveInputs& inputs, GearPair pair, const Edition& edition,
                    const NumericLocale& locale) {
    return regimeEffects(runRegime(inputs, pair, regime, edition.strictMotorReads, locale), regime,
                         pair);
}

Effects regimeEffects(const RegimeOutcome& outcome, Regime regime, GearPair pair) {
    Effects effects;
    const auto write = [&](Output output) {
        if (const auto& text = outcome.results[output]) {
            effects.push_back({Effect::Kind::SetText, controlOf(output), *text});
        }
    };
    // The labels appear one by one in the order of the steps; a label the run
    // did not reach keeps its text.
    for (Output output : {Output::Mm, Output::spn, Output::rpmn, Output::Mn, Output::J}) {
        write(output);
    }
    if (outcome.gearSumMessage) {
        effects.push_back(
            {Effect::Kind::ShowMessage, buttonOf(regime), std::string(gearSumMessage)});
    }
    write(Output::N);
    if (outcome.failure) {
        effects.push_back(
            {Effect::Kind::ShowMessage, buttonOf(regime), failureMessage(*outcome.failure, pair)});
    }
    return effects;
}

bool hasChangeHandler(Control field) {
    const std::optional<Input> input = inputOf(field);
    return input && isFiringField(*input);
}

Effects fieldChange(Control field, const DriveInputs& inputs) {
    Effects effects;
    const std::optional<Input> input = inputOf(field);
    if (!input) return effects;
    for (std::string& message : rangeMessages(*input, inputs)) {
        effects.push_back({Effect::Kind::ShowMessage, field, std::move(message)});
    }
    return effects;
}

Effects dataClick(const TaskDigits& digits, const NumericLocale& locale) {
    const TaskOutcome outcome = computeTaskData(digits, locale);
    if (!outcome.data) {
        return {
            {Effect::Kind::ShowMessage, Control::Command4, taskFailureMessage(*outcome.failure)}};
    }
    Effects effects;
    for (std::size_t i = 0; i < taskOutputCount; ++i) {
        const auto output = static_cast<TaskOutput>(i);
        effects.push_back({Effect::Kind::SetText, controlOf(output), (*outcome.data)[output]});
    }
    return effects;
}

Effects optionClick(GearPair pair, const Edition& edition) {
    if (!edition.pairPictures || pair == GearPair::NoPair) return {};
    return {{Effect::Kind::ShowPairPicture, optionOf(pair), std::string(pairPictureFile(pair))}};
}

Effects pairPictureFailed(Control option, std::string_view file, std::string_view folder,
                          const PictureFault& fault) {
    return {{Effect::Kind::ShowMessage, option, pairPictureMessage(file, folder, fault)}};
}

Effects fieldTextCut(Control field, std::size_t kept, std::size_t offered) {
    return {{Effect::Kind::ShowMessage, field, fieldCutMessage(field, kept, offered)}};
}

}  // namespace drivecalc::form
