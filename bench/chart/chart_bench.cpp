// The work a front end does after a regime run to show the comparison and
// the chart: the nine runs, the chart model, its layout at a phone's and a
// desktop's width, and the SVG; and each part alone.
#include <benchmark/benchmark.h>

#include <optional>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chart/svg.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"

namespace {

using namespace drivecalc;

// Takes the locale from the benchmark's first argument: 0 gives the decimal point, anything else
// the decimal comma, so Args({1, 800}) runs with the comma.
NumericLocale localeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? decimalPointLocale() : decimalCommaLocale();
}

// Gives the single-part benchmarks their common input. It builds the starting inputs anew on each
// call, so a caller that times it times that too.
form::Comparison comparison(const NumericLocale& locale) {
    return form::compareRuns(form::startingInputs(), editionD, locale, GearPair::Pair34,
                             Regime::Nominal);
}

// Everything from the texts to the SVG string and the table's text.
void BM_ClickToChart(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    // Made once before the loop, so the inputs' construction stays out of the time.
    const DriveInputs inputs = form::startingInputs();
    const auto width = static_cast<double>(state.range(1));
    for (auto _ : state) {
        const form::Comparison c =
            form::compareRuns(inputs, editionD, locale, GearPair::Pair34, Regime::Nominal);
        // The task point is read from its texts within the timed loop; the single-part benchmarks
        // pass std::nullopt instead, so their times need not add up to this one.
        const chart::Chart model =
            chart::makeChart(c, chart::taskPoint("200", "5", locale), locale);
        const chart::Drawing drawing = chart::layOut(model, width);
        benchmark::DoNotOptimize(chart::svgOf(drawing, {}));
        benchmark::DoNotOptimize(form::comparisonTsv(c));
    }
    state.SetItemsProcessed(state.iterations());
}
// Each pair is the locale choice, then the layout width.
BENCHMARK(BM_ClickToChart)
    ->Args({0, 320})
    ->Args({0, 800})
    ->Args({1, 800})
    ->Unit(benchmark::kMicrosecond);

void BM_NineRuns(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(comparison(locale));
    state.SetItemsProcessed(state.iterations());
}
// localeOf reads range(0), so an argument must be registered here.
BENCHMARK(BM_NineRuns)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ChartModel(benchmark::State& state) {
    const NumericLocale locale = localeOf(state);
    // Built before the loop, so that only makeChart is timed.
    const form::Comparison c = comparison(locale);
    for (auto _ : state) benchmark::DoNotOptimize(chart::makeChart(c, std::nullopt, locale));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartModel)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
    const NumericLocale locale = decimalPointLocale();
    const chart::Chart model = chart::makeChart(comparison(locale), std::nullopt, locale);
    // Here the first argument is the width, not the locale choice: passed to localeOf, 320 would
    // select the comma.
    const auto width = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(chart::layOut(model, width));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Layout)->Arg(320)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_Svg(benchmark::State& state) {
    const NumericLocale locale = decimalPointLocale();
    // Comparison, model and layout are done once, untimed, at width 800; the loop measures svgOf
    // alone.
    const chart::Drawing drawing =
        chart::layOut(chart::makeChart(comparison(locale), std::nullopt, locale), 800);
    for (auto _ : state) benchmark::DoNotOptimize(chart::svgOf(drawing, {}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Svg)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
