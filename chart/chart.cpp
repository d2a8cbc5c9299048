// The chart of the nine runs: points read back from the results, the
// motor's envelope and round axes around them.
#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "form/controls.h"
#include "form/steps.h"

namespace drivecalc::chart {
namespace {

// The program's own rule for rpm: rpm = rad/s * 30 / 3.14.
constexpr double rpmPerRadPerSecond = 30.0 / 3.14;

// Samples of the constant-power curve: enough for a smooth curve at any
// width the chart is drawn.
constexpr int curveSamples = 48;

constexpr std::string_view radPerSecond = "rad/s";
constexpr std::string_view newtonMetre = "N·m";

std::string pairCaption(GearPair pair) {
    return std::string(form::captionOf(form::optionOf(pair)));
}

std::string regimeCaption(Regime regime) {
    return std::string(form::captionOf(form::buttonOf(regime)));
}

std::string resultName(Output output) {
    return std::string(form::spec(form::controlOf(output)).name);
}

// The value of a result text as the locale reads it, when the run wrote it.
std::optional<double> resultValue(const RegimeOutcome& outcome, Output output,
                                  const NumericLocale& locale) {
    const auto& text = outcome.results[output];
    if (!text) return std::nullopt;
    const Number n = strictValue(*text, locale);
    if (!n.ok() || !std::isfinite(n.value)) return std::nullopt;
    return n.value;
}

std::optional<double> stepValue(const RegimeOutcome& outcome, Step step) {
    for (const StepValue<Step>& s : outcome.steps) {
        if (s.step == step && std::isfinite(s.value)) return s.value;
    }
    return std::nullopt;
}

// The motor's operating point of a run: its speed and its moment Mm.
struct MotorPoint {
    double speed = 0;
    double moment = 0;
};

std::optional<MotorPoint> motorPoint(const RegimeOutcome& outcome, const NumericLocale& locale) {
    const auto speed = stepValue(outcome, Step::MotorSpeed);
    const auto moment = resultValue(outcome, Output::Mm, locale);
    if (!speed || !moment) return std::nullopt;
    return MotorPoint{*speed, *moment};
}

// The pair whose runs give the motor's points: the engaged pair when its
// runs reach Mm in as many regimes as any pair's, otherwise the first pair
// whose runs reach it in the most.
GearPair motorPair(const form::Comparison& comparison, const NumericLocale& locale) {
    std::array<int, allPairs.size()> reached{};
    for (std::size_t i = 0; i < comparison.runs.size(); ++i) {
        if (motorPoint(comparison.runs[i].outcome, locale)) ++reached[i / allRegimes.size()];
    }
    const int most = *std::max_element(reached.begin(), reached.end());
    for (std::size_t p = 0; p < allPairs.size(); ++p) {
        if (allPairs[p] == comparison.engaged && reached[p] == most) return allPairs[p];
    }
    for (std::size_t p = 0; p < allPairs.size(); ++p) {
        if (reached[p] == most) return allPairs[p];
    }
    return allPairs.front();
}

// The envelope from the nominal point to Regime II: the curve of constant
// power M = Mnom * wnom / w when the two points keep the power (to 1e-9),
// otherwise M = Mnom * (w / wnom)^p with p chosen so that the curve also
// passes through Regime II's point (the earliest edition's Regime II, or a
// result cut short by a decimal comma, keep the power only nearly). Points
// that do not allow a power curve (a speed or moment of zero or below, or
// equal speeds) are joined by a straight line. The ends are the points
// themselves.
std::vector<std::pair<double, double>> powerCurve(MotorPoint from, MotorPoint to) {
    std::vector<std::pair<double, double>> curve;
    const bool positive = from.speed > 0 && from.moment > 0 && to.speed > 0 && to.moment > 0;
    double exponent = std::numeric_limits<double>::quiet_NaN();
    if (positive && from.speed != to.speed) {
        exponent = std::log(to.moment / from.moment) / std::log(to.speed / from.speed);
    }
    curve.emplace_back(from.speed, from.moment);
    if (std::isfinite(exponent)) {
        const bool constantPower = std::abs(exponent + 1) < 1e-9;
        for (int i = 1; i < curveSamples; ++i) {
            const double t = static_cast<double>(i) / curveSamples;
            // Evenly spaced in speed; each side's share computed apart so that
            // nothing overflows near the ends of the double range.
            const double speed = from.speed * (1 - t) + to.speed * t;
            const double moment = constantPower
                                      ? from.moment * (from.speed / speed)
                                      : from.moment * std::pow(speed / from.speed, exponent);
            if (std::isfinite(speed) && std::isfinite(moment)) curve.emplace_back(speed, moment);
        }
    }
    curve.emplace_back(to.speed, to.moment);
    return curve;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// Lower and upper ends of the values an axis must show, 0 included.
struct Extent {
    double low = 0;
    double high = 0;

    void include(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// `value` + `by` where that stays finite, else `value`.
double widened(double value, double by) {
    const double w = value + by;
    return std::isfinite(w) ? w : value;
}

}  // namespace

Shape shapeOf(Regime regime) {
    switch (regime) {
        case Regime::Nominal:
            return Shape::Circle;
        case Regime::RegimeI:
            return Shape::Triangle;
        case Regime::RegimeII:
            return Shape::Square;
    }
    return Shape::Circle;
}

Axis roundAxis(double low, double high, const NumericLocale& locale) {
    if (!std::isfinite(low)) low = 0;
    if (!std::isfinite(high)) high = 0;
    if (low > high) std::swap(low, high);
    // A range too narrow for its magnitude (one value, or values that agree
    // to nine digits) is widened around it.
    const double magnitude = std::max(std::abs(low), std::abs(high));
    double half = high / 2 - low / 2;
    if (!(half > magnitude * 1e-9) || half < 1e-290) {
        const double by = magnitude > 1e-290 ? magnitude / 4 : 0.5;
        low = widened(low, -by);
        high = widened(high, by);
        half = high / 2 - low / 2;
    }
    // About five steps over the range, rounded up to 1, 2, 2.5 or 5 times a
    // power of ten.
    const double rough = half * 0.4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = rough;
    if (std::isfinite(power) && power > 0) {
        const double f = rough / power;
        const double m = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
        if (std::isfinite(m * power)) step = m * power;
    }
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    Axis axis;
    axis.min = std::isfinite(first * step) ? first * step : low;
    axis.max = std::isfinite(last * step) ? last * step : high;
    // At most a dozen ticks whatever rounding did, so that no range loops long.
    for (double k = first; k <= last && k < first + 12; k += 1) {
        const double v = k * step;
        if (!std::isfinite(v) || v < axis.min || v > axis.max) continue;
        axis.ticks.push_back({v, generalText(v, locale)});
    }
    return axis;
}

std::optional<TaskPoint> taskPoint(std::string_view t1, std::string_view t2,
                                   const NumericLocale& locale) {
    const Number moment = strictValue(t1, locale);
    const Number speed = strictValue(t2, locale);
    if (!moment.ok() || !speed.ok() || !std::isfinite(moment.value) ||
        !std::isfinite(speed.value)) {
        return std::nullopt;
    }
    return TaskPoint{speed.value, moment.value, generalText(speed.value, locale),
                     generalText(moment.value, locale)};
}

Chart makeChart(const form::Comparison& comparison, const std::optional<TaskPoint>& task,
                const NumericLocale& locale) {
    Chart chart;
    const std::string unitSuffix = std::string(", ") + std::string(newtonMetre);
    Panel& motor = chart.motor;
    motor.title = motorPanelTitle;
    motor.x.title = "Motor speed, " + std::string(radPerSecond);
    motor.y.title = "Motor moment " + resultName(Output::Mm) + unitSuffix;
    Panel& load = chart.load;
    load.title = loadPanelTitle;
    load.x.title = "Output speed " + resultName(Output::spn) + ", " + std::string(radPerSecond);
    load.y.title = "Load moment " + resultName(Output::Mn) + unitSuffix;

    std::vector<std::string> named;      // the titles the chart's name lists
    std::vector<std::string> loadNamed;  // the load points among them
    Extent motorX, motorY, loadX, loadY;

    // The motor's points, one per regime, and the envelope through them.
    const GearPair source = motorPair(comparison, locale);
    std::array<std::optional<MotorPoint>, allRegimes.size()> regimePoints;
    for (const form::ComparisonRun& run : comparison.runs) {
        if (run.pair != source) continue;
        const auto point = motorPoint(run.outcome, locale);
        if (!point) continue;
        regimePoints[static_cast<std::size_t>(run.regime)] = point;
        Point p;
        p.x = point->speed;
        p.y = point->moment;
        p.shape = shapeOf(run.regime);
        p.pair = run.pair;
        p.regime = run.regime;
        p.label = regimeCaption(run.regime);
        p.title = pairCaption(run.pair) + ", " + p.label + ": " +
                  generalText(point->speed, locale) + " " + std::string(radPerSecond) + ", " +
                  resultName(Output::Mm) + " " + *run.outcome.results[Output::Mm] + " " +
                  std::string(newtonMetre);
        named.push_back(p.title);
        motorX.include(p.x);
        motorY.include(p.y);
        motor.points.push_back(std::move(p));
    }
    const auto& nominal = regimePoints[static_cast<std::size_t>(Regime::Nominal)];
    const auto& first = regimePoints[static_cast<std::size_t>(Regime::RegimeI)];
    const auto& second = regimePoints[static_cast<std::size_t>(Regime::RegimeII)];
    if (nominal && (first || second)) {
        if (first) {
            motor.envelope.emplace_back(first->speed, first->moment);
        }
        if (second) {
            for (const auto& p : powerCurve(*nominal, *second)) motor.envelope.push_back(p);
        } else {
            motor.envelope.emplace_back(nominal->speed, nominal->moment);
        }
        for (const auto& [x, y] : motor.envelope) {
            motorX.include(x);
            motorY.include(y);
        }
    }

    // The load shaft's points of every run, and a note for each run without.
    for (const form::ComparisonRun& run : comparison.runs) {
        const RegimeOutcome& outcome = run.outcome;
        const auto speed = resultValue(outcome, Output::spn, locale);
        const auto moment = resultValue(outcome, Output::Mn, locale);
        const auto& rpm = outcome.results[Output::rpmn];
        const std::string what = pairCaption(run.pair) + ", " + regimeCaption(run.regime);
        if (!speed || !moment || !rpm) {
            std::string note = what + ": no point, the run stopped";
            if (outcome.failure) {
                note += " at step " +
                        generalText(static_cast<double>(outcome.failure->step), locale) + ", " +
                        std::string(form::stepName(outcome.failure->step));
            }
            chart.notes.push_back(note + ".");
            continue;
        }
        Point p;
        p.x = *speed;
        p.y = *moment;
        p.shape = shapeOf(run.regime);
        p.prominent = run.pair == comparison.engaged;
        p.pair = run.pair;
        p.regime = run.regime;
        p.label = p.prominent ? what : pairCaption(run.pair);
        p.title = what + ": " + *outcome.results[Output::spn] + " " + std::string(radPerSecond) +
                  " (" + *rpm + " rpm), " + resultName(Output::Mn) + " " +
                  *outcome.results[Output::Mn] + " " + std::string(newtonMetre);
        if (p.prominent || comparison.engaged == GearPair::NoPair) loadNamed.push_back(p.title);
        loadX.include(p.x);
        loadY.include(p.y);
        load.points.push_back(std::move(p));
    }
    if (task) {
        const auto captionWord = [](TaskOutput output) {
            const std::string_view caption = form::quotedCaption(form::controlOf(output));
            return std::string(caption.substr(0, caption.find(',')));
        };
        Point p;
        p.x = task->speed;
        p.y = task->moment;
        p.shape = Shape::Cross;
        p.label = taskLabel;
        p.title = std::string(taskLabel) + ": " + captionWord(TaskOutput::T2) + " " +
                  task->speedText + " " + std::string(radPerSecond) + ", " +
                  captionWord(TaskOutput::T1) + " " + task->momentText + " " +
                  std::string(newtonMetre);
        loadNamed.push_back(p.title);
        loadX.include(p.x);
        loadY.include(p.y);
        load.points.push_back(std::move(p));
    }

    // Room beyond the outermost points for their marks and labels.
    const auto withAxis = [&locale](Axis& axis, const Extent& extent) {
        std::string title = std::move(axis.title);
        const double room = (extent.high / 2 - extent.low / 2) * 0.16;
        const double low = extent.low < 0 ? widened(extent.low, -room) : extent.low;
        axis = roundAxis(low, widened(extent.high, room), locale);
        axis.title = std::move(title);
    };
    withAxis(motor.x, motorX);
    withAxis(motor.y, motorY);
    withAxis(load.x, loadX);
    withAxis(load.y, loadY);

    // The rpm scale over the same speeds: round rpm values, each placed at
    // the speed that gives it.
    Axis top;
    top.title = "Output speed " + resultName(Output::rpmn) + ", rpm";
    top.min = load.x.min;
    top.max = load.x.max;
    const double rpmLow = load.x.min * rpmPerRadPerSecond;
    const double rpmHigh = load.x.max * rpmPerRadPerSecond;
    if (std::isfinite(rpmLow) && std::isfinite(rpmHigh)) {
        for (Tick& tick : roundAxis(rpmLow, rpmHigh, locale).ticks) {
            const double at = tick.value / rpmPerRadPerSecond;
            if (at < top.min || at > top.max) continue;
            top.ticks.push_back({at, std::move(tick.text)});
        }
    }
    load.xTop = std::move(top);

    // The legend: the shapes, then the fillings.
    for (const Regime regime : allRegimes) {
        chart.legend.push_back({shapeOf(regime), true, false, regimeCaption(regime)});
    }
    if (task) chart.legend.push_back({Shape::Cross, true, true, std::string(taskLabel)});
    if (comparison.engaged != GearPair::NoPair) {
        chart.legend.push_back(
            {Shape::Circle, true, false, pairCaption(comparison.engaged) + " (engaged)"});
        chart.legend.push_back({Shape::Circle, false, false, "other pairs"});
    }

    chart.name = std::string(chartTitle) + ". " + std::string(motorPanelTitle) + ": " +
                 (named.empty() ? std::string("no points") : joined(named, "; ")) + ". " +
                 std::string(loadPanelTitle) + ": " +
                 (loadNamed.empty() ? std::string("no points") : joined(loadNamed, "; ")) + ".";
    for (const std::string& note : chart.notes) chart.name += " " + note;
    return chart;
}

Chart windowChart(const form::Comparison& comparison, const Edition& edition, std::string_view t1,
                  std::string_view t2, const NumericLocale& locale) {
    const std::optional<TaskPoint> task =
        edition.taskDataPanel ? taskPoint(t1, t2, locale) : std::nullopt;
    return makeChart(comparison, task, locale);
}

}  // namespace drivecalc::chart
