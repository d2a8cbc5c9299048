/*
 * Drives one Form1 through simulated keys and clicks and reads it back by control name. A test
 * calls open first, since the lookups dereference form_; the window then reports into sink_, and
 * takeShown empties that record for takeMessages. TearDown takes what is left and fails the test
 * if there is something.
 */
#include "support.h"

#include <QApplication>
#include <QTest>

namespace drivecalc::ui::test {

void RecordingSink::showMessage(const QString& message) {
    // The snapshot runs inside the window's own call, so it catches the labels before the window's
    // code goes on.
    shown.push_back({message, snapshot ? snapshot() : QString()});
}

void WindowTest::TearDown() {
    const QStringList unexpected = takeMessages();
    EXPECT_TRUE(unexpected.isEmpty())
        << "messages nobody expected: " << ::testing::PrintToString(unexpected);
    form_.reset();
}

Form1& WindowTest::open(const Edition& edition) {
    form_ = std::make_unique<Form1>(edition, &sink_);
    form_->show();
    form_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    return *form_;
}

template <typename Widget>
Widget* find(QWidget& form, std::string_view name) {
    auto* widget = form.findChild<Widget*>(qs(name), Qt::FindDirectChildrenOnly);
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << name;
    }
    return widget;
}

QLineEdit* WindowTest::field(std::string_view name) {
    return find<QLineEdit>(*form_, name);
}
QLabel* WindowTest::label(std::string_view name) {
    return find<QLabel>(*form_, name);
}
QRadioButton* WindowTest::option(std::string_view name) {
    return find<QRadioButton>(*form_, name);
}
QPushButton* WindowTest::button(std::string_view name) {
    return find<QPushButton>(*form_, name);
}

// A missing control gives two failures, one from find and one from here, because a null widget
// passes neither cast.
QString WindowTest::text(std::string_view name) {
    QWidget* widget = find<QWidget>(*form_, name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* shown = qobject_cast<QLabel*>(widget)) {
        return shown->text();
    }
    ADD_FAILURE() << name << " has no text";
    return {};
}

void WindowTest::type(std::string_view name, const QString& text) {
    QLineEdit* edit = field(name);
    if (edit == nullptr) {
        return;
    }
    // Selecting all lets the first typed key replace the old text. Typing an empty string would
    // send no key and leave that text in place, hence Delete.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void WindowTest::click(std::string_view name) {
    auto* widget = find<QAbstractButton>(*form_, name);
    if (widget != nullptr) {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

QStringList WindowTest::takeMessages() {
    QStringList messages;
    for (const RecordingSink::Shown& shown : takeShown()) {
        messages << shown.message;
    }
    return messages;
}

std::vector<RecordingSink::Shown> WindowTest::takeShown() {
    std::vector<RecordingSink::Shown> shown;
    shown.swap(sink_.shown);
    return shown;
}

}  // namespace drivecalc::ui::test
