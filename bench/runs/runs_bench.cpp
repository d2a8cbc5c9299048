// Speed of what follows a regime Click besides its own run: the nine runs
// side by side (form/comparison.h), the chart model made from them, laid
// out for a width and written as SVG (chart/), each step alone and the whole
// way, with the starting texts and the pair z3/z4 after "Regime I".
#include <benchmark/benchmark.h>

#include <optional>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chart/svg.h"
#include "form/comparison.h"
#include "form/controls.h"

namespace drivecalc {
namespace {

form::Comparison comparison() {
    return form::compareRuns(form::startingInputs(), editionD, decimalPointLocale(),
                             GearPair::Pair34, Regime::RegimeI);
}

void BM_CompareRuns(benchmark::State& state) {
    const DriveInputs inputs = form::startingInputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(form::compareRuns(inputs, editionD, decimalPointLocale(),
                                                   GearPair::Pair34, Regime::RegimeI));
    }
}
BENCHMARK(BM_CompareRuns);

void BM_ComparisonTsv(benchmark::State& state) {
    const form::Comparison runs = comparison();
    for (auto _ : state) benchmark::DoNotOptimize(form::comparisonTsv(runs));
}
BENCHMARK(BM_ComparisonTsv);

void BM_MakeChart(benchmark::State& state) {
    const form::Comparison runs = comparison();
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart::makeChart(runs, std::nullopt, decimalPointLocale()));
    }
}
BENCHMARK(BM_MakeChart);

// At a phone's width (stacked panels) and a desktop's (side by side).
void BM_LayOut(benchmark::State& state) {
    const chart::Chart c = chart::makeChart(comparison(), std::nullopt, decimalPointLocale());
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart::layOut(c, static_cast<double>(state.range(0))));
    }
}
BENCHMARK(BM_LayOut)->Arg(374)->Arg(1265);

void BM_Svg(benchmark::State& state) {
    const chart::Drawing d =
        chart::layOut(chart::makeChart(comparison(), std::nullopt, decimalPointLocale()), 1265);
    const chart::SvgOptions options;
    for (auto _ : state) benchmark::DoNotOptimize(chart::svgOf(d, options));
}
BENCHMARK(BM_Svg);

// The whole way from the texts to the table's text and the chart's SVG.
void BM_RunsAndChart(benchmark::State& state) {
    const DriveInputs inputs = form::startingInputs();
    const chart::SvgOptions options;
    for (auto _ : state) {
        const form::Comparison runs = form::compareRuns(inputs, editionD, decimalPointLocale(),
                                                        GearPair::Pair34, Regime::RegimeI);
        benchmark::DoNotOptimize(form::comparisonTsv(runs));
        const chart::Chart c = chart::makeChart(runs, std::nullopt, decimalPointLocale());
        benchmark::DoNotOptimize(chart::svgOf(chart::layOut(c, 1265), options));
    }
}
BENCHMARK(BM_RunsAndChart);

}  // namespace
}  // namespace drivecalc

BENCHMARK_MAIN();
