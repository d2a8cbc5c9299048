// Speed of the numeric core: each conversion on a realistic mix of texts and
// values, side by side with the C library on the same data (strtod for the
// readers, snprintf("%.15G") plus the same post-processing for generalText),
// and whole regime runs from the field texts to the six result texts.
//
// The C library calls here are the baseline only; the program itself never
// uses them. bench/run.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"

namespace drivecalc {
namespace {

// The values the program meets: the starting texts of the fields, results of
// the three regimes, and results of other typed data in the ranges of the
// laboratory (tenths of a millimetre to kilowatts, a few of extreme size).
std::vector<double> valueMix() {
    std::vector<double> values = {100,
                                  40,
                                  20,
                                  60,
                                  30,
                                  50,
                                  1,
                                  10,
                                  1.26,
                                  1000 / 7.0,
                                  10 / 1.26,
                                  1.0 / 3,
                                  10 / 3.0,
                                  1000 / 12.6,
                                  12.6,
                                  0.63,
                                  76,
                                  32,
                                  3.22222222222222,
                                  0.793650793650794,
                                  5,
                                  300,
                                  1587.30158730159,
                                  -1.2345e-5,
                                  1.5e16,
                                  1e15,
                                  0.0001,
                                  0.5,
                                  120};
    // Many texts in a shuffled order, so that neither the branch predictor nor
    // where the texts happen to lie in memory favours one side.
    std::mt19937_64 random(42);
    std::vector<double> mix;
    for (int copy = 0; copy < 8; ++copy) mix.insert(mix.end(), values.begin(), values.end());
    std::uniform_real_distribution<double> logMagnitude(-3, 6);
    while (mix.size() < 1024) mix.push_back(std::pow(10.0, logMagnitude(random)));
    std::shuffle(mix.begin(), mix.end(), random);
    return mix;
}

// The same values as texts, as generalText writes them under `locale`.
std::vector<std::string> textMix(const NumericLocale& locale) {
    std::vector<std::string> texts;
    for (const double v : valueMix()) texts.push_back(generalText(v, locale));
    return texts;
}

const std::vector<std::string>& pointTexts() {
    static const auto texts = textMix(decimalPointLocale());
    return texts;
}

const std::vector<std::string>& commaTexts() {
    static const auto texts = textMix(decimalCommaLocale());
    return texts;
}

const std::vector<double>& values() {
    static const auto mix = valueMix();
    return mix;
}

void perItem(benchmark::State& state, std::size_t items) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
}

// --- readers ---------------------------------------------------------------

void BM_Strtod(benchmark::State& state) {
    const auto& texts = pointTexts();
    for (auto _ : state) {
        for (const auto& text : texts) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
            benchmark::DoNotOptimize(end);
        }
    }
    perItem(state, texts.size());
}
BENCHMARK(BM_Strtod);

void BM_LeadingValue(benchmark::State& state) {
    const auto& texts = pointTexts();
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(leadingValue(text));
    }
    perItem(state, texts.size());
}
BENCHMARK(BM_LeadingValue);

void BM_StrictValuePoint(benchmark::State& state) {
    const auto& texts = pointTexts();
    const NumericLocale locale = decimalPointLocale();
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(strictValue(text, locale));
    }
    perItem(state, texts.size());
}
BENCHMARK(BM_StrictValuePoint);

void BM_StrictValueComma(benchmark::State& state) {
    const auto& texts = commaTexts();
    const NumericLocale locale = decimalCommaLocale();
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(strictValue(text, locale));
    }
    perItem(state, texts.size());
}
BENCHMARK(BM_StrictValueComma);

// --- writer ----------------------------------------------------------------

// snprintf's %.15G already writes the capital E, the exponent's sign and at
// least two exponent digits; what remains is the locale's separator and the
// single 0 for a negative zero.
std::string snprintfGeneralText(double value, const NumericLocale& locale) {
    if (value == 0.0) return "0";
    char raw[64];
    const int n = std::snprintf(raw, sizeof raw, "%.15G", value);
    std::string out;
    out.reserve(static_cast<std::size_t>(n) + locale.decimalSeparator.size());
    for (int i = 0; i < n; ++i) {
        if (raw[i] == '.') {
            out += locale.decimalSeparator;
        } else {
            out += raw[i];
        }
    }
    return out;
}

void BM_SnprintfGeneral(benchmark::State& state) {
    const auto& mix = values();
    const NumericLocale locale = decimalPointLocale();
    for (auto _ : state) {
        for (const double v : mix) benchmark::DoNotOptimize(snprintfGeneralText(v, locale));
    }
    perItem(state, mix.size());
}
BENCHMARK(BM_SnprintfGeneral);

void BM_GeneralTextPoint(benchmark::State& state) {
    const auto& mix = values();
    const NumericLocale locale = decimalPointLocale();
    for (auto _ : state) {
        for (const double v : mix) benchmark::DoNotOptimize(generalText(v, locale));
    }
    perItem(state, mix.size());
}
BENCHMARK(BM_GeneralTextPoint);

void BM_SnprintfGeneralComma(benchmark::State& state) {
    const auto& mix = values();
    const NumericLocale locale = decimalCommaLocale();
    for (auto _ : state) {
        for (const double v : mix) benchmark::DoNotOptimize(snprintfGeneralText(v, locale));
    }
    perItem(state, mix.size());
}
BENCHMARK(BM_SnprintfGeneralComma);

void BM_GeneralTextComma(benchmark::State& state) {
    const auto& mix = values();
    const NumericLocale locale = decimalCommaLocale();
    for (auto _ : state) {
        for (const double v : mix) benchmark::DoNotOptimize(generalText(v, locale));
    }
    perItem(state, mix.size());
}
BENCHMARK(BM_GeneralTextComma);

// --- a whole regime run ----------------------------------------------------

void runRegimeBenchmark(benchmark::State& state, GearPair pair, Regime regime,
                        const NumericLocale& locale) {
    const DriveInputs inputs = form::startingInputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(runRegime(inputs, pair, regime, false, locale));
    }
    perItem(state, 1);
}

void BM_RegimeNominal(benchmark::State& state) {
    runRegimeBenchmark(state, GearPair::Pair34, Regime::Nominal, decimalPointLocale());
}
BENCHMARK(BM_RegimeNominal);

void BM_RegimeI(benchmark::State& state) {
    runRegimeBenchmark(state, GearPair::Pair12, Regime::RegimeI, decimalPointLocale());
}
BENCHMARK(BM_RegimeI);

void BM_RegimeIIComma(benchmark::State& state) {
    runRegimeBenchmark(state, GearPair::Pair12, Regime::RegimeII, decimalCommaLocale());
}
BENCHMARK(BM_RegimeIIComma);

}  // namespace
}  // namespace drivecalc

BENCHMARK_MAIN();
