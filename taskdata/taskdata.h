// The task-data generator: three digit texts n0, n1, n2 (the hundreds, tens
// and units of a task number) give the six texts of a student's task.
#pragma once

#include <optional>
#include <string>

#include "core/numeric.h"

namespace drivecalc {

struct TaskDigits {
    std::string n0, n1, n2;  // texts of n00, n01, n02
};

// The six outputs in the order the panel writes them.
struct TaskData {
    std::string T1, T2, Text1, Text2, TJ3, TJn;

    friend bool operator==(const TaskData&, const TaskData&) = default;
};

struct TaskOutcome {
    std::optional<TaskData> data;  // all six texts, or none at all
    std::string message;           // when data is empty: what to fix, in plain English
};

// T1 = 100 * sqrt((100*s0 + 10*s1) + s2), T2 = 7 * sqrt(l0 + l1 + l2),
// Text1 = s0 + 5, Text2 = s1 + 10, TJ3 = s2 + 15, TJn = l0 + l1 + l2 + 10,
// where s are the texts read by strictValue and l by leadingValue, every
// result written by generalText. A digit text that is not a number, a
// negative sum under a root or a result beyond the double range gives no
// data and a message naming the field to fix. Pure; never throws.
TaskOutcome computeTaskData(const TaskDigits& digits, const NumericLocale& locale);

}  // namespace drivecalc
