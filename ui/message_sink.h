// How the window shows its messages. Handlers talk to a MessageSink and wait
// for it; the program's sink is the toolkit's standard message box, and tests
// put in a sink that records what would have been shown.
#pragma once

#include <QString>

class QWidget;

namespace drivecalc::ui {

class MessageSink {
  public:
    virtual ~MessageSink() = default;

    // Shows `message` to the user and returns only when the user has closed
    // it. The answer, if any, is not used.
    virtual void showMessage(const QString& message) = 0;
};

// The standard message box: `title` in its title bar, the message as its only
// content in plain text, no icon, one OK button that is also the default.
// Application-modal: while it is open the window takes no input, and
// showMessage returns when it is closed (by OK, Escape or the title bar).
class MessageBoxSink final : public MessageSink {
  public:
    // `parent` only centres the box over the window; it may be null.
    MessageBoxSink(QString title, QWidget* parent);

    void showMessage(const QString& message) override;

  private:
    QString title_;
    QWidget* parent_;
};

}  // namespace drivecalc::ui
