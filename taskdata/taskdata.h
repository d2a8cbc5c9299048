// The task-data generator: three digit texts n0, n1, n2 (the hundreds, tens
// and units of a task number) give the six texts of a student's task.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/checked.h"
#include "core/named_enum.h"
#include "core/numeric.h"

namespace drivecalc {

// The three digit inputs: the texts of the fields n00, n01, n02.
DRIVECALC_NAMED_ENUM(TaskInput, std::uint8_t, n0, n1, n2);
inline constexpr std::size_t taskInputCount = enumCount<TaskInput>;

// The six outputs, in the order the panel writes them.
DRIVECALC_NAMED_ENUM(TaskOutput, std::uint8_t, T1, T2, Text1, Text2, TJ3, TJn);
inline constexpr std::size_t taskOutputCount = enumCount<TaskOutput>;

struct TaskDigits {
    std::array<std::string, taskInputCount> texts;

    std::string& operator[](TaskInput i) { return texts[static_cast<std::size_t>(i)]; }
    const std::string& operator[](TaskInput i) const { return texts[static_cast<std::size_t>(i)]; }
};

struct TaskData {
    std::array<std::string, taskOutputCount> texts;

    std::string& operator[](TaskOutput o) { return texts[static_cast<std::size_t>(o)]; }
    const std::string& operator[](TaskOutput o) const { return texts[static_cast<std::size_t>(o)]; }

    friend bool operator==(const TaskData&, const TaskData&) = default;
};

// The steps of the generator: reading the digits, then one step per output.
enum class TaskStep : std::uint8_t { ReadDigits, T1, T2, Text1, Text2, TJ3, TJn };

// Where the generator stopped and the digit field to fix: NotANumber (the
// strict read refused the text), BeyondDoubleRange (the text or a result from
// it is too large) or InvalidResult (the field makes a sum under a root
// negative).
using TaskFailure = Fault<TaskStep, TaskInput>;

struct TaskOutcome {
    std::optional<TaskData> data;        // all six texts, or none at all
    std::optional<TaskFailure> failure;  // set exactly when data is not
};

// T1 = 100 * sqrt((100*s0 + 10*s1) + s2), T2 = 7 * sqrt(l0 + l1 + l2),
// Text1 = s0 + 5, Text2 = s1 + 10, TJ3 = s2 + 15, TJn = l0 + l1 + l2 + 10,
// where s are the texts read by strictValue and l by leadingValue, every
// result written by generalText. A digit text that is not a number, a
// negative sum under a root or a result beyond the double range gives no
// data and the failure, naming the digit field to fix. Pure; never throws.
TaskOutcome computeTaskData(const TaskDigits& digits, const NumericLocale& locale);

}  // namespace drivecalc
