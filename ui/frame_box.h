// A frame: an etched rectangle with its caption set into the top line at the
// top left, drawn behind the controls placed over it. It is a QGroupBox (its
// caption is its title, for screen readers too) that draws itself this way in
// every style, so the controls over it stay inside its rectangle.
#pragma once

#include <QGroupBox>

namespace drivecalc::ui {

class FrameBox final : public QGroupBox {
  public:
    explicit FrameBox(const QString& caption, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace drivecalc::ui
