// The kinds of control the window draws itself, so that they look the same
// in every style: the etched frames and the push buttons whose captions wrap.
#pragma once

#include <QGroupBox>
#include <QPushButton>

namespace drivecalc::ui {

// A frame: an etched rectangle with its caption set into the top line at the
// top left, drawn behind the controls placed over it. It is a QGroupBox (its
// caption is its title, for screen readers too) that draws itself this way in
// every style, so the controls over it stay inside its rectangle.
class FrameBox final : public QGroupBox {
  public:
    explicit FrameBox(const QString& caption, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button whose caption wraps at word boundaries inside the button, so
// a caption such as "Nominal regime" reads in full in a narrow button. The
// caption stays the button's text(), so its accessible name is the caption.
class WrappingButton final : public QPushButton {
  public:
    explicit WrappingButton(const QString& caption, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace drivecalc::ui
