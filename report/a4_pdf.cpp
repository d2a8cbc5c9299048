// The A4 PDF writer of the cards and the chart.
#include "report/a4_pdf.h"

#include <QBuffer>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "report/report.h"

namespace drivecalc::report {

QByteArray a4Pdf(const std::string& title,
                 const std::function<bool(QPdfWriter& writer, QPainter& painter)>& draw) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer writes through buffer into pdf, so this block ends the lives of painter and
        // writer before pdf is returned. The painter is declared after the writer and is therefore
        // destroyed first.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(qt::qs(title));
        writer.setCreator(qt::qs(std::string(programName) + " " + std::string(programVersion)));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // By now pdf may hold part of a document, so a failure returns a new empty array in its
        // place.
        if (!draw(writer, painter)) return {};
        if (!painter.end()) return {};
    }
    return pdf;
}

}  // namespace drivecalc::report
