// The floor for a Qt Widgets window that draws any text: the empty window of
// empty_window.cpp with one label, the caption of Label3 in its box. Beside
// the empty window it shows what the first text costs (the font database
// and fontconfig set up, one font loaded, glyphs drawn), which the main
// window pays whatever it does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "ui/control_table.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("label-window"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication application(argc, argv);

    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(drivecalc::ui::startWidth, drivecalc::ui::startHeight);
    const drivecalc::ui::FieldRow& row = drivecalc::ui::inputFields.front();
    auto* label = new QLabel(
        QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())), &window);
    label->setGeometry(row.labelBox.x, row.labelBox.y, row.labelBox.width, row.labelBox.height);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
