// The window under the Russian decimal comma beyond the worked rows: the
// earliest edition's strict read of spm refuses a speed written with a point.
#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

TEST_F(WindowTest, EarliestEditionReportsASpeedWrittenWithAPointUnderADecimalComma) {
    open(editionA);
    type(Input::spm, "12.6");
    choose(GearPair::Pair12);
    press(Regime::Nominal);
    DriveInputs inputs = form::startingInputs();
    inputs[Input::spm] = "12.6";
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::Pair12, Regime::Nominal, true, form().numericLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->input, Input::spm);
    const QStringList messages = takeMessages();
    EXPECT_EQ(messages, QStringList{qs(form::failureMessage(*outcome.failure, GearPair::Pair12))});
    EXPECT_EQ(results(), QStringList(6, QString()));
}

}  // namespace
}  // namespace drivecalc::test
