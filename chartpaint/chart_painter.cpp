// Painting the chart's primitives with QPainter.
#include "chartpaint/chart_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace drivecalc::chartpaint {

// Draws a laid-out drawing through QPainter, layer by layer, so that later primitives cover
// earlier ones. paintDrawing runs background, lines, marks and texts in one pass, while paintFrame
// and paintPoints run the same helpers filtered by Part, so frame and points can be painted
// separately. sameFrame compares what paintFrame would paint, which tells a caller whether a kept
// frame still holds. Texts are either measured and drawn directly or taken from TextShapes, a
// cache of finished layouts that paintTexts positions and colours as it draws.
struct TextShapes::Shape {
    // Comes from QFontMetricsF, as in the uncached path of paintTexts, so both paths anchor a text
    // at the same x.
    double advance = 0;
    QTextLayout layout;
};

namespace {

using chart::Part;
using chart::Role;

QColor colourOf(const chart::Palette& palette, Role role) {
    const chart::Colour c = palette[role];
    return {c.red, c.green, c.blue};
}

QPointF point(const chart::Position& p) {
    return {p.x, p.y};
}

void paintBackground(QPainter& painter, const chart::Drawing& drawing,
                     const chart::Palette& palette) {
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height),
                     colourOf(palette, Role::Background));
}

// The drawing's lines of `part`, or all of them, in order.
void paintLines(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette,
                std::optional<Part> part) {
    for (const chart::Line& line : drawing.lines) {
        // An empty `part` lets every line through.
        if (part && line.part != *part) continue;
        QPen pen(colourOf(palette, line.role), line.width);
        // Qt's default square cap would lengthen each end and each dash by half the pen width.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // The SVG's 6 4 dashes, in pen widths.
        if (line.dashed) pen.setDashPattern({6 / line.width, 4 / line.width});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPolygonF polyline;
        for (const chart::Position& p : line.points) polyline << point(p);
        painter.drawPolyline(polyline);
    }
}

void paintMarks(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette) {
    using chart::Shape;
    for (const chart::Mark& mark : drawing.marks) {
        const QColor colour = colourOf(palette, mark.role);
        const std::vector<chart::Position> corners = chart::markPoints(mark);
        if (mark.shape == Shape::Cross) {
            QPen pen(colour, 3);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            // Corners are taken in pairs: four give the strokes 0-1 and 2-3. The bound i + 1 keeps
            // an empty or odd list from being read past its end.
            for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
                painter.drawLine(point(corners[i]), point(corners[i + 1]));
            }
            continue;
        }
        painter.setPen(QPen(colour, 1.5));
        // An outlined mark is filled with the background colour, not left hollow, so it hides the
        // lines that pass beneath it.
        painter.setBrush(mark.prominent ? colour : colourOf(palette, Role::Background));
        if (mark.shape == Shape::Circle) {
            painter.drawEllipse(point(mark.centre), mark.size / 2, mark.size / 2);
        } else {
            QPolygonF polygon;
            for (const chart::Position& p : corners) polygon << point(p);
            painter.drawPolygon(polygon);
        }
    }
}

QFont faceOf(const chart::Text& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Qt takes whole pixel sizes above zero only, so 12.4 becomes 12 and anything that rounds
    // below 1 becomes 1.
    font.setPixelSize(qMax(1, qRound(text.size)));
    font.setBold(text.bold);
    return font;
}

// Where a text `width` px wide starts for its anchor.
double startOf(const chart::Text& text, double width) {
    // With at.x = 100 and a width of 40, Start gives 100, Middle 80 and End 60.
    double x = text.at.x;
    if (text.anchor == chart::Anchor::Middle) x -= width / 2;
    if (text.anchor == chart::Anchor::End) x -= width;
    return x;
}

// The drawing's texts of `part`, or all of them, in order; from `shapes`
// when given.
void paintTexts(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette,
                std::optional<Part> part, TextShapes* shapes = nullptr) {
    for (const chart::Text& text : drawing.texts) {
        if (part && text.part != *part) continue;
        painter.setPen(colourOf(palette, text.role));
        if (shapes != nullptr) {
            const TextShapes::Shape& shape = shapes->shape(text, painter.device());
            const QTextLine line = shape.layout.lineAt(0);
            // QTextLine::draw places the top of the line, whereas text.at.y is the baseline: a
            // baseline at 50 with an ascent of 11 is drawn from 39.
            line.draw(&painter, QPointF(startOf(text, shape.advance), text.at.y - line.ascent()));
            continue;
        }
        const QFont font = faceOf(text);
        painter.setFont(font);
        const QString s = QString::fromStdString(text.content);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(s);
        painter.drawText(QPointF(startOf(text, width), text.at.y), s);
    }
}

}  // namespace

void paintDrawing(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, drawing, palette);
    paintLines(painter, drawing, palette, std::nullopt);
    paintMarks(painter, drawing, palette);
    paintTexts(painter, drawing, palette, std::nullopt);
    painter.restore();
}

void paintFrame(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, drawing, palette);
    paintLines(painter, drawing, palette, Part::Frame);
    paintTexts(painter, drawing, palette, Part::Frame);
    painter.restore();
}

// The key holds what changes a text's shape. Role, anchor and position are left out because
// paintTexts applies them when drawing, so equal words in two colours share one entry.
struct TextShapes::Kept {
    struct Key {
        std::string content;
        int pixelSize = 0;
        bool bold = false;
        int dpi = 0;

        friend bool operator==(const Key&, const Key&) = default;
    };
    // The shifts spread the small fields over different bits: size 12 adds 24, bold 4096 and 96
    // dpi 786432. A collision costs only time, since operator== decides.
    struct Hash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.content) ^
                   (static_cast<std::size_t>(key.pixelSize) << 1U) ^
                   (static_cast<std::size_t>(key.bold) << 12U) ^
                   (static_cast<std::size_t>(key.dpi) << 13U);
        }
    };
    std::unordered_map<Key, std::unique_ptr<Shape>, Hash> shapes;
};

TextShapes::TextShapes() : kept_(std::make_unique<Kept>()) {}
// Defined here because unique_ptr needs the complete Kept to delete it, and the header only
// declares that type.
TextShapes::~TextShapes() = default;

// The cache owns the result. The reference lasts until a later call empties the map, so use it
// before asking for another text.
const TextShapes::Shape& TextShapes::shape(const chart::Text& text, QPaintDevice* device) {
    const QFont font = faceOf(text);
    Kept::Key key{text.content, font.pixelSize(), text.bold, device->logicalDpiY()};
    // operator[] inserts a null pointer for a new key, so null means not shaped yet, and the new
    // entry already counts in size().
    std::unique_ptr<Shape>& shape = kept_->shapes[key];
    if (!shape) {
        constexpr std::size_t most = 512;  // the points' texts of many runs
        // The 513th distinct text empties the whole cache. Clearing also destroys the entry that
        // `shape` refers to, so the call starts again; the map then holds one entry and the
        // recursion goes no deeper.
        if (kept_->shapes.size() > most) {
            kept_->shapes.clear();
            return this->shape(text, device);
        }
        const QString s = QString::fromStdString(text.content);
        shape = std::make_unique<Shape>();
        shape->advance = QFontMetricsF(font, device).horizontalAdvance(s);
        shape->layout.setText(s);
        shape->layout.setFont(QFont(font, device));
        shape->layout.beginLayout();
        QTextLine line = shape->layout.createLine();
        line.setLineWidth(0x01000000);  // no wrap
        line.setPosition(QPointF(0, 0));
        shape->layout.endLayout();
    }
    return *shape;
}

void paintPoints(QPainter& painter, const chart::Drawing& drawing, const chart::Palette& palette,
                 TextShapes* shapes) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintLines(painter, drawing, palette, Part::Points);
    // Marks carry no Part: all of them are painted here and none by paintFrame.
    paintMarks(painter, drawing, palette);
    paintTexts(painter, drawing, palette, Part::Points, shapes);
    painter.restore();
}

bool sameFrame(const chart::Drawing& a, const chart::Drawing& b) {
    // Walks both lists in step, skipping items outside the frame: Frame A, Points P, Frame B
    // equals Frame A, Frame B. Order matters, as it decides what covers what.
    const auto sameParts = [](const auto& one, const auto& other) {
        auto i = one.begin();
        auto j = other.begin();
        while (true) {
            while (i != one.end() && i->part != Part::Frame) ++i;
            while (j != other.end() && j->part != Part::Frame) ++j;
            // Equal only if both lists run out together; a frame item left over in either one
            // means a difference.
            if (i == one.end() || j == other.end()) return i == one.end() && j == other.end();
            if (!(*i == *j)) return false;
            ++i;
            ++j;
        }
    };
    // Marks and the name are not compared, since paintFrame does not paint them.
    return a.width == b.width && a.height == b.height && sameParts(a.lines, b.lines) &&
           sameParts(a.texts, b.texts);
}

}  // namespace drivecalc::chartpaint
