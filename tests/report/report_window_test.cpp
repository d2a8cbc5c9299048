// drivecalc-report and the window give the same texts. For a table of
// ordinary, failing and decimal-comma inputs, every edition and every gear
// pair and regime, the report's row is compared with a window just opened in
// which the same fields are typed, the pair is clicked and the regime button
// is pressed: the six labels, the gear-sum message and the failure message.
// The task data of all 1,000 tasks are compared with the panel the same way.
// Both sides take the numeric locale from the environment of the test
// process; ctest runs this program under a decimal point and a decimal comma.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/drive.h"
#include "editions/edition.h"
#include "report/report.h"
#include "ui/form1.h"
#include "ui/message_sink.h"
#include "ui/qt_text.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i == 0 ? "" : ", ") << '"' << list[i].toStdString() << '"';
    }
    *out << '}';
}
QT_END_NAMESPACE

namespace drivecalc::report {
namespace {

using ui::qs;

class RecordingSink final : public ui::MessageSink {
  public:
    void showMessage(const QString& message) override { shown << message; }
    QStringList shown;
};

template <typename Widget>
Widget* control(QWidget& form, std::string_view name) {
    auto* widget = form.findChild<Widget*>(qs(name), Qt::FindDirectChildrenOnly);
    if (widget == nullptr) ADD_FAILURE() << "the window has no control " << name;
    return widget;
}

using Edits = std::vector<std::pair<std::string, std::string>>;

struct Case {
    std::string name;
    Edits edits;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << ":";
    for (const auto& [name, text] : c.edits) *out << " " << name << "=\"" << text << "\"";
}

// The report's JSON document for `arguments`, the locale from the environment.
nlohmann::json reportOf(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--format", "json"});
    const RunResult result = runReport(arguments, false);
    EXPECT_EQ(result.status, kExitOk) << result.err;
    return nlohmann::json::parse(result.out);
}

QString cellOf(const nlohmann::json& cell) {
    return cell.is_null() ? QString() : qs(cell.get<std::string>());
}

const Edition kEditions[] = {editionA, editionB, editionC, editionD};

constexpr std::array<std::string_view, 6> kLabels = {"Mm", "spn", "rpmn", "Mn", "J", "N"};

struct WindowRun {
    std::string_view pair, regime;  // as the report names them
    std::string_view option, button;
};
constexpr WindowRun kRuns[] = {
    {"z1/z2", "Nominal regime", "Option1", "Command1"},
    {"z1/z2", "Regime I", "Option1", "Command2"},
    {"z1/z2", "Regime II", "Option1", "Command3"},
    {"z3/z4", "Nominal regime", "Option2", "Command1"},
    {"z3/z4", "Regime I", "Option2", "Command2"},
    {"z3/z4", "Regime II", "Option2", "Command3"},
    {"z5/z6", "Nominal regime", "Option3", "Command1"},
    {"z5/z6", "Regime I", "Option3", "Command2"},
    {"z5/z6", "Regime II", "Option3", "Command3"},
};

class ReportAndWindow : public ::testing::TestWithParam<Case> {};

TEST_P(ReportAndWindow, GiveTheSameTexts) {
    const Case& c = GetParam();
    for (const Edition& edition : kEditions) {
        SCOPED_TRACE(std::string(edition.name));
        std::vector<std::string> arguments = {"--edition", std::string(edition.name.substr(10)),
                                              "regimes"};
        for (const auto& [name, text] : c.edits) arguments.push_back(name + "=" + text);
        const nlohmann::json report = reportOf(arguments);
        const auto& rows = report["rows"];
        ASSERT_EQ(rows.size(), std::size(kRuns));

        for (std::size_t i = 0; i < std::size(kRuns); ++i) {
            const WindowRun& run = kRuns[i];
            const auto& row = rows[i];
            SCOPED_TRACE(std::string(run.pair) + " " + std::string(run.regime));
            ASSERT_EQ(row["pair"], run.pair);
            ASSERT_EQ(row["regime"], run.regime);

            // A window just opened, the fields typed, the pair and the regime clicked.
            RecordingSink sink;
            ui::Form1 form(edition, &sink);
            form.show();
            for (const auto& [name, text] : c.edits) {
                QLineEdit* field = control<QLineEdit>(form, name);
                ASSERT_NE(field, nullptr);
                field->setText(qs(text));
            }
            QTest::mouseClick(control<QRadioButton>(form, run.option), Qt::LeftButton);
            // Range warnings while typing and, in drivecalc-d, a missing pair
            // picture are not messages of the run.
            sink.shown.clear();
            QTest::mouseClick(control<QPushButton>(form, run.button), Qt::LeftButton);

            QStringList window, tool;
            for (std::string_view label : kLabels) {
                window << control<QLabel>(form, label)->text();
                tool << cellOf(row[std::string(label)]);
            }
            EXPECT_EQ(tool, window) << "Mm, spn, rpmn, Mn, J, N";

            QStringList expectedMessages;
            if (row["gearSumMessage"].get<bool>()) expectedMessages << qs(gearSumMessageText);
            if (!row["failure"].is_null()) expectedMessages << cellOf(row["failure"]);
            EXPECT_EQ(expectedMessages, sink.shown) << "messages of the run";
            EXPECT_EQ(row["step"].is_null(), row["failure"].is_null());
        }
    }
}

const Case kCases[] = {
    {"StartingTexts", {}},
    {"TeethSumsDisagree", {{"z3", "25"}}},
    {"NmWithTrailingZero", {{"Nm", "1.50"}}},
    {"NmEmpty", {{"Nm", ""}}},
    {"NmWithUnit", {{"Nm", "1 кВт"}}},
    {"SpmWithUnit", {{"spm", "10 rad/s"}}},
    {"OrdinaryDrive",
     {{"d1", "120"},
      {"d2", "180"},
      {"z1", "35"},
      {"z2", "45"},
      {"z7", "18"},
      {"z8", "36"},
      {"J1", "0.25"},
      {"J2", "0.5"},
      {"J3", "0.75"},
      {"Jn", "2.5e1"},
      {"Jm", "0.05"},
      {"Nm", "4"},
      {"spm", "157"},
      {"eff", "87"},
      {"efks", "92"},
      {"fi", "1.5"}}},
    {"SpmTwelvePointSix", {{"spm", "12.6"}}},
    {"SpmHalf", {{"spm", "0.5"}}},
    {"NegativeAndSmall", {{"Jn", "-1"}, {"Nm", "0.00001"}, {"spm", "-3"}}},
    // Failing runs.
    {"D2Zero", {{"d2", "0"}}},
    {"Z8Empty", {{"z8", ""}}},
    {"Z1Zero", {{"z1", "0"}}},
    {"FiZero", {{"fi", "0"}}},
    {"SpmZero", {{"spm", "0"}}},
    {"RpmBeyond32Bits", {{"spm", "1e12"}}},
    {"NmBeyondDoubleRange", {{"Nm", "1e999"}}},
    {"ResultBeyondDoubleRange", {{"Nm", "1e300"}, {"eff", "1e10"}}},
    // Texts typed with a decimal comma or grouping: leadingValue stops at the
    // comma in every locale; the strict reads of edition a follow the locale.
    {"FiTypedWithComma", {{"fi", "1,26"}}},
    {"NmTypedWithComma", {{"Nm", "1,5"}}},
    {"SpmTypedWithComma", {{"spm", "12,6"}, {"eff", "95,5"}}},
    {"SpmGroupedWithNoBreakSpace", {{"spm", "1\u00a0000"}}},
    {"SpmGroupedWithSpace", {{"spm", "1 000"}}},
    {"NmGroupedWithComma", {{"Nm", "1,000"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportAndWindow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.name;
                         });

TEST(ReportAndPanel, GiveTheSameTaskData) {
    const nlohmann::json report = reportOf({"tasks"});
    const auto& rows = report["rows"];
    ASSERT_EQ(rows.size(), 1000U);
    for (const Edition& edition : {editionC, editionD}) {
        SCOPED_TRACE(std::string(edition.name));
        RecordingSink sink;
        ui::Form1 form(edition, &sink);
        form.show();
        QLineEdit* digits[] = {control<QLineEdit>(form, "n00"), control<QLineEdit>(form, "n01"),
                               control<QLineEdit>(form, "n02")};
        QPushButton* data = control<QPushButton>(form, "Command4");
        for (const auto& row : rows) {
            const std::string k = row["K"].get<std::string>();
            SCOPED_TRACE(k);
            digits[0]->setText(cellOf(row["n0"]));
            digits[1]->setText(cellOf(row["n1"]));
            digits[2]->setText(cellOf(row["n2"]));
            ASSERT_EQ(QString(qs(k)), digits[0]->text() + digits[1]->text() + digits[2]->text());
            QTest::mouseClick(data, Qt::LeftButton);
            QStringList panel, tool;
            for (const char* name : {"T1", "T2", "Text1", "Text2", "TJ3", "TJn"}) {
                panel << control<QLineEdit>(form, name)->text();
                tool << cellOf(row[name]);
            }
            ASSERT_EQ(tool, panel) << "T1, T2, Text1, Text2, TJ3, TJn";
        }
        EXPECT_TRUE(sink.shown.isEmpty()) << ::testing::PrintToString(sink.shown);
    }
}

TEST(ReportAndWindow, ReadTheSameLocale) {
    RecordingSink sink;
    const ui::Form1 form(editionD, &sink);
    const nlohmann::json report = reportOf({"tasks", "0"});
    EXPECT_EQ(report["decimalSeparator"], form.numericLocale().decimalSeparator);
    EXPECT_EQ(report["groupSeparator"], form.numericLocale().groupSeparator);
    EXPECT_EQ(report["decimalSeparator"], QLocale::system().decimalPoint().toStdString());
    // The separator the test was registered for, so that neither run falls
    // back to another locale unnoticed.
    if (const char* wanted = std::getenv("REPORT_TEST_DECIMAL_SEPARATOR")) {
        EXPECT_EQ(report["decimalSeparator"], wanted);
    }
}

}  // namespace
}  // namespace drivecalc::report

// The application object is made only when tests run, not when they are
// listed at build time (without a display).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    if (!::testing::GTEST_FLAG(list_tests))
        application = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
