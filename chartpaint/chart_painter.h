// Painting the chart's drawing with a QPainter, for the desktop window and
// the report's PDF: the same primitives as the SVG, the same colours.
#pragma once

#include <QPainter>

#include "chart/layout.h"

namespace drivecalc::chartpaint {

// Paints `drawing` in the painter's current coordinates, one unit a px of
// the drawing (the caller scales for a page or a screen's pixel ratio),
// background first, in the colours of `palette`. Texts in DejaVu Sans (or
// the nearest sans-serif face) at the drawing's sizes. Leaves the painter's
// state as it found it.
void paintDrawing(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette);

// The same in two layers, for a view that keeps the first while the second
// changes: paintFrame paints the background and the frame's lines and texts
// (chart::Part::Frame), paintPoints over it the points' lines, every mark
// and the points' texts. The two in turn paint what paintDrawing paints.
// Both leave the painter's state as they found it.
void paintFrame(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette);
void paintPoints(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette);

// Whether paintFrame paints `a` as it paints `b`, in the same palette: the
// same size and the same lines and texts of the frame.
[[nodiscard]] bool sameFrame(const chart::Drawing& a, const chart::Drawing& b);

}  // namespace drivecalc::chartpaint
