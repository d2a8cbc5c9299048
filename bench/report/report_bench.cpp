// Speed of drivecalc-report's work: the table of all 1,000 tasks and the nine
// regime runs (three pairs by three regimes), each built and then written in
// every format, under a decimal point and a decimal comma.
#include <benchmark/benchmark.h>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"
#include "report/formats.h"
#include "report/tables.h"

namespace {

using drivecalc::NumericLocale;
namespace report = drivecalc::report;

// The first benchmark argument selects the locale: 0 gives the decimal point, any other value the
// decimal comma. The labels test the same argument the same way, so a change to this mapping has
// to be made in them too.
NumericLocale localeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? drivecalc::decimalPointLocale() : drivecalc::decimalCommaLocale();
}

void setLabel(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "decimal point" : "decimal comma");
}

void BM_TaskTableAll(benchmark::State& state) {
    // Made before the loop, so the cost of building the locale stays out of the measured time.
    const NumericLocale locale = localeOf(state);
    for (auto _ : state) {
        report::Table table = report::taskTable({0, 999}, locale);
        // Keeps the compiler from discarding a table that nothing else reads; its destruction at
        // the end of the pass is timed as well.
        benchmark::DoNotOptimize(table);
    }
    setLabel(state);
}
BENCHMARK(BM_TaskTableAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TaskReportAll(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    // The second argument selects the writer: 0 the text table, 1 CSV, anything else JSON.
    const auto format = state.range(1);
    for (auto _ : state) {
        // Rebuilt on each pass, so the time covers building plus writing; the writing share is
        // roughly this result less that of BM_TaskTableAll with the same locale argument.
        const report::Table table = report::taskTable({0, 999}, locale);
        std::string out = format == 0 ? report::formatTable(table)
                          : format == 1
                              ? report::formatCsv(table)
                              : report::formatJson(table, {"tasks", "drivecalc-d", locale, {}});
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "decimal point" : "decimal comma") +
                   (format == 0   ? ", table"
                    : format == 1 ? ", csv"
                                  : ", json"));
}
// The product gives the argument pairs (0,0), (0,1) and (0,2), one run per format.
BENCHMARK(BM_TaskReportAll)->ArgsProduct({{0}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_RegimeTableAll(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    // The inputs don't change between passes, so they are fetched once, outside the timing.
    const drivecalc::DriveInputs inputs = drivecalc::form::startingInputs();
    for (auto _ : state) {
        report::Table table = report::regimeTable(inputs, false, locale);
        benchmark::DoNotOptimize(table);
    }
    setLabel(state);
}
BENCHMARK(BM_RegimeTableAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RegimeReportAll(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    const auto format = state.range(1);
    const drivecalc::DriveInputs inputs = drivecalc::form::startingInputs();
    for (auto _ : state) {
        const report::Table table = report::regimeTable(inputs, false, locale);
        std::string out = format == 0 ? report::formatTable(table)
                          : format == 1
                              ? report::formatCsv(table)
                              : report::formatJson(table, {"regimes", "drivecalc-d", locale, {}});
        benchmark::DoNotOptimize(out);
    }
    // Written out here because setLabel knows only the locale; arguments (0,1) give "decimal
    // point, csv".
    state.SetLabel(std::string(state.range(0) == 0 ? "decimal point" : "decimal comma") +
                   (format == 0   ? ", table"
                    : format == 1 ? ", csv"
                                  : ", json"));
}
BENCHMARK(BM_RegimeReportAll)->ArgsProduct({{0}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
