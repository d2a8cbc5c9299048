#include "ui/option_button.h"

namespace drivecalc::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    setAutoExclusive(false);
}

void OptionButton::nextCheckState() {
    setChecked(true);
}

}  // namespace drivecalc::ui
