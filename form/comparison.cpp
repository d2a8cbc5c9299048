// The nine runs side by side and their table.
#include "form/comparison.h"

#include "form/controls.h"
#include "form/messages.h"
#include "form/steps.h"

namespace drivecalc::form {
namespace {

// Position is the only link to ComparisonColumn: entry 0 heads Pair, entry 2 heads Mm. A column
// added to the enumeration needs its heading at the same place here.
constexpr std::array<std::string_view, comparisonColumnCount> headings{
    "Pair", "Regime", "Mm", "spn", "rpmn", "Mn", "J", "N", gearSumMessage, "Stopped at", "Run"};

constexpr std::size_t at(ComparisonColumn column) {
    return static_cast<std::size_t>(column);
}

// A cell of tab-separated text: no tab or line break inside.
void appendCell(std::string& out, std::string_view cell) {
    // Each offending character is replaced by one space, so "\r\n" becomes two spaces and the cell
    // keeps its length.
    for (const char c : cell) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

// The nine runs of `inputs`, none of them marked, no pair engaged.
Comparison nineRuns(const DriveInputs& inputs, const Edition& edition,
                    const NumericLocale& locale) {
    Comparison comparison;
    comparison.inputs = inputs;
    comparison.strictMotorReads = edition.strictMotorReads;
    comparison.locale = locale;
    std::size_t i = 0;
    for (const GearPair pair : allPairs) {
        for (const Regime regime : allRegimes) {
            // The running index gives the row as pair position times three plus regime position:
            // the second pair in the third regime lands at 1 * 3 + 2 = 5.
            ComparisonRun& run = comparison.runs[i++];
            run.pair = pair;
            run.regime = regime;
            run.outcome = runRegime(inputs, pair, regime, edition.strictMotorReads, locale);
            // A run that completes leaves `stopped` empty, which is what the table shows for it.
            if (const auto& failure = run.outcome.failure) {
                run.stopped = "Step " + generalText(static_cast<double>(failure->step), locale) +
                              ", " + std::string(stepName(failure->step)) + ": " +
                              failureMessage(*failure, pair);
            }
        }
    }
    return comparison;
}

}  // namespace

std::span<const std::string_view, comparisonColumnCount> comparisonHeadings() {
    return headings;
}

ComparisonColumn columnOf(Output output) {
    // This relies on Output listing the six results in the same order as the columns Mm to N. Mm
    // is column 2, so the output with value 3 gives column 5, Mn.
    return static_cast<ComparisonColumn>(at(ComparisonColumn::Mm) +
                                         static_cast<std::size_t>(output));
}

Comparison compareRuns(const DriveInputs& inputs, const Edition& edition,
                       const NumericLocale& locale, GearPair engaged, std::optional<Regime> justRun,
                       const Comparison* previous) {
    // These are the only things nineRuns depends on: of the edition just the reading rule counts,
    // so two editions that differ in title alone share their runs. The null test must stay first.
    const bool same = previous != nullptr && previous->inputs == inputs &&
                      previous->strictMotorReads == edition.strictMotorReads &&
                      previous->locale == locale;
    // A copy of `previous` also brings its old engaged pair and marks, so both are set anew below,
    // for every row.
    Comparison comparison = same ? *previous : nineRuns(inputs, edition, locale);
    comparison.engaged = engaged;
    for (ComparisonRun& run : comparison.runs) {
        // An empty justRun equals no regime, so without a run just made no row is marked.
        run.thisRun = run.pair == engaged && justRun == run.regime;
    }
    return comparison;
}

std::array<std::string, comparisonColumnCount> comparisonCells(const ComparisonRun& run) {
    std::array<std::string, comparisonColumnCount> cells;
    cells[at(ComparisonColumn::Pair)] = captionOf(optionOf(run.pair));
    cells[at(ComparisonColumn::Regime)] = captionOf(buttonOf(run.regime));
    for (std::size_t o = 0; o < outputCount; ++o) {
        const auto output = static_cast<Output>(o);
        cells[at(columnOf(output))] = run.outcome.results[output].value_or("");
    }
    cells[at(ComparisonColumn::GearSum)] = run.outcome.gearSumMessage ? shownText : notShownText;
    cells[at(ComparisonColumn::Stopped)] = run.stopped;
    if (run.thisRun) cells[at(ComparisonColumn::ThisRun)] = thisRunText;
    return cells;
}

std::string comparisonTsv(const Comparison& comparison) {
    std::string out;
    // The lambda is generic because the headings are string_views while the cells of a row are
    // strings.
    const auto line = [&out](const auto& cells) {
        bool first = true;
        for (const auto& cell : cells) {
            if (!first) out += '\t';
            first = false;
            appendCell(out, cell);
        }
        out += '\n';
    };
    line(headings);
    for (const ComparisonRun& run : comparison.runs) line(comparisonCells(run));
    return out;
}

}  // namespace drivecalc::form
