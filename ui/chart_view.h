// The speed–moment chart in the companion window: the chart model laid out
// at the view's width and painted with QPainter, so that it is as sharp as
// the text at any pixel ratio. Its height follows from its width. Its
// accessible name is the chart in words (each operating point with its
// values); hovering over a point shows the point's title.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstddef>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chartpaint/chart_painter.h"

namespace drivecalc::ui {

class ChartView final : public QWidget {
    Q_OBJECT

  public:
    explicit ChartView(QWidget* parent = nullptr);

    // Draws `chart` from now on; its words become the accessible name.
    void setChart(chart::Chart chart);

    // The drawing as painted at the view's current width.
    [[nodiscard]] const chart::Drawing& drawing() const { return drawingAt(width()); }

    // The colours it paints in: the dark palette when the application's
    // window colour is dark, the light one otherwise.
    [[nodiscard]] chart::Palette chartPalette() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The chart laid out `width` px wide, kept until the width or the chart
    // changes.
    [[nodiscard]] const chart::Drawing& drawingAt(int width) const;

    // Paints the drawing's frame from frame_, painted anew when the frame,
    // the palette or the device's scale differs from those it was painted
    // with, and the points over it.
    void paintOverFrame(QPainter& painter, const chart::Drawing& shown,
                        const chart::Palette& colours, qreal scale);

    chart::Chart chart_;
    // The frame as last painted, at the device's scale, and what it shows:
    // the points change with the engaged pair, the frame with the texts.
    QPixmap frame_;
    chart::Drawing frameDrawing_;
    chart::Palette frameColours_{};
    qreal frameScale_ = 0;
    chartpaint::TextShapes shapes_;  // the points' texts
    mutable chart::Drawing drawing_;
    mutable int laidOutWidth_ = -1;
    // The heights at the other widths a layout asks about (the width with
    // and without a scroll bar, the size hints), kept until the chart
    // changes, so that a run lays the chart out once at each.
    struct Height {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Height, 4> heights_;
    mutable std::size_t nextHeight_ = 0;
};

}  // namespace drivecalc::ui
