// Helpers of the window tests: a message sink that records what the window
// would have shown, lookups of its controls by form::Control, typing and
// clicking as a person does, the time the window may take to answer, and a
// fixture that opens a window and fails a test that leaves a message untaken.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "core/drive.h"
#include "form/controls.h"
#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "ui/form1.h"
#include "ui/message_sink.h"

// Lets GoogleTest print Qt strings in failure messages.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& list, std::ostream* out);
QT_END_NAMESPACE

namespace drivecalc::test {

using form::Control;
using qt::qs;

// Records each message, and with it whatever `snapshot` gives at the moment
// the message is shown (for example the result labels while the box is up).
class RecordingSink final : public ui::MessageSink {
  public:
    struct Shown {
        QString message;
        QStringList snapshot;
    };

    void showMessage(const QString& message) override;

    // The messages shown since the last take, in order.
    QStringList takeMessages();
    std::vector<Shown> takeShown();

    std::function<QStringList()> snapshot;
    std::vector<Shown> shown;
};

// The widget of `c` in `window` as a W; a test failure when the window has
// none or it is no W.
template <class W = QWidget>
W* widgetOf(const ui::Form1& window, Control c) {
    auto* widget = qobject_cast<W*>(window.widget(c));
    if (widget == nullptr) ADD_FAILURE() << "the window has no " << nameOf(c);
    return widget;
}

// The text of a text field or a label.
QString textOf(const ui::Form1& window, Control c);

// The six result labels, Mm to N, and the six panel outputs, T1 to TJn.
QStringList resultTexts(const ui::Form1& window);
QStringList taskOutputTexts(const ui::Form1& window);

// Types `text` key by key, as a keyboard sends it: one change per key.
void typeKeys(QLineEdit* field, const QString& text);
// Replaces the whole text by keystrokes: select all, then type (an empty
// text deletes the selection).
void replaceText(QLineEdit* field, const QString& text);
// A left mouse click in the middle of a widget.
void clickOn(QWidget* widget);

// Waits until the pair picture on its way to `window`, if any, has been shown
// or refused; a test failure when none of that comes within its time limit.
void waitForPicture(ui::Form1& window);

// The window answers a click or a key within 100 ms. AddressSanitizer's
// allocator and checked copies slow Qt's text layout as well, so under it the
// budget is three times that.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 answerMs = 300;
#else
inline constexpr qint64 answerMs = 100;
#endif

// How long `action` took, in ms.
qint64 elapsedMs(const std::function<void()>& action);

// The name of the control with the keyboard focus, "(none)" without one.
QString focusName();

// The locale the test program was registered for (DRIVECALC_TEST_LOCALE in
// its environment, set by drivecalc_window_tests()).
cases::Locale environmentLocale();

class WindowTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Opens the window of `edition`, shown and active, messages recorded.
    ui::Form1& open(const Edition& edition);
    ui::Form1& form() { return *form_; }

    QWidget* widget(Control c) { return widgetOf(*form_, c); }
    QLineEdit* field(Control c) { return widgetOf<QLineEdit>(*form_, c); }
    QLabel* label(Control c) { return widgetOf<QLabel>(*form_, c); }
    QAbstractButton* button(Control c) { return widgetOf<QAbstractButton>(*form_, c); }
    QRadioButton* option(GearPair pair) {
        return widgetOf<QRadioButton>(*form_, form::optionOf(pair));
    }
    QString text(Control c) { return textOf(*form_, c); }
    QString text(Output o) { return textOf(*form_, form::controlOf(o)); }
    QStringList results() { return resultTexts(*form_); }
    QStringList taskOutputs() { return taskOutputTexts(*form_); }

    void type(Control c, const QString& text);
    void type(Input input, const QString& text) { type(form::controlOf(input), text); }
    // Types each field of `typed` in turn.
    void type(const std::vector<std::pair<Input, std::string>>& typed);
    void type(const TaskDigits& digits);
    // Clicks `c` and waits for the pair picture it asked for, if any.
    void click(Control c);
    void choose(GearPair pair) { click(form::optionOf(pair)); }
    void press(Regime regime) { click(form::buttonOf(regime)); }

    // The messages shown since the last take, in order; taking them marks
    // them as expected.
    QStringList takeMessages() { return sink_.takeMessages(); }
    std::vector<RecordingSink::Shown> takeShown() { return sink_.takeShown(); }

    RecordingSink sink_;

  private:
    std::unique_ptr<ui::Form1> form_;
};

}  // namespace drivecalc::test
