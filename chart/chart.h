// The speed–moment chart of the drive, drawn from the nine runs side by
// side: on the motor shaft the motor's envelope (constant moment up to the
// nominal speed, then constant power) with the three operating points, on
// the load shaft every pair's three points and the student's task point.
//
// The chart is plain data in the units of the drive (rad/s, rpm, N·m): its
// axes with round ticks already written in the locale, its curves and its
// points with their labels and titles. layout.h places it in pixels and
// svg.h writes it; a front end only draws what they give. After a run:
//
//   comparison = form::compareRuns(texts, edition, locale, pair, regime);
//   table      = form::comparisonHeadings(), form::comparisonCells(run)...
//   tsv        = form::comparisonTsv(comparison);            // "Copy table"
//   chart      = windowChart(comparison, edition, T1 text, T2 text, locale);
//   drawing    = layOut(chart, available width in px);
//   svg        = svgOf(drawing, {.describedBy = the table's id});
//   (desktop)    chartpaint::paintDrawing(painter, drawing, palette);
//   name       = drawing.name                                 // or chart.name
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/comparison.h"
#include "form/edition.h"

namespace drivecalc::chart {

// The chart's title, its panels' titles and the words of its points.
inline constexpr std::string_view chartTitle = "Speed–moment chart";
inline constexpr std::string_view motorPanelTitle = "Motor shaft";
inline constexpr std::string_view loadPanelTitle = "Load shaft";
inline constexpr std::string_view taskLabel = "Task";
// The heading of the part of a window or page that holds the nine runs'
// table and the chart.
inline constexpr std::string_view runsAndChartCaption = "All runs and the speed–moment chart";

// How a point is drawn: the shape tells the regime (or the task).
enum class Shape : std::uint8_t { Circle, Triangle, Square, Cross };

// The shape of a regime's points: Nominal a circle, Regime I a triangle,
// Regime II a square.
Shape shapeOf(Regime regime);

// A value on an axis with its text, written in the chart's locale.
struct Tick {
    double value = 0;
    std::string text;
};

// An axis from `min` to `max` (min < max, both finite), its title with the
// unit, and its ticks in increasing order, all within [min, max].
struct Axis {
    std::string title;
    double min = 0;
    double max = 1;
    std::vector<Tick> ticks;
};

// One operating point. x and y are in the units of the panel's axes.
struct Point {
    double x = 0;
    double y = 0;
    Shape shape = Shape::Circle;
    bool prominent = true;  // the engaged pair's points and the task point
    GearPair pair = GearPair::NoPair;
    std::optional<Regime> regime;  // none for the task point
    std::string label;             // the short text beside it, may be empty
    // What it is and where, as the results show it, e.g. "z3/z4, Regime II:
    // 4.2 rad/s (40 rpm), Mn 238.095238095238 N·m".
    std::string title;
};

struct Panel {
    std::string title;
    Axis x, y;
    // The load panel's second scale along the top: ticks at round rpm values,
    // each at the speed in rad/s (the x axis's unit) that gives that rpm.
    std::optional<Axis> xTop;
    // The envelope through the motor's points, in the axes' units: the
    // constant moment from Regime I to the nominal point, then the constant
    // power to Regime II. Empty when it has no two points to join.
    std::vector<std::pair<double, double>> envelope;
    std::vector<Point> points;
};

// A line of the legend: a mark of `shape`, filled when `prominent`, drawn
// as the task's mark when `task`, and its words.
struct LegendEntry {
    Shape shape = Shape::Circle;
    bool prominent = true;
    bool task = false;
    std::string text;
};

struct Chart {
    Panel motor, load;
    // What the shapes and fillings stand for: the three regimes, the task if
    // shown, the engaged pair and the other pairs (with a pair engaged).
    std::vector<LegendEntry> legend;
    // One line for each run that has no point, saying why.
    std::vector<std::string> notes;
    // The chart in words, for its accessible name: the motor's three points
    // and the engaged pair's three points with their values (every load
    // point under NoPair), the task's, then the notes.
    std::string name;
};

// The task's point: Omega n min (T2) across, Mn (T1) up, and the texts as
// the panel shows them.
struct TaskPoint {
    double speed = 0;
    double moment = 0;
    std::string speedText, momentText;
};

// The task point of the panel's texts T1 ("Mn, Nm") and T2 ("Omega n min,
// rad/s"), each read whole with strictValue in `locale`; none when either is
// empty or not a number.
std::optional<TaskPoint> taskPoint(std::string_view t1, std::string_view t2,
                                   const NumericLocale& locale);

// The chart of the nine runs, with the points of comparison.engaged
// prominent (none under NoPair) and the task point if any. The motor's
// points are those of the engaged pair's runs, or of the first pair whose
// runs reached Mm in more regimes. Every value is a run's result, read back
// from its text in `locale`; the motor speed is the run's MotorSpeed step.
// Any inputs give a chart: a run that did not reach its results has no
// point and a note. Pure; never throws but for lack of memory.
Chart makeChart(const form::Comparison& comparison, const std::optional<TaskPoint>& task,
                const NumericLocale& locale);

// The chart a window of `edition` shows after a run: makeChart with the
// task point of the panel's texts T1 and T2 when the edition carries the
// task panel, and none otherwise.
Chart windowChart(const form::Comparison& comparison, const Edition& edition, std::string_view t1,
                  std::string_view t2, const NumericLocale& locale);

// Round ticks over [low, high] (low <= high, both finite): steps of 1, 2,
// 2.5 or 5 times a power of ten, four to eight of them, and the axis
// widened to the ticks at both ends where that stays finite. A single
// value gives a range around it. Exposed for tests.
Axis roundAxis(double low, double high, const NumericLocale& locale);

}  // namespace drivecalc::chart
