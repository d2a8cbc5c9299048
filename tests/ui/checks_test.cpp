// The range checks through the window: which field's change warns about
// which field, at every keystroke, and that the others never warn.
#include <QTest>
#include <string>

#include "checks/range_checks.h"
#include "support.h"

namespace drivecalc::ui::test {
namespace {

TEST_F(WindowTest, TypingIntoZ2WhileZ1Holds14WarnsAboutZ1AtEveryKeystroke) {
    open(editionB);
    type("z1", "14");
    EXPECT_EQ(takeMessages(), QStringList{});  // z1's own change checks nothing

    type("z2", "35");  // two keystrokes, two changes
    const QString tooFew = "Количество зубьев z1 слишком мало";
    EXPECT_EQ(takeMessages(), (QStringList{tooFew, tooFew}));
    QTest::keyClick(field("z2"), Qt::Key_Backspace);
    EXPECT_EQ(takeMessages(), QStringList{tooFew});
    EXPECT_EQ(text("z1"), "14");  // nothing is refused or changed
    EXPECT_EQ(text("z2"), "3");
}

TEST_F(WindowTest, TypingIntoFieldsThatCheckNothingNeverWarns) {
    open(editionD);
    // Far out of any range, in the fields no check reads...
    for (std::string_view name : {"spm", "Nm", "Jm", "fi", "J1", "J2", "J3", "Jn", "efks"}) {
        type(name, "-500abc");
    }
    // ...and in the two tested fields whose own change checks nothing.
    type("d1", "1e999");
    type("z1", "-3");
    EXPECT_EQ(takeMessages(), QStringList{});
}

// Each check through the window: the tested field is set out of range, then
// one keystroke in the firing field brings exactly its message.
struct CheckCase {
    std::string name;
    std::string_view tested, value, firing;
    std::string_view message;
};

void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<CheckCase> checkCases() {
    std::vector<CheckCase> cases;
    for (const RangeRule& rule : rangeRules()) {
        const std::string base =
            std::string(rule.firingField) + "_checks_" + std::string(rule.testedField);
        const bool diameter = rule.testedField.front() == 'd';
        cases.push_back({base + "_below", rule.testedField, diameter ? "29" : "14.5",
                         rule.firingField, rule.tooSmall});
        cases.push_back({base + "_above", rule.testedField, diameter ? "801" : "101",
                         rule.firingField, rule.tooLarge});
    }
    return cases;
}

class EachCheck : public WindowTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(EachCheck, OneKeystrokeInTheFiringFieldWarnsAboutTheTestedField) {
    const CheckCase& row = GetParam();
    open(editionC);
    type(row.tested, qs(row.value));
    EXPECT_EQ(takeMessages(), QStringList{}) << "while typing into " << row.tested;
    QTest::keyClick(field(row.firing), Qt::Key_End);
    QTest::keyClicks(field(row.firing), "0");
    EXPECT_EQ(takeMessages(), QStringList{qs(row.message)});
}

INSTANTIATE_TEST_SUITE_P(Window, EachCheck, ::testing::ValuesIn(checkCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowTest, ChecksSpeakTheirRussianTexts) {
    open(editionB);
    type("d1", "501");
    QTest::keyClicks(field("d2"), "0");
    EXPECT_EQ(takeMessages(), QStringList{"Диаметр D1 слишком велик"});
    type("z8", "14");
    EXPECT_EQ(takeMessages(), QStringList{});
    QTest::keyClicks(field("spm"), "0");
    EXPECT_EQ(takeMessages(), QStringList{"Количество зубьев z8 слишком мало"});
}

TEST_F(WindowTest, EfficiencyChecksItselfAtEveryChange) {
    open(editionA);
    type("eff", "");
    EXPECT_EQ(takeMessages(), QStringList{"К.П.Д. не может быть равен 0"});
    QTest::keyClicks(field("eff"), "-5");
    EXPECT_EQ(takeMessages(),
              (QStringList{"К.П.Д. не может быть равен 0", "К.П.Д. не может быть отрицательным"}));
    type("eff", "100.5");
    EXPECT_EQ(takeMessages(), (QStringList{"К.П.Д. не может быть больше 100 %"}));
    type("eff", "0,5");  // reads as 0 at each of its three keystrokes
    EXPECT_EQ(takeMessages(), QStringList(3, "К.П.Д. не может быть равен 0"));
}

TEST_F(WindowTest, NumberBeyondTheDoubleRangeCountsAsTooLarge) {
    open(editionB);
    type("z1", "1e999");
    QTest::keyClicks(field("z2"), "1");
    EXPECT_EQ(takeMessages(), QStringList{"Количество зубьев z1 слишком велико"});
}

TEST_F(WindowTest, ARegimeComputesWithTheTextAWarningWasAbout) {
    open(editionB);
    type("z1", "14");
    type("z2", "14");  // z1 too small at both keystrokes
    EXPECT_EQ(takeMessages().size(), 2);
    click("Option1");
    click("Command1");
    EXPECT_EQ(takeMessages(), QStringList{"Gears in KS is not OK"});
    EXPECT_EQ(text("spn"), "10");
}

}  // namespace
}  // namespace drivecalc::ui::test
