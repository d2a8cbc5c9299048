// Writing the chart for a handout: SVG or PDF.
#include "report/chart_file.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <optional>
#include <string_view>

#include "chart/chart.h"
#include "chart/svg.h"
#include "chartpaint/chart_painter.h"
#include "form/comparison.h"
#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "report/a4_pdf.h"
#include "report/output_file.h"
#include "report/printing_application.h"

namespace drivecalc::report {
namespace {

// The page's margins in millimetres.
constexpr double kMarginMm = 15;

}  // namespace

// The runs are compared first, then turned into the window's chart and laid out at the fixed
// handout width. The same locale goes into both steps, so the field texts and the task point are
// read by the same number rules.
chart::Drawing handoutDrawing(const Options& options, const NumericLocale& locale) {
    const form::Comparison comparison =
        form::compareRuns(options.inputs, options.edition, locale, options.pair, std::nullopt);
    return chart::layOut(chart::windowChart(comparison, options.edition, options.taskMoment,
                                            options.taskSpeed, locale),
                         handoutWidth);
}

QByteArray chartPdf(const chart::Drawing& drawing, const std::string& title,
                    const std::string& footnote) {
    return a4Pdf(title, [&](QPdfWriter& /*writer*/, QPainter& painter) {
        // Positions are worked out in the writer's units from this factor, so the lengths below
        // can be read as millimetres: the printable width is 210 - 2 * 15 = 180 mm and the title's
        // baseline lies 21 mm from the top.
        const double unitsPerMm = pdfUnits(1);
        const double margin = kMarginMm * unitsPerMm;
        const double printable = (210 - 2 * kMarginMm) * unitsPerMm;
        const chart::Palette palette = chart::lightPalette();
        const chart::Colour ink = palette[chart::Role::Text];

        QFont heading(QStringLiteral("DejaVu Sans"));
        heading.setStyleHint(QFont::SansSerif);
        heading.setPointSizeF(15);
        heading.setBold(true);
        painter.setFont(heading);
        painter.setPen(QColor(ink.red, ink.green, ink.blue));
        painter.drawText(QPointF(margin, margin + 6 * unitsPerMm), qt::qs(title));

        // The drawing at the printable width, below the title.
        const double scale = printable / drawing.width;
        // The drawing starts 26 mm from the top of the page, 5 mm below the title's baseline.
        const double top = margin + 11 * unitsPerMm;
        // Confines the shift and scaling to the drawing; without the matching restore the footnote
        // would be moved and scaled too.
        painter.save();
        // Shifting comes before scaling, so the offset stays in page units; in the other order it
        // would be multiplied by `scale`.
        painter.translate(margin, top);
        painter.scale(scale, scale);
        chartpaint::paintDrawing(painter, drawing, palette);
        painter.restore();

        QFont small = heading;
        small.setBold(false);
        small.setPointSizeF(7.5);
        painter.setFont(small);
        const chart::Colour muted = palette[chart::Role::Muted];
        painter.setPen(QColor(muted.red, muted.green, muted.blue));
        // The drawing's height is in its own units, so it is scaled before it is added; the
        // footnote's baseline falls 6 mm below the scaled bottom edge.
        painter.drawText(QPointF(margin, top + drawing.height * scale + 6 * unitsPerMm),
                         qt::qs(footnote));
        return true;
    });
}

// Both formats end as one byte string, so writing and committing are shared. As with the cards,
// the output is opened before any drawing work, and options.output must be set.
RunResult runChart(const Options& options, const NumericLocale& locale) {
    OutputFile file(*options.output, options.force);
    if (const auto failure = file.open()) return failedRun(failure->status, failure->reason);

    // Laid out ahead of the PrintingApplication, which sets the C library's locale from the
    // environment, so the drawing is made under the same conditions for SVG and PDF.
    const chart::Drawing drawing = handoutDrawing(options, locale);
    std::string bytes;
    // The else branch takes any other name as SVG; parseArguments has already refused endings
    // other than .svg and .pdf.
    if (hasExtension(*options.output, "pdf")) {
        const PrintingApplication application;
        if (!application.usable()) {
            return failedRun(kExitFailure, "the chart's PDF needs a QGuiApplication for its fonts");
        }
        const std::string footnote = std::string(options.edition.name) + " " +
                                     std::string(programVersion) + ", engaged pair " +
                                     std::string(form::captionOf(form::optionOf(options.pair)));
        const QByteArray pdf = chartPdf(drawing, std::string(chart::chartTitle), footnote);
        if (pdf.isEmpty()) return failedRun(kExitFailure, "the PDF of the chart could not be made");
        // Copied by length, since PDF data may contain zero bytes.
        bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    } else {
        chart::SvgOptions svg;
        svg.standalone = true;
        bytes = chart::svgOf(drawing, svg);
    }
    auto failure = file.write(bytes);
    if (!failure) failure = file.commit();
    if (failure) return failedRun(failure->status, failure->reason);
    return {};
}

}  // namespace drivecalc::report
