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

}  // namespace drivecalc::chartpaint
