// drivecalc-report and the window give the same texts. For a table of
// ordinary, failing and decimal-comma inputs, every edition and every gear
// pair and regime, the report's row is compared with a window just opened in
// which the same fields are typed, the pair is clicked and the regime button
// is pressed: the six labels, the gear-sum message and the failure message.
// The task data of all 1,000 tasks are compared with the panel the same way.
// Both sides take the numeric locale from the environment of the test
// process; ctest runs this program under a decimal point and a decimal comma.

#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/messages.h"
#include "report/report.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

using report::RunResult;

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
    const RunResult result = report::runReport(arguments, false);
    EXPECT_EQ(result.status, report::kExitOk) << result.err;
    return nlohmann::json::parse(result.out);
}

QString cellOf(const nlohmann::json& cell) {
    return cell.is_null() ? QString() : qs(cell.get<std::string>());
}

QStringList cellsOf(const nlohmann::json& row, const QStringList& columns) {
    QStringList cells;
    for (const QString& column : columns) cells << cellOf(row[column.toStdString()]);
    return cells;
}

// The names of the six result labels, which are the report's columns.
QStringList resultColumns() {
    QStringList names;
    for (std::size_t i = 0; i < outputCount; ++i) {
        names << qs(nameOf(static_cast<Output>(i)));
    }
    return names;
}

class ReportAndWindow : public ::testing::TestWithParam<Case> {};

TEST_P(ReportAndWindow, GiveTheSameTexts) {
    const Case& c = GetParam();
    for (const Edition& edition : editions) {
        SCOPED_TRACE(std::string(edition.name));
        std::vector<std::string> arguments = {"--edition", std::string(cases::letterOf(edition)),
                                              "regimes"};
        for (const auto& [name, text] : c.edits) arguments.push_back(name + "=" + text);
        const nlohmann::json report = reportOf(arguments);
        const auto& rows = report["rows"];
        ASSERT_EQ(rows.size(), 9U);

        std::size_t i = 0;
        for (GearPair pair : allPairs) {
            for (Regime regime : allRegimes) {
                const auto& row = rows[i++];
                const std::string_view option = form::captionOf(form::optionOf(pair));
                const std::string_view button = form::captionOf(form::buttonOf(regime));
                SCOPED_TRACE(std::string(option) + " " + std::string(button));
                ASSERT_EQ(row["pair"], option);
                ASSERT_EQ(row["regime"], button);

                // A window just opened, the fields typed, the pair and the regime clicked.
                RecordingSink sink;
                ui::Form1 form(edition, &sink);
                form.show();
                for (const auto& [name, text] : c.edits) {
                    const auto control = form::controlNamed(name);
                    ASSERT_TRUE(control.has_value()) << name;
                    widgetOf<QLineEdit>(form, *control)->setText(qs(text));
                }
                clickOn(form.widget(form::optionOf(pair)));
                // Range warnings while typing and, in drivecalc-d, a missing pair
                // picture are not messages of the run.
                sink.shown.clear();
                clickOn(form.widget(form::buttonOf(regime)));

                EXPECT_EQ(cellsOf(row, resultColumns()), resultTexts(form))
                    << "Mm, spn, rpmn, Mn, J, N";
                QStringList expectedMessages;
                if (row["gearSumMessage"].get<bool>()) expectedMessages << qs(form::gearSumMessage);
                if (!row["failure"].is_null()) expectedMessages << cellOf(row["failure"]);
                EXPECT_EQ(expectedMessages, sink.takeMessages()) << "messages of the run";
                EXPECT_EQ(row["step"].is_null(), row["failure"].is_null());
            }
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
    QStringList outputColumns;
    for (std::size_t i = 0; i < taskOutputCount; ++i) {
        outputColumns << qs(nameOf(static_cast<TaskOutput>(i)));
    }
    for (const Edition& edition : {editionC, editionD}) {
        SCOPED_TRACE(std::string(edition.name));
        RecordingSink sink;
        ui::Form1 form(edition, &sink);
        form.show();
        for (const auto& row : rows) {
            const std::string k = row["K"].get<std::string>();
            SCOPED_TRACE(k);
            QString typed;
            for (std::size_t i = 0; i < taskInputCount; ++i) {
                const Control digit = form::controlOf(static_cast<TaskInput>(i));
                const QString text = cellOf(row[std::string(form::captionOf(digit))]);
                widgetOf<QLineEdit>(form, digit)->setText(text);
                typed += text;
            }
            ASSERT_EQ(typed, qs(k));
            clickOn(form.widget(Control::Command4));
            ASSERT_EQ(cellsOf(row, outputColumns), taskOutputTexts(form))
                << "T1, T2, Text1, Text2, TJ3, TJn";
        }
        EXPECT_TRUE(sink.shown.empty()) << ::testing::PrintToString(sink.takeMessages());
    }
}

TEST(ReportAndWindow, ReadTheSameLocale) {
    RecordingSink sink;
    const ui::Form1 form(editionD, &sink);
    const nlohmann::json report = reportOf({"tasks", "0"});
    EXPECT_EQ(report["decimalSeparator"], form.numericLocale().decimalSeparator);
    EXPECT_EQ(report["groupSeparator"], form.numericLocale().groupSeparator);
    // The locale the test was registered for, so that neither falls back to
    // another locale unnoticed.
    EXPECT_EQ(report["decimalSeparator"],
              cases::numericLocale(environmentLocale()).decimalSeparator);
}

}  // namespace
}  // namespace drivecalc::test
