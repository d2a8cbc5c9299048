// Building the regime and task tables from the core's results.
#include "report/tables.h"

#include <optional>
#include <utility>

namespace drivecalc::report {
namespace {

Cell textOrNothing(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

}  // namespace

std::string_view pairCaption(GearPair pair) {
    switch (pair) {
        case GearPair::Pair12:
            return "z1/z2";
        case GearPair::Pair34:
            return "z3/z4";
        case GearPair::Pair56:
            return "z5/z6";
        case GearPair::NoPair:
            break;
    }
    return "none";
}

std::string_view regimeCaption(Regime regime) {
    switch (regime) {
        case Regime::Nominal:
            return "Nominal regime";
        case Regime::RegimeI:
            return "Regime I";
        case Regime::RegimeII:
            return "Regime II";
    }
    return "";
}

Table regimeTable(const DriveInputs& inputs, bool strictMotorReads, const NumericLocale& locale) {
    Table table;
    table.columns = {"pair", "regime",         "Mm",   "spn",    "rpmn", "Mn", "J",
                     "N",    "gearSumMessage", "step", "failure"};
    table.rows.reserve(std::size(kPairs) * std::size(kRegimes));
    for (GearPair pair : kPairs) {
        for (Regime regime : kRegimes) {
            const RegimeOutcome outcome = runRegime(inputs, pair, regime, strictMotorReads, locale);
            const RegimeResults& r = outcome.results;
            std::vector<Cell> row;
            row.reserve(table.columns.size());
            row.emplace_back(std::string(pairCaption(pair)));
            row.emplace_back(std::string(regimeCaption(regime)));
            for (const auto* label : {&r.Mm, &r.spn, &r.rpmn, &r.Mn, &r.J, &r.N}) {
                row.push_back(textOrNothing(*label));
            }
            row.emplace_back(outcome.gearSumMessage);
            if (outcome.failure) {
                row.emplace_back(static_cast<std::int64_t>(outcome.failure->step));
                row.emplace_back(failureMessage(*outcome.failure, pair));
            } else {
                row.emplace_back(std::monostate{});
                row.emplace_back(std::monostate{});
            }
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

TaskDigits taskDigits(int k) {
    const auto digit = [](int d) { return std::string(1, static_cast<char>('0' + d)); };
    return TaskDigits{digit(k / 100 % 10), digit(k / 10 % 10), digit(k % 10)};
}

Table taskTable(TaskRange range, const NumericLocale& locale) {
    Table table;
    table.columns = {"K", "n0", "n1", "n2", "T1", "T2", "Text1", "Text2", "TJ3", "TJn"};
    if (range.first > range.last) return table;
    table.rows.reserve(static_cast<std::size_t>(range.last) -
                       static_cast<std::size_t>(range.first) + 1);
    for (int k = range.first; k <= range.last; ++k) {
        TaskDigits digits = taskDigits(k);
        const TaskOutcome outcome = computeTaskData(digits, locale);
        std::vector<Cell> row;
        row.reserve(table.columns.size());
        row.emplace_back(digits.n0 + digits.n1 + digits.n2);
        row.emplace_back(std::move(digits.n0));
        row.emplace_back(std::move(digits.n1));
        row.emplace_back(std::move(digits.n2));
        if (const auto& data = outcome.data) {
            for (const std::string* text :
                 {&data->T1, &data->T2, &data->Text1, &data->Text2, &data->TJ3, &data->TJn}) {
                row.emplace_back(*text);
            }
        } else {
            // Digit texts are always numbers, so this does not happen; an
            // empty task is shown rather than a half-filled one.
            row.resize(table.columns.size());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace drivecalc::report
