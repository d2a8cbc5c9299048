// The main function of the window-test programs.
#pragma once

#include <functional>
#include <string>

namespace drivecalc::test {

struct WindowTestSetup {
    // Reads the arguments GoogleTest left (argv[0] is the program) and gives
    // what is wrong with them, or nothing. Unset: they go to Qt.
    std::function<std::string(int argc, char** argv)> readArguments;
    // What to print after an error of readArguments.
    std::string usage;
    // Runs once the application object exists.
    std::function<void()> started;
};

// Runs the tests. The application object is made only when tests run, not
// when they are listed at build time (without a display).
int runWindowTests(int argc, char** argv, const WindowTestSetup& setup = {});

}  // namespace drivecalc::test
