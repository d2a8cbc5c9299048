// The floor for any Qt Widgets program: an application with one empty
// top-level window of the main window's starting size and title, started and
// shown as the editions start theirs. The start-up and memory figures of the
// editions are measured against this program in the same run.
#include <QApplication>
#include <QWidget>

#include "form/controls.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("empty-window"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication application(argc, argv);

    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(drivecalc::form::startWidth, drivecalc::form::startHeight);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
