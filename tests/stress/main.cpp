// Runs the stress tests. The options of the run follow the GoogleTest flags on
// the command line.
#include <QApplication>
#include <string_view>

#include "run_options.h"
#include "support/run_window_tests.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// Drops the warnings that Qt gives again and again in a stress run and that
// say nothing about the program: the offscreen platform's for every message
// box, and the image reader's for every pair picture missing or broken on
// purpose. Everything else goes to Qt's handler.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool noise =
        message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        (message.startsWith(QLatin1String("QIODevice::peek (QFile, \"z")) &&
         message.endsWith(QLatin1String(".jpg\"): device not open"))) ||
        (context.category != nullptr &&
         std::string_view(context.category) == "qt.gui.imageio.jpeg");
    if (!noise) {
        qtHandler(type, context, message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    drivecalc::test::WindowTestSetup setup;
    setup.readArguments = [](int count, char** arguments) {
        return drivecalc::stress::parseRunOptions(count, arguments,
                                                  drivecalc::stress::runOptions());
    };
    setup.usage = drivecalc::stress::runOptionsUsage;
    setup.started = [] { qtHandler = qInstallMessageHandler(quietHandler); };
    return drivecalc::test::runWindowTests(argc, argv, setup);
}
