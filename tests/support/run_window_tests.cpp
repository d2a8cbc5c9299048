#include "run_window_tests.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <memory>

namespace drivecalc::test {

int runWindowTests(int argc, char** argv, const WindowTestSetup& setup) {
    ::testing::InitGoogleTest(&argc, argv);
    int qtArgc = argc;
    if (setup.readArguments) {
        const std::string error = setup.readArguments(argc, argv);
        if (!error.empty()) {
            std::fputs((error + "\n" + setup.usage).c_str(), stderr);
            return 2;
        }
        qtArgc = 1;  // Qt sees only the program name
    }
    // Qt keeps a reference to the count, which outlives the application.
    std::unique_ptr<QApplication> application;
    if (!::testing::GTEST_FLAG(list_tests)) {
        application = std::make_unique<QApplication>(qtArgc, argv);
        if (setup.started) setup.started();
    }
    return RUN_ALL_TESTS();
}

}  // namespace drivecalc::test
