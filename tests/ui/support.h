// Helpers for the window tests: a message sink that records what the window
// would have shown, and a fixture that opens a window and types and clicks
// into it as a person does. A message that a test does not take is a failure.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "ui/form1.h"
#include "ui/message_sink.h"
#include "ui/qt_text.h"

// Lets GoogleTest print Qt strings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i == 0 ? "" : ", ") << '"' << list[i].toStdString() << '"';
    }
    *out << '}';
}
QT_END_NAMESPACE

namespace drivecalc::ui::test {

using ui::qs;

// Records each message, and with it whatever `snapshot` gives at the moment
// the message is shown (for example the text of a label while the box is up).
class RecordingSink final : public MessageSink {
  public:
    struct Shown {
        QString message;
        QString snapshot;
    };

    void showMessage(const QString& message) override;

    std::function<QString()> snapshot;
    std::vector<Shown> shown;
};

class WindowTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Opens the window of `edition`, shown and active, messages recorded.
    Form1& open(const Edition& edition);
    Form1& form() { return *form_; }

    QLineEdit* field(std::string_view name);
    QLabel* label(std::string_view name);
    QRadioButton* option(std::string_view name);
    QPushButton* button(std::string_view name);
    QString text(std::string_view name);  // of a text field or a label

    // Replaces the text of a field by keystrokes: select all, then type (an
    // empty text deletes the selection). Every keystroke is one change.
    void type(std::string_view name, const QString& text);
    // A left mouse click in the middle of a button or an option.
    void click(std::string_view name);

    // The messages shown since the last take, in order; taking them marks
    // them as expected.
    QStringList takeMessages();
    std::vector<RecordingSink::Shown> takeShown();

    RecordingSink sink_;

  private:
    std::unique_ptr<Form1> form_;
};

}  // namespace drivecalc::ui::test
