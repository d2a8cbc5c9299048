// Painting the chart's drawing with a QPainter, for the desktop window and
// the report's PDF: the same primitives as the SVG, the same colours.
#pragma once

#include <QPainter>
#include <memory>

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

// Texts shaped once and kept, for a view that paints the same texts at each
// run: each laid out as paintDrawing lays it out, so that it lands on the
// same pixels. Keeps a few hundred texts at most.
class TextShapes {
  public:
    TextShapes();
    ~TextShapes();
    TextShapes(const TextShapes&) = delete;
    TextShapes& operator=(const TextShapes&) = delete;

    // `text` in the drawing's face on `device`: its advance as paintDrawing
    // measures it, and its line, whose baseline lies at the line's ascent.
    struct Shape;
    const Shape& shape(const chart::Text& text, QPaintDevice* device);

  private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// With `shapes`, the points' texts are taken from it and the new ones kept
// there; without, each is shaped anew.
void paintPoints(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette,
                 TextShapes* shapes = nullptr);

// Whether paintFrame paints `a` as it paints `b`, in the same palette: the
// same size and the same lines and texts of the frame.
[[nodiscard]] bool sameFrame(const chart::Drawing& a, const chart::Drawing& b);

}  // namespace drivecalc::chartpaint
