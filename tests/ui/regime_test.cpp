// The regime buttons through the window under a decimal point: the tables of
// results, the gear-sum message and the moment N is written, and the report
// of a run that cannot be computed.
#include <QLocale>

#include "core/drive.h"
#include "regime_cases.h"

namespace drivecalc::ui::test {
namespace {

TEST(DecimalPointLocale, ComesFromTheEnvironment) {
    EXPECT_EQ(QLocale::system().decimalPoint(), ".");
    EXPECT_EQ(systemNumericLocale().decimalSeparator, ".");
}

// With every field at its starting text all four editions show the same;
// a (strict reads of the motor data) and c (the others) both run each row.
std::vector<RegimeCase> startingTextCases() {
    struct Row {
        const char* name;
        std::string_view option, button;
        std::array<std::string_view, 6> expected;
    };
    const Row rows[] = {
        {"Nominal_z1z2", "Option1", "Command1", {"100", "10", "96", "100", "5", "1"}},
        {"Nominal_z3z4",
         "Option2",
         "Command1",
         {"100", "3.33333333333333", "32", "300", "3.22222222222222", "1"}},
        {"Nominal_z5z6",
         "Option3",
         "Command1",
         {"100", "6", "57", "166.666666666667", "3.72", "1"}},
        {"RegimeI_z1z2",
         "Option1",
         "Command2",
         {"100", "7.93650793650794", "76", "100", "5", "0.793650793650794"}},
        {"RegimeI_z5z6",
         "Option3",
         "Command2",
         {"100", "4.76190476190476", "45", "166.666666666667", "3.72", "0.793650793650794"}},
        {"RegimeII_z1z2",
         "Option1",
         "Command3",
         {"79.3650793650794", "12.6", "120", "79.3650793650794", "5", "1"}},
        {"RegimeII_z3z4",
         "Option2",
         "Command3",
         {"79.3650793650794", "4.2", "40", "238.095238095238", "3.22222222222222", "1"}},
    };
    std::vector<RegimeCase> cases;
    for (const auto& [letter, edition] : {std::pair{"a", editionA}, std::pair{"c", editionC}}) {
        for (const Row& row : rows) {
            cases.push_back({std::string(row.name) + "_" + letter,
                             edition,
                             {},
                             row.option,
                             row.button,
                             row.expected});
        }
    }
    // The text of Nm with its trailing zero: copied into N by the earliest
    // edition, written anew by the others.
    cases.push_back({"Nm150_Nominal_z1z2_a",
                     editionA,
                     {{"Nm", "1.50"}},
                     "Option1",
                     "Command1",
                     {"150", "10", "96", "150", "5", "1.50"}});
    cases.push_back({"Nm150_Nominal_z1z2_c",
                     editionC,
                     {{"Nm", "1.50"}},
                     "Option1",
                     "Command1",
                     {"150", "10", "96", "150", "5", "1.5"}});
    return cases;
}

TEST_P(RegimeTable, ShowsTheRow) {
    runCase();
}

INSTANTIATE_TEST_SUITE_P(DecimalPoint, RegimeTable, ::testing::ValuesIn(startingTextCases()),
                         regimeCaseName);

TEST_F(WindowTest, GearSumMessageComesAfterJAndBeforeN) {
    open(editionB);
    click("Option1");
    click("Command1");
    ASSERT_EQ(text("N"), "1");

    type("z3", "25");
    type("Nm", "2");
    sink_.snapshot = [this] {
        return QStringList{text("Mm"), text("spn"), text("rpmn"), text("Mn"), text("J"), text("N")}
            .join(" | ");
    };
    click("Command1");
    const std::vector<RecordingSink::Shown> shown = takeShown();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].message, "Gears in KS is not OK");
    // While the box is up, Mm to J show the new run and N the previous one.
    EXPECT_EQ(shown[0].snapshot, "200 | 10 | 96 | 200 | 5 | 1");
    EXPECT_EQ(text("N"), "2");
}

TEST_F(WindowTest, GearSumMessageComesInEveryRegimeWhicheverPairIsEngaged) {
    open(editionC);
    type("z3", "25");
    for (std::string_view pair : {"Option1", "Option3"}) {
        click(pair);
        for (std::string_view regime : {"Command1", "Command2", "Command3"}) {
            click(regime);
            EXPECT_EQ(takeMessages(), QStringList{"Gears in KS is not OK"})
                << pair << ", " << regime;
        }
    }
}

TEST_F(WindowTest, RegimeWithoutAPairReportsOnceAndLeavesTheLaterLabels) {
    open(editionB);
    click("Command1");
    const RegimeOutcome outcome =
        runRegime(DriveInputs{}, GearPair::NoPair, Regime::Nominal, false, systemNumericLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(takeMessages(), QStringList{qs(failureMessage(*outcome.failure, GearPair::NoPair))});
    EXPECT_EQ(text("Mm"), "100");
    EXPECT_EQ(text("spn"), "0");
    EXPECT_EQ(text("rpmn"), "0");
    EXPECT_EQ(text("Mn"), "");
    EXPECT_EQ(text("J"), "");
    EXPECT_EQ(text("N"), "");
}

TEST_F(WindowTest, FailedRunKeepsThePreviousTextsOfTheLabelsItDidNotReach) {
    open(editionB);
    click("Option1");
    click("Command1");
    type("z1", "0");  // the engaged ratio becomes 0: the load moment divides by it
    click("Command1");
    DriveInputs inputs;
    inputs.z1 = "0";
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::Pair12, Regime::Nominal, false, systemNumericLocale());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(takeMessages(), QStringList{qs(failureMessage(*outcome.failure, GearPair::Pair12))});
    const QStringList shown{text("Mm"), text("spn"), text("rpmn"),
                            text("Mn"), text("J"),   text("N")};
    EXPECT_EQ(shown, (QStringList{"100", "0", "0", "100", "5", "1"}));
}

TEST_F(WindowTest, SecondPressWithUnchangedFieldsWritesTheSameTexts) {
    open(editionC);
    click("Option2");
    click("Command2");
    const QStringList first{text("Mm"), text("spn"), text("rpmn"),
                            text("Mn"), text("J"),   text("N")};
    click("Command2");
    const QStringList second{text("Mm"), text("spn"), text("rpmn"),
                             text("Mn"), text("J"),   text("N")};
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[1], "2.64550264550265");
}

}  // namespace
}  // namespace drivecalc::ui::test
