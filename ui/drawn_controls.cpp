/*
 * Paints a frame and a button by hand, reading font, palette and style afresh at each paint, so
 * neither class keeps state of its own.
 */
#include "ui/drawn_controls.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace drivecalc::ui {

FrameBox::FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The top edge runs through the middle of the caption: with a font 16 high it lies at y 8, and
    // the rectangle is 8 shorter than the widget.
    const int lineY = metrics.height() / 2;
    qDrawShadeRect(&painter, 0, lineY, width(), height() - lineY, palette(), true, 1, 0);

    constexpr int indent = 8;
    constexpr int gap = 2;
    const QRect titleArea(indent, 0, metrics.horizontalAdvance(title()) + 2 * gap,
                          metrics.height());
    // Blanks the edge behind the caption, so it must follow the rectangle and precede the text.
    painter.fillRect(titleArea, palette().window());
    style()->drawItemText(&painter, titleArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Copied before option.text is cleared, because the last call still needs it.
    const QString caption = option.text;

    // The style draws the button with its focus and pressed looks but no
    // text; the caption is then laid out word-wrapped in the contents area.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption is drawn apart from the button, so the style's pressed offset has to be applied
    // here.
    if (isDown() || isChecked()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         option.palette, isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace drivecalc::ui
