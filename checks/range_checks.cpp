// The range checks of the drive data: one table, one row per firing field.
#include "checks/range_checks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace drivecalc {
namespace {

enum class Comparison : unsigned char {
    Unused,       // an empty slot of a row with fewer tests
    Below,        // the value is below the bound
    Above,        // the value is above the bound
    EqualToZero,  // the value is exactly 0 (a negative zero included)
};

struct BoundTest {
    Comparison comparison = Comparison::Unused;
    double bound = 0.0;
    std::string_view message;
};

// One firing field: the field it tests and up to three tests, run in order,
// each one whether or not an earlier one gave its message.
struct FieldCheck {
    Input firingField;
    Input testedField;
    std::array<BoundTest, 3> tests;
};

using enum Comparison;

// The ten two-sided rules in the window's order, then the efficiency rule.
// The messages are shown to the user as they stand: Cyrillic letters, Latin D
// and z, single spaces, no full stop.
// clang-format off
constexpr std::array<FieldCheck, 11> fieldChecks = {{
    {Input::d2,  Input::d1,  {{{Below,       30,  "Диаметр D1 слишком мал"},
                               {Above,       500, "Диаметр D1 слишком велик"}}}},
    {Input::z3,  Input::d2,  {{{Below,       50,  "Диаметр D2 слишком мал"},
                               {Above,       800, "Диаметр D2 слишком велик"}}}},
    {Input::z4,  Input::z3,  {{{Below,       15,  "Количество зубьев z3 слишком мало"},
                               {Above,       100, "Количество зубьев z3 слишком велико"}}}},
    {Input::z7,  Input::z4,  {{{Below,       15,  "Количество зубьев z4 слишком мало"},
                               {Above,       100, "Количество зубьев z4 слишком велико"}}}},
    {Input::z8,  Input::z7,  {{{Below,       15,  "Количество зубьев z7 слишком мало"},
                               {Above,       100, "Количество зубьев z7 слишком велико"}}}},
    {Input::spm, Input::z8,  {{{Below,       15,  "Количество зубьев z8 слишком мало"},
                               {Above,       100, "Количество зубьев z8 слишком велико"}}}},
    {Input::z2,  Input::z1,  {{{Below,       15,  "Количество зубьев z1 слишком мало"},
                               {Above,       100, "Количество зубьев z1 слишком велико"}}}},
    {Input::z5,  Input::z2,  {{{Below,       15,  "Количество зубьев z2 слишком мало"},
                               {Above,       100, "Количество зубьев z2 слишком велико"}}}},
    {Input::z6,  Input::z5,  {{{Below,       15,  "Количество зубьев z5 слишком мало"},
                               {Above,       100, "Количество зубьев z5 слишком велико"}}}},
    {Input::J1,  Input::z6,  {{{Below,       15,  "Количество зубьев z6 слишком мало"},
                               {Above,       100, "Количество зубьев z6 слишком велико"}}}},
    {Input::eff, Input::eff, {{{Above,       100, "К.П.Д. не может быть больше 100 %"},
                               {EqualToZero, 0,   "К.П.Д. не может быть равен 0"},
                               {Below,       0,   "К.П.Д. не может быть отрицательным"}}}},
}};
// clang-format on

constexpr std::size_t twoSidedCount = 10;

constexpr bool tableIsWellFormed() {
    for (std::size_t i = 0; i < fieldChecks.size(); ++i) {
        const FieldCheck& check = fieldChecks[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (fieldChecks[j].firingField == check.firingField) return false;
        }
        if (i < twoSidedCount) {
            const auto& [low, high, unused] = check.tests;
            if (low.comparison != Below || high.comparison != Above ||
                unused.comparison != Unused || !(low.bound < high.bound)) {
                return false;
            }
        }
    }
    const FieldCheck& last = fieldChecks[twoSidedCount];
    return last.firingField == efficiencyField && last.testedField == efficiencyField;
}
static_assert(tableIsWellFormed());

constexpr std::array<RangeRule, twoSidedCount> makeRangeRules() {
    std::array<RangeRule, twoSidedCount> rules{};
    for (std::size_t i = 0; i < twoSidedCount; ++i) {
        const FieldCheck& check = fieldChecks[i];
        rules[i] = RangeRule{check.firingField,      check.testedField,    check.tests[0].bound,
                             check.tests[0].message, check.tests[1].bound, check.tests[1].message};
    }
    return rules;
}

constexpr std::array<RangeRule, twoSidedCount> rangeRuleTable = makeRangeRules();

const FieldCheck* findCheck(Input firingField) {
    // std::find_if rather than std::ranges::find: the libc++ of the
    // browser build (emscripten 3.1.6) has no ranges algorithms yet.
    const auto it = std::find_if(fieldChecks.begin(), fieldChecks.end(),
                                 [&](const FieldCheck& c) { return c.firingField == firingField; });
    return it == fieldChecks.end() ? nullptr : &*it;
}

// True when the first character that is not a space, tab or line feed is a
// minus sign: the sign of the number that leadingValue reads from the text.
bool startsNegative(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    return first != std::string_view::npos && text[first] == '-';
}

// The value a check compares: the leading number of the text, or an infinity
// of its sign when that number lies beyond the double range.
double checkedValue(std::string_view text) {
    const Number number = leadingValue(text);
    if (number.ok()) return number.value;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return startsNegative(text) ? -infinity : infinity;
}

bool fails(const BoundTest& test, double value) {
    switch (test.comparison) {
        case Below:
            return value < test.bound;
        case Above:
            return value > test.bound;
        case EqualToZero:
            return value == 0.0;
        case Unused:
            return false;
    }
    return false;
}

}  // namespace

std::span<const RangeRule> rangeRules() {
    return rangeRuleTable;
}

bool isFiringField(Input field) {
    return findCheck(field) != nullptr;
}

std::vector<std::string> rangeMessages(Input firingField, const DriveInputs& texts) {
    std::vector<std::string> messages;
    const FieldCheck* check = findCheck(firingField);
    if (check == nullptr) return messages;
    const std::string& text = texts[check->testedField];
    for (const BoundTest& test : check->tests) {
        // Each test reads the tested text afresh, as the window does between
        // two message boxes.
        if (fails(test, checkedValue(text))) messages.emplace_back(test.message);
    }
    return messages;
}

}  // namespace drivecalc
