// Saves a picture of drivecalc-d's companion window after a run, as it draws
// itself at the screen's pixel ratio (QT_SCALE_FACTOR=2 draws it twice as
// sharp): the task of the digits 1 2 3 filled in by "Data", the pair z3/z4
// engaged, "Regime I" pressed, the window opened by its shortcut.
//
//   runs_screenshot OUTPUT.png [working] [dark]
//
// working: the page of the working; dark: under a dark application palette,
// as a dark desktop theme gives it.
//
// Runs on any platform Qt has (offscreen or xcb); messages are printed, not
// shown. Exits 1 when the window cannot be opened or the picture not saved.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <string_view>

#include "core/drive.h"
#include "form/controls.h"
#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "ui/form1.h"
#include "ui/message_sink.h"
#include "ui/runs_window.h"

namespace {

class PrintingSink final : public drivecalc::ui::MessageSink {
  public:
    void showMessage(const QString& message) override {
        std::fprintf(stderr, "message: %s\n", message.toUtf8().constData());
    }
};

}  // namespace

int main(int argc, char** argv) {
    using drivecalc::form::Control;
    QApplication application(argc, argv);
    bool workingPage = false;
    bool dark = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        workingPage = workingPage || option == "working";
        dark = dark || option == "dark";
        if (option != "working" && option != "dark") argc = 0;
    }
    if (argc < 2) {
        std::fputs("usage: runs_screenshot OUTPUT.png [working] [dark]\n", stderr);
        return 2;
    }
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(45, 45, 48));
        palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
        palette.setColor(QPalette::Base, QColor(30, 30, 32));
        palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
        palette.setColor(QPalette::Button, QColor(55, 55, 58));
        palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        palette.setColor(QPalette::Highlight, QColor(60, 110, 180));
        palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        QApplication::setPalette(palette);
    }

    PrintingSink sink;
    drivecalc::ui::Form1 window(drivecalc::editionD, &sink);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fputs("runs_screenshot: the window did not become active\n", stderr);
        return 1;
    }
    const auto type = [&](Control c, const char* text) {
        QTest::keyClicks(window.widget(c), QString::fromLatin1(text));
    };
    type(Control::n00, "1");
    type(Control::n01, "2");
    type(Control::n02, "3");
    QTest::mouseClick(window.widget(Control::Command4), Qt::LeftButton);
    QTest::mouseClick(window.widget(drivecalc::form::optionOf(drivecalc::GearPair::Pair34)),
                      Qt::LeftButton);
    QTest::mouseClick(window.widget(drivecalc::form::buttonOf(drivecalc::Regime::RegimeI)),
                      Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);

    drivecalc::ui::RunsWindow* runs = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<drivecalc::ui::RunsWindow*>(top)) runs = found;
    }
    if (runs == nullptr || !QTest::qWaitForWindowExposed(runs)) {
        std::fputs("runs_screenshot: the companion window did not open\n", stderr);
        return 1;
    }
    if (workingPage) runs->pages()->setCurrentIndex(1);
    QTest::qWait(200);  // the layout settles at the window's size
    if (!runs->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "runs_screenshot: could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
