// Range checks: the rule table, the messages each firing field gives for the
// texts of its tested field, and the fields that never warn.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/range_checks.h"
#include "core/drive.h"

namespace drivecalc {
namespace {

using Messages = std::vector<std::string>;

struct ExpectedRule {
    std::string_view firing;
    std::string_view tested;
    double lower;
    double upper;
    std::string_view lowerText;  // the bounds as typed
    std::string_view upperText;
    std::string_view justBelow;  // a text just below the lower bound
    std::string_view justAbove;  // a text just above the upper bound
    std::string_view tooSmall;
    std::string_view tooLarge;
};

// clang-format off
const std::vector<ExpectedRule> expectedRules = {
    {"d2", "d1", 30, 500, "30", "500", "29.5", "500.5", "Диаметр D1 слишком мал", "Диаметр D1 слишком велик"},
    {"z3", "d2", 50, 800, "50", "800", "49.5", "800.5", "Диаметр D2 слишком мал", "Диаметр D2 слишком велик"},
    {"z4", "z3", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z3 слишком мало", "Количество зубьев z3 слишком велико"},
    {"z7", "z4", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z4 слишком мало", "Количество зубьев z4 слишком велико"},
    {"z8", "z7", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z7 слишком мало", "Количество зубьев z7 слишком велико"},
    {"spm", "z8", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z8 слишком мало", "Количество зубьев z8 слишком велико"},
    {"z2", "z1", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z1 слишком мало", "Количество зубьев z1 слишком велико"},
    {"z5", "z2", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z2 слишком мало", "Количество зубьев z2 слишком велико"},
    {"z6", "z5", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z5 слишком мало", "Количество зубьев z5 слишком велико"},
    {"J1", "z6", 15, 100, "15", "100", "14.5", "100.5", "Количество зубьев z6 слишком мало", "Количество зубьев z6 слишком велико"},
};
// clang-format on

const std::string effTooLarge = "К.П.Д. не может быть больше 100 %";
const std::string effZero = "К.П.Д. не может быть равен 0";
const std::string effNegative = "К.П.Д. не может быть отрицательным";

const std::vector<std::string_view> firingFields = {"d2", "z2", "z3",  "z4", "z5", "z6",
                                                    "z7", "z8", "spm", "J1", "eff"};

DriveInputs withText(std::string_view field, std::string_view text) {
    DriveInputs inputs;
    *inputs.field(field) = std::string(text);
    return inputs;
}

TEST(RangeRules, AreTheTenRulesInTheWindowsOrder) {
    const auto rules = rangeRules();
    ASSERT_EQ(rules.size(), expectedRules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE("rule " + std::to_string(i) + " fired by " +
                     std::string(rules[i].firingField));
        const ExpectedRule& want = expectedRules[i];
        EXPECT_EQ(rules[i].firingField, want.firing);
        EXPECT_EQ(rules[i].testedField, want.tested);
        EXPECT_EQ(rules[i].lower, want.lower);
        EXPECT_EQ(rules[i].upper, want.upper);
        EXPECT_EQ(rules[i].tooSmall, want.tooSmall);
        EXPECT_EQ(rules[i].tooLarge, want.tooLarge);
    }
}

TEST(RangeRules, FiringFieldsAreExactlyTheEleven) {
    for (std::string_view name : DriveInputs::fieldNames) {
        const bool firing =
            std::find(firingFields.begin(), firingFields.end(), name) != firingFields.end();
        EXPECT_EQ(isFiringField(name), firing) << name;
    }
    for (std::string_view name : {"", "D2", "EFF", "Command1", "n00", "T1", "d2 "}) {
        EXPECT_FALSE(isFiringField(name)) << '"' << name << '"';
    }
}

// One change of a firing field, with only its tested field away from the
// window's starting texts.
struct Case {
    std::string name;
    std::string firing;
    std::string tested;
    std::string text;
    Messages expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.firing << " tests " << c.tested << " = \"" << c.text << '"';
}

std::vector<Case> ruleCases() {
    std::vector<Case> cases;
    for (const ExpectedRule& r : expectedRules) {
        const std::string small(r.tooSmall);
        const std::string large(r.tooLarge);
        const auto add = [&](std::string kind, std::string text, Messages expected) {
            cases.push_back({std::string(r.firing) + "_" + std::string(r.tested) + "_" + kind,
                             std::string(r.firing), std::string(r.tested), std::move(text),
                             std::move(expected)});
        };
        add("lower", std::string(r.lowerText), {});
        add("upper", std::string(r.upperText), {});
        add("justBelow", std::string(r.justBelow), {small});
        add("justAbove", std::string(r.justAbove), {large});
        add("empty", "", {small});
        add("letters", "abc", {small});
        add("loneMinus", "-", {small});
        add("hugePositive", "1e999", {large});
        add("hugeNegative", "-1e999", {small});
        add("hugeNegativeWithSpaces", " - 1e999", {small});
        add("hugePositiveWithSign", "+1e999", {large});
    }
    const std::string d1Small(expectedRules[0].tooSmall);
    const std::string z1Small(expectedRules[6].tooSmall);
    const std::string z1Large(expectedRules[6].tooLarge);
    const std::string z8Large(expectedRules[5].tooLarge);
    cases.push_back({"d1_leadingNumberThenLetters", "d2", "d1", "120abc", {}});
    cases.push_back({"d1_decimalCommaReadsIntegerPart", "d2", "d1", "29,9", {d1Small}});
    cases.push_back({"z1_spacesInsideNumber", "z2", "z1", "1 01", {z1Large}});
    cases.push_back({"z1_fourteen", "z2", "z1", "14", {z1Small}});
    cases.push_back({"z8_teethThenLetters", "spm", "z8", "120abc", {z8Large}});

    const auto eff = [&](std::string name, std::string text, Messages expected) {
        cases.push_back(
            {"eff_" + std::move(name), "eff", "eff", std::move(text), std::move(expected)});
    };
    eff("hundred", "100", {});
    eff("justAboveHundred", "100.5", {effTooLarge});
    eff("half", "0.5", {});
    eff("subnormal", "1e-320", {});
    eff("zero", "0", {effZero});
    eff("negativeZero", "-0", {effZero});
    eff("negativeUnderflow", "-1e-400", {effZero});
    eff("decimalComma", "0,5", {effZero});
    eff("empty", "", {effZero});
    eff("loneMinus", "-", {effZero});
    eff("letters", "abc", {effZero});
    eff("minusFive", "-5", {effNegative});
    eff("hugePositive", "1e999", {effTooLarge});
    eff("hugeNegative", "-1e999", {effNegative});
    return cases;
}

class RangeMessagesTest : public ::testing::TestWithParam<Case> {};

TEST_P(RangeMessagesTest, GivesTheMessagesOfTheTestedField) {
    const Case& c = GetParam();
    EXPECT_EQ(rangeMessages(c.firing, withText(c.tested, c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeMessagesTest, ::testing::ValuesIn(ruleCases()),
                         [](const auto& info) { return info.param.name; });

TEST(RangeMessages, StartingTextsPassEveryCheck) {
    for (std::string_view firing : firingFields) {
        EXPECT_EQ(rangeMessages(firing, DriveInputs{}), Messages{}) << firing;
    }
}

// Every field except the tested one holds a text that fails every check:
// a firing field must look at its tested field only, never at itself or at
// another field.
TEST(RangeMessages, EachFiringFieldReadsOnlyItsTestedField) {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (const ExpectedRule& r : expectedRules) pairs.emplace_back(r.firing, r.tested);
    pairs.emplace_back("eff", "eff");
    for (std::string_view hostile : {"0", "1e999", "-7"}) {
        for (const auto& [firing, tested] : pairs) {
            DriveInputs inputs;
            for (std::string_view name : DriveInputs::fieldNames) {
                if (name != tested) *inputs.field(name) = std::string(hostile);
            }
            EXPECT_EQ(rangeMessages(firing, inputs), Messages{})
                << firing << " with every other field at " << hostile;
        }
    }
}

TEST(RangeMessages, OtherFieldsRunNothing) {
    DriveInputs inputs;
    for (std::string_view name : DriveInputs::fieldNames) *inputs.field(name) = "0";
    for (std::string_view name : {"d1", "z1", "J2", "J3", "Jn", "Nm", "Jm", "fi", "efks", "", "D2",
                                  "EFF", "Command1", "n00"}) {
        EXPECT_EQ(rangeMessages(name, inputs), Messages{}) << '"' << name << '"';
    }
}

TEST(RangeMessages, EveryChangeGivesTheMessageAgain) {
    const DriveInputs inputs = withText("z1", "14");
    const Messages once = rangeMessages("z2", inputs);
    EXPECT_EQ(rangeMessages("z2", inputs), once);
    EXPECT_EQ(once, Messages{std::string(expectedRules[6].tooSmall)});
}

}  // namespace
}  // namespace drivecalc
