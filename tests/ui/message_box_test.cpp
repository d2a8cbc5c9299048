// The real message box: shown by a handler that waits for it, closed by OK.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

struct SeenBox {
    QString title, text, labelN;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    bool okIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// From its start until the end of the test, notes every modal box that comes
// (what it shows, and what the window shows meanwhile) and presses its OK
// button, so that a box nobody expected fails the test instead of waiting.
void closeEveryBox(std::vector<SeenBox>& seen, ui::Form1& window) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window, [&seen, &window] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenBox one;
        one.title = box->windowTitle();
        one.text = box->text();
        one.icon = box->icon();
        one.buttons = static_cast<int>(box->buttons().size());
        one.okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        one.modality = box->windowModality();
        one.labelN = textOf(window, Control::N);
        seen.push_back(one);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QTest::mouseClick(ok != nullptr ? ok : box->buttons().value(0), Qt::LeftButton);
    });
    timer->start(10);
}

TEST(MessageBox, GearSumMessageWaitsForOkInTheStandardBox) {
    ui::Form1 window(editionC);  // the window's own message box
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<SeenBox> seen;
    closeEveryBox(seen, window);
    replaceText(widgetOf<QLineEdit>(window, Control::z3), "25");
    clickOn(window.widget(form::optionOf(GearPair::Pair12)));
    ASSERT_EQ(seen.size(), 0U) << "a box came before the run";

    clickOn(window.widget(form::buttonOf(Regime::Nominal)));

    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].title, "Drive Calculator with Task Data");
    EXPECT_EQ(seen[0].text, qs(form::gearSumMessage));
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, 1);
    EXPECT_TRUE(seen[0].okIsDefault);
    EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(seen[0].labelN, "");  // written only once the box is closed
    EXPECT_NE(textOf(window, Control::N), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// After a range message is closed, the caret is where it was: a Backspace
// takes back the key that brought the message.
TEST(MessageBox, TheCaretStaysWhereItWasAfterARangeMessage) {
    ui::Form1 window(editionD);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<SeenBox> seen;
    closeEveryBox(seen, window);
    replaceText(widgetOf<QLineEdit>(window, Control::d1), "29.5");  // d1 checks nothing itself
    auto* d2 = widgetOf<QLineEdit>(window, Control::d2);
    clickOn(d2);
    QTest::keyClick(d2, Qt::Key_End);
    QTest::keyClick(d2, Qt::Key_0);  // d2's change checks D1: too small

    ASSERT_EQ(seen.size(), 1U);
    // The window's focus is still d2 (it has it again as the window becomes
    // active, which the offscreen platform leaves to the window manager).
    EXPECT_EQ(window.focusWidget(), d2);
    EXPECT_EQ(d2->text(), "1000");
    EXPECT_EQ(d2->cursorPosition(), 4);
    QTest::keyClick(d2, Qt::Key_Backspace);
    EXPECT_EQ(d2->text(), "100");
}

}  // namespace
}  // namespace drivecalc::test
