// The PDF writer the cards and the chart draw on: A4 portrait pages into
// memory, with the program and its version as the document's creator.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <string>

namespace drivecalc::report {

// Device units per inch of the PDF: fine enough that every length of a
// layout in millimetres is drawn where it is meant to be.
inline constexpr int kPdfResolution = 1200;

// The length of `mm` millimetres in the PDF's device units.
constexpr double pdfUnits(double mm) {
    return mm * kPdfResolution / 25.4;
}

// A PDF of A4 portrait pages with no margins of the writer's own, at
// kPdfResolution, titled `title`, with "drivecalc-report VERSION" as its
// creator. `draw` paints through the painter begun on the writer, the
// first page open, and calls writer.newPage() for each further page. Needs
// a QGuiApplication (fonts). The bytes of the document, or empty when
// painting cannot begin or end or `draw` returns false.
QByteArray a4Pdf(const std::string& title,
                 const std::function<bool(QPdfWriter& writer, QPainter& painter)>& draw);

}  // namespace drivecalc::report
