// A gear-pair option: a radio button that a click or the space bar selects
// and never deselects. The window keeps the three options exclusive itself
// (Form1 deselects the others when one becomes selected) instead of Qt's
// auto-exclusive group, because Qt lets the Tab key reach only one button of
// such a group, and the window's keyboard order passes through all three.
//
// Qt's accessibility takes a radio button outside an auto-exclusive group for
// a check box, so the option brings its own accessible interface: a screen
// reader hears a radio button, checked when it is the chosen pair, and its
// press and toggle actions select it as a click does.
#pragma once

#include <QRadioButton>

namespace drivecalc::ui {

class OptionButton final : public QRadioButton {
    Q_OBJECT

  public:
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

  protected:
    // A click selects the option; a click on the selected option keeps it.
    void nextCheckState() override;
};

}  // namespace drivecalc::ui
