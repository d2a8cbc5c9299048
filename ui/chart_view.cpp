#include "ui/chart_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QTransform>
#include <cmath>
#include <utility>

#include "chartpaint/chart_painter.h"
#include "qtbridge/qt_bridge.h"

namespace drivecalc::ui {
namespace {

// A screen reader meets the chart as a picture (an image with its name).
QAccessibleInterface* chartAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String(ChartView::staticMetaObject.className()) && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

// The width the view asks for when nothing else decides it.
constexpr int preferredWidth = 900;
// How far beyond its drawn edge a point still answers the mouse, in px.
constexpr double hoverSlack = 3;

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    (void)factoryInstalled;
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // It paints every pixel of its own: what lies behind it is not drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, so that a screen reader reads it in its turn.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

void ChartView::setChart(chart::Chart chart) {
    const int heightBefore = height();
    chart_ = std::move(chart);
    laidOutWidth_ = -1;
    heights_.fill({});
    setAccessibleName(qt::qs(chart_.name));
    // The layout around it is asked again only when the new chart needs
    // another height (more notes, say).
    if (heightForWidth(width()) != heightBefore) updateGeometry();
    update();
}

chart::Palette ChartView::chartPalette() const {
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark ? chart::darkPalette() : chart::lightPalette();
}

const chart::Drawing& ChartView::drawingAt(int width) const {
    if (width != laidOutWidth_) {
        drawing_ = chart::layOut(chart_, width);
        laidOutWidth_ = width;
    }
    return drawing_;
}

int ChartView::heightForWidth(int width) const {
    const auto heightOf = [](const chart::Drawing& d) {
        return static_cast<int>(std::ceil(d.height));
    };
    if (width == laidOutWidth_ || width == this->width()) return heightOf(drawingAt(width));
    for (const Height& known : heights_) {
        if (known.width == width) return known.height;
    }
    const int height = heightOf(chart::layOut(chart_, width));
    heights_[nextHeight_] = {width, height};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return height;
}

QSize ChartView::sizeHint() const {
    return {preferredWidth, heightForWidth(preferredWidth)};
}

QSize ChartView::minimumSizeHint() const {
    const auto narrowest = static_cast<int>(std::ceil(chart::narrowestWidth));
    return {narrowest, heightForWidth(narrowest)};
}

bool ChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const chart::Mark& mark : drawing().marks) {
        const double reach = mark.size / 2 + hoverSlack;
        if (!mark.title.empty() && std::abs(help->pos().x() - mark.centre.x) <= reach &&
            std::abs(help->pos().y() - mark.centre.y) <= reach) {
            QToolTip::showText(help->globalPos(), qt::qs(mark.title), this);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void ChartView::paintOverFrame(QPainter& painter, const chart::Drawing& shown,
                               const chart::Palette& colours, qreal scale) {
    if (frame_.isNull() || frameScale_ != scale || frameColours_.colours != colours.colours ||
        !chartpaint::sameFrame(frameDrawing_, shown)) {
        frame_ = QPixmap(static_cast<int>(std::ceil(shown.width * scale)),
                         static_cast<int>(std::ceil(shown.height * scale)));
        frame_.setDevicePixelRatio(scale);
        QPainter framePainter(&frame_);
        chartpaint::paintFrame(framePainter, shown, colours);
        frameDrawing_ = shown;
        frameColours_ = colours;
        frameScale_ = scale;
    }
    painter.drawPixmap(QPointF(0, 0), frame_);
    chartpaint::paintPoints(painter, shown, colours, &shapes_);
}

void ChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const chart::Palette colours = chartPalette();
    const chart::Colour background = colours[chart::Role::Background];
    const QColor backgroundColour(background.red, background.green, background.blue);
    // The drawing paints its own background; the view fills what lies
    // beyond it, below or to the right.
    const chart::Drawing& shown = drawing();
    const QRegion beyond = QRegion(rect()).subtracted(
        QRect(0, 0, static_cast<int>(shown.width), static_cast<int>(shown.height)));
    for (const QRect& part : beyond) painter.fillRect(part, backgroundColour);
    // The frame is kept as pixels where they land on whole device pixels
    // (a window's backing store, a grab); otherwise it is painted in full.
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    const bool wholePixels = device.type() <= QTransform::TxScale && device.m22() == scale &&
                             scale > 0 && device.dx() == std::round(device.dx()) &&
                             device.dy() == std::round(device.dy());
    if (wholePixels) {
        paintOverFrame(painter, shown, colours, scale);
    } else {
        chartpaint::paintDrawing(painter, shown, colours);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = backgroundColour;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

}  // namespace drivecalc::ui
