#include "oracle.h"

#include <cmath>
#include <set>

#include "checks/range_checks.h"
#include "core/drive.h"

namespace drivecalc::stress {

namespace {

std::set<std::string> buildFixedMessages() {
    std::set<std::string> messages;
    messages.emplace(gearSumMessageText);
    for (const RangeRule& rule : rangeRules()) {
        messages.emplace(rule.tooSmall);
        messages.emplace(rule.tooLarge);
    }
    // The efficiency rule's three messages: above 100, zero, negative.
    for (const char* efficiency : {"101", "0", "-1"}) {
        DriveInputs inputs;
        inputs.eff = efficiency;
        for (std::string& message : rangeMessages(efficiencyField, inputs)) {
            messages.insert(std::move(message));
        }
    }
    // Every failure message: all steps, operations, reasons, fields and pairs.
    std::array<std::string_view, DriveInputs::fieldNames.size() + 1> fields{};
    std::copy(DriveInputs::fieldNames.begin(), DriveInputs::fieldNames.end(), fields.begin());
    for (int step = static_cast<int>(Step::BeltRatio); step <= static_cast<int>(Step::MotorPower);
         ++step) {
        for (int operation = 0; operation <= static_cast<int>(Operation::SquareRoot); ++operation) {
            for (int reason = static_cast<int>(Reason::NotANumber);
                 reason <= static_cast<int>(Reason::OutOfRange); ++reason) {
                for (std::string_view field : fields) {
                    for (GearPair pair :
                         {GearPair::NoPair, GearPair::Pair12, GearPair::Pair34, GearPair::Pair56}) {
                        const StepFailure failure{
                            static_cast<Step>(step),
                            {static_cast<Operation>(operation), static_cast<Reason>(reason)},
                            std::string(field)};
                        messages.insert(failureMessage(failure, pair));
                    }
                }
            }
        }
    }
    return messages;
}

}  // namespace

bool isGeneralText(const std::string& text, const NumericLocale& locale) {
    const Number value = strictValue(text, locale);
    return value.ok() && generalText(value.value, locale) == text;
}

bool isRpmText(const std::string& text, const NumericLocale& locale) {
    const Number value = strictValue(text, locale);
    return isGeneralText(text, locale) && value.value == std::trunc(value.value) &&
           value.value >= -2147483648.0 && value.value <= 2147483647.0;
}

bool isFixedMessage(const QString& message) {
    static const std::set<std::string> messages = buildFixedMessages();
    return messages.contains(message.toStdString());
}

bool namesPictureFile(const QString& message, const QString& file, const QString& folder) {
    const QChar quote = u'"';
    return message.contains(quote + file + quote) && message.contains(quote + folder + quote) &&
           message.endsWith(u'.');
}

}  // namespace drivecalc::stress
