/*
 * Decides whether a text is one the program could have written. Number texts are read back
 * strictly in the given locale and formatted again, and must come out unchanged; the rpm check
 * adds a whole-number and range condition to that. Messages are looked up in a set made by the
 * program's own message functions, so a reworded message needs no change here.
 */
#include "oracle.h"

#include <cmath>
#include <set>

#include "checks/range_checks.h"
#include "core/drive.h"
#include "form/controls.h"
#include "form/messages.h"

namespace drivecalc::stress {

namespace {

std::set<std::string> buildFixedMessages() {
    std::set<std::string> messages;
    messages.emplace(form::gearSumMessage);
    for (const RangeRule& rule : rangeRules()) {
        messages.emplace(rule.tooSmall);
        messages.emplace(rule.tooLarge);
    }
    // The efficiency rule's three messages: above 100, zero, negative.
    for (const char* efficiency : {"101", "0", "-1"}) {
        // Fresh starting texts on each pass leave the efficiency as the only field changed.
        DriveInputs inputs = form::startingInputs();
        inputs[efficiencyField] = efficiency;
        for (std::string& message : rangeMessages(efficiencyField, inputs)) {
            messages.insert(std::move(message));
        }
    }
    // Every failure message: all steps, operations, reasons, fields (and
    // none) and pairs.
    for (std::size_t step = 1; step <= stepCount; ++step) {
        // Steps count from 1, operations from 0. The loops end at SquareRoot and OutOfRange, so an
        // enumerator added after either would be left out of the set.
        for (int operation = 0; operation <= static_cast<int>(Operation::SquareRoot); ++operation) {
            for (int reason = static_cast<int>(Reason::NotANumber);
                 reason <= static_cast<int>(Reason::OutOfRange); ++reason) {
                for (std::size_t field = 0; field <= inputCount; ++field) {
                    StepFailure failure{
                        static_cast<Step>(step),
                        {static_cast<Operation>(operation), static_cast<Reason>(reason)},
                        std::nullopt};
                    // The extra pass, with field equal to inputCount, leaves the input empty and
                    // gives the message that names no field.
                    if (field < inputCount) failure.input = static_cast<Input>(field);
                    for (GearPair pair : enumValues<GearPair>) {
                        messages.insert(form::failureMessage(failure, pair));
                    }
                }
            }
        }
    }
    return messages;
}

}  // namespace

// A number spelled another way is refused: "1.50" reads as 1.5, whose text is not "1.50".
bool isGeneralText(const std::string& text, const NumericLocale& locale) {
    const Number value = strictValue(text, locale);
    return value.ok() && generalText(value.value, locale) == text;
}

bool isRpmText(const std::string& text, const NumericLocale& locale) {
    const Number value = strictValue(text, locale);
    // The general-text test comes first because it also establishes that the value was read. Both
    // 32-bit limits are included.
    return isGeneralText(text, locale) && value.value == std::trunc(value.value) &&
           value.value >= -2147483648.0 && value.value <= 2147483647.0;
}

bool isFixedMessage(const QString& message) {
    // Built on the first call and kept for later ones.
    static const std::set<std::string> messages = buildFixedMessages();
    return messages.contains(message.toStdString());
}

}  // namespace drivecalc::stress
