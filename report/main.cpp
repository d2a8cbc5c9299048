// Entry point of drivecalc-report: arguments in, the run's texts out.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "report/report.h"

namespace {

// Passes the arguments after the program name to the report and writes the texts it returns,
// standard output first: if that fails, a line on standard error says so and the exit status
// becomes that failure's.
bool writeAll(std::FILE* stream, const std::string& text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        return false;
    }
    // fwrite may only have filled the stream's buffer, so a full disk can first show in this
    // flush.
    return std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    const drivecalc::report::RunResult result = drivecalc::report::runReport(arguments, terminal);
    int status = result.status;
    if (!writeAll(stdout, result.out)) {
        const drivecalc::report::RunResult failure = drivecalc::report::failedRun(
            drivecalc::report::kExitFailure, "cannot write the output");
        writeAll(stderr, failure.err);
        status = failure.status;
    }
    writeAll(stderr, result.err);
    return status;
}
