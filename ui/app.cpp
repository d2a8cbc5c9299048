#include "ui/app.h"

#include <QApplication>

#include "ui/form1.h"
#include "ui/qt_text.h"

namespace drivecalc {

int runApplication(const Edition& edition, int argc, char** argv) {
    QApplication::setApplicationName(ui::qs(edition.name));
    QApplication::setApplicationVersion(ui::qs(programVersion));
    QApplication application(argc, argv);

    ui::Form1 window(edition);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

}  // namespace drivecalc
