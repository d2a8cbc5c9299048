// The task-data generator: reads the three digit texts and computes the six
// task values with a checked evaluation, written as texts.
#include "taskdata/taskdata.h"

#include <span>
#include <utility>

namespace drivecalc {
namespace {

using Evaluation = CheckedEvaluation<TaskStep, TaskInput>;
using Value = Evaluation::Value;

constexpr std::array<TaskInput, taskInputCount> digitInputs = {TaskInput::n0, TaskInput::n1,
                                                               TaskInput::n2};

// The first field whose value is negative: the one that makes a sum of them
// negative. None when no value is.
std::optional<TaskInput> firstNegative(std::span<const Value> reads) {
    for (const Value& read : reads) {
        if (read.value < 0.0) return read.input;
    }
    return std::nullopt;
}

}  // namespace

TaskOutcome computeTaskData(const TaskDigits& digits, const NumericLocale& locale) {
    Evaluation e;
    const auto constant = Evaluation::constant;

    e.at(TaskStep::ReadDigits);
    std::array<Value, taskInputCount> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = e.read(strictValue(digits[digitInputs[i]], locale), digitInputs[i]);
    std::array<Value, taskInputCount> l{};
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i] = e.read(leadingValue(digits[digitInputs[i]]), digitInputs[i]);

    // T1 = 100 * ((100*s0 + 10*s1) + s2)^0.5
    e.at(TaskStep::T1);
    const Value number =
        e.add(e.add(e.multiply(constant(100), s[0]), e.multiply(constant(10), s[1])), s[2]);
    const Value t1 = e.multiply(constant(100), e.squareRoot(number, firstNegative(s)));
    // T2 = 7 * (l0 + l1 + l2)^0.5
    e.at(TaskStep::T2);
    const Value digitSum = e.add(e.add(l[0], l[1]), l[2]);
    const Value t2 = e.multiply(constant(7), e.squareRoot(digitSum, firstNegative(l)));
    e.at(TaskStep::Text1);
    const Value text1 = e.add(s[0], constant(5));
    e.at(TaskStep::Text2);
    const Value text2 = e.add(s[1], constant(10));
    e.at(TaskStep::TJ3);
    const Value tj3 = e.add(s[2], constant(15));
    e.at(TaskStep::TJn);
    const Value tjn = e.add(digitSum, constant(10));

    if (e.failed()) return {std::nullopt, e.fault()};
    TaskData data;
    data[TaskOutput::T1] = generalText(t1.value, locale);
    data[TaskOutput::T2] = generalText(t2.value, locale);
    data[TaskOutput::Text1] = generalText(text1.value, locale);
    data[TaskOutput::Text2] = generalText(text2.value, locale);
    data[TaskOutput::TJ3] = generalText(tj3.value, locale);
    data[TaskOutput::TJn] = generalText(tjn.value, locale);
    return {std::move(data), std::nullopt};
}

}  // namespace drivecalc
