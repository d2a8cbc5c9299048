// The regime buttons through the window: the gear-sum message and the moment
// N is written, the report of a run that cannot be computed and the labels
// it leaves, and a second press. The texts expected are the core's for the
// texts typed.
#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

// What the labels show after a run of the core on `inputs`, over `before`.
QStringList labelsAfter(const RegimeOutcome& outcome, QStringList before) {
    for (std::size_t i = 0; i < outputCount; ++i) {
        if (const auto& text = outcome.results.texts[i])
            before[static_cast<qsizetype>(i)] = qs(*text);
    }
    return before;
}

const QStringList emptyLabels(outputCount, QString());

class Regimes : public WindowTest {
  protected:
    RegimeOutcome core(const DriveInputs& inputs, GearPair pair, Regime regime) {
        return runRegime(inputs, pair, regime, false, form().numericLocale());
    }
};

TEST_F(Regimes, GearSumMessageComesAfterJAndBeforeN) {
    open(editionB);
    DriveInputs inputs = form::startingInputs();
    choose(GearPair::Pair12);
    press(Regime::Nominal);
    const QStringList first =
        labelsAfter(core(inputs, GearPair::Pair12, Regime::Nominal), emptyLabels);
    ASSERT_EQ(results(), first);

    type(Input::z3, "25");
    type(Input::Nm, "2");
    inputs[Input::z3] = "25";
    inputs[Input::Nm] = "2";
    const RegimeOutcome second = core(inputs, GearPair::Pair12, Regime::Nominal);
    ASSERT_TRUE(second.gearSumMessage);
    const QStringList after = labelsAfter(second, first);
    ASSERT_NE(after.back(), first.back()) << "N must change to tell the two runs apart";
    sink_.snapshot = [this] { return results(); };
    press(Regime::Nominal);
    const std::vector<RecordingSink::Shown> shown = takeShown();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].message, qs(form::gearSumMessage));
    // While the box is up, Mm to J show the new run and N the previous one.
    QStringList whileShown = after;
    whileShown.back() = first.back();
    EXPECT_EQ(shown[0].snapshot, whileShown);
    EXPECT_EQ(results(), after);
}

TEST_F(Regimes, GearSumMessageComesInEveryRegimeWhicheverPairIsEngaged) {
    open(editionC);
    type(Input::z3, "25");
    for (GearPair pair : {GearPair::Pair12, GearPair::Pair56}) {
        choose(pair);
        for (Regime regime : allRegimes) {
            press(regime);
            EXPECT_EQ(takeMessages(), QStringList{qs(form::gearSumMessage)})
                << form::captionOf(form::optionOf(pair)) << ", "
                << form::captionOf(form::buttonOf(regime));
        }
    }
}

TEST_F(Regimes, RunWithoutAPairReportsOnceAndLeavesTheLaterLabels) {
    open(editionB);
    press(Regime::Nominal);
    const RegimeOutcome outcome = core(form::startingInputs(), GearPair::NoPair, Regime::Nominal);
    ASSERT_TRUE(outcome.failure.has_value());
    ASSERT_FALSE(outcome.results[Output::Mn].has_value());
    EXPECT_EQ(takeMessages(),
              QStringList{qs(form::failureMessage(*outcome.failure, GearPair::NoPair))});
    EXPECT_EQ(results(), labelsAfter(outcome, emptyLabels));
}

TEST_F(Regimes, FailedRunKeepsThePreviousTextsOfTheLabelsItDidNotReach) {
    open(editionB);
    choose(GearPair::Pair12);
    press(Regime::Nominal);
    DriveInputs inputs = form::startingInputs();
    const QStringList first =
        labelsAfter(core(inputs, GearPair::Pair12, Regime::Nominal), emptyLabels);
    type(Input::z1, "0");  // the engaged ratio becomes 0: the load moment divides by it
    inputs[Input::z1] = "0";
    press(Regime::Nominal);
    const RegimeOutcome outcome = core(inputs, GearPair::Pair12, Regime::Nominal);
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->step, Step::LoadMoment);
    EXPECT_EQ(takeMessages(),
              QStringList{qs(form::failureMessage(*outcome.failure, GearPair::Pair12))});
    const QStringList shown = results();
    EXPECT_EQ(shown, labelsAfter(outcome, first));
    EXPECT_NE(shown, first);
}

TEST_F(Regimes, SecondPressWithUnchangedFieldsWritesTheSameTexts) {
    open(editionC);
    choose(GearPair::Pair34);
    press(Regime::RegimeI);
    const QStringList first = results();
    press(Regime::RegimeI);
    EXPECT_EQ(results(), first);
    EXPECT_EQ(first, labelsAfter(core(form::startingInputs(), GearPair::Pair34, Regime::RegimeI),
                                 emptyLabels));
}

}  // namespace
}  // namespace drivecalc::test
