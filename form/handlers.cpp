// The handlers of the window: the calculations' outcomes turned into effects.
#include "form/handlers.h"

#include "checks/range_checks.h"
#include "form/messages.h"

namespace drivecalc::form {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The comma or decimal separator (not a full stop) at the start of `rest`
// when a digit follows it, blanks between them skipped as the reading skips
// them; empty otherwise.
std::string_view separatorBeforeDigit(std::string_view rest, const NumericLocale& locale) {
    const std::string_view decimal = locale.decimalSeparator;
    // The comma is tried whatever the locale, so "1,5" is noticed even where the decimal separator
    // is a full stop. For the rest ", 5" the search starts after the comma, skips the blank and
    // finds the 5, so "," is returned; for "," alone or ",x" nothing is. The view returned points
    // at the literal or the locale's separator, not into the text.
    for (const std::string_view stop : {std::string_view(","), decimal}) {
        if (stop.empty() || stop == "." || !rest.starts_with(stop)) continue;
        const std::size_t digit = rest.find_first_not_of(" \t\n", stop.size());
        if (digit != std::string_view::npos && isDigit(rest[digit])) return stop;
    }
    return {};
}

// The notes of the fields that the run read only in part, up to a separator
// that a digit follows.
Effects partialReadNotes(const RegimeOutcome& outcome, const DriveInputs& inputs,
                         const NumericLocale& locale) {
    Effects notes;
    for (std::size_t i = 0; i < inputCount; ++i) {
        // The flag alone is not enough for a note: a field read up to "12" in "12abc" gets none,
        // because no separator with a digit after it follows.
        if (!outcome.leadingReads[i]) continue;
        const auto input = static_cast<Input>(i);
        if (const std::optional<PartialRead> read = partialRead(inputs[input], locale)) {
            notes.push_back({Effect::Kind::NoteField, controlOf(input),
                             partialReadNote(read->value, read->stop)});
        }
    }
    return notes;
}

}  // namespace

// For "3,5" the leading value is 3 and its prefix is one character long, which leaves ",5" and
// gives the value 3 with the stop ",". A text without a leading number gives nothing, as does one
// whose remainder holds no such separator at its start.
std::optional<PartialRead> partialRead(std::string_view text, const NumericLocale& locale) {
    const Number read = leadingValue(text);
    if (!read.ok()) return std::nullopt;
    const std::string_view stop =
        separatorBeforeDigit(text.substr(leadingPrefixLength(text)), locale);
    if (stop.empty()) return std::nullopt;
    return PartialRead{read.value, stop};
}

// The inputs go in twice: once to be calculated, once so that the notes can quote how each text
// was read. A caller that also needs the outcome runs it itself and calls regimeEffects, as
// regimeRun does.
Effects regimeClick(Regime regime, const DriveInputs& inputs, GearPair pair, const Edition& edition,
                    const NumericLocale& locale) {
    return regimeEffects(runRegime(inputs, pair, regime, edition.strictMotorReads, locale), inputs,
                         regime, pair, locale);
}

Effects regimeEffects(const RegimeOutcome& outcome, const DriveInputs& inputs, Regime regime,
                      GearPair pair, const NumericLocale& locale) {
    // The effects are applied in order, so the notes on the fields come before any result or
    // message.
    Effects effects = partialReadNotes(outcome, inputs, locale);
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
    // Placed between J and N on purpose: the labels up to J are already filled when the message
    // appears, and N is written only after it.
    if (outcome.gearSumMessage) {
        effects.push_back(
            {Effect::Kind::ShowMessage, buttonOf(regime), std::string(gearSumMessage)});
    }
    write(Output::N);
    // Last, so that whatever the run gave before it failed is on the labels first. This is
    // independent of the gear sum message, and one run can give both.
    if (outcome.failure) {
        effects.push_back(
            {Effect::Kind::ShowMessage, buttonOf(regime), failureMessage(*outcome.failure, pair)});
    }
    return effects;
}

// Task fields are not drive inputs, so inputOf is empty for them and they have no Change handler.
bool hasChangeHandler(Control field) {
    const std::optional<Input> input = inputOf(field);
    return input && isFiringField(*input);
}

Effects fieldChange(Control field, const DriveInputs& inputs) {
    Effects effects;
    const std::optional<Input> input = inputOf(field);
    if (!input) return effects;
    // Each message becomes its own effect, in the order of the checks; a field with nothing to
    // report gives an empty list.
    for (std::string& message : rangeMessages(*input, inputs)) {
        effects.push_back({Effect::Kind::ShowMessage, field, std::move(message)});
    }
    return effects;
}

// A text field gets exactly one NoteField effect, with an empty text when there is nothing to
// note. Changing "3,5" to "35" therefore sends an empty note for the field, where partialReadNotes
// would send none. Task fields get the empty note too, as only drive inputs are checked for a
// partial read.
Effects fieldNote(Control field, std::string_view text, const NumericLocale& locale) {
    if (spec(field).kind != Kind::TextField) return {};
    std::string note;
    if (inputOf(field)) {
        if (const std::optional<PartialRead> read = partialRead(text, locale)) {
            note = partialReadNote(read->value, read->stop);
        }
    }
    return {{Effect::Kind::NoteField, field, std::move(note)}};
}

Effects dataClick(const TaskDigits& digits, const NumericLocale& locale) {
    const TaskOutcome outcome = computeTaskData(digits, locale);
    // All or nothing: a failure gives one message and leaves every task result as it was. The
    // failure is read without a test, so computeTaskData must set it whenever it gives no data.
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
    // NoPair has to leave before optionOf, because no option control stands for it.
    if (!edition.pairPictures || pair == GearPair::NoPair) return {};
    return {{Effect::Kind::ShowPairPicture, optionOf(pair), std::string(pairPictureFile(pair))}};
}

// No event kind leads here through handle; a front end that could not show the picture asked for
// by optionClick calls this directly and applies the effect.
Effects pairPictureFailed(Control option, std::string_view file, std::string_view folder,
                          const PictureFault& fault) {
    return {{Effect::Kind::ShowMessage, option, pairPictureMessage(file, folder, fault)}};
}

Effects fieldTextCut(Control field, std::size_t kept, std::size_t offered) {
    return {{Effect::Kind::ShowMessage, field, fieldCutMessage(field, kept, offered)}};
}

}  // namespace drivecalc::form
