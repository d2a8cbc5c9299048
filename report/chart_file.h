// The chart command of drivecalc-report: the speed–moment chart of the nine
// runs, as a standalone SVG file or an A4 PDF, for a handout.
#pragma once

#include <QByteArray>
#include <string>

#include "chart/layout.h"
#include "core/numeric.h"
#include "report/arguments.h"
#include "report/report.h"

namespace drivecalc::report {

// The width in px the handout's chart is laid out at: its two panels side
// by side.
inline constexpr double handoutWidth = 760;

// The chart of the options' texts, edition and pair in `locale`, laid out
// handoutWidth wide; the task point from options.taskMoment and
// options.taskSpeed when the edition has the task panel and both are
// numbers. Pure.
chart::Drawing handoutDrawing(const Options& options, const NumericLocale& locale);

// The PDF of `drawing`: one A4 portrait page, `title` above the chart and
// `footnote` (edition and version) below it, the chart scaled to the
// printable width in the light palette, fonts embedded. Needs a
// QGuiApplication. Empty when the PDF writer fails.
QByteArray chartPdf(const chart::Drawing& drawing, const std::string& title,
                    const std::string& footnote);

// Runs the chart command: the drawing written to *options.output as the
// standalone SVG (a name ending in .svg, any case) or as the PDF (.pdf),
// through an OutputFile with the same rules, statuses and messages as the
// cards command (runCards). Nothing goes to standard output. Makes a
// QGuiApplication on the offscreen platform for a PDF unless one exists.
RunResult runChart(const Options& options, const NumericLocale& locale);

}  // namespace drivecalc::report
