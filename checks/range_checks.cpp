// The range checks of the drive data: one table of two-sided rules, one row
// per firing field, and the efficiency rule.
#include "checks/range_checks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace drivecalc {
namespace {

// The ten two-sided rules in the window's order. The messages are shown to
// the user as they stand: Cyrillic letters, Latin D and z, single spaces, no
// full stop.
// clang-format off
constexpr std::array<RangeRule, 10> rangeRuleTable{{
    {Input::d2,  Input::d1, 30, "Диаметр D1 слишком мал",            500, "Диаметр D1 слишком велик"},
    {Input::z3,  Input::d2, 50, "Диаметр D2 слишком мал",            800, "Диаметр D2 слишком велик"},
    {Input::z4,  Input::z3, 15, "Количество зубьев z3 слишком мало", 100, "Количество зубьев z3 слишком велико"},
    {Input::z7,  Input::z4, 15, "Количество зубьев z4 слишком мало", 100, "Количество зубьев z4 слишком велико"},
    {Input::z8,  Input::z7, 15, "Количество зубьев z7 слишком мало", 100, "Количество зубьев z7 слишком велико"},
    {Input::spm, Input::z8, 15, "Количество зубьев z8 слишком мало", 100, "Количество зубьев z8 слишком велико"},
    {Input::z2,  Input::z1, 15, "Количество зубьев z1 слишком мало", 100, "Количество зубьев z1 слишком велико"},
    {Input::z5,  Input::z2, 15, "Количество зубьев z2 слишком мало", 100, "Количество зубьев z2 слишком велико"},
    {Input::z6,  Input::z5, 15, "Количество зубьев z5 слишком мало", 100, "Количество зубьев z5 слишком велико"},
    {Input::J1,  Input::z6, 15, "Количество зубьев z6 слишком мало", 100, "Количество зубьев z6 слишком велико"},
}};
// clang-format on

// The efficiency rule: eff tests itself, three tests in this order, each one
// whether or not an earlier one gave its message.
constexpr std::string_view tooEfficient = "К.П.Д. не может быть больше 100 %";
constexpr std::string_view zeroEfficiency = "К.П.Д. не может быть равен 0";
constexpr std::string_view negativeEfficiency = "К.П.Д. не может быть отрицательным";

constexpr bool tableIsWellFormed() {
    for (std::size_t i = 0; i < rangeRuleTable.size(); ++i) {
        const RangeRule& rule = rangeRuleTable[i];
        if (!(rule.lower < rule.upper) || rule.firingField == efficiencyField) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (rangeRuleTable[j].firingField == rule.firingField) return false;
        }
    }
    return true;
}
static_assert(tableIsWellFormed());

const RangeRule* findRule(Input firingField) {
    // std::find_if rather than std::ranges::find: the libc++ of the browser
    // build (emscripten 3.1.6) has no ranges algorithms yet.
    const auto it = std::find_if(rangeRuleTable.begin(), rangeRuleTable.end(),
                                 [&](const RangeRule& r) { return r.firingField == firingField; });
    return it == rangeRuleTable.end() ? nullptr : &*it;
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

}  // namespace

std::span<const RangeRule> rangeRules() {
    return rangeRuleTable;
}

bool isFiringField(Input field) {
    return field == efficiencyField || findRule(field) != nullptr;
}

std::vector<std::string> rangeMessages(Input firingField, const DriveInputs& texts) {
    // Each test reads the tested text afresh, as the window does between two
    // message boxes.
    std::vector<std::string> messages;
    const auto show = [&messages](bool fails, std::string_view message) {
        if (fails) messages.emplace_back(message);
    };
    if (firingField == efficiencyField) {
        const std::string& text = texts[efficiencyField];
        show(checkedValue(text) > 100, tooEfficient);
        show(checkedValue(text) == 0.0, zeroEfficiency);
        show(checkedValue(text) < 0.0, negativeEfficiency);
    } else if (const RangeRule* rule = findRule(firingField)) {
        const std::string& text = texts[rule->testedField];
        show(checkedValue(text) < rule->lower, rule->tooSmall);
        show(checkedValue(text) > rule->upper, rule->tooLarge);
    }
    return messages;
}

}  // namespace drivecalc
