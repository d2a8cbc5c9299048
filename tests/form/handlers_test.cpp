// The handlers of the window as pure functions: which effects each event
// gives, in which order, and on which control.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "checks/range_checks.h"
#include "form/controls.h"
#include "form/handlers.h"
#include "form/messages.h"

namespace drivecalc::form {

using test::nameOf;

void PrintTo(const Effect& e, std::ostream* os) {
    static constexpr const char* kinds[] = {"SetText", "ShowMessage", "ShowPairPicture"};
    *os << kinds[static_cast<int>(e.kind)] << ' ' << nameOf(e.control) << " \"" << e.text << '"';
}

namespace {

Effect setText(Control c, std::string text) {
    return {Effect::Kind::SetText, c, std::move(text)};
}
Effect message(Control c, std::string text) {
    return {Effect::Kind::ShowMessage, c, std::move(text)};
}

// The labels in the order of the steps, the gear-sum message after J and
// before N, all by the button that was pressed.
TEST(RegimeClick, WritesTheLabelsInOrderWithTheGearSumMessageBeforeN) {
    const cases::RegimeRow& row = cases::regimeRow("gear_sums_nominal_z12");
    ASSERT_TRUE(row.gearSumMessage);
    const auto result = [&](Output o) { return setText(controlOf(o), *row.results[o]); };
    const Effects expected = {
        result(Output::Mm),   result(Output::spn),
        result(Output::rpmn), result(Output::Mn),
        result(Output::J),    message(Control::Command1, std::string(gearSumMessage)),
        result(Output::N)};
    EXPECT_EQ(
        regimeClick(row.regime, row.inputs(), row.pair, editionB, cases::numericLocale(row.locale)),
        expected);
}

// A run that stops writes the labels it reached, then says why; it reads the
// strict rule of the edition it is given.
TEST(RegimeClick, StopsWithTheFailureMessageAfterTheLabelsItReached) {
    const DriveInputs inputs = startingInputs();
    const Effects noPair =
        regimeClick(Regime::RegimeII, inputs, GearPair::NoPair, editionC, decimalPointLocale());
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::NoPair, Regime::RegimeII, false, decimalPointLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(
        noPair,
        (Effects{setText(Control::Mm, *outcome.results[Output::Mm]),
                 setText(Control::spn, *outcome.results[Output::spn]),
                 setText(Control::rpmn, *outcome.results[Output::rpmn]),
                 message(Control::Command3, failureMessage(*outcome.failure, GearPair::NoPair))}));

    DriveInputs unit = inputs;
    unit[Input::spm] = "10 rad/s";
    const Effects strict =
        regimeClick(Regime::Nominal, unit, GearPair::Pair12, editionA, decimalPointLocale());
    ASSERT_EQ(strict.size(), 1U);
    EXPECT_EQ(strict[0].kind, Effect::Kind::ShowMessage);
    EXPECT_EQ(
        regimeClick(Regime::Nominal, unit, GearPair::Pair12, editionB, decimalPointLocale()).size(),
        outputCount);
}

TEST(FieldChange, TheElevenFiringFieldsHaveAHandler) {
    for (const ControlSpec& s : controls()) {
        const std::optional<Input> input = inputOf(s.id);
        EXPECT_EQ(hasChangeHandler(s.id), input && isFiringField(*input)) << s.name;
    }
}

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

TEST(DataClick, WritesTheSixOutputsOrOneMessage) {
    for (const cases::TaskRow& row : cases::taskRows()) {
        Effects expected;
        for (std::size_t i = 0; i < taskOutputCount; ++i) {
            const auto output = static_cast<TaskOutput>(i);
            expected.push_back(setText(controlOf(output), row.results[output]));
        }
        EXPECT_EQ(dataClick(row.digits, cases::numericLocale(row.locale)), expected) << row.name;
    }
    const TaskDigits empty;
    const TaskOutcome outcome = computeTaskData(empty, decimalPointLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(dataClick(empty, decimalPointLocale()),
              (Effects{message(Control::Command4, taskFailureMessage(*outcome.failure))}));
}

TEST(OptionClick, AsksForThePairPictureOnlyWithPairPictures) {
    for (const GearPair pair : {GearPair::Pair12, GearPair::Pair34, GearPair::Pair56}) {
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
