// The real message box: shown by a handler that waits for it, closed by OK.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

struct SeenBox {
    bool seen = false;
    QString title, text, labelN;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    bool okIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Waits for the modal box, notes what it shows and what the window shows
// meanwhile, and presses its OK button.
void closeTheBoxWhenItComes(SeenBox& seen, ui::Form1& window) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window, [&seen, &window, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        timer->stop();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        seen.modality = box->windowModality();
        seen.labelN = textOf(window, Control::N);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer->start(10);
}

TEST(MessageBox, GearSumMessageWaitsForOkInTheStandardBox) {
    ui::Form1 window(editionC);  // the window's own message box
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    replaceText(widgetOf<QLineEdit>(window, Control::z3), "25");
    clickOn(window.widget(form::optionOf(GearPair::Pair12)));

    SeenBox seen;
    closeTheBoxWhenItComes(seen, window);
    clickOn(window.widget(form::buttonOf(Regime::Nominal)));

    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Drive Calculator with Task Data");
    EXPECT_EQ(seen.text, qs(form::gearSumMessage));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.labelN, "");  // written only once the box is closed
    EXPECT_NE(textOf(window, Control::N), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace drivecalc::test
