// Task data: the worked examples under both decimal separators (shared with
// the window and report tests), the reads that differ between the outputs,
// and the failures for digit fields that cannot give a task.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cases/worked_rows.h"
#include "core/numeric.h"
#include "taskdata/taskdata.h"

namespace drivecalc {

void PrintTo(const TaskData& d, std::ostream* os) {
    *os << "{T1 " << d[TaskOutput::T1] << ", T2 " << d[TaskOutput::T2] << ", Text1 "
        << d[TaskOutput::Text1] << ", Text2 " << d[TaskOutput::Text2] << ", TJ3 "
        << d[TaskOutput::TJ3] << ", TJn " << d[TaskOutput::TJn] << "}";
}

void PrintTo(const TaskDigits& d, std::ostream* os) {
    *os << "n0 \"" << d[TaskInput::n0] << "\", n1 \"" << d[TaskInput::n1] << "\", n2 \""
        << d[TaskInput::n2] << '"';
}

void PrintTo(const NumericLocale& l, std::ostream* os) {
    *os << "decimal \"" << l.decimalSeparator << "\", group \"" << l.groupSeparator << '"';
}

namespace {

TaskDigits digits(std::string n0, std::string n1, std::string n2) {
    return TaskDigits{{std::move(n0), std::move(n1), std::move(n2)}};
}

class WorkedExample : public testing::TestWithParam<cases::TaskRow> {};

TEST_P(WorkedExample, GivesItsSixTexts) {
    const cases::TaskRow& row = GetParam();
    const TaskOutcome outcome = computeTaskData(row.digits, cases::numericLocale(row.locale));
    ASSERT_TRUE(outcome.data.has_value());
    EXPECT_EQ(*outcome.data, row.results);
    EXPECT_FALSE(outcome.failure.has_value());
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedExample, testing::ValuesIn(cases::taskRows()),
                         [](const auto& info) { return info.param.name; });

// Texts on which strictValue (T1, Text1, Text2, TJ3) and leadingValue (T2,
// TJn) read different numbers.
struct ReadCase {
    std::string name;
    NumericLocale locale;
    TaskDigits digits;
    TaskData expected;
};

void printDigitsAndLocale(const TaskDigits& digits, const NumericLocale& locale, std::ostream* os) {
    PrintTo(digits, os);
    *os << " under ";
    PrintTo(locale, os);
}

void PrintTo(const ReadCase& c, std::ostream* os) {
    printDigitsAndLocale(c.digits, c.locale, os);
}

class Reads : public testing::TestWithParam<ReadCase> {};

TEST_P(Reads, EachOutputUsesItsOwnRead) {
    const ReadCase& c = GetParam();
    const TaskOutcome outcome = computeTaskData(c.digits, c.locale);
    ASSERT_TRUE(outcome.data.has_value());
    EXPECT_EQ(*outcome.data, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, Reads, testing::Values(
    // strict 1.5 each, leading 1 each
    ReadCase{"decimalCommaUnderComma", decimalCommaLocale(), digits("1,5", "1,5", "1,5"),
             {{"1290,34879005639", "12,1243556529821", "6,5", "11,5", "16,5", "13"}}},
    // the comma is the group separator here: strict 15, leading 1
    ReadCase{"groupCommaUnderPoint", decimalPointLocale(), digits("1,5", "0", "0"),
             {{"3872.98334620742", "7", "20", "10", "15", "11"}}},
    // negative digits are computed as long as no sum under a root is negative
    ReadCase{"negativeDigitNonNegativeSums", decimalPointLocale(), digits("1", "-1", "0"),
             {{"948.683298050514", "0", "6", "9", "15", "10"}}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// Both reads skip surrounding spaces, and a negative zero is zero.
TEST(TaskData, SpacesAndANegativeZeroReadAsThePlainDigits) {
    const struct {
        TaskDigits typed, plain;
    } cases[] = {{digits(" 1 ", "2 ", " 3"), digits("1", "2", "3")},
                 {digits("-0", "0", "0"), digits("0", "0", "0")}};
    for (const auto& [typed, plain] : cases) {
        const TaskOutcome outcome = computeTaskData(typed, decimalPointLocale());
        const TaskOutcome expected = computeTaskData(plain, decimalPointLocale());
        ASSERT_TRUE(outcome.data && expected.data) << testing::PrintToString(typed);
        EXPECT_EQ(*outcome.data, *expected.data) << testing::PrintToString(typed);
    }
}

TEST(TaskData, SecondComputationGivesTheSameTexts) {
    const TaskDigits typed = digits("1", "2", "3");
    const TaskOutcome first = computeTaskData(typed, decimalCommaLocale());
    const TaskOutcome second = computeTaskData(typed, decimalCommaLocale());
    ASSERT_TRUE(first.data && second.data);
    EXPECT_EQ(*first.data, *second.data);
}

// No data, and the digit field to fix with the reason.
struct FailureCase {
    std::string name;
    NumericLocale locale;
    TaskDigits digits;
    TaskInput field;
    Reason reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    printDigitsAndLocale(c.digits, c.locale, os);
}

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, GivesNoDataAndNamesTheField) {
    const FailureCase& c = GetParam();
    const TaskOutcome outcome = computeTaskData(c.digits, c.locale);
    EXPECT_FALSE(outcome.data.has_value());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->input, std::optional<TaskInput>(c.field));
    EXPECT_EQ(outcome.failure->failure.reason, c.reason);
}

using enum TaskInput;
constexpr Reason notANumber = Reason::NotANumber;
constexpr Reason negative = Reason::InvalidResult;
constexpr Reason tooLarge = Reason::BeyondDoubleRange;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Digits, Failure, testing::Values(
    FailureCase{"allEmpty", decimalPointLocale(), digits("", "", ""), n0, notANumber},
    FailureCase{"firstOfTwoBadFields", decimalPointLocale(), digits("1", "", "x"), n1, notANumber},
    FailureCase{"lettersAfterDigit", decimalPointLocale(), digits("1", "2", "7a"), n2, notANumber},
    FailureCase{"loneMinus", decimalPointLocale(), digits("-", "2", "3"), n0, notANumber},
    FailureCase{"decimalPointUnderComma", decimalCommaLocale(), digits("1", "1.5", "3"), n1, notANumber},
    FailureCase{"negativeNumberUnderRoot", decimalPointLocale(), digits("-1", "0", "0"), n0, negative},
    FailureCase{"negativeTensUnderRoot", decimalPointLocale(), digits("1", "-20", "0"), n1, negative},
    FailureCase{"negativeUnitsUnderRoot", decimalPointLocale(), digits("0", "0", "-1"), n2, negative},
    // T1's number is 50, but the digit sum under T2's root is -4
    FailureCase{"negativeDigitSum", decimalPointLocale(), digits("1", "-5", "0"), n1, negative},
    FailureCase{"negativeDigitSumUnderComma", decimalCommaLocale(), digits("0", "0,5", "-1,4"), n2, negative},
    FailureCase{"hugeText", decimalPointLocale(), digits("1e999", "0", "0"), n0, tooLarge},
    FailureCase{"hugeNegativeText", decimalCommaLocale(), digits("0", "0", "-1e999"), n2, tooLarge},
    FailureCase{"hundredsOverflow", decimalPointLocale(), digits("1e307", "0", "0"), n0, tooLarge},
    FailureCase{"tensOverflow", decimalPointLocale(), digits("0", "1e308", "0"), n1, tooLarge},
    // 1e308 + 1.7e308: the larger operand is the field to fix
    FailureCase{"sumOverflowUnits", decimalPointLocale(), digits("1e306", "0", "1.7e308"), n2, tooLarge},
    FailureCase{"sumOverflowTens", decimalPointLocale(), digits("1e306", "1.5e307", "0"), n1, tooLarge}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace drivecalc
