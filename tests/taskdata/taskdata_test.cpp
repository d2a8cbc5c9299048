// Task data: the worked examples under both decimal separators, the reads
// that differ between the outputs, and the reports for digit fields that
// cannot give a task.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "taskdata/taskdata.h"

namespace drivecalc {

void PrintTo(const TaskData& d, std::ostream* os) {
    *os << "{T1 " << d.T1 << ", T2 " << d.T2 << ", Text1 " << d.Text1 << ", Text2 " << d.Text2
        << ", TJ3 " << d.TJ3 << ", TJn " << d.TJn << "}";
}

void PrintTo(const TaskDigits& d, std::ostream* os) {
    *os << "n0 \"" << d.n0 << "\", n1 \"" << d.n1 << "\", n2 \"" << d.n2 << '"';
}

void PrintTo(const NumericLocale& l, std::ostream* os) {
    *os << "decimal \"" << l.decimalSeparator << "\", group \"" << l.groupSeparator << '"';
}

namespace {

struct Example {
    std::string name;
    TaskDigits digits;
    TaskData expected;  // written with a full stop; a comma under the comma locale
};

void PrintTo(const Example& e, std::ostream* os) {
    PrintTo(e.digits, os);
}

// clang-format off
const std::vector<Example> workedExamples = {
    {"n000", {"0", "0", "0"}, {"0", "0", "5", "10", "15", "10"}},
    {"n100", {"1", "0", "0"}, {"1000", "7", "6", "10", "15", "11"}},
    {"n123", {"1", "2", "3"}, {"1109.05365064094", "17.1464281994822", "6", "12", "18", "16"}},
    {"n256", {"2", "5", "6"}, {"1600", "25.2388589282479", "7", "15", "21", "23"}},
    {"n999", {"9", "9", "9"}, {"3160.69612585582", "36.3730669589464", "14", "19", "24", "37"}},
};
// clang-format on

std::string withComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

TaskData withComma(TaskData d) {
    for (std::string* text : {&d.T1, &d.T2, &d.Text1, &d.Text2, &d.TJ3, &d.TJn}) {
        *text = withComma(*text);
    }
    return d;
}

class WorkedExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExampleTest, UnderADecimalPoint) {
    const TaskOutcome outcome = computeTaskData(GetParam().digits, decimalPointLocale());
    ASSERT_TRUE(outcome.data.has_value()) << outcome.message;
    EXPECT_EQ(*outcome.data, GetParam().expected);
    EXPECT_EQ(outcome.message, "");
}

TEST_P(WorkedExampleTest, UnderADecimalComma) {
    const TaskOutcome outcome = computeTaskData(GetParam().digits, decimalCommaLocale());
    ASSERT_TRUE(outcome.data.has_value()) << outcome.message;
    EXPECT_EQ(*outcome.data, withComma(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Digits, WorkedExampleTest, ::testing::ValuesIn(workedExamples),
                         [](const auto& info) { return info.param.name; });

// Texts on which strictValue (T1, Text1, Text2, TJ3) and leadingValue (T2,
// TJn) read different numbers, or which both read past surrounding spaces.
struct ReadCase {
    std::string name;
    NumericLocale locale;
    TaskDigits digits;
    TaskData expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    PrintTo(c.digits, os);
    *os << " under ";
    PrintTo(c.locale, os);
}

class ReadsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsTest, EachOutputUsesItsOwnRead) {
    const ReadCase& c = GetParam();
    const TaskOutcome outcome = computeTaskData(c.digits, c.locale);
    ASSERT_TRUE(outcome.data.has_value()) << outcome.message;
    EXPECT_EQ(*outcome.data, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ReadsTest, ::testing::Values(
    // strict 1.5 each, leading 1 each
    ReadCase{"decimalCommaUnderComma", decimalCommaLocale(), {"1,5", "1,5", "1,5"},
             {"1290,34879005639", "12,1243556529821", "6,5", "11,5", "16,5", "13"}},
    // the comma is the group separator here: strict 15, leading 1
    ReadCase{"groupCommaUnderPoint", decimalPointLocale(), {"1,5", "0", "0"},
             {"3872.98334620742", "7", "20", "10", "15", "11"}},
    ReadCase{"spacesAround", decimalPointLocale(), {" 1 ", "2 ", " 3"},
             {"1109.05365064094", "17.1464281994822", "6", "12", "18", "16"}},
    // negative digits are computed as long as no sum under a root is negative
    ReadCase{"negativeDigitNonNegativeSums", decimalPointLocale(), {"1", "-1", "0"},
             {"948.683298050514", "0", "6", "9", "15", "10"}},
    ReadCase{"negativeZero", decimalPointLocale(), {"-0", "0", "0"},
             {"0", "0", "5", "10", "15", "10"}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(TaskData, SecondComputationGivesTheSameTexts) {
    const TaskDigits digits{"1", "2", "3"};
    const TaskOutcome first = computeTaskData(digits, decimalCommaLocale());
    const TaskOutcome second = computeTaskData(digits, decimalCommaLocale());
    ASSERT_TRUE(first.data && second.data);
    EXPECT_EQ(*first.data, *second.data);
}

struct FailureCase {
    std::string name;
    NumericLocale locale;
    TaskDigits digits;
    std::string message;
};

const std::string n0NotANumber = "n0 must be a number: type a digit from 0 to 9 into the field n0.";
const std::string n1NotANumber = "n1 must be a number: type a digit from 0 to 9 into the field n1.";
const std::string n2NotANumber = "n2 must be a number: type a digit from 0 to 9 into the field n2.";
const std::string n0Negative =
    "n0 must not be negative: type a digit from 0 to 9 into the field n0.";
const std::string n1Negative =
    "n1 must not be negative: type a digit from 0 to 9 into the field n1.";
const std::string n2Negative =
    "n2 must not be negative: type a digit from 0 to 9 into the field n2.";
const std::string n0TooLarge =
    "n0 is too large in magnitude to compute the task: type a digit from 0 to 9 into the field n0.";
const std::string n1TooLarge =
    "n1 is too large in magnitude to compute the task: type a digit from 0 to 9 into the field n1.";
const std::string n2TooLarge =
    "n2 is too large in magnitude to compute the task: type a digit from 0 to 9 into the field n2.";

void PrintTo(const FailureCase& c, std::ostream* os) {
    PrintTo(c.digits, os);
    *os << " under ";
    PrintTo(c.locale, os);
}

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, GivesNoDataAndNamesTheField) {
    const FailureCase& c = GetParam();
    const TaskOutcome outcome = computeTaskData(c.digits, c.locale);
    EXPECT_FALSE(outcome.data.has_value());
    EXPECT_EQ(outcome.message, c.message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Digits, FailureTest, ::testing::Values(
    FailureCase{"allEmpty", decimalPointLocale(), {"", "", ""}, n0NotANumber},
    FailureCase{"firstOfTwoBadFields", decimalPointLocale(), {"1", "", "x"}, n1NotANumber},
    FailureCase{"lettersAfterDigit", decimalPointLocale(), {"1", "2", "7a"}, n2NotANumber},
    FailureCase{"loneMinus", decimalPointLocale(), {"-", "2", "3"}, n0NotANumber},
    FailureCase{"decimalPointUnderComma", decimalCommaLocale(), {"1", "1.5", "3"}, n1NotANumber},
    FailureCase{"negativeNumberUnderRoot", decimalPointLocale(), {"-1", "0", "0"}, n0Negative},
    FailureCase{"negativeTensUnderRoot", decimalPointLocale(), {"1", "-20", "0"}, n1Negative},
    FailureCase{"negativeUnitsUnderRoot", decimalPointLocale(), {"0", "0", "-1"}, n2Negative},
    // T1's number is 50, but the digit sum under T2's root is -4
    FailureCase{"negativeDigitSum", decimalPointLocale(), {"1", "-5", "0"}, n1Negative},
    FailureCase{"negativeDigitSumUnderComma", decimalCommaLocale(), {"0", "0,5", "-1,4"}, n2Negative},
    FailureCase{"hugeText", decimalPointLocale(), {"1e999", "0", "0"}, n0TooLarge},
    FailureCase{"hugeNegativeText", decimalCommaLocale(), {"0", "0", "-1e999"}, n2TooLarge},
    FailureCase{"hundredsOverflow", decimalPointLocale(), {"1e307", "0", "0"}, n0TooLarge},
    FailureCase{"tensOverflow", decimalPointLocale(), {"0", "1e308", "0"}, n1TooLarge},
    // 1e308 + 1.7e308: the larger operand is the field to fix
    FailureCase{"sumOverflowUnits", decimalPointLocale(), {"1e306", "0", "1.7e308"}, n2TooLarge},
    FailureCase{"sumOverflowTens", decimalPointLocale(), {"1e306", "1.5e307", "0"}, n1TooLarge}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace drivecalc
