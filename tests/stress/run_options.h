// The options of one stress run, from the command line of the test program:
// the seed of the random actions, the time and action budget of each edition,
// the watchdog's limit for one action, and whether to print every action.
#pragma once

#include <cstdint>
#include <string>

namespace drivecalc::stress {

struct RunOptions {
    std::uint64_t seed = 20240611;      // --seed=N
    std::int64_t milliseconds = 4000;   // --seconds=S (a decimal), per edition
    std::int64_t actions = 100000;      // --actions=N, per edition
    std::int64_t watchdogMilliseconds;  // --watchdog=S, for one action
    bool trace = false;                 // --trace: print each action before it runs

    RunOptions();
};

// The options of this process, as main parsed them.
RunOptions& runOptions();

// Parses the arguments that GoogleTest left (argv[0] is the program). Returns
// an empty text on success, otherwise what is wrong, and leaves `options`
// unchanged for the argument it could not read.
std::string parseRunOptions(int argc, char** argv, RunOptions& options);

// What the options are, for --help and errors.
extern const char* const runOptionsUsage;

// True in a build with AddressSanitizer, where every action is several times
// slower and the watchdog waits longer by default.
bool sanitizedBuild();

}  // namespace drivecalc::stress
