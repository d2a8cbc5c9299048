// The floor for a Qt Widgets window that draws any text: the empty window of
// empty_window.cpp with one label, the caption of Label3 in its box. Beside
// the empty window it shows what the first text costs (the font database
// and fontconfig set up, one font loaded, glyphs drawn), which the main
// window pays whatever it does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "form/controls.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("label-window"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication application(argc, argv);

    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(drivecalc::form::startWidth, drivecalc::form::startHeight);
    const drivecalc::form::ControlSpec& row =
        drivecalc::form::spec(drivecalc::form::Control::Label3);
    auto* label = new QLabel(
        QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size())), &window);
    label->setGeometry(row.box.x, row.box.y, row.box.width, row.box.height);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
