// drivecalc-report takes the locale names the environment uses (C.UTF-8 is
// Debian's default), and its error lines show at most 80 characters of an
// argument, however long the argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/arguments.h"
#include "report/report.h"

namespace drivecalc::report {
namespace {

// Runs the report in this process, so a test reads the exit status, the output and the error text
// straight from the result.
RunResult run(const std::vector<std::string>& arguments) {
    return runReport(arguments, false);
}

// Each name goes through a whole run of one task, and the decimal mark in the printed number shows
// which locale was taken. An encoding or a modifier changes nothing: de_DE.UTF-8@euro still writes
// a comma. A name with nothing before the dot or the @ is refused like an unknown one.
TEST(ReportLocale, NamesWithEncodingAndModifierAreTheLocalesTheyName) {
    // The comma values carry quotes because the comma also separates CSV fields.
    const struct {
        const char* name;
        const char* value;  // of task 5's Text1 as written, or null when refused
    } cases[] = {
        {"C", "223.606797749979"},
        {"POSIX", "223.606797749979"},
        {"C.UTF-8", "223.606797749979"},
        {"C.utf8", "223.606797749979"},
        {"en_US.UTF-8", "223.606797749979"},
        {"ru_RU.UTF-8", "\"223,606797749979\""},
        {"ru_RU.utf8", "\"223,606797749979\""},
        {"de_DE@euro", "\"223,606797749979\""},
        {"de_DE.UTF-8@euro", "\"223,606797749979\""},
        {"xx_YY.UTF-8", nullptr},
        {".UTF-8", nullptr},
        {"@euro", nullptr},
    };
    for (const auto& c : cases) {
        const RunResult result = run({"--locale", c.name, "--format", "csv", "tasks", "5"});
        if (c.value == nullptr) {
            EXPECT_EQ(result.status, kExitUsage) << c.name;
            // The prefix "drivecalc-report: " is 18 characters long, so the message has to follow
            // it directly. A missing message gives npos and fails as well.
            EXPECT_EQ(result.err.find("unknown locale '" + std::string(c.name) + "'"), 18u)
                << result.err;
        } else {
            EXPECT_EQ(result.status, kExitOk) << c.name << ": " << result.err;
            EXPECT_NE(result.out.find(c.value), std::string::npos) << c.name << ": " << result.out;
        }
    }
}

// Compares the complete error text, so anything printed besides the message and the help hint
// fails the test.
TEST(ReportEcho, LongArgumentIsShownCutWithItsLength) {
    const std::string huge(131072, 'x');
    // The first 80 characters of an argument that begins with `start`.
    const auto cut = [](const std::string& start, const char* length) {
        // `start` counts towards the 80 characters: "--" leaves room for 78 x's. It has to be
        // ASCII and no longer than 80, since size() counts bytes and the subtraction is unsigned.
        return "'" + start + std::string(80 - start.size(), 'x') + "\u2026' (" + length +
               " characters)";
    };
    // The length given is that of the quoted part alone. For --format=... it is the value's
    // 131072, while the unknown field is quoted twice, as the name with 131072 and as the whole
    // argument with 131074.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"-" + huge}, "unknown option " + cut("-", "131073")},
        {{"--" + huge}, "unknown option " + cut("--", "131074")},
        {{"--edition", huge, "regimes"},
         "unknown edition " + cut("", "131072") + ": use a, b, c or d"},
        {{"--format=" + huge, "regimes"},
         "unknown format " + cut("", "131072") + ": use table, csv or json"},
        {{"--locale", huge, "tasks"}, "unknown locale " + cut("", "131072")},
        {{huge},
         "unknown command " + cut("", "131072") +
             ": use 'regimes', 'steps', 'tasks', 'cards' or 'chart'"},
        {{"regimes", huge},
         "malformed argument " + cut("", "131072") +
             ": expected NAME=TEXT, e.g. d1=120 or fi=1.26"},
        {{"regimes", huge + "=1"},
         "unknown field " + cut("", "131072") + " in " + cut("", "131074") +
             "; the fields are d1 d2 z1 z2 z3 z4 z5 z6 z7 z8 J1 J2 J3 Jn Jm Nm spm eff efks fi"},
        {{"tasks", huge},
         "bad range " + cut("", "131072") +
             ": expected a task number N or FROM-TO, each 0 to 999, FROM not above TO"},
        {{"tasks", "1", huge}, "more than one range: " + cut("", "131072")},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.status, kExitUsage);
        EXPECT_EQ(result.err, "drivecalc-report: " + c.error +
                                  "\nTry 'drivecalc-report --help' for more information.\n");
    }
}

// The limit counts characters, not bytes: 80 two-byte letters fill 160 bytes and are still shown
// whole.
TEST(ReportEcho, CutFallsBetweenCharacters) {
    const auto letters = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "\u0434";  // д, two bytes in UTF-8
        return text;
    };
    EXPECT_EQ(quotedArgument(letters(80)), "'" + letters(80) + "'");
    EXPECT_EQ(quotedArgument(letters(81)), "'" + letters(80) + "\u2026' (81 characters)");
    // The emoji is one character of four bytes, so ab, the emoji and 77 c's make up the 80 shown,
    // out of 3 + 100 = 103.
    EXPECT_EQ(quotedArgument("ab\U0001F600" + std::string(100, 'c')),
              "'ab\U0001F600" + std::string(77, 'c') + "\u2026' (103 characters)");
    EXPECT_EQ(quotedArgument(""), "''");
}

TEST(ReportEcho, CharactersATerminalWouldActOnAreShownEscaped) {
    const struct {
        std::string argument;
        std::string shown;
    } cases[] = {
        {"x\x1b[2J", "'x\\x1b[2J'"},  // ESC: would clear the screen
        {"a\tb\nc\rd\x7f", "'a\\x09b\\x0ac\\x0dd\\x7f'"},
        {"\xc2\x9b"
         "2J",
         "'\\u009b2J'"},                      // the one-character CSI
        {"abc\u202edef", "'abc\\u202edef'"},  // right-to-left override
        {"\u2066\u2069\u200f\u061c", "'\\u2066\\u2069\\u200f\\u061c'"},
        {"line\u2028two", "'line\\u2028two'"},
        {"\xff\x9b\xc0\xaf\xed\xa0\x80", "'\\xff\\x9b\\xc0\\xaf\\xed\\xa0\\x80'"},  // not UTF-8
        {"caf\u00e9 \u0434 \U0001F600 \\x1b",
         "'caf\u00e9 \u0434 \U0001F600 \\x1b'"},  // kept as they are
    };
    for (const auto& c : cases) EXPECT_EQ(quotedArgument(c.argument), c.shown) << c.shown;

    // Cut after 80 characters, each counted once however it is shown.
    EXPECT_EQ(
        quotedArgument(std::string(85, '\x1b')), "'" + [] {
            // Each ESC takes four characters on the screen, so the 80 that are kept fill 320.
            std::string escapes;
            for (int i = 0; i < 80; ++i) escapes += "\\x1b";
            return escapes;
        }() + "\u2026' (85 characters)");

    // An error line as the terminal gets it.
    const RunResult result = run({"regimes", "x\x1b[2J\u202e=1"});
    // rfind with position 0 can match only at the very start, so this is a prefix test. The list
    // of field names that follows is left out of the comparison.
    EXPECT_EQ(result.err.rfind("drivecalc-report: unknown field 'x\\x1b[2J\\u202e' in "
                               "'x\\x1b[2J\\u202e=1'; ",
                               0),
              0U)
        << result.err;
}

}  // namespace
}  // namespace drivecalc::report
