// The worked rows of this program's locale through the window: typed, the
// pair and the regime clicked, the labels show what the core computes for
// the same texts, and the messages come as the handlers give them; the task
// examples typed into the panel show the generator's texts.
#include "form/messages.h"
#include "support/registered_locale.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

// The first edition that shows the row: each runs in one window here, the
// edition tests run every row in every edition.
Edition editionFor(const cases::RegimeRow& row) {
    for (const Edition& edition : editions) {
        if (row.holdsFor(edition)) return edition;
    }
    ADD_FAILURE() << row.name << " holds for no edition";
    return editionB;
}

class WorkedRegime : public WindowTest, public ::testing::WithParamInterface<cases::RegimeRow> {};

TEST_P(WorkedRegime, LabelsShowTheCoresTexts) {
    const cases::RegimeRow& row = GetParam();
    const Edition edition = editionFor(row);
    open(edition);
    ASSERT_EQ(form().numericLocale(), cases::numericLocale(row.locale));
    type(row.typed);
    EXPECT_EQ(takeMessages(), QStringList{}) << "typing showed a message";
    for (const auto& [input, typed] : row.typed) EXPECT_EQ(text(form::controlOf(input)), qs(typed));
    choose(row.pair);
    sink_.snapshot = [this] { return results(); };
    press(row.regime);

    // The labels of a window just opened are empty; the run fills what it
    // reaches, the gear-sum message comes while N still shows its old text.
    const RegimeOutcome outcome = runRegime(row.inputs(), row.pair, row.regime,
                                            edition.strictMotorReads, form().numericLocale());
    QStringList expected;
    for (const auto& label : outcome.results.texts) expected << qs(label.value_or(""));
    EXPECT_EQ(results(), expected) << "Mm, spn, rpmn, Mn, J, N";
    std::vector<RecordingSink::Shown> shown = takeShown();
    if (outcome.gearSumMessage) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].message, qs(form::gearSumMessage));
        QStringList beforeN = expected;
        beforeN.back() = QString();
        EXPECT_EQ(shown[0].snapshot, beforeN) << "the labels while the message is shown";
        shown.erase(shown.begin());
    }
    QStringList rest;
    for (const RecordingSink::Shown& one : shown) rest << one.message;
    const QStringList failure =
        outcome.failure ? QStringList{qs(form::failureMessage(*outcome.failure, row.pair))}
                        : QStringList{};
    EXPECT_EQ(rest, failure);
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedRegime,
                         ::testing::ValuesIn(cases::regimeRows(registeredLocale)),
                         [](const auto& info) { return info.param.name; });

class WorkedTask : public WindowTest, public ::testing::WithParamInterface<cases::TaskRow> {};

// The digits typed, Data pressed twice: the six outputs are the generator's.
TEST_P(WorkedTask, PanelShowsTheGeneratorsTexts) {
    const cases::TaskRow& row = GetParam();
    open(editionC);
    ASSERT_EQ(form().numericLocale(), cases::numericLocale(row.locale));
    type(row.digits);
    click(Control::Command4);
    const TaskOutcome outcome = computeTaskData(row.digits, form().numericLocale());
    ASSERT_TRUE(outcome.data.has_value());
    QStringList expected;
    for (const std::string& t : outcome.data->texts) expected << qs(t);
    EXPECT_EQ(taskOutputs(), expected) << "T1, T2, Text1, Text2, TJ3, TJn";
    click(Control::Command4);
    EXPECT_EQ(taskOutputs(), expected) << "after a second press";
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedTask, ::testing::ValuesIn(cases::taskRows(registeredLocale)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace drivecalc::test
