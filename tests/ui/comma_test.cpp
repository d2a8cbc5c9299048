// The window under the Russian decimal-comma locale, which the test process
// gets from its environment (LC_ALL, LANG): the regimes write their results
// with a comma and read their own texts back in full, and the task-data panel
// writes a comma.
#include <QLocale>

#include "panel_cases.h"
#include "regime_cases.h"

namespace drivecalc::ui::test {
namespace {

TEST(DecimalCommaLocale, ComesFromTheEnvironment) {
    EXPECT_EQ(QLocale::system().decimalPoint(), ",");
    EXPECT_EQ(systemNumericLocale().decimalSeparator, ",");
    EXPECT_FALSE(systemNumericLocale().groupSeparator.empty());
    EXPECT_NE(systemNumericLocale().groupSeparator, ",");
}

std::vector<RegimeCase> commaCases() {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string_view, std::string_view>> typed;
        std::string_view option, button;
        std::array<std::string_view, 6> expected;
        bool earliestEditionToo = true;
    };
    const std::vector<Row> rows = {
        {"Nominal_z3z4",
         {},
         "Option2",
         "Command1",
         {"100", "3,33333333333333", "32", "300", "3,22222222222222", "1"}},
        {"RegimeI_z1z2",
         {},
         "Option1",
         "Command2",
         {"100", "7,93650793650794", "76", "100", "5", "0,793650793650794"}},
        {"RegimeII_z1z2",
         {},
         "Option1",
         "Command3",
         {"79,3650793650794", "12,6", "120", "79,3650793650794", "5", "1"}},
        {"RegimeII_spm05_z1z2",
         {{"spm", "0.5"}},
         "Option1",
         "Command3",
         {"1587,30158730159", "0,63", "6", "1587,30158730159", "5", "1"}},
        // The earliest edition reads spm strictly for the nominal motor
        // moment, and "12.6" is no number under a decimal comma: see below.
        {"Nominal_spm126_z1z2",
         {{"spm", "12.6"}},
         "Option1",
         "Command1",
         {"79,3650793650794", "12,6", "120", "79,3650793650794", "5", "1"},
         false},
    };
    std::vector<RegimeCase> cases;
    for (const auto& [letter, edition] : {std::pair{"a", editionA}, std::pair{"c", editionC}}) {
        for (const Row& row : rows) {
            if (edition.strictMotorReads && !row.earliestEditionToo) {
                continue;
            }
            cases.push_back({std::string(row.name) + "_" + letter, edition, row.typed, row.option,
                             row.button, row.expected});
        }
    }
    return cases;
}

TEST_P(RegimeTable, ShowsTheRow) {
    runCase();
}

INSTANTIATE_TEST_SUITE_P(DecimalComma, RegimeTable, ::testing::ValuesIn(commaCases()),
                         regimeCaseName);

TEST_F(WindowTest, EarliestEditionReportsASpeedWrittenWithAPointUnderADecimalComma) {
    open(editionA);
    type("spm", "12.6");
    click("Option1");
    click("Command1");
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Motor nomimal speed")) << messages[0].toStdString();
    const QStringList shown{text("Mm"), text("spn"), text("rpmn"),
                            text("Mn"), text("J"),   text("N")};
    EXPECT_EQ(shown, QStringList(6, QString()));
}

TEST_P(PanelExample, FillsTheSixOutputs) {
    runExample();
}

INSTANTIATE_TEST_SUITE_P(DecimalComma, PanelExample, ::testing::ValuesIn(panelExamples()),
                         panelExampleName);

}  // namespace
}  // namespace drivecalc::ui::test
