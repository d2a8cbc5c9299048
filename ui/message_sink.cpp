// The message box, and the keys typed while it is open.
#include "ui/message_sink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <vector>

#include "ui/text_field.h"

namespace drivecalc::ui {
namespace {

// Whether `receiver`, a widget or the window the system gives events to, is
// part of the top-level widget `top`.
bool belongsTo(const QObject* receiver, const QWidget* top) {
    if (top == nullptr) return false;
    if (receiver->isWidgetType()) return static_cast<const QWidget*>(receiver)->window() == top;
    return receiver == top->windowHandle();
}

// While a box is open, on the application: keeps the text of key presses
// aimed at the window under the box (they would have gone to its field) and
// at the box itself, but for the keys the box needs. The window takes no key
// at all meanwhile.
class KeysWhileOpen final : public QObject {
  public:
    KeysWhileOpen(const QWidget* box, const QWidget* window) : box_(box), window_(window) {}

    [[nodiscard]] const QString& text() const { return text_; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (belongsTo(receiver, window_)) {
            if (type == QEvent::KeyPress && insertsTyping(key)) text_ += key->text();
            return true;
        }
        // Space presses the box's button, Enter its default and Escape its
        // escape button; none of them types text into a field.
        if (type == QEvent::KeyPress && belongsTo(receiver, box_) && key->key() != Qt::Key_Space &&
            insertsTyping(key)) {
            text_ += key->text();
            return true;
        }
        return false;
    }

  private:
    const QWidget* box_;
    const QWidget* window_;
    QString text_;
};

// The field of `window` that has the focus, if it is a text field.
QLineEdit* focusedField(const QWidget* window) {
    return window != nullptr ? qobject_cast<QLineEdit*>(window->focusWidget()) : nullptr;
}

}  // namespace

// Text kept by boxes that have closed, each with the field it goes to, and
// the object the delivery is posted to, gone with the sink.
struct MessageBoxSink::Typed {
    std::vector<std::pair<QPointer<QLineEdit>, QString>> pending;
    QObject context;
};

MessageBoxSink::MessageBoxSink(QString title, QWidget* parent)
    : title_(std::move(title)), parent_(parent), typed_(std::make_unique<Typed>()) {}

MessageBoxSink::~MessageBoxSink() = default;

void MessageBoxSink::showMessage(const QString& message) {
    const QWidget* window = parent_ != nullptr ? parent_->window() : nullptr;
    const QPointer<QLineEdit> field = focusedField(window);
    QString typed;
    {
        QMessageBox box(QMessageBox::NoIcon, title_, message, QMessageBox::Ok, parent_);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        KeysWhileOpen keys(&box, window);
        qApp->installEventFilter(&keys);
        ++open_;
        box.exec();
        --open_;
        qApp->removeEventFilter(&keys);
        typed = keys.text();
    }
    if (!typed.isEmpty() && field != nullptr) typed_->pending.emplace_back(field, typed);
    // Once the handler that showed the message has ended: its own change of
    // the field comes first, and the typed text is a change of its own.
    if (!typed_->pending.empty()) {
        QTimer::singleShot(0, &typed_->context, [this] { putTypedIn(); });
    }
}

void MessageBoxSink::putTypedIn() {
    if (open_ > 0) return;
    const auto pending = std::exchange(typed_->pending, {});
    for (const auto& [field, text] : pending) {
        if (field == nullptr || !field->isEnabled()) continue;
        if (auto* textField = qobject_cast<TextField*>(field.data())) {
            textField->insertTyped(text);
        } else if (!field->isReadOnly()) {
            field->insert(text);
        }
    }
}

}  // namespace drivecalc::ui
