// Runs the stress tests. The application object is made only when tests run,
// not when they are listed at build time (without a display). The options of
// the run follow the GoogleTest flags on the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "run_options.h"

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
    ::testing::InitGoogleTest(&argc, argv);
    const std::string error =
        drivecalc::stress::parseRunOptions(argc, argv, drivecalc::stress::runOptions());
    if (!error.empty()) {
        std::fputs((error + "\n").c_str(), stderr);
        std::fputs(drivecalc::stress::runOptionsUsage, stderr);
        return 2;
    }
    int qtArgc = 1;  // Qt sees only the program name; it must outlive the application
    std::unique_ptr<QApplication> application;
    if (!::testing::GTEST_FLAG(list_tests)) {
        application = std::make_unique<QApplication>(qtArgc, argv);
        qtHandler = qInstallMessageHandler(quietHandler);
    }
    return RUN_ALL_TESTS();
}
