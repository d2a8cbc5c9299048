/*
 * Paints the frame in three layers, each over the one before: etched rectangle, background patch,
 * caption.
 */
#include "ui/frame_box.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>

namespace drivecalc::ui {

FrameBox::FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineY = metrics.height() / 2;
    // The top edge runs through the middle of the caption: a font height of 16 puts it at y = 8.
    qDrawShadeRect(&painter, 0, lineY, width(), height() - lineY, palette(), true, 1, 0);

    constexpr int indent = 8;
    constexpr int gap = 2;
    const QRect titleArea(indent, 0, metrics.horizontalAdvance(title()) + 2 * gap,
                          metrics.height());
    // Erases the line behind the caption, so it must come between the rectangle and the text.
    painter.fillRect(titleArea, palette().window());
    style()->drawItemText(&painter, titleArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

}  // namespace drivecalc::ui
