// Placing the chart in pixels, and its palettes.
#include "chart/layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace drivecalc::chart {
namespace {

// A sans-serif face's characters are about half as wide as it is high,
// digits a little more; this share errs on the wide side.
constexpr double characterShare = 0.62;

constexpr double pad = 8;         // around the drawing
constexpr double panelGap = 32;   // between two panels side by side
constexpr double stackGap = 20;   // between two panels stacked
constexpr double titleSize = 14;  // a panel's title
constexpr double textSize = 12;   // axis titles, ticks, labels, legend, notes
constexpr double tickLength = 4;  // of the tick marks outside the plot
constexpr double markSize = 11;   // across a prominent point
constexpr double otherMarkSize = 10;
constexpr double lineGap = 5;  // between lines of text

// The number of characters (code points) of UTF-8 text.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first `count` characters of `text`, in bytes.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return i;
}

// `text` in lines of at most `width` px at `size`, broken at spaces, a word
// wider than a line broken where it has to be.
std::vector<std::string> wrapped(std::string_view text, double size, double width) {
    const auto most =
        std::max<std::size_t>(1, static_cast<std::size_t>(width / (characterShare * size)));
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        while (!word.empty()) {
            const std::size_t room =
                line.empty() ? most : most - std::min(most, characters(line) + 1);
            if (characters(word) <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            } else {
                const std::size_t cut = prefixBytes(word, most);
                lines.emplace_back(word.substr(0, cut));
                word = word.substr(cut);
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

struct Box {
    double left, top, right, bottom;

    [[nodiscard]] bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    [[nodiscard]] bool within(const Box& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

Box textBox(Position at, Anchor anchor, double size, std::string_view content) {
    // Room for a bold face, which is wider.
    const double w = textWidth(content, size) * 1.12;
    const double left = anchor == Anchor::Start    ? at.x
                        : anchor == Anchor::Middle ? at.x - w / 2
                                                   : at.x - w;
    return {left, at.y - size * 0.8, left + w, at.y + size * 0.25};
}

Box markBox(Position centre, double size) {
    return {centre.x - size / 2, centre.y - size / 2, centre.x + size / 2, centre.y + size / 2};
}

// A value's place between two pixel positions; halves first, so that no
// difference of values near the ends of the double range overflows.
struct Scale {
    double min, max, from, to;

    [[nodiscard]] double operator()(double v) const {
        const double span = max / 2 - min / 2;
        const double share = span > 0 ? (v / 2 - min / 2) / span : 0;
        return from + std::clamp(share, 0.0, 1.0) * (to - from);
    }
};

class Builder {
  public:
    explicit Builder(Drawing& drawing) : d_(drawing) {}

    void text(Position at, Anchor anchor, double size, bool bold, Role role, std::string content,
              Part part = Part::Frame) {
        d_.texts.push_back({at, anchor, size, bold, role, std::move(content), part});
    }

    void line(std::vector<Position> points, Role role, double width, bool dashed = false,
              Part part = Part::Frame) {
        d_.lines.push_back({std::move(points), role, width, dashed, part});
    }

    // Text wrapped to `width` from (x, top), each line's baseline one text
    // height below the last; gives the bottom of the last line.
    double paragraph(double x, double top, double width, double size, bool bold, Role role,
                     std::string_view content) {
        double y = top;
        for (std::string& l : wrapped(content, size, width)) {
            y += size;
            text({x, y}, Anchor::Start, size, bold, role, std::move(l));
            y += lineGap;
        }
        return y;
    }

    // Lays out one panel `width` px wide from (x0, y0); gives its height.
    double panel(const Panel& panel, double x0, double y0, double width);

    // The legend's marks and words in rows from `top`; gives the bottom.
    double legend(const std::vector<LegendEntry>& legend, double top, double width);

  private:
    // A thin line from a point's mark to its label placed away from it.
    void leader(Position c, const Box& box) {
        const Position end{std::clamp(c.x, box.left, box.right),
                           std::clamp(c.y, box.top, box.bottom)};
        const double dx = end.x - c.x;
        const double dy = end.y - c.y;
        const double length = std::hypot(dx, dy);
        const double start = markSize / 2 + 2;
        if (length <= start + 2) return;
        line({{c.x + dx / length * start, c.y + dy / length * start}, end}, Role::Axis, 1, false,
             Part::Points);
    }

    void labels(const std::vector<Point>& points, const std::vector<Position>& at, const Box& area,
                std::vector<Box>& taken);

    Drawing& d_;
};

double Builder::panel(const Panel& panel, double x0, double y0, double width) {
    double y = paragraph(x0, y0, width, titleSize, true, Role::Text, panel.title);
    y = paragraph(x0, y, width, textSize, false, Role::Text, panel.y.title);

    double yTickWidth = 0;
    for (const Tick& t : panel.y.ticks)
        yTickWidth = std::max(yTickWidth, textWidth(t.text, textSize));
    const double left = x0 + std::min(yTickWidth + tickLength + 4, width / 2);
    double rightRoom = pad;
    const auto lastHalf = [](const Axis& axis) {
        return axis.ticks.empty() ? 0.0 : textWidth(axis.ticks.back().text, textSize) / 2;
    };
    rightRoom = std::max(rightRoom, lastHalf(panel.x));
    if (panel.xTop) rightRoom = std::max(rightRoom, lastHalf(*panel.xTop));
    const double right = std::max(left + 40, x0 + width - std::min(rightRoom, width / 4));

    double top = y + textSize / 2;
    if (panel.xTop) {
        // The second scale's title at the right, over the scale, on a line
        // of its own.
        const std::vector<std::string> lines = wrapped(panel.xTop->title, textSize, width);
        for (const std::string& l : lines) {
            y += textSize;
            text({x0 + width, y}, Anchor::End, textSize, false, Role::Text, l);
            y += lineGap;
        }
        top = y + textSize + tickLength + 4;
    }
    const double plotWidth = right - left;
    const double height = std::clamp(plotWidth * 0.62, 140.0, 300.0);
    const double bottom = top + height;
    const Scale sx{panel.x.min, panel.x.max, left, right};
    const Scale sy{panel.y.min, panel.y.max, bottom, top};

    // The grid, the axes and their ticks. Tick texts that would overlap the
    // last one written are left out; their tick marks stay.
    const auto xTicks = [&](const Axis& axis, double edge, double baseline, double direction) {
        double lastRight = -1e9;
        for (const Tick& t : axis.ticks) {
            const double px = sx(t.value);
            line({{px, top}, {px, bottom}}, Role::Grid, 1);
            line({{px, edge}, {px, edge + direction * tickLength}}, Role::Axis, 1);
            const double w = textWidth(t.text, textSize);
            const double cx = std::clamp(px, x0 + w / 2, x0 + width - w / 2);
            if (cx - w / 2 < lastRight + 6) continue;
            text({cx, baseline}, Anchor::Middle, textSize, false, Role::Muted, t.text);
            lastRight = cx + w / 2;
        }
    };
    xTicks(panel.x, bottom, bottom + tickLength + 2 + textSize, 1);
    if (panel.xTop) {
        xTicks(*panel.xTop, top, top - tickLength - 4, -1);
        line({{left, top}, {right, top}}, Role::Axis, 1);
    }
    double lastTop = 1e9;
    for (const Tick& t : panel.y.ticks) {
        const double py = sy(t.value);
        line({{left, py}, {right, py}}, Role::Grid, 1);
        line({{left - tickLength, py}, {left, py}}, Role::Axis, 1);
        const double baseline = py + textSize * 0.35;
        if (baseline > lastTop - 4) continue;
        text({left - tickLength - 3, baseline}, Anchor::End, textSize, false, Role::Muted, t.text);
        lastTop = baseline - textSize * 0.8;
    }
    line({{left, top}, {left, bottom}, {right, bottom}}, Role::Axis, 1.5);

    const double xTitleBaseline = bottom + tickLength + 2 + 2 * textSize + lineGap;
    const double end =
        paragraph(x0, xTitleBaseline - textSize, width, textSize, false, Role::Text, panel.x.title);

    // Labels keep off the envelope: each stretch of it is a box to avoid.
    std::vector<Box> taken;
    if (!panel.envelope.empty()) {
        std::vector<Position> curve;
        curve.reserve(panel.envelope.size());
        for (const auto& [vx, vy] : panel.envelope) curve.push_back({sx(vx), sy(vy)});
        for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
            const Position a = curve[i], b = curve[i + 1];
            taken.push_back({std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2, std::max(a.x, b.x) + 2,
                             std::max(a.y, b.y) + 2});
        }
        line(std::move(curve), Role::Envelope, 2.5);
    }

    // The points: the other pairs' first, so that the engaged pair's lie on
    // top; the task's guides to both axes.
    std::vector<Position> at;
    at.reserve(panel.points.size());
    for (const Point& p : panel.points) {
        at.push_back({sx(p.x), sy(p.y)});
        taken.push_back(markBox(at.back(), markSize + 2));
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < panel.points.size(); ++i) {
            const Point& p = panel.points[i];
            const bool task = !p.regime;
            const int layer = task ? 2 : p.prominent ? 1 : 0;
            if (layer != pass) continue;
            if (task) {
                line({{left, at[i].y}, at[i], {at[i].x, bottom}}, Role::Guide, 1.5, true);
            }
            Mark m;
            m.shape = p.shape;
            m.centre = at[i];
            m.size = p.prominent ? markSize : otherMarkSize;
            m.prominent = p.prominent;
            m.role = task ? Role::Task : p.prominent ? Role::Engaged : Role::Other;
            m.title = p.title;
            d_.marks.push_back(std::move(m));
        }
    }
    // Labels stay inside the plot, clear of the tick texts at its left.
    labels(panel.points, at, {left, top, x0 + width, bottom}, taken);
    return end - y0;
}

void Builder::labels(const std::vector<Point>& points, const std::vector<Position>& at,
                     const Box& area, std::vector<Box>& taken) {
    // The task's label first, then the engaged pair's, then the others'
    // where there is room for them.
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const int layer = !p.regime ? 0 : p.prominent ? 1 : 2;
            if (layer != pass || p.label.empty()) continue;
            const double m = markSize / 2 + 3;
            const Position c = at[i];
            // Beside the point, then ever further above or below it.
            const std::pair<Position, Anchor> near[] = {
                {{c.x + m, c.y - m}, Anchor::Start},
                {{c.x - m, c.y - m}, Anchor::End},
                {{c.x + m, c.y + m + textSize * 0.8}, Anchor::Start},
                {{c.x - m, c.y + m + textSize * 0.8}, Anchor::End},
                {{c.x, c.y - m - 4}, Anchor::Middle},
                {{c.x, c.y + m + textSize + 2}, Anchor::Middle},
            };
            const double rowStep = textSize + 3;
            // A place clear of every mark and label that reads as this
            // point's: nearer to it than to any other point, both from the
            // label's middle and from its nearest edge. Failing that (for a
            // label that must be there), the clear place where the other
            // points are farthest, for their distance beyond this one's.
            const auto fromMiddle = [](Position q, const Box& b) {
                return std::hypot(q.x - (b.left + b.right) / 2, q.y - (b.top + b.bottom) / 2);
            };
            const auto fromEdge = [](Position q, const Box& b) {
                return std::hypot(q.x - std::clamp(q.x, b.left, b.right),
                                  q.y - std::clamp(q.y, b.top, b.bottom));
            };
            // 2: nearer its own point from its middle and its nearest edge;
            // 1: from its nearest edge only; 0: neither.
            const auto ownership = [&](const Box& box) {
                const double middle = fromMiddle(c, box);
                const double edge = fromEdge(c, box);
                int level = 2;
                for (std::size_t j = 0; j < at.size(); ++j) {
                    if (j == i) continue;
                    if (fromEdge(at[j], box) <= edge) return 0;
                    if (fromMiddle(at[j], box) <= middle) level = 1;
                }
                return level;
            };
            const auto margin = [&](const Box& box) {
                double nearest = 1e9;
                for (std::size_t j = 0; j < at.size(); ++j) {
                    if (j != i) nearest = std::min(nearest, fromEdge(at[j], box));
                }
                return nearest - fromEdge(c, box);
            };
            struct Place {
                Position position;
                Anchor anchor;
                Box box;
                int row;
            };
            std::optional<Place> chosen, nearEdge, widest;
            double best = -1e9;
            const int rows = layer == 2 ? 1 : 5;
            for (int row = 0; row < rows && !chosen; ++row) {
                for (const auto& [base, anchor] : near) {
                    const double shift = base.y < c.y ? -row * rowStep : row * rowStep;
                    Position position{base.x, base.y + shift};
                    Box box = textBox(position, anchor, textSize, p.label);
                    // Moved sideways into the plot where it sticks out.
                    const double dx = box.left < area.left     ? area.left - box.left
                                      : box.right > area.right ? area.right - box.right
                                                               : 0;
                    position.x += dx;
                    box.left += dx;
                    box.right += dx;
                    if (!box.within(area)) continue;
                    if (std::any_of(taken.begin(), taken.end(),
                                    [&box](const Box& t) { return t.overlaps(box); })) {
                        continue;
                    }
                    const int level = ownership(box);
                    if (level == 2) {
                        chosen = Place{position, anchor, box, row};
                        break;
                    }
                    if (level == 1 && !nearEdge) nearEdge = Place{position, anchor, box, row};
                    if (const double m = margin(box); m > best) {
                        best = m;
                        widest = Place{position, anchor, box, row};
                    }
                }
            }
            // A label placed less plainly gets a leader line to its point.
            bool lead = false;
            if (!chosen && layer != 2) {
                chosen = nearEdge ? nearEdge : widest;
                lead = true;
            }
            if (chosen) {
                text(chosen->position, chosen->anchor, textSize, p.prominent, Role::Text, p.label,
                     Part::Points);
                taken.push_back(chosen->box);
                if (lead || chosen->row > 0) leader(c, chosen->box);
            }
            if (chosen || layer == 2) continue;
            // A label that must be there, kept inside the panel.
            const double w = textWidth(p.label, textSize);
            const double x = std::clamp(c.x + m, area.left, std::max(area.left, area.right - w));
            const double y = std::clamp(c.y - m, area.top + textSize, area.bottom);
            text({x, y}, Anchor::Start, textSize, true, Role::Text, p.label, Part::Points);
            taken.push_back(textBox({x, y}, Anchor::Start, textSize, p.label));
        }
    }
}

double Builder::legend(const std::vector<LegendEntry>& legend, double top, double width) {
    double x = pad;
    double baseline = top + textSize;
    for (const LegendEntry& entry : legend) {
        const double textW = std::min(textWidth(entry.text, textSize), width - 2 * pad - 16);
        const double itemWidth = 16 + textW + 16;
        if (x > pad && x + itemWidth > width - pad) {
            x = pad;
            baseline += textSize + lineGap + 2;
        }
        Mark m;
        m.shape = entry.shape;
        m.centre = {x + 6, baseline - textSize * 0.35};
        m.size = entry.prominent ? markSize : otherMarkSize;
        m.prominent = entry.prominent;
        m.role = entry.task ? Role::Task : entry.prominent ? Role::Engaged : Role::Other;
        d_.marks.push_back(std::move(m));
        std::string words = entry.text;
        while (textWidth(words, textSize) > textW && !words.empty()) words.pop_back();
        text({x + 16, baseline}, Anchor::Start, textSize, false, Role::Text, std::move(words),
             Part::Points);
        x += itemWidth;
    }
    return legend.empty() ? top : baseline + lineGap;
}

}  // namespace

std::vector<Position> markPoints(const Mark& mark) {
    const double r = mark.size / 2;
    const double x = mark.centre.x;
    const double y = mark.centre.y;
    switch (mark.shape) {
        case Shape::Circle:
            return {};
        case Shape::Triangle: {
            // Point up, centred on its bounding box.
            const double h = r * 0.95;
            return {{x, y - h}, {x + h * 1.1, y + h}, {x - h * 1.1, y + h}};
        }
        case Shape::Square: {
            const double a = r * 0.9;
            return {{x - a, y - a}, {x + a, y - a}, {x + a, y + a}, {x - a, y + a}};
        }
        case Shape::Cross: {
            const double a = r * 0.9;
            return {{x - a, y - a}, {x + a, y + a}, {x + a, y - a}, {x - a, y + a}};
        }
    }
    return {};
}

double textWidth(std::string_view text, double size) {
    return static_cast<double>(characters(text)) * characterShare * size;
}

Drawing layOut(const Chart& chart, double width) {
    Drawing drawing;
    if (!(width >= narrowestWidth)) width = narrowestWidth;  // NaN too
    width = std::min(width, 4000.0);
    drawing.width = width;
    drawing.name = chart.name;
    Builder b(drawing);
    double bottom = pad;
    if (width >= sideBySideWidth) {
        const double panelWidth = (width - 2 * pad - panelGap) / 2;
        const double motor = b.panel(chart.motor, pad, pad, panelWidth);
        const double load = b.panel(chart.load, pad + panelWidth + panelGap, pad, panelWidth);
        bottom += std::max(motor, load);
    } else {
        const double panelWidth = width - 2 * pad;
        bottom += b.panel(chart.motor, pad, pad, panelWidth) + stackGap;
        bottom += b.panel(chart.load, pad, bottom, panelWidth);
    }
    bottom = b.legend(chart.legend, bottom + 4, width);
    for (const std::string& note : chart.notes) {
        bottom = b.paragraph(pad, bottom, width - 2 * pad, textSize, false, Role::Muted, note);
    }
    drawing.height = std::ceil(bottom + pad);
    return drawing;
}

Palette lightPalette() {
    Palette p;
    const auto set = [&p](Role role, Colour c) { p.colours[static_cast<std::size_t>(role)] = c; };
    set(Role::Background, {0xff, 0xff, 0xff});
    set(Role::Axis, {0x4a, 0x4a, 0x4a});
    set(Role::Grid, {0xdd, 0xdd, 0xdd});
    set(Role::Envelope, {0x1d, 0x5c, 0xa8});
    set(Role::Guide, {0x6a, 0x1b, 0x9a});
    set(Role::Engaged, {0xb3, 0x47, 0x00});
    set(Role::Other, {0x6b, 0x6b, 0x6b});
    set(Role::Task, {0x6a, 0x1b, 0x9a});
    set(Role::Text, {0x1a, 0x1a, 0x1a});
    set(Role::Muted, {0x4d, 0x4d, 0x4d});
    return p;
}

Palette darkPalette() {
    Palette p;
    const auto set = [&p](Role role, Colour c) { p.colours[static_cast<std::size_t>(role)] = c; };
    set(Role::Background, {0x1e, 0x1e, 0x1e});
    set(Role::Axis, {0xb0, 0xb0, 0xb0});
    set(Role::Grid, {0x3c, 0x3c, 0x3c});
    set(Role::Envelope, {0x6c, 0xa8, 0xf0});
    set(Role::Guide, {0xd2, 0x9b, 0xf0});
    set(Role::Engaged, {0xff, 0xa5, 0x4d});
    set(Role::Other, {0x9e, 0x9e, 0x9e});
    set(Role::Task, {0xd2, 0x9b, 0xf0});
    set(Role::Text, {0xee, 0xee, 0xee});
    set(Role::Muted, {0xc4, 0xc4, 0xc4});
    return p;
}

std::string hexColour(Colour colour) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string out = "#";
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        out += digits[channel >> 4];
        out += digits[channel & 0xF];
    }
    return out;
}

}  // namespace drivecalc::chart
