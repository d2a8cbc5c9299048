// The application that drawing with fonts needs.
#include "report/printing_application.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

namespace drivecalc::report {
namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's messages less the note that XDG_RUNTIME_DIR is not set, which says
// nothing about a file being drawn.
void withoutRuntimeDirNote(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR")) return;
    if (qtHandler != nullptr) qtHandler(type, context, message);
}

}  // namespace

PrintingApplication::PrintingApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return;
    if (QCoreApplication::instance() != nullptr) {
        usable_ = false;
        return;
    }
    qtHandler = qInstallMessageHandler(withoutRuntimeDirNote);
    app_.emplace(argc_, argv_);
}

PrintingApplication::~PrintingApplication() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(qtHandler);
}

}  // namespace drivecalc::report
