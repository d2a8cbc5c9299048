// Keys typed while a range message opens, in the window's own message box:
// none is lost. Those that reach the box, and those still on their way to
// the window under it, go into the field once the box is closed, at the
// cursor and as one change, whichever way the box is closed.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/window_test.h"

namespace drivecalc::test {
namespace {

enum class Closing { OkButton, Return, Space, Escape };

// Posts a key press and its release to `receiver`, as they wait in the queue.
void postKey(QObject* receiver, Qt::Key key, const QString& text) {
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

TEST(TypingUnderAMessage, KeysTypedWhileTheBoxOpensGoIntoTheFieldAsOneChange) {
    // "0,95" is read as 0 where only a full stop is a decimal point, and
    // brings the message once more, for the one change.
    const bool comma = environmentLocale() == cases::Locale::Comma;
    const char separator = comma ? ',' : '.';
    const Qt::Key separatorKey = comma ? Qt::Key_Comma : Qt::Key_Period;
    // `queued`: the whole "0,95" typed before the box was up, its keys still
    // waiting in the queue when the 0 brings the box; otherwise the box is
    // up first.
    const struct {
        const char* what;
        bool queued;
        Closing closing;
    } cases[] = {
        {"closed by OK", false, Closing::OkButton},
        {"closed by Enter", false, Closing::Return},
        {"closed by Space", false, Closing::Space},
        {"closed by Escape", false, Closing::Escape},
        {"typed before the box was up", true, Closing::OkButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Form1 window(editionD);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* eff = widgetOf<QLineEdit>(window, Control::eff);
        clickOn(eff);
        eff->selectAll();

        QStringList messages;
        QString whileOpen;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, &window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            messages << box->text();
            QWindow* boxWindow = box->windowHandle();
            if (messages.size() > 1) {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                return;
            }
            if (!c.queued) {
                // The separator and 9 reach the box, as keys reach the window
                // that has the focus; 5 is still on its way to the window
                // below.
                QTest::keyClick(boxWindow, separator);
                QTest::keyClick(boxWindow, '9');
                postKey(window.windowHandle(), Qt::Key_5, QStringLiteral("5"));
                QCoreApplication::sendPostedEvents();
            }
            whileOpen = eff->text();
            switch (c.closing) {
                case Closing::OkButton:
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    break;
                case Closing::Return:
                    QTest::keyClick(boxWindow, Qt::Key_Return);
                    break;
                case Closing::Space:
                    QTest::keyClick(boxWindow, Qt::Key_Space);
                    break;
                case Closing::Escape:
                    QTest::keyClick(boxWindow, Qt::Key_Escape);
                    break;
            }
        });
        boxes.start(10);
        const QSignalSpy changes(eff, &QLineEdit::textChanged);

        if (c.queued) {
            postKey(eff, Qt::Key_0, QStringLiteral("0"));
            postKey(eff, separatorKey, QString(QChar::fromLatin1(separator)));
            postKey(eff, Qt::Key_9, QStringLiteral("9"));
            postKey(eff, Qt::Key_5, QStringLiteral("5"));
        } else {
            QTest::keyClick(eff, Qt::Key_0);  // over the whole text: an efficiency of 0
        }

        const QString typed = QStringLiteral("0") + QChar::fromLatin1(separator) + "95";
        EXPECT_TRUE(QTest::qWaitFor([&] { return eff->text() == typed; }, 5000))
            << "the field holds " << eff->text().toStdString();
        QTest::qWait(50);  // nothing more comes
        EXPECT_EQ(whileOpen, "0") << "the field changed while the box was open";
        EXPECT_EQ(changes.size(), 2) << "the 0, then what was typed meanwhile as one change";
        EXPECT_EQ(eff->cursorPosition(), 4);
        EXPECT_EQ(window.focusWidget(), eff);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages, QStringList(comma ? 2 : 1, messages.front()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Undone in one step, as it went in.
        QTest::keyClick(eff, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(eff->text(), "0");
    }
}

}  // namespace
}  // namespace drivecalc::test
