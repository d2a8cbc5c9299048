// Tests of the regime calculation: the worked rows shared with the window,
// edition and report tests (cases/worked_rows.json), among them lab-like
// inputs whose last digits depend on every operation, the edition
// differences of strictMotorReads, and where and why a run stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"

namespace drivecalc {

using test::nameOf;

void PrintTo(const RegimeResults& r, std::ostream* os) {
    for (std::size_t i = 0; i < outputCount; ++i) {
        const auto output = static_cast<Output>(i);
        const std::optional<std::string>& text = r[output];
        *os << nameOf(form::controlOf(output)) << "="
            << (text ? "\"" + *text + "\"" : std::string("(not written)")) << " ";
    }
}

namespace {

// The worked rows, those that complete and those that stop, in each edition
// setting they hold for.
struct WorkedCase {
    const cases::RegimeRow* row;
    bool strictMotorReads;
    bool bothSettings;  // the row holds with and without strictMotorReads
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.row->name << (c.strictMotorReads ? " (edition a)" : " (editions b, c, d)");
}

std::vector<WorkedCase> workedCases() {
    std::vector<WorkedCase> all;
    std::vector<const cases::RegimeRow*> rows;
    for (const auto* list : {&cases::regimeRows(), &cases::stopRows()}) {
        for (const cases::RegimeRow& row : *list) rows.push_back(&row);
    }
    for (const cases::RegimeRow* row : rows) {
        const auto holds = [row](bool strict) {
            return std::ranges::any_of(editions, [&](const Edition& e) {
                return e.strictMotorReads == strict && row->holdsFor(e);
            });
        };
        for (const bool strict : {true, false}) {
            if (holds(strict)) all.push_back({row, strict, holds(!strict)});
        }
    }
    return all;
}

class WorkedRow : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedRow, WritesItsResults) {
    const cases::RegimeRow& row = *GetParam().row;
    const RegimeOutcome out =
        runRegime(row.inputs(), row.pair, row.regime, GetParam().strictMotorReads,
                  cases::numericLocale(row.locale));
    EXPECT_EQ(out.results, row.results);
    EXPECT_EQ(out.gearSumMessage, row.gearSumMessage);
    EXPECT_EQ(out.failure, row.failure);
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedRow, testing::ValuesIn(workedCases()),
                         [](const testing::TestParamInfo<WorkedCase>& info) {
                             const WorkedCase& c = info.param;
                             if (!c.bothSettings) return c.row->name;
                             return c.row->name + (c.strictMotorReads ? "_a" : "_bcd");
                         });

// Under a decimal comma, the starting texts give in every regime, pair and
// edition the texts of a decimal point with a comma in place of the point.
TEST(RegimeRun, DecimalCommaMatchesDecimalPoint) {
    const auto toComma = [](std::optional<std::string> text) {
        if (text) {
            for (char& c : *text) {
                if (c == '.') c = ',';
            }
        }
        return text;
    };
    const DriveInputs starting = form::startingInputs();
    for (const bool strict : {false, true}) {
        for (const Regime regime : allRegimes) {
            for (const GearPair pair : allPairs) {
                SCOPED_TRACE(testing::Message() << "strict " << (strict ? "on" : "off") << ", "
                                                << form::captionOf(form::buttonOf(regime)) << ", "
                                                << form::captionOf(form::optionOf(pair)));
                const RegimeOutcome point =
                    runRegime(starting, pair, regime, strict, decimalPointLocale());
                const RegimeOutcome comma =
                    runRegime(starting, pair, regime, strict, decimalCommaLocale());
                ASSERT_FALSE(point.failure.has_value());
                RegimeResults expected;
                for (std::size_t i = 0; i < outputCount; ++i) {
                    expected.texts[i] = toComma(point.results.texts[i]);
                }
                EXPECT_EQ(comma.results, expected);
                EXPECT_FALSE(comma.failure.has_value());
            }
        }
    }
}

// The leading reads a run reports are those it made before it stopped: fi
// only in Regimes I and II, Nm not for the strict motor moment, nothing after
// a failing step.
TEST(RegimeRun, ReportsTheFieldsItReadWithLeadingValue) {
    const auto readFields = [](const RegimeOutcome& outcome) {
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < inputCount; ++i) {
            if (outcome.leadingReads[i])
                names.push_back(nameOf(form::controlOf(static_cast<Input>(i))));
        }
        return names;
    };
    DriveInputs inputs = form::startingInputs();
    inputs[Input::fi] = "1.5 rad";
    const RegimeOutcome regimeI =
        runRegime(inputs, GearPair::Pair12, Regime::RegimeI, false, decimalPointLocale());
    ASSERT_FALSE(regimeI.failure.has_value());
    EXPECT_EQ(regimeI.leadingReads[static_cast<std::size_t>(Input::fi)], 1.5);
    EXPECT_EQ(readFields(regimeI).size(), inputCount);

    const auto withoutFi = [](std::vector<std::string_view> names) {
        std::erase(names, "fi");
        return names;
    };
    EXPECT_EQ(readFields(runRegime(inputs, GearPair::Pair12, Regime::Nominal, false,
                                   decimalPointLocale())),
              withoutFi(readFields(regimeI)));
    std::vector<std::string_view> strict = readFields(
        runRegime(inputs, GearPair::Pair12, Regime::Nominal, true, decimalPointLocale()));
    EXPECT_EQ(std::count(strict.begin(), strict.end(), "Nm"), 0);
    EXPECT_EQ(strict.size(), inputCount - 2);

    inputs[Input::d2] = "0";
    EXPECT_EQ(readFields(runRegime(inputs, GearPair::Pair12, Regime::RegimeI, false,
                                   decimalPointLocale())),
              (std::vector<std::string_view>{"d1", "d2"}));
}

}  // namespace
}  // namespace drivecalc
