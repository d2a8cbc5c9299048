// The task-data panel through the window: the worked examples, a press that
// overwrites hand edits, the report on empty digits, and that a press touches
// nothing outside the panel.
#include <QPixmap>

#include "panel_cases.h"
#include "taskdata/taskdata.h"
#include "ui/control_table.h"

namespace drivecalc::ui::test {
namespace {

TEST_P(PanelExample, FillsTheSixOutputs) {
    runExample();
}

INSTANTIATE_TEST_SUITE_P(DecimalPoint, PanelExample, ::testing::ValuesIn(panelExamples()),
                         panelExampleName);

using Panel = PanelWindow;

TEST_F(Panel, OutputEditedByHandIsOverwrittenByTheNextPress) {
    open(editionC);
    type("n00", "2");
    type("n01", "5");
    type("n02", "6");
    click("Command4");
    type("T1", "edited");
    type("TJn", "");
    EXPECT_EQ(text("T1"), "edited");
    click("Command4");
    EXPECT_EQ(outputs(), (QStringList{"1600", "25.2388589282479", "7", "15", "21", "23"}));
}

TEST_F(Panel, EmptyDigitsGiveOneReportAndNoOutput) {
    open(editionD);
    click("Command4");
    const TaskOutcome outcome = computeTaskData({}, systemNumericLocale());
    ASSERT_FALSE(outcome.data.has_value());
    EXPECT_EQ(takeMessages(), QStringList{qs(outcome.message)});
    EXPECT_EQ(outputs(), QStringList(6, QString()));

    // A half-typed task after a good one leaves the good outputs standing.
    type("n00", "1");
    type("n01", "2");
    type("n02", "3");
    click("Command4");
    type("n01", "x");
    click("Command4");
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(outputs(),
              (QStringList{"1109.05365064094", "17.1464281994822", "6", "12", "18", "16"}));
}

// Everything of the window outside the panel, as text.
QStringList outsideThePanel(Form1& window) {
    QStringList state;
    for (const FieldRow& row : inputFields) {
        state << window.findChild<QLineEdit*>(qs(row.field))->text();
    }
    for (const ResultRow& row : resultLabels) {
        state << window.findChild<QLabel*>(qs(row.result))->text();
    }
    for (const CaptionedRow& row : options) {
        state << (window.findChild<QRadioButton*>(qs(row.name))->isChecked() ? "on" : "off");
    }
    const QLabel* picture = window.findChild<QLabel*>("Picture1");
    state << QString::number(picture->pixmap().cacheKey());
    return state;
}

TEST_F(Panel, PressTouchesNothingOutsideThePanel) {
    Form1& window = open(editionC);
    type("efks", "50");
    click("Option3");
    click("Command3");
    const QStringList before = outsideThePanel(window);
    ASSERT_EQ(text("Mn"), "66.1375661375662");

    type("n00", "9");
    type("n01", "9");
    type("n02", "9");
    click("Command4");
    EXPECT_EQ(text("T1"), "3160.69612585582");
    EXPECT_EQ(field("T1")->cursorPosition(), 0);  // the number shows from its start
    EXPECT_EQ(outsideThePanel(window), before);
}

}  // namespace
}  // namespace drivecalc::ui::test
