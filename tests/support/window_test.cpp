/*
 * Drives the window as a user would, by key and mouse events, and reads back the texts it shows.
 * Messages go to a recording sink instead of the screen; a test takes the ones it expects, and
 * TearDown fails on what is left. A test calls open first, then type and click, then reads the
 * results.
 */
#include "window_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <string_view>

#include "form/messages.h"

// GoogleTest finds PrintTo by the argument's namespace, so these must stand in Qt's own, which
// these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i == 0 ? "" : ", ") << '"' << list[i].toStdString() << '"';
    }
    *out << '}';
}
QT_END_NAMESPACE

namespace drivecalc::test {

// The snapshot is taken while the message is being shown, so it holds the state at that moment,
// not at the end of the action.
void RecordingSink::showMessage(const QString& message) {
    shown.push_back({message, snapshot ? snapshot() : QStringList()});
}

// Empties the record as takeShown does, so the snapshots of these messages are gone afterwards.
QStringList RecordingSink::takeMessages() {
    QStringList messages;
    for (const Shown& one : takeShown()) messages << one.message;
    return messages;
}

// The swap leaves `shown` empty, so each message is handed out once.
std::vector<RecordingSink::Shown> RecordingSink::takeShown() {
    std::vector<Shown> taken;
    taken.swap(shown);
    return taken;
}

QString textOf(const ui::Form1& window, Control c) {
    QWidget* widget = window.widget(c);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    ADD_FAILURE() << "the window has no text field or label " << nameOf(c);
    return {};
}

// The text at index i belongs to the Output of value i.
QStringList resultTexts(const ui::Form1& window) {
    QStringList texts;
    for (std::size_t i = 0; i < outputCount; ++i) {
        texts << textOf(window, form::controlOf(static_cast<Output>(i)));
    }
    return texts;
}

QStringList taskOutputTexts(const ui::Form1& window) {
    QStringList texts;
    for (std::size_t i = 0; i < taskOutputCount; ++i) {
        texts << textOf(window, form::controlOf(static_cast<TaskOutput>(i)));
    }
    return texts;
}

// Key events take the path of real typing, so the field's length limit applies and textEdited is
// emitted, which setText would not do.
void typeKeys(QLineEdit* field, const QString& text) {
    if (field == nullptr) return;
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, static_cast<char>(c.unicode()));
        } else {
            // Qt's key codes of Latin-1 characters are their code points.
            const auto key =
                c.unicode() <= 0xff ? static_cast<Qt::Key>(c.unicode()) : Qt::Key_unknown;
            // The character travels as the event's text, which is what the field inserts; U+2212
            // therefore arrives although its key is Key_unknown.
            QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
        }
    }
}

void replaceText(QLineEdit* field, const QString& text) {
    if (field == nullptr) return;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, no key would replace the selection and the old text would stay.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        typeKeys(field, text);
    }
}

void clickOn(QWidget* widget) {
    if (widget != nullptr) QTest::mouseClick(widget, Qt::LeftButton);
}

// Returns at once when no picture is loading, since no signal would come to end the wait. The wait
// runs the event loop, which lets the loading go on.
void waitForPicture(ui::Form1& window) {
    if (!window.pictureLoading()) return;
    QSignalSpy settled(&window, &ui::Form1::pictureSettled);
    // The window's own limit, and a little for the answer to come.
    constexpr int margin = 5000;
    if (!settled.wait(form::pictureTimeLimitMs + margin)) {
        ADD_FAILURE() << "no pair picture was shown or refused within the time limit";
    }
}

qint64 elapsedMs(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return timer.elapsed();
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

// Any value but "comma" gives Point.
cases::Locale environmentLocale() {
    const char* name = std::getenv("DRIVECALC_TEST_LOCALE");
    if (name == nullptr) {
        ADD_FAILURE() << "DRIVECALC_TEST_LOCALE is not set: run the test through ctest";
        return cases::Locale::Point;
    }
    return std::string_view(name) == "comma" ? cases::Locale::Comma : cases::Locale::Point;
}

// The messages are checked before the window is destroyed, so a test must have taken the expected
// ones by then.
void WindowTest::TearDown() {
    const QStringList unexpected = takeMessages();
    EXPECT_TRUE(unexpected.isEmpty())
        << "messages nobody expected: " << ::testing::PrintToString(unexpected);
    form_.reset();
}

// Waits until the window is active, because focusWidget gives null while no window of the
// application has the focus.
ui::Form1& WindowTest::open(const Edition& edition) {
    form_ = std::make_unique<ui::Form1>(edition, &sink_);
    form_->show();
    form_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    return *form_;
}

void WindowTest::type(Control c, const QString& text) {
    replaceText(field(c), text);
}

// Fields are filled in the order given, so the last text stays when an input occurs twice.
void WindowTest::type(const std::vector<std::pair<Input, std::string>>& typed) {
    for (const auto& [input, text] : typed) type(input, qs(text));
}

void WindowTest::type(const TaskDigits& digits) {
    for (std::size_t i = 0; i < taskInputCount; ++i) {
        const auto digit = static_cast<TaskInput>(i);
        type(form::controlOf(digit), qs(digits[digit]));
    }
}

// Needs a window from open. Returning only after the picture has settled keeps a late answer out
// of the test's next step.
void WindowTest::click(Control c) {
    clickOn(button(c));
    waitForPicture(*form_);
}

}  // namespace drivecalc::test
