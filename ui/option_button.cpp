/*
 * Selects on every click and describes itself to screen readers through an interface made on
 * request. The first button constructed installs a factory, which Qt then asks for the interface
 * of an object. That interface stores no state: it reads caption, checked and pressed state from
 * the button, and its actions go back through click(), so they take the same path as the mouse.
 */
#include "ui/option_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

namespace drivecalc::ui {
namespace {

// The caption as it is read out: without the '&' that marks a mnemonic
// ("&&" stands for one '&').
QString spokenCaption(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 == caption.size()) {
                break;
            }
            // Skips the marker and takes the next character as it is: "&&A&B" gives "&AB". A lone
            // '&' at the end is dropped.
            ++i;
        }
        spoken += caption[i];
    }
    return spoken;
}

class AccessibleOption final : public QAccessibleWidget {
  public:
    explicit AccessibleOption(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // A name set explicitly wins over the caption.
            return name.isEmpty() ? spokenCaption(option()->text()) : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        state.pressed = option()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction() << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    // Both actions choose the option as a click does; neither deselects it.
    void doAction(const QString& action) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (action == pressAction() || action == toggleAction()) {
            option()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    OptionButton* option() const { return static_cast<OptionButton*>(widget()); }
};

QAccessibleInterface* accessibleOption(const QString& className, QObject* object) {
    // Qt also asks with the names of base classes; answering only to the exact name leaves those
    // requests to other factories.
    if (className == QLatin1String(OptionButton::staticMetaObject.className())) {
        if (auto* option = qobject_cast<OptionButton*>(object)) {
            return new AccessibleOption(option);
        }
    }
    return nullptr;
}

}  // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // Once for the program, before any screen reader asks about an option.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleOption);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    // Inside an auto-exclusive group Qt refuses to uncheck the checked button, so the window's
    // setChecked(false) on the other options would have no effect.
    setAutoExclusive(false);
}

// On an option already selected this changes nothing, so toggled is not emitted and its handlers
// do not run again.
void OptionButton::nextCheckState() {
    setChecked(true);
}

}  // namespace drivecalc::ui
