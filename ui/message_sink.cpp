/*
 * Builds a new box for each message and blocks in its event loop until the user closes it.
 */
#include "ui/message_sink.h"

#include <QMessageBox>
#include <utility>

namespace drivecalc::ui {

MessageBoxSink::MessageBoxSink(QString title, QWidget* parent)
    : title_(std::move(title)), parent_(parent) {}

void MessageBoxSink::showMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, title_, message, QMessageBox::Ok, parent_);
    // Left to detect the format itself, Qt could render a message containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace drivecalc::ui
