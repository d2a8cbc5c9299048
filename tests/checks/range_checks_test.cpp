// Range checks: each of the ten rules once, with its bounds and its Russian
// messages; the ways a text is read, against one rule; the efficiency rule;
// and that a firing field reads its tested field only.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cases/control_names.h"
#include "checks/range_checks.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"

namespace drivecalc {

using test::nameOf;

void PrintTo(Input input, std::ostream* os) {
    *os << nameOf(form::controlOf(input));
}

namespace {

using Messages = std::vector<std::string>;
using enum Input;

// The starting texts with `tested` holding `text`.
DriveInputs withText(Input tested, std::string_view text) {
    DriveInputs inputs = form::startingInputs();
    inputs[tested] = std::string(text);
    return inputs;
}

std::string point(double value) {
    return generalText(value, decimalPointLocale());
}

// The ten two-sided rules as the window shows them, in its order.
struct ExpectedRule {
    Input firing;
    Input tested;
    double lower;
    double upper;
    std::string_view tooSmall;
    std::string_view tooLarge;
};

void PrintTo(const ExpectedRule& rule, std::ostream* os) {
    PrintTo(rule.firing, os);
    *os << " tests ";
    PrintTo(rule.tested, os);
}

// clang-format off
const ExpectedRule expectedRules[] = {
    {d2,  d1, 30, 500, "Диаметр D1 слишком мал", "Диаметр D1 слишком велик"},
    {z3,  d2, 50, 800, "Диаметр D2 слишком мал", "Диаметр D2 слишком велик"},
    {z4,  z3, 15, 100, "Количество зубьев z3 слишком мало", "Количество зубьев z3 слишком велико"},
    {z7,  z4, 15, 100, "Количество зубьев z4 слишком мало", "Количество зубьев z4 слишком велико"},
    {z8,  z7, 15, 100, "Количество зубьев z7 слишком мало", "Количество зубьев z7 слишком велико"},
    {spm, z8, 15, 100, "Количество зубьев z8 слишком мало", "Количество зубьев z8 слишком велико"},
    {z2,  z1, 15, 100, "Количество зубьев z1 слишком мало", "Количество зубьев z1 слишком велико"},
    {z5,  z2, 15, 100, "Количество зубьев z2 слишком мало", "Количество зубьев z2 слишком велико"},
    {z6,  z5, 15, 100, "Количество зубьев z5 слишком мало", "Количество зубьев z5 слишком велико"},
    {J1,  z6, 15, 100, "Количество зубьев z6 слишком мало", "Количество зубьев z6 слишком велико"},
};
// clang-format on

const std::string effTooLarge = "К.П.Д. не может быть больше 100 %";
const std::string effZero = "К.П.Д. не может быть равен 0";
const std::string effNegative = "К.П.Д. не может быть отрицательным";

TEST(RangeRules, AreTheTenRulesInTheWindowsOrder) {
    const auto rules = rangeRules();
    ASSERT_EQ(rules.size(), std::size(expectedRules));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(expectedRules[i]));
        EXPECT_EQ(rules[i].firingField, expectedRules[i].firing);
        EXPECT_EQ(rules[i].testedField, expectedRules[i].tested);
        EXPECT_EQ(rules[i].lower, expectedRules[i].lower);
        EXPECT_EQ(rules[i].upper, expectedRules[i].upper);
        EXPECT_EQ(rules[i].tooSmall, expectedRules[i].tooSmall);
        EXPECT_EQ(rules[i].tooLarge, expectedRules[i].tooLarge);
    }
}

class EachRule : public testing::TestWithParam<ExpectedRule> {};

// Both bounds pass; just beyond each, the change of the firing field gives
// that bound's message and nothing else.
TEST_P(EachRule, WarnsJustBeyondItsBounds) {
    const ExpectedRule& rule = GetParam();
    const Messages small{std::string(rule.tooSmall)};
    const Messages large{std::string(rule.tooLarge)};
    const auto messages = [&](double value) {
        return rangeMessages(rule.firing, withText(rule.tested, point(value)));
    };
    EXPECT_EQ(messages(rule.lower), Messages{});
    EXPECT_EQ(messages(rule.upper), Messages{});
    EXPECT_EQ(messages(rule.lower - 0.5), small);
    EXPECT_EQ(messages(rule.upper + 0.5), large);
}

INSTANTIATE_TEST_SUITE_P(Rules, EachRule, testing::ValuesIn(expectedRules),
                         [](const testing::TestParamInfo<ExpectedRule>& info) {
                             return testing::PrintToString(info.param.firing) + "_tests_" +
                                    testing::PrintToString(info.param.tested);
                         });

TEST(RangeRules, FiringFieldsAreExactlyTheEleven) {
    const std::vector<Input> firing = {d2, z2, z3, z4, z5, z6, z7, z8, spm, J1, eff};
    for (std::size_t i = 0; i < inputCount; ++i) {
        const auto input = static_cast<Input>(i);
        EXPECT_EQ(isFiringField(input), std::ranges::count(firing, input) == 1)
            << testing::PrintToString(input);
    }
}

// One text in the tested field of one rule (z2 tests z1, 15 to 100), as
// leadingValue reads it: from the start of the text, spaces dropped, only a
// full stop as decimal point, and a number beyond the double range as an
// infinity of its sign.
struct Reading {
    std::string name;
    std::string text;
    Messages expected;
};

void PrintTo(const Reading& r, std::ostream* os) {
    *os << '"' << r.text << '"';
}

const Messages z1TooFew{"Количество зубьев z1 слишком мало"};
const Messages z1TooMany{"Количество зубьев z1 слишком велико"};

class ReadingTheTestedText : public testing::TestWithParam<Reading> {};

TEST_P(ReadingTheTestedText, GivesTheMessagesOfItsValue) {
    EXPECT_EQ(rangeMessages(z2, withText(z1, GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadingTheTestedText,
                         testing::Values(Reading{"empty", "", z1TooFew},
                                         Reading{"letters", "abc", z1TooFew},
                                         Reading{"loneMinus", "-", z1TooFew},
                                         Reading{"leadingNumberThenText", "120abc", z1TooMany},
                                         Reading{"leadingNumberThenUnit", "40 teeth", {}},
                                         Reading{"spacesInsideTheNumber", "1 01", z1TooMany},
                                         Reading{"decimalCommaReadsTheIntegerPart", "100,5", {}},
                                         Reading{"decimalCommaBelow", "14,9", z1TooFew},
                                         Reading{"hugePositive", "1e999", z1TooMany},
                                         Reading{"hugePositiveWithSign", "+1e999", z1TooMany},
                                         Reading{"hugeNegative", "-1e999", z1TooFew},
                                         Reading{"hugeNegativeWithSpaces", " - 1e999", z1TooFew}),
                         [](const testing::TestParamInfo<Reading>& info) {
                             return info.param.name;
                         });

// The efficiency rule tests eff itself, three tests in order: above 100,
// exactly 0 (a negative zero too), below 0.
class EfficiencyRule : public testing::TestWithParam<Reading> {};

TEST_P(EfficiencyRule, GivesTheMessagesOfItsValue) {
    EXPECT_EQ(rangeMessages(efficiencyField, withText(eff, GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EfficiencyRule,
    testing::Values(Reading{"hundred", "100", {}},
                    Reading{"justAboveHundred", "100.5", {effTooLarge}}, Reading{"half", "0.5", {}},
                    Reading{"subnormal", "1e-320", {}}, Reading{"zero", "0", {effZero}},
                    Reading{"negativeZero", "-0", {effZero}},
                    Reading{"negativeUnderflow", "-1e-400", {effZero}},
                    Reading{"decimalComma", "0,5", {effZero}}, Reading{"empty", "", {effZero}},
                    Reading{"loneMinus", "-", {effZero}}, Reading{"letters", "abc", {effZero}},
                    Reading{"minusFive", "-5", {effNegative}},
                    Reading{"hugePositive", "1e999", {effTooLarge}},
                    Reading{"hugeNegative", "-1e999", {effNegative}}),
    [](const testing::TestParamInfo<Reading>& info) { return info.param.name; });

TEST(RangeMessages, StartingTextsPassEveryCheck) {
    const DriveInputs starting = form::startingInputs();
    for (std::size_t i = 0; i < inputCount; ++i) {
        const auto input = static_cast<Input>(i);
        EXPECT_EQ(rangeMessages(input, starting), Messages{}) << testing::PrintToString(input);
    }
}

// Every field except the tested one holds a text that fails every check: a
// firing field must look at its tested field only, never at itself or at
// another field; and the fields that fire nothing give nothing.
TEST(RangeMessages, EachFiringFieldReadsOnlyItsTestedField) {
    std::vector<std::pair<Input, Input>> pairs;
    for (const RangeRule& rule : rangeRules())
        pairs.emplace_back(rule.firingField, rule.testedField);
    pairs.emplace_back(efficiencyField, efficiencyField);
    for (std::string_view hostile : {"0", "1e999", "-7"}) {
        for (const auto& [firing, tested] : pairs) {
            DriveInputs inputs;
            for (std::string& text : inputs.texts) text = std::string(hostile);
            inputs[tested] = form::startingInputs()[tested];
            EXPECT_EQ(rangeMessages(firing, inputs), Messages{})
                << testing::PrintToString(firing) << " with every other field at " << hostile;
        }
        DriveInputs everywhere;
        for (std::string& text : everywhere.texts) text = std::string(hostile);
        for (std::size_t i = 0; i < inputCount; ++i) {
            const auto input = static_cast<Input>(i);
            if (!isFiringField(input)) {
                EXPECT_EQ(rangeMessages(input, everywhere), Messages{})
                    << testing::PrintToString(input) << " with every field at " << hostile;
            }
        }
    }
}

TEST(RangeMessages, EveryChangeGivesTheMessageAgain) {
    const DriveInputs inputs = withText(z1, "14");
    const Messages once = rangeMessages(z2, inputs);
    EXPECT_EQ(rangeMessages(z2, inputs), once);
    EXPECT_EQ(once, z1TooFew);
}

}  // namespace
}  // namespace drivecalc
