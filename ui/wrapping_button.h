// A push button whose caption wraps at word boundaries inside the button, so
// a caption such as "Nominal regime" reads in full in a narrow button. The
// caption stays the button's text(), so its accessible name is the caption.
#pragma once

#include <QPushButton>

namespace drivecalc::ui {

class WrappingButton final : public QPushButton {
  public:
    explicit WrappingButton(const QString& caption, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace drivecalc::ui
