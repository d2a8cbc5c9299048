// Building the regime and task tables from the core's results.
#include "report/tables.h"

#include <optional>
#include <utility>

#include "form/comparison.h"
#include "form/controls.h"
#include "form/messages.h"
#include "form/steps.h"

namespace drivecalc::report {
namespace {

// Turns the core's results into tables of cells: one row per run, per step of a run, or per task
// number. The three table builders work alike: they list the column names first, then append cells
// to a row in that same order, so a column added or moved in the list needs the same change where
// the row is filled. Captions and result names come from the form's own lookups rather than from
// literals here. A missing text becomes a std::monostate cell, which stays distinct from an empty
// string.
Cell textOrNothing(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

}  // namespace

std::string_view pairCaption(GearPair pair) {
    if (pair == GearPair::NoPair) return "none";
    return form::captionOf(form::optionOf(pair));
}

std::string_view regimeCaption(Regime regime) {
    return form::captionOf(form::buttonOf(regime));
}

Table regimeTable(const DriveInputs& inputs, bool strictMotorReads, const NumericLocale& locale) {
    Table table;
    table.columns = {"pair", "regime"};
    for (std::size_t i = 0; i < outputCount; ++i) {
        // The result columns follow the numbering of Output, and the rows below walk results.texts
        // by position, so a name and its value meet only while both keep that order.
        table.columns.emplace_back(form::spec(form::controlOf(static_cast<Output>(i))).name);
    }
    table.columns.insert(table.columns.end(), {"gearSumMessage", "step", "failure"});
    Edition rules;
    rules.strictMotorReads = strictMotorReads;
    const form::Comparison comparison =
        form::compareRuns(inputs, rules, locale, GearPair::NoPair, std::nullopt);
    table.rows.reserve(comparison.runs.size());
    for (const form::ComparisonRun& run : comparison.runs) {
        const RegimeOutcome& outcome = run.outcome;
        std::vector<Cell> row;
        row.reserve(table.columns.size());
        row.emplace_back(std::string(pairCaption(run.pair)));
        row.emplace_back(std::string(regimeCaption(run.regime)));
        // A label the run did not reach still takes up a cell; skipping it would shift the later
        // cells under the wrong names.
        for (const auto& label : outcome.results.texts) row.push_back(textOrNothing(label));
        row.emplace_back(outcome.gearSumMessage);
        if (outcome.failure) {
            row.emplace_back(static_cast<std::int64_t>(outcome.failure->step));
            row.emplace_back(form::failureMessage(*outcome.failure, run.pair));
        } else {
            // Two empty cells stand in for step and failure, so a completed run's row is as wide
            // as a failed one's: 2 + 6 + 1 + 2 = 11 cells.
            row.emplace_back(std::monostate{});
            row.emplace_back(std::monostate{});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

Table stepsTable(const DriveInputs& inputs, const Edition& edition, const NumericLocale& locale) {
    Table table;
    table.columns = {"pair", "regime", "step", "name", "formula", "value"};
    for (GearPair pair : allPairs) {
        for (Regime regime : allRegimes) {
            const RegimeOutcome outcome =
                runRegime(inputs, pair, regime, edition.strictMotorReads, locale);
            // The loop variable is a non-const reference so that the formula and value can be
            // moved out below instead of copied.
            for (form::StepRow& step : form::stepRows(outcome, pair, regime, edition, locale)) {
                std::vector<Cell> row;
                row.reserve(table.columns.size());
                row.emplace_back(std::string(pairCaption(pair)));
                row.emplace_back(std::string(regimeCaption(regime)));
                row.emplace_back(static_cast<std::int64_t>(step.step));
                row.emplace_back(std::string(step.name));
                row.emplace_back(std::move(step.formula));
                row.emplace_back(std::move(step.value));
                table.rows.push_back(std::move(row));
            }
        }
    }
    return table;
}

TaskDigits taskDigits(int k) {
    const auto digit = [](int d) { return std::string(1, static_cast<char>('0' + d)); };
    // For 407 this gives 407 / 100 % 10 = 4, 40 % 10 = 0 and 407 % 10 = 7. A k above 999 loses its
    // leading digits, and a negative one gives characters that are not digits.
    return TaskDigits{{digit(k / 100 % 10), digit(k / 10 % 10), digit(k % 10)}};
}

Table taskTable(TaskRange range, const NumericLocale& locale) {
    Table table;
    table.columns = {"K"};
    for (std::size_t i = 0; i < taskInputCount; ++i) {
        table.columns.emplace_back(form::captionOf(form::controlOf(static_cast<TaskInput>(i))));
    }
    for (std::size_t i = 0; i < taskOutputCount; ++i) {
        table.columns.emplace_back(form::spec(form::controlOf(static_cast<TaskOutput>(i))).name);
    }
    // An empty range gives the columns and no rows. The test must come before the reserve, whose
    // unsigned subtraction would wrap to a huge count.
    if (range.first > range.last) return table;
    table.rows.reserve(static_cast<std::size_t>(range.last) -
                       static_cast<std::size_t>(range.first) + 1);
    for (int k = range.first; k <= range.last; ++k) {
        TaskDigits digits = taskDigits(k);
        const TaskOutcome outcome = computeTaskData(digits, locale);
        std::vector<Cell> row;
        row.reserve(table.columns.size());
        // K is joined while the digit texts are still whole, because the next line moves them out.
        row.emplace_back(digits.texts[0] + digits.texts[1] + digits.texts[2]);
        for (std::string& digit : digits.texts) row.emplace_back(std::move(digit));
        if (const auto& data = outcome.data) {
            for (const std::string& text : data->texts) row.emplace_back(text);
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
