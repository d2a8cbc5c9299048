#include "ui/picture_box.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>

namespace drivecalc::ui {

namespace {

// Rows per band, in device pixels: below the 96 at which Qt starts threads.
constexpr int bandRows = 64;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {}

void PictureBox::paintEvent(QPaintEvent* event) {
    const QPixmap shown = pixmap();
    // Text, and a disabled look, as QLabel draws them.
    if (shown.isNull() || !text().isEmpty() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Placed and cut to the contents as QLabel and QStyle::drawItemPixmap do.
    const QRect contents = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QRect placed = QStyle::alignedRect(
        layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
        shown.deviceIndependentSize().toSize(), contents);
    const QRect visible = placed.intersected(contents);
    const qreal ratio = shown.devicePixelRatio();
    const int left = qRound((visible.x() - placed.x()) * ratio);
    const int first = qRound((visible.y() - placed.y()) * ratio);
    const int width = qRound(visible.width() * ratio);
    const int end = first + qRound(visible.height() * ratio);
    for (int top = first; top < end; top += bandRows) {
        const int rows = std::min(bandRows, end - top);
        painter.drawPixmap(
            QRectF(visible.x(), visible.y() + (top - first) / ratio, width / ratio, rows / ratio),
            shown, QRectF(left, top, width, rows));
    }
}

}  // namespace drivecalc::ui
