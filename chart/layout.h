// The chart placed in pixels: a flat list of lines, marks and texts in the
// coordinates of a drawing of a given width (CSS or logical pixels, the
// origin at the top left, y down), each with the role that gives its
// colour. A front end draws them as they are; it computes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace drivecalc::chart {

// What a primitive is, which decides its colour (palette below) and, in
// SVG, its class.
enum class Role : std::uint8_t {
    Background,  // the drawing's background
    Axis,        // axis lines and tick marks
    Grid,        // grid lines behind the curves (decorative)
    Envelope,    // the motor's envelope
    Guide,       // the dashed lines from the task point to the axes
    Engaged,     // the engaged pair's points (and the motor's points)
    Other,       // the other pairs' points
    Task,        // the task point
    Text,        // titles, labels
    Muted,       // tick texts, notes
};
inline constexpr std::size_t roleCount = 10;

struct Position {
    double x = 0;
    double y = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// Which part of the drawing a line or a text belongs to. The frame (the
// panels' titles, axes, ticks, grid and envelope, the task's guides and the
// notes) follows the runs' values and the task alone; the points' own parts
// (their labels and leader lines, the legend's words), like the marks, also
// follow the engaged pair. No text of the frame overlaps a mark or a line or
// text of the points, and no line of the points one of the frame drawn after
// it, so that the frame painted first and the points over it look as the
// drawing painted in order.
enum class Part : std::uint8_t { Frame, Points };

// A line through `points` in order, `width` px wide, dashed or solid.
struct Line {
    std::vector<Position> points;
    Role role = Role::Axis;
    double width = 1;
    bool dashed = false;
    Part part = Part::Frame;

    friend bool operator==(const Line&, const Line&) = default;
};

// A point of the chart: `shape` centred at `centre`, `size` px across,
// filled when prominent, drawn as an outline when not. `title` and `label`
// are the point's (chart.h). Legend marks have no title.
struct Mark {
    Shape shape = Shape::Circle;
    Position centre;
    double size = 10;
    bool prominent = true;
    Role role = Role::Engaged;
    std::string title;
};

// The geometry of a mark, the same in every front end: the corners of a
// triangle or a square in order, the four ends of a cross's two strokes
// (first to second, third to fourth); empty for a circle, whose radius is
// half the size.
std::vector<Position> markPoints(const Mark& mark);

enum class Anchor : std::uint8_t { Start, Middle, End };

// A text whose baseline starts (Start), centres (Middle) or ends (End) at
// `at`, `size` px high.
struct Text {
    Position at;
    Anchor anchor = Anchor::Start;
    double size = 12;
    bool bold = false;
    Role role = Role::Text;
    std::string content;
    Part part = Part::Frame;

    friend bool operator==(const Text&, const Text&) = default;
};

struct Drawing {
    double width = 0;
    double height = 0;
    std::vector<Line> lines;  // drawn first, in order
    std::vector<Mark> marks;  // then these
    std::vector<Text> texts;  // then these, on top
    std::string name;         // the chart in words (Chart::name)
};

// The smallest text of a drawing, in px: legible on a phone.
inline constexpr double smallestText = 12;
// Drawings at least this wide show the two panels side by side; narrower
// ones stack them.
inline constexpr double sideBySideWidth = 640;
// The narrowest drawing laid out as such; a narrower width is taken as this.
inline constexpr double narrowestWidth = 240;

// The width a text of `size` px is taken to have: a fixed share of the size
// for each character (code point), generous for a sans-serif face.
double textWidth(std::string_view text, double size);

// The chart laid out `width` px wide (at least narrowestWidth): the panels
// side by side or stacked, each with its axes, ticks, grid, curve, points
// and their labels, a legend of the shapes and the notes, wrapped to fit.
// Every primitive lies within the drawing. The height follows from the
// width. Pure.
Drawing layOut(const Chart& chart, double width);

// A colour of 8 bits a channel.
struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour of each role. In both palettes, every line and point role but
// Grid stands out from the background by at least 3:1 and every text role
// by at least 4.5:1 (WCAG's contrast ratio).
struct Palette {
    std::array<Colour, roleCount> colours;

    [[nodiscard]] Colour operator[](Role role) const {
        return colours[static_cast<std::size_t>(role)];
    }
};
Palette lightPalette();
Palette darkPalette();

// "#rrggbb".
std::string hexColour(Colour colour);

}  // namespace drivecalc::chart
