// The handlers of the window as pure functions: which effects each event
// gives, in which order, and on which control.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "checks/range_checks.h"
#include "form/controls.h"
#include "form/handlers.h"
#include "form/messages.h"

namespace drivecalc::form {

using test::nameOf;

void PrintTo(const Effect& e, std::ostream* os) {
    *os << enumName(e.kind) << ' ' << nameOf(e.control) << " \"" << e.text << '"';
}

namespace {

// Builds the expected effect of a text written to a control; the whole effect is compared, so
// kind, control and text must all agree.
Effect setText(Control c, std::string text) {
    return {Effect::Kind::SetText, c, std::move(text)};
}
// The control is the one whose event raised the message, for example the button pressed or the
// field changed.
Effect message(Control c, std::string text) {
    return {Effect::Kind::ShowMessage, c, std::move(text)};
}

// The labels in the order of the steps, the gear-sum message after J and
// before N, all by the button that was pressed.
TEST(RegimeClick, WritesTheLabelsInOrderWithTheGearSumMessageBeforeN) {
    // The row must be one whose gear sums differ enough to raise the message; the assertion stops
    // the test if the table's row no longer does.
    const cases::RegimeRow& row = cases::regimeRow("gear_sums_nominal_z12");
    ASSERT_TRUE(row.gearSumMessage);
    // The dereference needs the row to hold a text for each output, as a run that goes through to
    // N does.
    const auto result = [&](Output o) { return setText(controlOf(o), *row.results[o]); };
    const Effects expected = {
        result(Output::Mm),   result(Output::spn),
        result(Output::rpmn), result(Output::Mn),
        result(Output::J),    message(Control::Command1, std::string(gearSumMessage)),
        result(Output::N)};
    // The lists are compared as wholes, so a missing, extra or swapped effect fails, not only a
    // wrong text.
    EXPECT_EQ(
        regimeClick(row.regime, row.inputs(), row.pair, editionB, cases::numericLocale(row.locale)),
        expected);
}

// A run that stops writes the labels it reached, then says why; it reads the
// strict rule of the edition it is given.
TEST(RegimeClick, StopsWithTheFailureMessageAfterTheLabelsItReached) {
    const DriveInputs inputs = startingInputs();
    // With no pair chosen the run still gets as far as rpmn; Mn is the first result that needs the
    // pair.
    const Effects noPair =
        regimeClick(Regime::RegimeII, inputs, GearPair::NoPair, editionC, decimalPointLocale());
    // The expected texts come from a direct run on the same inputs, so this checks the order and
    // the controls of the effects rather than the numbers.
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::NoPair, Regime::RegimeII, false, decimalPointLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(
        noPair,
        (Effects{setText(Control::Mm, *outcome.results[Output::Mm]),
                 setText(Control::spn, *outcome.results[Output::spn]),
                 setText(Control::rpmn, *outcome.results[Output::rpmn]),
                 message(Control::Command3, failureMessage(*outcome.failure, GearPair::NoPair))}));

    // The text starts with a number but is not one as a whole, which is where the two reading
    // rules part: editionA refuses it, editionB takes the leading 10.
    DriveInputs unit = inputs;
    unit[Input::spm] = "10 rad/s";
    const Effects strict =
        regimeClick(Regime::Nominal, unit, GearPair::Pair12, editionA, decimalPointLocale());
    // The strict read fails before the first label, so the message stands alone.
    ASSERT_EQ(strict.size(), 1U);
    EXPECT_EQ(strict[0].kind, Effect::Kind::ShowMessage);
    // As many effects as outputs means six labels and nothing else: the reading stopped at a
    // blank, which earns no note.
    EXPECT_EQ(
        regimeClick(Regime::Nominal, unit, GearPair::Pair12, editionB, decimalPointLocale()).size(),
        outputCount);
}

// A field read only in part, up to a comma or the locale's decimal separator
// with a digit after it, gets a note before the results; any other stop, or a
// field the run did not read, gets none.
struct NoteRow {
    const char* name;
    NumericLocale locale;
    Regime regime;
    Input input;
    const char* text;
    double read;           // the value the note gives
    const char* stop;      // where it says the reading stopped; "" for no note
    bool runReads = true;  // whether a run of the regime reads the field
};

std::vector<NoteRow> noteRows() {
    const NumericLocale point = decimalPointLocale();
    const NumericLocale comma = decimalCommaLocale();
    // A decimal separator of more than one byte (U+066B, Arabic).
    const NumericLocale arabic{"\u066b", "\u066c"};
    using enum Regime;
    return {
        {"comma under a point", point, Nominal, Input::d1, "1,5", 1, ","},
        {"comma under a comma", comma, RegimeI, Input::fi, "1,26", 1, ","},
        {"no integer part", comma, Nominal, Input::eff, ",5", 0, ","},
        {"zero then a comma", comma, Nominal, Input::eff, "0,95", 0, ","},
        {"blanks inside", comma, Nominal, Input::J2, "1 000 , 5", 1000, ","},
        {"a point kept", comma, Nominal, Input::Jn, "12.5,3", 12.5, ","},
        {"other separator", arabic, Nominal, Input::spm, "12\u066b6", 12, "\u066b"},
        {"letter", point, Nominal, Input::d1, "1x5", 0, ""},
        {"comma before a letter", comma, Nominal, Input::d1, "1,x", 0, ""},
        {"comma at the end", comma, Nominal, Input::d1, "100,", 0, ""},
        {"second point", point, Nominal, Input::d1, "1.2.3", 0, ""},
        {"whole text", comma, Nominal, Input::d1, "2e1", 0, ""},
        {"beyond the double range", comma, Nominal, Input::d1, "1e999,5", 0, ""},
        {"fi not read", comma, Nominal, Input::fi, "1,26", 1, ",", false},
    };
}

TEST(RegimeClick, NotesTheFieldsReadOnlyInPartFirst) {
    for (const NoteRow& row : noteRows()) {
        SCOPED_TRACE(row.name);
        DriveInputs inputs = startingInputs();
        inputs[row.input] = row.text;
        const Effects effects =
            regimeClick(row.regime, inputs, GearPair::Pair12, editionB, row.locale);
        ASSERT_FALSE(effects.empty());
        const bool noted = *row.stop != '\0' && row.runReads;
        if (noted) {
            EXPECT_EQ(effects.front(), (Effect{Effect::Kind::NoteField, controlOf(row.input),
                                               partialReadNote(row.read, row.stop)}));
        }
        EXPECT_EQ(std::count_if(effects.begin(), effects.end(),
                                [](const Effect& e) { return e.kind == Effect::Kind::NoteField; }),
                  noted ? 1 : 0);
    }
}

// The same rule at every change of a field's text, whatever a run would
// read: one NoteField for the field, empty where nothing is read in part.
TEST(FieldNote, GivesThePartialReadNoteOrAnEmptyOneAtEveryChange) {
    for (const NoteRow& row : noteRows()) {
        SCOPED_TRACE(row.name);
        const std::string note = *row.stop != '\0' ? partialReadNote(row.read, row.stop) : "";
        EXPECT_EQ(fieldNote(controlOf(row.input), row.text, row.locale),
                  (Effects{{Effect::Kind::NoteField, controlOf(row.input), note}}));
        const std::optional<PartialRead> read = partialRead(row.text, row.locale);
        ASSERT_EQ(read.has_value(), *row.stop != '\0');
        if (read) {
            EXPECT_EQ(read->value, row.read);
        }
    }
    // The task panel's fields are read in the locale: no note, only the
    // empty one; a control that is no text field has none at all.
    EXPECT_EQ(fieldNote(Control::n00, "1,5", decimalPointLocale()),
              (Effects{{Effect::Kind::NoteField, Control::n00, ""}}));
    EXPECT_EQ(fieldNote(Control::Mm, "1,5", decimalPointLocale()), Effects{});
}

// Only what the run read is noted: nothing after the step it stopped at, and
// not a read of the earliest edition's strict rule, which takes the whole text.
TEST(RegimeClick, NotesOnlyTheLeadingReadsOfTheRun) {
    // Keeps the order of the effects, so the comparisons below also check that notes follow the
    // order of reading.
    const auto notes = [](const Effects& effects) {
        std::vector<Control> noted;
        for (const Effect& e : effects) {
            if (e.kind == Effect::Kind::NoteField) noted.push_back(e.control);
        }
        return noted;
    };
    DriveInputs inputs = startingInputs();
    inputs[Input::d1] = "1,5";
    inputs[Input::z7] = "2,5";
    const NumericLocale comma = decimalCommaLocale();
    EXPECT_EQ(notes(regimeClick(Regime::Nominal, inputs, GearPair::Pair12, editionB, comma)),
              (std::vector<Control>{Control::d1, Control::z7}));
    // A zero D2 stops the run at the belt ratio. D1 has been read by then and keeps its note; z7
    // is read later, so its note disappears although its text is still "2,5".
    inputs[Input::d2] = "0";
    const Effects stopped = regimeClick(Regime::Nominal, inputs, GearPair::Pair12, editionB, comma);
    EXPECT_EQ(notes(stopped), std::vector<Control>{Control::d1});
    EXPECT_EQ(stopped.back().kind, Effect::Kind::ShowMessage);

    // Same text, edition and locale in both runs: only the regime differs, so the note depends on
    // how a regime reads Nm and not on the text alone.
    DriveInputs power = startingInputs();
    power[Input::Nm] = "1,5";
    EXPECT_EQ(notes(regimeClick(Regime::Nominal, power, GearPair::Pair12, editionA, comma)),
              std::vector<Control>{});
    EXPECT_EQ(notes(regimeClick(Regime::RegimeI, power, GearPair::Pair12, editionA, comma)),
              std::vector<Control>{Control::Nm});
}

// Goes through the whole control table, so it also fails if a label, button or other non-input
// control gains a handler.
TEST(FieldChange, TheElevenFiringFieldsHaveAHandler) {
    for (const ControlSpec& s : controls()) {
        const std::optional<Input> input = inputOf(s.id);
        EXPECT_EQ(hasChangeHandler(s.id), input && isFiringField(*input)) << s.name;
    }
}

// The message belongs to the field that changed, even when another field is the odd one: with z1
// at 14, changing z2 gives a message on z2, while changing z1 gives none. A control that is no
// input, such as Command1, gives an empty list.
TEST(FieldChange, GivesTheMessagesOfTheRuleByTheFieldThatChanged) {
    DriveInputs inputs = startingInputs();
    inputs[Input::z1] = "14";
    inputs[Input::eff] = "-5";
    EXPECT_EQ(fieldChange(Control::z2, inputs),
              (Effects{message(Control::z2, rangeMessages(Input::z2, inputs).at(0))}));
    const std::vector<std::string> efficiency = rangeMessages(Input::eff, inputs);
    ASSERT_EQ(efficiency.size(), 1U);
    EXPECT_EQ(fieldChange(Control::eff, inputs), (Effects{message(Control::eff, efficiency[0])}));
    EXPECT_EQ(fieldChange(Control::z1, inputs), Effects{});
    EXPECT_EQ(fieldChange(Control::Command1, inputs), Effects{});
}

// The expected list is built in the order of the TaskOutput values, so the order of writing is
// checked as well.
TEST(DataClick, WritesTheSixOutputsOrOneMessage) {
    for (const cases::TaskRow& row : cases::taskRows()) {
        Effects expected;
        for (std::size_t i = 0; i < taskOutputCount; ++i) {
            const auto output = static_cast<TaskOutput>(i);
            expected.push_back(setText(controlOf(output), row.results[output]));
        }
        EXPECT_EQ(dataClick(row.digits, cases::numericLocale(row.locale)), expected) << row.name;
    }
    // Digits left empty fail the computation, and then the message is the only effect: no output
    // is written beforehand.
    const TaskDigits empty;
    const TaskOutcome outcome = computeTaskData(empty, decimalPointLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(dataClick(empty, decimalPointLocale()),
              (Effects{message(Control::Command4, taskFailureMessage(*outcome.failure))}));
}

TEST(OptionClick, AsksForThePairPictureOnlyWithPairPictures) {
    for (const GearPair pair : allPairs) {
        EXPECT_EQ(optionClick(pair, editionD),
                  (Effects{{Effect::Kind::ShowPairPicture, optionOf(pair),
                            std::string(pairPictureFile(pair))}}));
        for (const Edition& without : {editionA, editionB, editionC}) {
            EXPECT_EQ(optionClick(pair, without), Effects{}) << without.name;
        }
    }
    EXPECT_EQ(optionClick(GearPair::NoPair, editionD), Effects{});
}

}  // namespace
}  // namespace drivecalc::form
