// The nine runs side by side: each run as the window shows it for the same
// texts (the worked rows, in both locales), the failing runs with their
// step and message, the mark of the run just made, and the table as
// tab-separated text a spreadsheet reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/worked_rows.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"
#include "form/messages.h"
#include "form/steps.h"

namespace drivecalc::form {
namespace {

std::size_t indexOfRun(GearPair pair, Regime regime) {
    const auto p = static_cast<std::size_t>(std::find(allPairs.begin(), allPairs.end(), pair) -
                                            allPairs.begin());
    return p * allRegimes.size() + static_cast<std::size_t>(regime);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1) {
        parts.emplace_back(text.substr(start, at - start));
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::size_t markedRuns(const Comparison& comparison) {
    return static_cast<std::size_t>(std::count_if(comparison.runs.begin(), comparison.runs.end(),
                                                  [](const auto& run) { return run.thisRun; }));
}

// Every worked row, in every edition it holds for: the run of its pair and
// regime among the nine shows the row's texts and is the one marked.
TEST(Comparison, TheRunJustMadeShowsTheWorkedRowAndIsMarked) {
    for (const cases::RegimeRow& row : cases::regimeRows()) {
        for (const Edition& edition : editions) {
            if (!row.holdsFor(edition)) continue;
            SCOPED_TRACE(row.name + " in " + std::string(edition.name));
            const Comparison c = compareRuns(
                row.inputs(), edition, cases::numericLocale(row.locale), row.pair, row.regime);
            const ComparisonRun& run = c.runs[indexOfRun(row.pair, row.regime)];
            EXPECT_EQ(run.outcome.results, row.results);
            EXPECT_EQ(run.outcome.gearSumMessage, row.gearSumMessage);
            EXPECT_TRUE(run.thisRun);
            EXPECT_EQ(markedRuns(c), 1U);
            const auto cells = comparisonCells(run);
            for (std::size_t o = 0; o < outputCount; ++o) {
                const auto output = static_cast<Output>(o);
                EXPECT_EQ(cells[static_cast<std::size_t>(columnOf(output))], *row.results[output]);
            }
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::GearSum)],
                      row.gearSumMessage ? shownText : notShownText);
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::ThisRun)], thisRunText);
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::Stopped)], "");
        }
    }
}

// The rows that stop: the run shows the labels written before the failing
// step, empty cells after it, and the step's number, name and the window's
// message. Under NoPair none of the nine is the run just made.
TEST(Comparison, AFailingRunShowsItsStepAndMessage) {
    for (const cases::RegimeRow& row : cases::stopRows()) {
        for (const Edition& edition : editions) {
            if (!row.holdsFor(edition)) continue;
            SCOPED_TRACE(row.name + " in " + std::string(edition.name));
            const NumericLocale locale = cases::numericLocale(row.locale);
            const Comparison c = compareRuns(row.inputs(), edition, locale, row.pair, row.regime);
            if (row.pair == GearPair::NoPair) {
                EXPECT_EQ(markedRuns(c), 0U);
                continue;
            }
            const ComparisonRun& run = c.runs[indexOfRun(row.pair, row.regime)];
            ASSERT_TRUE(run.outcome.failure.has_value());
            EXPECT_EQ(run.outcome.failure->step, row.failure->step);
            EXPECT_EQ(run.stopped, "Step " +
                                       generalText(static_cast<double>(row.failure->step), locale) +
                                       ", " + std::string(stepName(row.failure->step)) + ": " +
                                       failureMessage(*run.outcome.failure, row.pair));
            const auto cells = comparisonCells(run);
            for (std::size_t o = 0; o < outputCount; ++o) {
                const auto output = static_cast<Output>(o);
                EXPECT_EQ(cells[static_cast<std::size_t>(columnOf(output))],
                          row.results[output].value_or(""));
            }
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::Stopped)], run.stopped);
        }
    }
}

TEST(Comparison, RunsComePairByPairThenRegimeByRegime) {
    const Comparison c = compareRuns(startingInputs(), editionD, decimalPointLocale(),
                                     GearPair::Pair56, Regime::RegimeI);
    std::vector<std::string> order;
    for (const ComparisonRun& run : c.runs) {
        const auto cells = comparisonCells(run);
        order.push_back(cells[0] + " " + cells[1]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "z1/z2 Nominal regime", "z1/z2 Regime I", "z1/z2 Regime II",
                         "z3/z4 Nominal regime", "z3/z4 Regime I", "z3/z4 Regime II",
                         "z5/z6 Nominal regime", "z5/z6 Regime I", "z5/z6 Regime II"}));
    EXPECT_TRUE(c.runs[indexOfRun(GearPair::Pair56, Regime::RegimeI)].thisRun);
    EXPECT_EQ(markedRuns(c), 1U);
}

// Which runs fail depends on what the texts break: a belt pulley of 0 stops
// all nine at the first step, a driven gear of 0 only its own pair's runs.
TEST(Comparison, EachFailingRowNamesItsOwnStep) {
    struct Case {
        Input input;
        std::string text;
        GearPair failingPair;  // NoPair: every pair fails
        Step step;
    };
    const Case cases[] = {
        {Input::d2, "0", GearPair::NoPair, Step::BeltRatio},
        {Input::z4, "0", GearPair::Pair34, Step::GearRatio},
        {Input::z6, "", GearPair::Pair56, Step::GearRatio},
    };
    for (const Case& k : cases) {
        DriveInputs inputs = startingInputs();
        inputs[k.input] = k.text;
        SCOPED_TRACE(std::string(spec(controlOf(k.input)).name) + "=" + k.text);
        const Comparison c =
            compareRuns(inputs, editionB, decimalCommaLocale(), GearPair::Pair34, Regime::Nominal);
        for (const ComparisonRun& run : c.runs) {
            const bool fails = k.failingPair == GearPair::NoPair || run.pair == k.failingPair;
            EXPECT_EQ(run.outcome.failure.has_value(), fails);
            if (!fails) {
                EXPECT_EQ(run.stopped, "");
                continue;
            }
            EXPECT_EQ(run.outcome.failure->step, k.step);
            EXPECT_TRUE(run.stopped.starts_with(
                "Step " + generalText(static_cast<double>(k.step), decimalCommaLocale()) + ", " +
                std::string(stepName(k.step)) + ": "))
                << run.stopped;
            // Nothing after the failing step: every result cell is empty.
            const auto cells = comparisonCells(run);
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::Mm)], "");
            EXPECT_EQ(cells[static_cast<std::size_t>(ComparisonColumn::N)], "");
        }
    }
}

TEST(Comparison, NoRunIsMarkedWithoutAPairOrARun) {
    for (const auto& [pair, regime] : {std::pair{GearPair::NoPair, std::optional{Regime::Nominal}},
                                       std::pair{GearPair::Pair12, std::optional<Regime>{}}}) {
        const Comparison c =
            compareRuns(startingInputs(), editionD, decimalPointLocale(), pair, regime);
        EXPECT_EQ(markedRuns(c), 0U);
        for (const ComparisonRun& run : c.runs) {
            EXPECT_EQ(comparisonCells(run)[static_cast<std::size_t>(ComparisonColumn::ThisRun)],
                      "");
        }
    }
}

// The tab-separated text: the headings, then one line per run; the result
// cells are the result texts, with the locale's separator and nothing that
// would stop a spreadsheet reading them as numbers; no cell holds a tab or
// a line break, whatever the texts were.
// The runs of the texts before are taken again only where they would come
// out the same: the same texts, reading rules and locale; the mark follows
// the new run.
TEST(Comparison, ThePreviousRunsServeOnlyTheSameTextsRulesAndLocale) {
    DriveInputs inputs = startingInputs();
    inputs[Input::spm] = "12,6";
    const NumericLocale comma = decimalCommaLocale();
    const Comparison before =
        compareRuns(inputs, editionB, comma, GearPair::Pair12, Regime::Nominal);
    const auto cellsOf = [](const Comparison& c) {
        std::vector<std::array<std::string, comparisonColumnCount>> cells;
        for (const ComparisonRun& run : c.runs) cells.push_back(comparisonCells(run));
        return cells;
    };
    DriveInputs other = inputs;
    other[Input::Nm] = "2";
    struct Case {
        const char* name;
        DriveInputs inputs;
        Edition edition;
        NumericLocale locale;
    };
    for (const Case& c :
         {Case{"same", inputs, editionB, comma}, Case{"other texts", other, editionB, comma},
          Case{"other reading rules", inputs, editionA, comma},
          Case{"other locale", inputs, editionB, decimalPointLocale()}}) {
        SCOPED_TRACE(c.name);
        const Comparison fresh =
            compareRuns(c.inputs, c.edition, c.locale, GearPair::Pair56, Regime::RegimeII);
        const Comparison reused =
            compareRuns(c.inputs, c.edition, c.locale, GearPair::Pair56, Regime::RegimeII, &before);
        EXPECT_EQ(cellsOf(reused), cellsOf(fresh));
        EXPECT_EQ(reused.engaged, GearPair::Pair56);
    }
    // (The texts before differ from these in a way the table shows.)
    EXPECT_NE(cellsOf(compareRuns(other, editionB, comma, GearPair::Pair12, Regime::Nominal)),
              cellsOf(before));
}

TEST(ComparisonTsv, HeadingsThenNineRowsOfTheResultTexts) {
    for (const cases::Locale locale : {cases::Locale::Point, cases::Locale::Comma}) {
        SCOPED_TRACE(std::string(cases::nameOf(locale)));
        const NumericLocale numeric = cases::numericLocale(locale);
        const Comparison c =
            compareRuns(startingInputs(), editionD, numeric, GearPair::Pair34, Regime::RegimeII);
        const std::string tsv = comparisonTsv(c);
        ASSERT_TRUE(tsv.ends_with('\n'));
        const std::vector<std::string> lines = split(tsv.substr(0, tsv.size() - 1), '\n');
        ASSERT_EQ(lines.size(), 1 + comparisonRowCount);
        const std::vector<std::string> headings = split(lines[0], '\t');
        ASSERT_EQ(headings.size(), comparisonColumnCount);
        for (std::size_t i = 0; i < comparisonColumnCount; ++i) {
            EXPECT_EQ(headings[i], comparisonHeadings()[i]);
        }
        bool sawSeparator = false;
        for (std::size_t r = 0; r < comparisonRowCount; ++r) {
            const std::vector<std::string> cells = split(lines[r + 1], '\t');
            ASSERT_EQ(cells.size(), comparisonColumnCount);
            const RegimeOutcome& outcome = c.runs[r].outcome;
            for (std::size_t o = 0; o < outputCount; ++o) {
                const auto output = static_cast<Output>(o);
                const std::string& cell = cells[static_cast<std::size_t>(columnOf(output))];
                EXPECT_EQ(cell, *outcome.results[output]);
                EXPECT_TRUE(strictValue(cell, numeric).ok()) << cell;
                EXPECT_EQ(cell.find(numeric.groupSeparator), std::string::npos) << cell;
                sawSeparator |= cell.find(numeric.decimalSeparator) != std::string::npos;
            }
        }
        EXPECT_TRUE(sawSeparator) << "a fraction shows the locale's decimal separator";
        EXPECT_EQ(split(lines[6], '\t')[static_cast<std::size_t>(ComparisonColumn::ThisRun)],
                  thisRunText);
    }
}

TEST(ComparisonTsv, NoCellBreaksALineOrAColumn) {
    // Texts full of tabs and line breaks, in a run that fails on them (the
    // earliest edition reads Nm whole) and in runs that read past them.
    DriveInputs inputs = startingInputs();
    inputs[Input::Nm] = "1\t\n2\r";
    inputs[Input::spm] = "\n10\t";
    for (const Edition& edition : {editionA, editionD}) {
        const std::string tsv = comparisonTsv(
            compareRuns(inputs, edition, decimalPointLocale(), GearPair::Pair12, Regime::Nominal));
        EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 1 + comparisonRowCount);
        EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\r'), 0);
        for (const std::string& line : split(tsv, '\n')) {
            if (line.empty()) continue;
            EXPECT_EQ(split(line, '\t').size(), comparisonColumnCount) << line;
        }
    }
}

}  // namespace
}  // namespace drivecalc::form
