// Starting the program: one call per entry point.
#pragma once

#include "form/edition.h"

namespace drivecalc {

// Creates the application and the main window of `edition`, shows it with the
// focus on d1 and runs the event loop until the window is closed. Returns the
// event loop's exit code.
int runApplication(const Edition& edition, int argc, char** argv);

}  // namespace drivecalc
