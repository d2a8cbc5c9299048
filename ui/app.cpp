#include "ui/app.h"

#include <QApplication>

#include "ui/form1.h"

namespace drivecalc {

int runApplication(const Edition& edition, int argc, char** argv) {
    QApplication::setApplicationName(
        QString::fromUtf8(edition.name.data(), static_cast<qsizetype>(edition.name.size())));
    QApplication::setApplicationVersion(
        QString::fromUtf8(programVersion.data(), static_cast<qsizetype>(programVersion.size())));
    QApplication application(argc, argv);

    ui::Form1 window(edition);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

}  // namespace drivecalc
