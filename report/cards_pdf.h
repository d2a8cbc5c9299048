// The cards command of drivecalc-report: task cards drawn with QtGui's PDF
// writer into a file that appears only once it is complete.
#pragma once

#include <QByteArray>
#include <span>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "report/arguments.h"
#include "report/cards.h"
#include "report/report.h"

namespace drivecalc::report {

// What a page of cards shows besides the cards: the document title and the
// small print in each card's heading line (edition and version).
struct CardsDocument {
    std::string title;     // e.g. "Task cards 000-029"
    std::string footnote;  // e.g. "drivecalc-d 1.00"
};

// The PDF of `cards`: A4 pages of four cards (layout::), dashed cut lines
// through the middle of every page, the fonts embedded and the scheme
// embedded once and shown on every card. Needs a QGuiApplication (fonts).
// An empty QByteArray when there are no cards or the scheme or the PDF
// writer fails.
QByteArray cardsPdf(std::span<const TaskCard> cards, const CardsDocument& document);

// Runs the cards command: the cards of options.range under `locale`, written
// to *options.output through an OutputFile (output_file.h): the file appears
// only when complete, a failed or interrupted run leaves no file behind, and
// only a regular file (or a link to one) is replaced, with options.force.
// kExitUsage for an output that cannot be made (OutputFile::open);
// kExitFailure when writing fails later, with the system's reason ("No
// space left on device"), the old file left whole. Nothing goes to standard
// output. Makes a QGuiApplication on the offscreen platform for the run
// unless one exists, so no display is needed.
RunResult runCards(const Options& options, const NumericLocale& locale);

}  // namespace drivecalc::report
