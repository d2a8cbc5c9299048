// The nine runs side by side: every gear pair in every regime, run on the
// same texts, for comparing the pairs and the regimes after a run. The rows
// and their words for a table, and the table as tab-separated text for a
// spreadsheet. Every front end draws the table from here; the report's
// regime table is built on the same runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "core/named_enum.h"
#include "core/numeric.h"
#include "form/edition.h"

namespace drivecalc::form {

// The table's caption, the caption of the button that copies it, and the
// words of its cells that are not results.
inline constexpr std::string_view comparisonCaption = "All runs side by side";
inline constexpr std::string_view copyTableCaption = "Copy table";
inline constexpr std::string_view thisRunText = "this run";  // the run just made
inline constexpr std::string_view shownText = "shown";       // the gear-sum message
inline constexpr std::string_view notShownText = "not shown";
// What a front end says after "Copy table": the table went to the clipboard,
// or the clipboard refused it.
inline constexpr std::string_view tableCopiedText =
    "The table is copied as tab-separated text: paste it into a spreadsheet.";
inline constexpr std::string_view tableNotCopiedText =
    "The table could not be copied: the browser refused the clipboard. Select the table and copy "
    "it instead.";

// The columns of the table, in order: the pair and the regime that name a
// row, the six results, whether "Gears in KS is not OK" is shown, where a
// failing run stopped and the mark of the run just made.
DRIVECALC_NAMED_ENUM(ComparisonColumn, std::uint8_t, Pair, Regime, Mm, spn, rpmn, Mn, J, N, GearSum,
                     Stopped, ThisRun);
inline constexpr std::size_t comparisonColumnCount = enumCount<ComparisonColumn>;
// The first columns, the pair and the regime, name their row: a table's row
// headers.
inline constexpr std::size_t comparisonRowHeaderColumns = 2;
inline constexpr std::size_t comparisonRowCount = allPairs.size() * allRegimes.size();

// The heading of each column: "Pair", "Regime", the result controls' names
// (Mm ... N), "Gears in KS is not OK", "Stopped at", "Run".
std::span<const std::string_view, comparisonColumnCount> comparisonHeadings();

// The result column of an output (Mm gives ComparisonColumn::Mm).
ComparisonColumn columnOf(Output output);

// One run of the nine. `outcome` is runRegime's, started from empty labels
// as in a window just opened: its results hold the texts the run wrote,
// none for a label it did not reach; its steps hold the values the chart
// is drawn from.
struct ComparisonRun {
    GearPair pair = GearPair::Pair12;
    Regime regime = Regime::Nominal;
    RegimeOutcome outcome;
    // For a failing run: "Step 6, Motor moment: " and the window's message.
    std::string stopped;
    bool thisRun = false;  // the engaged pair in the regime just run
};

struct Comparison {
    // Pair by pair (allPairs), within a pair regime by regime (allRegimes).
    std::array<ComparisonRun, comparisonRowCount> runs;
    GearPair engaged = GearPair::NoPair;
    // What the runs were made of.
    DriveInputs inputs;
    bool strictMotorReads = false;
    NumericLocale locale;
};

// The nine runs of `inputs` with the reading rules of `edition` in `locale`.
// The run of `engaged` in `justRun` is marked as this run; none under
// NoPair or without a regime. Where `previous` holds the runs of the same
// inputs, reading rules and locale, its outcomes are taken as they are
// instead of running again (the runs are pure: they would be the same).
// Pure; never throws but for lack of memory.
Comparison compareRuns(const DriveInputs& inputs, const Edition& edition,
                       const NumericLocale& locale, GearPair engaged, std::optional<Regime> justRun,
                       const Comparison* previous = nullptr);

// The texts of one row, one per column: the pair's option caption ("z1/z2"),
// the regime's button caption ("Regime I"), the six result texts as written
// ("" for a label not reached), shownText or notShownText, the stopping
// step and message ("" for a run that completes), thisRunText or "".
std::array<std::string, comparisonColumnCount> comparisonCells(const ComparisonRun& run);

// The table as tab-separated text: the headings, then the nine rows, each
// line ending with "\n". The result cells are the result texts, which carry
// the locale's decimal separator and no group separator, so that a
// spreadsheet in the same locale reads them as numbers. A tab, carriage
// return or line feed inside a cell becomes a space.
std::string comparisonTsv(const Comparison& comparison);

}  // namespace drivecalc::form
