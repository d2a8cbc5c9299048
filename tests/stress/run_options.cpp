/*
 * Turns the command line of a stress run into a `RunOptions` object. `parseRunOptions` matches
 * each argument by its prefix and passes the rest to a strict reader for counts or for seconds,
 * stopping at the first argument it cannot accept. The default watchdog time depends on whether
 * AddressSanitizer is compiled in, which the preprocessor settles at the top.
 */
#include "run_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/numeric.h"

namespace drivecalc::stress {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has its own nested #if because a compiler without `__has_feature` could not
// parse the call, even behind a `defined` check on the same line.
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

// The whole text must be digits: `from_chars` takes no sign or leading space here and reports
// overflow, and `stop == end` refuses "12x". In that last case `value` has already been set to 12.
bool readCount(std::string_view text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// A positive number of seconds, as whole milliseconds.
bool readSeconds(std::string_view text, std::int64_t& milliseconds) {
    const Number seconds = strictValue(text, decimalPointLocale());
    // Written as a negated comparison so that NaN is refused too. The upper limit is checked
    // before the conversion to an integer.
    if (!seconds.ok() || !(seconds.value > 0.0) || seconds.value > 1e6) {
        return false;
    }
    milliseconds = std::llround(seconds.value * 1000.0);
    // Rounding can reach zero: 0.0004 seconds becomes 0 milliseconds and is refused, while 0.25
    // becomes 250.
    return milliseconds > 0;
}

}  // namespace

const char* const runOptionsUsage =
    "stress options (after the GoogleTest ones):\n"
    "  --seed=N       seed of the random actions (the run prints the one it uses)\n"
    "  --seconds=S    time budget of each edition, in seconds (default 4)\n"
    "  --actions=N    at most N actions in each edition (default 100000)\n"
    "  --watchdog=S   abort when one action takes longer than S seconds\n"
    "                 (default 10, 30 in an AddressSanitizer build)\n"
    "  --trace        print every action before it runs\n";

bool sanitizedBuild() {
    return addressSanitizer;
}

// The usage text above states these two times in seconds, so both places have to change together.
RunOptions::RunOptions() : watchdogMilliseconds(sanitizedBuild() ? 30000 : 10000) {}

RunOptions& runOptions() {
    static RunOptions options;
    return options;
}

// Returns an empty string on success, otherwise the message for the first bad argument. Options
// read before it stay changed, and a repeated option takes its last value.
std::string parseRunOptions(int argc, char** argv, RunOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&](std::string_view name) -> std::string_view {
            return argument.substr(name.size());
        };
        std::uint64_t count = 0;
        if (argument.starts_with("--seed=")) {
            if (!readCount(value("--seed="), options.seed)) {
                return "not a seed: " + std::string(argument);
            }
        } else if (argument.starts_with("--seconds=")) {
            if (!readSeconds(value("--seconds="), options.milliseconds)) {
                return "not a time in seconds: " + std::string(argument);
            }
        } else if (argument.starts_with("--watchdog=")) {
            if (!readSeconds(value("--watchdog="), options.watchdogMilliseconds)) {
                return "not a time in seconds: " + std::string(argument);
            }
        } else if (argument.starts_with("--actions=")) {
            if (!readCount(value("--actions="), count) || count > 100000000) {
                return "not a number of actions: " + std::string(argument);
            }
            // The limit of 100000000 was checked first, so the unsigned count fits the signed
            // type.
            options.actions = static_cast<std::int64_t>(count);
        } else if (argument == "--trace") {
            options.trace = true;
        } else {
            return "unknown argument: " + std::string(argument);
        }
    }
    return {};
}

}  // namespace drivecalc::stress
