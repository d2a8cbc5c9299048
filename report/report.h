// drivecalc-report as a function: from the arguments to the text for
// standard output, the text for standard error and the exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace drivecalc::report {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the table or the cards could not be made or written
inline constexpr int kExitUsage = 2;

// The program's name, which begins each of its messages.
inline constexpr std::string_view programName = "drivecalc-report";

struct RunResult {
    int status = kExitOk;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// A run that ends with `status`, nothing for standard output and the one
// line "drivecalc-report: REASON" for standard error.
RunResult failedRun(int status, std::string_view reason);

// Runs the program on `arguments` (without the program name).
// --help writes the usage to `out`, --version writes "1.00\n" (help first
// when both are given); otherwise the command's table in the chosen format
// (without --format: table when `stdoutIsTerminal`, else csv), the numeric
// locale from --locale or else from the user's environment. A refused
// command line, or a --locale name Qt does not know, gives kExitUsage, an
// empty `out` and in `err` one line "drivecalc-report: REASON" followed by a
// hint to --help. A regime that fails is a row of the table, never an error.
// The cards command writes its PDF file and nothing to `out` (runCards).
// Never throws.
RunResult runReport(std::span<const std::string> arguments, bool stdoutIsTerminal);

}  // namespace drivecalc::report
