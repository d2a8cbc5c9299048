// Tests of `drivecalc-report chart` as an instructor uses it: the command
// line it takes and refuses, the SVG file read back (its points are the
// runs' results), the PDF read with pdftotext and drawn with pdftoppm, and
// the rules of the output file.
//
// Every run has QT_QPA_PLATFORM naming X11 and no display: the program must
// choose its own platform for the PDF, and print nothing on success.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "core/numeric.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "report/arguments.h"
#include "report/chart_file.h"
#include "support/program_run.h"
#include "svg_reader.h"

namespace drivecalc::report {
namespace {

using Strings = std::vector<std::string>;

using test::contentOf;
using test::Outcome;
using test::pdftoppmProgram;
using test::pdftotextProgram;
using test::runWithoutDisplay;

// DRIVECALC_REPORT_PROGRAM has to expand to a plain string literal, because QStringLiteral is
// applied to it at compile time. The tests below read the status, out and err of the Outcome this
// returns.
Outcome report(const Strings& arguments) {
    return runWithoutDisplay(QStringLiteral(DRIVECALC_REPORT_PROGRAM), arguments);
}

// The fixture lends path() and names(). The tests compare names() with exact lists, so whatever a
// run leaves behind, a temporary file included, makes them fail.
class ChartCommand : public test::OutputFolderTest {};

// ---------------------------------------------------------- arguments

TEST(ChartArguments, WhatTheChartCommandTakes) {
    struct Case {
        Strings arguments;
        GearPair pair;
        std::string t1, t2;
    };
    // Without --pair the engaged pair is z3/z4, while 1 and 3 select z1/z2 and z5/z6. The ending
    // is accepted in capitals. T1 and T2 go to taskMoment and taskSpeed exactly as typed, so " 7 "
    // keeps both its spaces.
    const Case cases[] = {
        {{"chart", "--output", "c.svg"}, GearPair::Pair34, "", ""},
        {{"chart", "--pair", "1", "--output", "c.pdf"}, GearPair::Pair12, "", ""},
        {{"--pair=3", "chart", "--output", "C.SVG"}, GearPair::Pair56, "", ""},
        {{"chart", "T1=200", "T2=5", "d1=150", "--output", "c.svg"}, GearPair::Pair34, "200", "5"},
        {{"chart", "T2= 7 ", "--edition", "c", "--output", "c.svg", "--force"},
         GearPair::Pair34,
         "",
         " 7 "},
    };
    for (const Case& k : cases) {
        const ParseOutcome p = parseArguments(k.arguments);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.command, Command::Chart);
        EXPECT_EQ(p.options.pair, k.pair);
        EXPECT_EQ(p.options.taskMoment, k.t1);
        EXPECT_EQ(p.options.taskSpeed, k.t2);
    }
    // The loop does not look at d1. This line shows that an ordinary field given to chart still
    // reaches the drive inputs, where the regimes command puts it too.
    const ParseOutcome p = parseArguments(Strings{"chart", "d1=150", "--output", "c.svg"});
    EXPECT_EQ(p.options.inputs[Input::d1], "150");
}

TEST_F(ChartCommand, RefusedCommandLinesGiveStatus2AMessageAndNoFile) {
    const std::string svg = path("c.svg");
    struct Case {
        Strings arguments;
        std::string message;  // how standard error starts, after the program's name
    };
    // A message may be just the start of the real one. The name ".svg" is refused although it ends
    // correctly, since nothing stands before the ending. "--format csv" is refused even beside a
    // good output name. T1 is a field for chart but unknown to regimes, and "000" is malformed
    // because chart takes no task range.
    const Case cases[] = {
        {{"chart"}, "the chart needs an output file: add --output FILE.svg or --output FILE.pdf"},
        {{"chart", "--output", path("c.png")},
         "the chart is written as SVG or PDF: the output file '" + path("c.png") +
             "' must end with .svg or .pdf"},
        {{"chart", "--output", path(".svg")}, "the chart is written as SVG or PDF"},
        {{"chart", "--format", "csv", "--output", svg}, "the chart is written as SVG or PDF"},
        {{"chart", "--pair", "4", "--output", svg}, "unknown pair '4': use 1, 2 or 3"},
        {{"chart", "--pair", "0", "--output", svg}, "unknown pair '0'"},
        {{"chart", "--pair", "12", "--output", svg}, "unknown pair '12'"},
        {{"chart", "--pair=", "--output", svg}, "unknown pair ''"},
        {{"chart", "--pair"}, "option --pair needs a value"},
        {{"regimes", "--pair", "1"}, "option --pair is only for 'chart'"},
        {{"cards", "--pair", "1", "--output", path("c.pdf")}, "option --pair is only for 'chart'"},
        {{"chart", "T1=200", "--edition", "b", "--output", svg},
         "the task's T1 and T2 are in the task panel, which only the editions c and d have"},
        {{"chart", "Text1=3", "--output", svg}, "unknown field 'Text1' in 'Text1=3'"},
        {{"regimes", "T1=3"}, "unknown field 'T1' in 'T1=3'"},
        {{"chart", "000", "--output", svg}, "malformed argument '000'"},
        {{"chart", "--output", path("missing/c.svg")}, "cannot write '" + path("missing/c.svg")},
    };
    for (const Case& k : cases) {
        const Outcome o = report(k.arguments);
        // The label reads the first and last argument, so a row with an empty argument list must
        // not be added here: front() and back() of an empty vector are undefined.
        SCOPED_TRACE(k.arguments.front() + " ... " + k.arguments.back());
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(o.err.starts_with("drivecalc-report: " + k.message)) << o.err;
        // The rows share one folder, so looking after each run ties a stray file to the command
        // line that made it.
        EXPECT_TRUE(names().isEmpty()) << names().join(' ').toStdString();
    }
    // The field list of an unknown field names the task's two for chart.
    EXPECT_NE(report({"chart", "x=1", "--output", svg}).err.find("fi T1 T2"), std::string::npos);
}

// ------------------------------------------------------------- the SVG

TEST_F(ChartCommand, TheSvgFileShowsTheRunsOfItsTexts) {
    const std::string svg = path("chart.svg");
    // The texts deliberately mix separators: Nm has a point and T2 a comma, under a locale with a
    // decimal comma. The locale is named so that the result does not depend on the machine's
    // settings.
    const Outcome o = report({"chart", "--locale", "ru_RU", "Nm=1.5", "T1=200", "T2=5,5", "--pair",
                              "1", "--output", svg});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(names(), QStringList{"chart.svg"});
    const QByteArray bytes = contentOf(svg);
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg"));
    const test::SvgDocument doc = test::readSvg(bytes.toStdString());
    ASSERT_EQ(doc.error, "");
    EXPECT_EQ(doc.root()->attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(doc.root()->number("width"), handoutWidth);

    // The same runs as the model gives for these texts.
    Options options;
    // The expected runs start from a default Options, which matches the command line above as long
    // as that line leaves the edition and the other fields alone. A drive field or option added
    // there needs its twin here.
    options.inputs[Input::Nm] = "1.5";
    options.pair = GearPair::Pair12;
    const NumericLocale comma = decimalCommaLocale();
    const form::Comparison c =
        form::compareRuns(options.inputs, options.edition, comma, options.pair, std::nullopt);
    std::vector<std::string> titles;
    for (const test::SvgElement& e : doc.elements) {
        if (!e.title.empty()) titles.push_back(e.title);
    }
    // Three motor points, nine load points and the task's.
    EXPECT_EQ(titles.size(), 3 + form::comparisonRowCount + 1);
    for (const form::ComparisonRun& run : c.runs) {
        // The results are optional texts, and the dereferences below need runs that reached spn,
        // rpmn and Mn. Inputs that make a run fail earlier cannot be used in this test.
        const RegimeResults& r = run.outcome.results;
        const std::string load = std::string(form::captionOf(form::optionOf(run.pair))) + ", " +
                                 std::string(form::captionOf(form::buttonOf(run.regime))) + ": " +
                                 *r[Output::spn] + " rad/s (" + *r[Output::rpmn] + " rpm), Mn " +
                                 *r[Output::Mn] + " N·m";
        EXPECT_NE(std::find(titles.begin(), titles.end(), load), titles.end()) << load;
    }
    // T2 appears as "5,5", the way it was typed, and T1 as 200.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Task: Omega n min 5,5 rad/s, Mn 200 N·m"),
              titles.end());
    // The name speaks of the engaged pair, in the locale's numbers.
    EXPECT_NE(doc.elements[1].text.find("z1/z2, Regime I: "), std::string::npos);
    // Both checks take the element at index 1, so they depend on document order: an element
    // inserted ahead of the one holding the name would break them.
    EXPECT_NE(doc.elements[1].text.find("Mm 150 N·m"), std::string::npos) << doc.elements[1].text;
}

// -------------------------------------------------------------- the PDF

TEST_F(ChartCommand, ThePdfIsAnA4PageWithTheChartsWords) {
    SKIP_WITHOUT(pdftotextProgram);
    SKIP_WITHOUT(pdftoppmProgram);
    // The capital ending goes through a real run here, and the "%PDF-" check below proves that it
    // selected PDF and not SVG.
    const std::string pdf = path("chart.PDF");
    const Outcome o = report({"chart", "T1=250", "T2=4", "--output", pdf});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const QByteArray bytes = contentOf(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF-"));

    // The "-" makes pdftotext write to standard output, where the Outcome collects it. Words drawn
    // as mere outlines would not be found this way, so the page must hold real text.
    const Outcome text = runWithoutDisplay(QString::fromUtf8(pdftotextProgram), {pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const std::string_view words :
         {chart::chartTitle, chart::motorPanelTitle, chart::loadPanelTitle, chart::taskLabel,
          std::string_view("Nominal regime"), std::string_view("Regime II"),
          std::string_view("z3/z4, Regime I"), std::string_view("Output speed rpmn, rpm"),
          std::string_view("drivecalc-d")}) {
        EXPECT_NE(text.out.find(words), std::string::npos) << words << " in\n" << text.out;
    }

    // Drawn: A4 at 50 dpi, ink in the chart's part of the page and not
    // beyond the margins.
    const Outcome render =
        runWithoutDisplay(QString::fromUtf8(pdftoppmProgram),
                          {"-gray", "-r", "50", "-singlefile", pdf, path("page")});
    // With -gray and -singlefile, pdftoppm names its result page.pgm, without a page number, which
    // is the name read next.
    ASSERT_EQ(render.status, 0) << render.err;
    const QByteArray pgm = contentOf(path("page.pgm"));
    ASSERT_TRUE(pgm.startsWith("P5"));
    const test::Grey page = test::readPgm(pgm);
    ASSERT_FALSE(page.pixels.isEmpty()) << "not a PGM of 8 bits";
    // A4 is 210 by 297 mm, so at 50 dpi it is 210 / 25.4 * 50 = 413.4 by 584.6 pixels. The
    // tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(page.width, 413, 1);
    EXPECT_NEAR(page.height, 585, 1);
    int inked = 0, outside = 0;
    // The multiplication has to come first: 50 * 15 / 25 is 750 / 25 = 30, whereas 15 / 25 in
    // integers would be 0.
    const int margin = 50 * 15 / 25;  // 15 mm at 50 dpi, less a little
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            // Pixels of 160 and above count as paper, so pale greys and the soft edges of thin
            // lines are not taken for ink.
            if (page.at(x, y) >= 160) continue;
            ++inked;
            // The left, right and top strips are examined. On a page 413 wide, that means x below
            // 30 or from 383 on, and y below 30.
            if (x < margin || x >= page.width - margin || y < margin) ++outside;
        }
    }
    // A blank page would also have nothing outside the margins, so a minimum of ink is required.
    // 2000 pixels are under one percent of about 241,600.
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(outside, 0);
}

// ---------------------------------------------------------- the file

TEST_F(ChartCommand, AnExistingFileIsReplacedOnlyWithForce) {
    for (const char* name : {"old.svg", "old.pdf"}) {
        const std::string target = path(name);
        // A fatal failure inside a helper leaves just the helper. The wrapper ends the test as
        // well, so that no run is judged against a file that was not written.
        ASSERT_NO_FATAL_FAILURE(test::writeFile(target, "an older chart"));
        const Outcome refused = report({"chart", "--output", target});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err,
                  "drivecalc-report: '" + target + "' exists: add --force to replace it\n");
        // The old bytes must survive a refusal, so the program has to notice the existing file
        // before it opens the target for writing.
        EXPECT_EQ(contentOf(target), "an older chart");

        const Outcome forced = report({"chart", "--output", target, "--force"});
        ASSERT_EQ(forced.status, 0) << forced.err;
        const QByteArray now = contentOf(target);
        EXPECT_TRUE(now.startsWith(std::string_view(name).ends_with("svg") ? "<?xml" : "%PDF-"));
    }
    EXPECT_EQ(names(), (QStringList{"old.pdf", "old.svg"}));  // no temporary file left
}

TEST(ChartHelp, TheUsageDescribesTheChartCommand) {
    const std::string_view usage = usageText();
    for (const std::string_view words :
         {"chart [NAME=TEXT...] [--pair 1|2|3]", "--output FILE.svg|FILE.pdf",
          "--pair 1|2|3            chart: the engaged pair, 1 z1/z2, 2 z3/z4, 3 z5/z6",
          "T1 (Mn, Nm)", "T2 (Omega n min, rad/s)", "(editions c and d)"}) {
        EXPECT_NE(usage.find(words), std::string_view::npos) << words;
    }
    // The chart's lines fit a terminal of 80 columns.
    for (std::size_t at = 0, end; at < usage.size(); at = end + 1) {
        // The usage text must end with a newline. On a last line without one, end would be npos,
        // end + 1 would wrap to 0, and the loop would start again from the top.
        end = usage.find('\n', at);
        const std::string_view line = usage.substr(at, end - at);
        if (line.find("chart") != std::string_view::npos) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
}

}  // namespace
}  // namespace drivecalc::report
