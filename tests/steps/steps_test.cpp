// The working of a regime run: every step's value for the starting texts in
// all nine runs under both locales, a run that fails part way, the recorded
// values against the texts the run wrote for random inputs, and the report's
// steps table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cases/worked_rows.h"
#include "core/drive.h"
#include "form/controls.h"
#include "form/messages.h"
#include "form/steps.h"
#include "report/report.h"

namespace drivecalc {
namespace {

std::string withSeparator(std::string text, const NumericLocale& locale) {
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimalSeparator);
    }
    return text;
}

class StartingTexts : public ::testing::TestWithParam<cases::Locale> {};

// The label each step writes, as the window shows it: written here once more,
// so that a step showing another label's text fails.
std::optional<Output> labelOf(Step step) {
    switch (step) {
        case Step::MotorMoment:
            return Output::Mm;
        case Step::OutputSpeed:
            return Output::spn;
        case Step::OutputRpm:
            return Output::rpmn;
        case Step::LoadMoment:
            return Output::Mn;
        case Step::Inertia:
            return Output::J;
        case Step::MotorPower:
            return Output::N;
        default:
            return std::nullopt;
    }
}

// Steps 1 to 5 hold the ratios and the motor speed; the steps that write a
// label hold the label's text, and the teeth sums of the starting texts agree.
TEST_P(StartingTexts, EveryStepOfEveryRunHasItsValue) {
    const NumericLocale locale = cases::numericLocale(GetParam());
    // The gear (and total) ratio per pair, the motor speed per regime.
    const std::array<std::string, 3> ratio{"1", "0.333333333333333", "0.6"};
    const std::array<std::string, 3> speed{"10", "7.93650793650794", "12.6"};
    for (std::size_t p = 0; p < allPairs.size(); ++p) {
        for (std::size_t r = 0; r < allRegimes.size(); ++r) {
            SCOPED_TRACE("pair " + std::to_string(p) + ", regime " + std::to_string(r));
            const RegimeOutcome outcome =
                runRegime(form::startingInputs(), allPairs[p], allRegimes[r], false, locale);
            const std::vector<form::StepRow> rows =
                form::stepRows(outcome, allPairs[p], allRegimes[r], editionD, locale);
            ASSERT_EQ(rows.size(), stepCount);
            const std::array<std::string, 5> first{"1", "1", ratio[p], ratio[p], speed[r]};
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Step step = rows[i].step;
                EXPECT_EQ(static_cast<std::size_t>(step), i + 1);
                EXPECT_EQ(rows[i].name, form::stepName(step));
                if (i < first.size()) {
                    EXPECT_EQ(rows[i].value, withSeparator(first[i], locale)) << rows[i].name;
                } else if (const auto label = labelOf(step)) {
                    EXPECT_EQ(form::labelWrittenBy(step), label) << rows[i].name;
                    EXPECT_EQ(rows[i].value, outcome.results[*label].value()) << rows[i].name;
                } else {
                    EXPECT_EQ(rows[i].value, "not shown");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, StartingTexts,
                         ::testing::Values(cases::Locale::Point, cases::Locale::Comma),
                         [](const auto& info) { return std::string(cases::nameOf(info.param)); });

TEST(Steps, FormulasUseTheFieldNamesOfThePairAndRegime) {
    EXPECT_EQ(form::stepFormula(Step::GearRatio, GearPair::Pair34, Regime::Nominal, editionD),
              "z3 / z4");
    EXPECT_EQ(form::stepFormula(Step::MotorSpeed, GearPair::Pair12, Regime::RegimeI, editionD),
              "spm / fi, as text");
    // Edition a divides Regime II's moment by spm * fi as computed.
    EXPECT_NE(form::stepFormula(Step::MotorMoment, GearPair::Pair12, Regime::RegimeII, editionA),
              form::stepFormula(Step::MotorMoment, GearPair::Pair12, Regime::RegimeII, editionD));
    EXPECT_EQ(form::stepFormula(Step::MotorPower, GearPair::Pair12, Regime::RegimeI, editionD),
              "Nm / fi");
}

// The formulas that follow the reading rules of an edition, each written out
// for the earliest edition and the fullest: the working of a run shows them.
TEST(Steps, FormulasFollowTheEditionsReadingRules) {
    const struct {
        Step step;
        Regime regime;
        std::string earliest;  // edition a: spm * fi as computed, Nm as typed
        std::string later;     // editions b to d: the motor speed step's text, Nm read
    } cases[] = {
        {Step::MotorMoment, Regime::RegimeII, "Nm * 1000 * 0.01 * eff / (spm * fi)",
         "Nm * 1000 * 0.01 * eff / motor speed"},
        {Step::MotorMoment, Regime::RegimeI, "Nm * 1000 * 0.01 * eff / spm",
         "Nm * 1000 * 0.01 * eff / spm"},
        {Step::MotorPower, Regime::Nominal, "Nm as typed", "Nm"},
        {Step::MotorPower, Regime::RegimeII, "Nm", "Nm"},
    };
    const DriveInputs inputs = form::startingInputs();
    for (const auto& c : cases) {
        for (const auto& [edition, formula] :
             {std::pair{editionA, c.earliest}, std::pair{editionD, c.later}}) {
            SCOPED_TRACE(std::string(edition.name) + ", " + std::string(form::stepName(c.step)));
            EXPECT_EQ(form::stepFormula(c.step, GearPair::Pair12, c.regime, edition), formula);
            const RegimeOutcome outcome = runRegime(inputs, GearPair::Pair12, c.regime,
                                                    edition.strictMotorReads, decimalPointLocale());
            const std::vector<form::StepRow> rows =
                form::stepRows(outcome, GearPair::Pair12, c.regime, edition, decimalPointLocale());
            const auto row = std::ranges::find(rows, c.step, &form::StepRow::step);
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(row->formula, formula);
        }
    }
}

TEST(Steps, AFailingRunEndsWithTheFailingStepAndItsMessage) {
    DriveInputs inputs = form::startingInputs();
    inputs[Input::spm] = "0";
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::Pair12, Regime::RegimeII, false, decimalPointLocale());
    ASSERT_TRUE(outcome.failure);
    const std::vector<form::StepRow> rows =
        form::stepRows(outcome, GearPair::Pair12, Regime::RegimeII, editionD, decimalPointLocale());
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[4].value, "0");  // spm * fi through text
    EXPECT_EQ(rows.back().step, Step::MotorMoment);
    EXPECT_EQ(rows.back().value, form::failureMessage(*outcome.failure, GearPair::Pair12));
}

// The values the calculation records for the steps that write a label are the
// values it wrote: their texts and the labels never differ.
TEST(Steps, RecordedValuesAreTheValuesTheLabelsShow) {
    std::mt19937 random(20261222);
    const std::array<const char*, 9> texts{"0", "1",  "-3",    "12.5", "1e300",
                                           "",  "7a", "0.001", "250"};
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    std::bernoulli_distribution change(0.3);
    for (int run = 0; run < 2000; ++run) {
        DriveInputs inputs = form::startingInputs();
        for (std::string& text : inputs.texts) {
            if (change(random)) text = texts[pick(random)];
        }
        const GearPair pair = allPairs[static_cast<std::size_t>(run) % 3];
        const Regime regime = allRegimes[static_cast<std::size_t>(run / 3) % 3];
        const bool strict = run % 7 == 0;
        const NumericLocale locale = run % 2 == 0 ? decimalPointLocale() : decimalCommaLocale();
        const RegimeOutcome outcome = runRegime(inputs, pair, regime, strict, locale);
        std::size_t expected = 1;
        for (const StepValue<Step>& done : outcome.steps) {
            ASSERT_EQ(static_cast<std::size_t>(done.step), expected++) << "run " << run;
            const auto label = form::labelWrittenBy(done.step);
            if (!label) continue;
            const bool copiesNm = strict && regime == Regime::Nominal && *label == Output::N;
            if (!copiesNm) {
                ASSERT_EQ(generalText(done.value, locale), outcome.results[*label].value())
                    << "run " << run << ", step " << form::stepName(done.step);
            }
        }
        const std::size_t rows =
            form::stepRows(outcome, pair, regime, strict ? editionA : editionD, locale).size();
        EXPECT_EQ(rows, outcome.steps.size() + (outcome.failure ? 1 : 0)) << "run " << run;
    }
}

TEST(Steps, TheReportPrintsOneRowPerStepOfEachRun) {
    const std::vector<std::string> arguments{"steps", "--format", "csv", "--locale", "ru_RU"};
    const report::RunResult result = report::runReport(arguments, false);
    ASSERT_EQ(result.status, report::kExitOk) << result.err;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < result.out.size();) {
        const std::size_t end = result.out.find("\r\n", start);
        lines.push_back(result.out.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 1 + 9 * stepCount);
    EXPECT_EQ(lines[0], "pair,regime,step,name,formula,value");
    // Pair z3/z4, nominal regime: the gear ratio with a decimal comma.
    EXPECT_EQ(lines[1 + stepCount * 3 + 2],
              "z3/z4,Nominal regime,3,Gear ratio,z3 / z4,\"0,333333333333333\"");
    EXPECT_EQ(lines[1 + stepCount * 3 + 10],
              "z3/z4,Nominal regime,11,Teeth-sum check,z1 + z2 = z3 + z4 = z5 + z6,not shown");
}

// A run is named by the captions of its regime button and of its pair's
// option, as the window shows them.
TEST(Steps, ARunIsNamedByItsRegimeAndPair) {
    const struct {
        Regime regime;
        GearPair pair;
        const char* name;
    } rows[] = {
        {Regime::RegimeII, GearPair::Pair34, "Regime II, z3/z4"},
        {Regime::Nominal, GearPair::Pair12, "Nominal regime, z1/z2"},
        {Regime::RegimeI, GearPair::Pair56, "Regime I, z5/z6"},
        {Regime::RegimeI, GearPair::NoPair, "Regime I, no gear pair"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(form::runName(row.regime, row.pair), row.name);
        EXPECT_EQ(form::workingCaptionOf(row.regime, row.pair),
                  std::string(form::workingCaption) + ": " + row.name);
    }
}

}  // namespace
}  // namespace drivecalc
