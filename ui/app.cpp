/*
 * Names the program, then runs one stack-held window under Qt's event loop.
 */
#include "ui/app.h"

#include <QApplication>

#include "qtbridge/qt_bridge.h"
#include "ui/form1.h"

namespace drivecalc {

int runApplication(const Edition& edition, int argc, char** argv) {
    QApplication::setApplicationName(qt::qs(edition.name));
    QApplication::setApplicationVersion(qt::qs(programVersion));
    QApplication application(argc, argv);

    // Declared after application, so destroyed before it; a widget needs a living QApplication.
    ui::Form1 window(edition);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

}  // namespace drivecalc
