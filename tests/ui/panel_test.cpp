// The task-data panel through the window: a press that overwrites hand
// edits, the report on empty digits, and that a press touches nothing
// outside the panel. The texts expected are the generator's.
#include <QPixmap>

#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

TaskDigits digits(std::string n0, std::string n1, std::string n2) {
    return TaskDigits{{std::move(n0), std::move(n1), std::move(n2)}};
}

class Panel : public WindowTest {
  protected:
    QStringList generated(const TaskDigits& typed) {
        const TaskOutcome outcome = computeTaskData(typed, form().numericLocale());
        QStringList texts;
        if (outcome.data) {
            for (const std::string& t : outcome.data->texts) texts << qs(t);
        }
        return texts;
    }
};

TEST_F(Panel, OutputEditedByHandIsOverwrittenByTheNextPress) {
    open(editionC);
    const TaskDigits typed = digits("2", "5", "6");
    type(typed);
    click(Control::Command4);
    type(Control::T1, "edited");
    type(Control::TJn, "");
    EXPECT_EQ(text(Control::T1), "edited");
    click(Control::Command4);
    EXPECT_EQ(taskOutputs(), generated(typed));
}

TEST_F(Panel, EmptyDigitsGiveOneReportAndNoOutput) {
    open(editionD);
    click(Control::Command4);
    const TaskOutcome outcome = computeTaskData({}, form().numericLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(takeMessages(), QStringList{qs(form::taskFailureMessage(*outcome.failure))});
    EXPECT_EQ(taskOutputs(), QStringList(6, QString()));

    // A half-typed task after a good one leaves the good outputs standing.
    const TaskDigits good = digits("1", "2", "3");
    type(good);
    click(Control::Command4);
    type(Control::n01, "x");
    click(Control::Command4);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(taskOutputs(), generated(good));
}

// Everything of the window outside the panel, as text.
QStringList outsideThePanel(ui::Form1& window) {
    QStringList state;
    for (const form::ControlSpec& s : form::controls()) {
        if (s.panel) continue;
        if (s.kind == form::Kind::TextField || s.kind == form::Kind::ResultLabel) {
            state << textOf(window, s.id);
        } else if (s.kind == form::Kind::OptionButton) {
            state << (widgetOf<QAbstractButton>(window, s.id)->isChecked() ? "on" : "off");
        }
    }
    const QLabel* picture = widgetOf<QLabel>(window, Control::Picture1);
    state << QString::number(picture->pixmap().cacheKey());
    return state;
}

TEST_F(Panel, PressTouchesNothingOutsideThePanel) {
    ui::Form1& window = open(editionC);
    type(Input::efks, "50");
    choose(GearPair::Pair56);
    press(Regime::RegimeII);
    const QStringList before = outsideThePanel(window);
    ASSERT_NE(text(Output::Mn), "");

    const TaskDigits typed = digits("9", "9", "9");
    type(typed);
    click(Control::Command4);
    EXPECT_EQ(taskOutputs(), generated(typed));
    EXPECT_EQ(field(Control::T1)->cursorPosition(), 0);  // the number shows from its start
    EXPECT_EQ(outsideThePanel(window), before);
}

}  // namespace
}  // namespace drivecalc::test
