// How the window shows its messages. Handlers talk to a MessageSink and wait
// for it; the program's sink is the toolkit's standard message box, and tests
// put in a sink that records what would have been shown.
#pragma once

#include <QString>
#include <memory>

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
// showMessage returns when it is closed (by OK, Enter, Space, Escape or the
// title bar).
//
// A message never refuses an input: text typed while the box is open, keys
// that reach the box (but Enter, Space and Escape, which close it) or that
// are still on their way to the window, is kept and, once the box is closed
// and the handler that showed it has ended, put into the field that had the
// focus, at its cursor, as one change. Keys that Qt itself drops on their way
// to a window blocked by the box, before any filter sees them, cannot be
// kept.
class MessageBoxSink final : public MessageSink {
  public:
    // `parent` centres the box over the window, and its focused field takes
    // the text typed meanwhile; it may be null.
    MessageBoxSink(QString title, QWidget* parent);
    ~MessageBoxSink() override;
    MessageBoxSink(const MessageBoxSink&) = delete;
    MessageBoxSink& operator=(const MessageBoxSink&) = delete;

    void showMessage(const QString& message) override;

  private:
    struct Typed;
    // Puts the text kept by boxes now closed into their fields, unless a box
    // is open again: its closing does it then.
    void putTypedIn();

    QString title_;
    QWidget* parent_;
    int open_ = 0;
    std::unique_ptr<Typed> typed_;
};

}  // namespace drivecalc::ui
