// Tests of the built drivecalc-report program as a user runs it: exit status,
// standard error, the format chosen by where the output goes, the locale taken
// from the environment, and an output that cannot be written.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "form/controls.h"
#include "report/formats.h"
#include "report/tables.h"

namespace drivecalc::report {

using test::nameOf;
namespace {

using Strings = std::vector<std::string>;
using Environment = std::vector<std::pair<QString, QString>>;

// The defaults stand for a run that did not end. Status -1 differs from the 0, 1 and 2 the tests
// below expect, so a run that timed out or could not start fails those checks too.
struct Outcome {
    bool normalExit = false;
    int status = -1;
    std::string out;
    std::string err;
};

// The process environment without any locale variable, plus `extra`.
QProcessEnvironment environmentWith(const Environment& extra) {
    // The variables go out before `extra` comes in. LC_ALL outranks LC_NUMERIC, which outranks
    // LANG, so one left over from the developer's shell would override the locale a case asks for.
    // The rest of the environment stays.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) env.remove(name);
    for (const auto& [name, value] : extra) env.insert(name, value);
    return env;
}

QStringList argumentList(const Strings& arguments) {
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    return list;
}

Outcome finish(QProcess& process) {
    Outcome outcome;
    // Waiting also drains the child's pipes into QProcess, so a child with much output does not
    // block on a full pipe. After 30 seconds it is killed, and the second wait reaps it before the
    // QProcess is destroyed. ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a
    // function that returns a value.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "drivecalc-report did not finish";
        return outcome;
    }
    outcome.normalExit = process.exitStatus() == QProcess::NormalExit;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

// Standard output is a pipe here, so a call without --format gets the format meant for
// non-terminals. The default LANG gives a decimal point whatever the machine's own locale.
Outcome runProgram(const Strings& arguments, const Environment& env = {{"LANG", "C.UTF-8"}}) {
    QProcess process;
    process.setProcessEnvironment(environmentWith(env));
    process.start(QStringLiteral(DRIVECALC_REPORT_PROGRAM), argumentList(arguments));
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << DRIVECALC_REPORT_PROGRAM;
        return {};
    }
    // Ends the child's standard input, so that a read there would see end of file instead of
    // waiting until the timeout.
    process.closeWriteChannel();
    return finish(process);
}

// Without a newline, find gives npos and substr returns the whole text. A CSV line keeps its "\r",
// since the cut is made at the "\n".
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(ReportProgram, BadInputGivesAMessageAndStatus2) {
    struct Case {
        const char* name;
        Strings arguments;
        const char* message;  // the first line of standard error
    };
    const Case cases[] = {
        {"unknown field", {"regimes", "foo=1"}, "drivecalc-report: unknown field 'foo' in 'foo=1'"},
        {"malformed NAME=TEXT", {"regimes", "d1"}, "drivecalc-report: malformed argument 'd1'"},
        {"bad range", {"tasks", "9-1"}, "drivecalc-report: bad range '9-1'"},
        {"range too large", {"tasks", "0-1000"}, "drivecalc-report: bad range '0-1000'"},
        {"unknown option", {"--verbose", "tasks"}, "drivecalc-report: unknown option '--verbose'"},
        {"missing value", {"tasks", "--locale"}, "drivecalc-report: option --locale needs a value"},
        {"unknown format", {"--format=html", "tasks"}, "drivecalc-report: unknown format 'html'"},
        {"unknown edition", {"--edition", "z", "tasks"}, "drivecalc-report: unknown edition 'z'"},
        {"unknown locale",
         {"--locale", "qq_QQ", "tasks"},
         "drivecalc-report: unknown locale 'qq_QQ'"},
        {"unknown command", {"task"}, "drivecalc-report: unknown command 'task'"},
        {"no command", {}, "drivecalc-report: no command given"},
    };
    for (const Case& c : cases) {
        const Outcome o = runProgram(c.arguments);
        EXPECT_TRUE(o.normalExit) << c.name;
        EXPECT_EQ(o.status, 2) << c.name;
        EXPECT_EQ(o.out, "") << c.name;
        // rfind with position 0 can match only at the start, so a result of 0 means that the line
        // begins with the message. A prefix leaves room for more text after it.
        EXPECT_EQ(firstLine(o.err).rfind(c.message, 0), 0U)
            << c.name << ": standard error was \"" << o.err << "\"";
        EXPECT_NE(o.err.find("Try 'drivecalc-report --help'"), std::string::npos) << c.name;
    }
}

TEST(ReportProgram, VersionHelpAndAFailingRegimeExitWith0) {
    const Outcome version = runProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "1.00\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: drivecalc-report", 0), 0U);

    // z2 at 0 stops every run with pair z1/z2: rows with their reason, not an error.
    const Outcome failing = runProgram({"--format", "json", "regimes", "z2=0", "Nm=1e999"});
    EXPECT_EQ(failing.status, 0);
    EXPECT_EQ(failing.err, "");
    const auto doc = nlohmann::json::parse(failing.out);
    // Three pairs times three regimes. This has to be an ASSERT: with no rows the loop below would
    // pass without checking anything.
    ASSERT_EQ(doc["rows"].size(), 9U);
    // All nine rows must fail here, not just the three of z1/z2: the Nm text 1e999 lies beyond the
    // largest double, about 1.8e308.
    for (const auto& row : doc["rows"]) EXPECT_TRUE(row["failure"].is_string()) << row.dump();
}

TEST(ReportProgram, PipedOutputIsCsv) {
    const Outcome tasks = runProgram({"tasks"});
    EXPECT_EQ(tasks.status, 0);
    // The expected text is built in this process from the same library calls, so the program must
    // add nothing around it. No range was given, which means tasks 0 to 999.
    EXPECT_EQ(tasks.out, formatCsv(taskTable({0, 999}, decimalPointLocale())));

    const Outcome regimes = runProgram({"regimes"});
    EXPECT_EQ(regimes.status, 0);
    EXPECT_EQ(firstLine(regimes.out),
              "pair,regime,Mm,spn,rpmn,Mn,J,N,gearSumMessage,step,failure\r");
}

// The row of `worked`'s pair and regime in a JSON document of regimes.
nlohmann::json rowOf(const nlohmann::json& doc, const cases::RegimeRow& worked) {
    // The captions are the key, because a row carries no enum values. The document is const, so
    // "rows" must be present: operator[] cannot add a missing key to a const object.
    for (const auto& row : doc["rows"]) {
        if (row["pair"] == pairCaption(worked.pair) &&
            row["regime"] == regimeCaption(worked.regime)) {
            return row;
        }
    }
    ADD_FAILURE() << "no row for " << worked.name;
    return {};
}

TEST(ReportProgram, LocaleComesFromTheEnvironmentAsTheWindowReadsIt) {
    struct Case {
        const char* name;
        Environment env;
        const char* decimalSeparator;
        const char* worked;  // the worked row of the starting texts in that locale
    };
    // The third case has a Russian LANG, yet expects a point because LC_ALL outranks it. The
    // second has an American LANG and expects a comma because LC_NUMERIC does. With no variable at
    // all the C locale applies, which uses a point.
    const Case cases[] = {
        {"LANG Russian", {{"LANG", "ru_RU.UTF-8"}}, ",", "comma_regime1_z12"},
        {"LC_NUMERIC German",
         {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
         ",",
         "comma_regime1_z12"},
        {"LC_ALL over LANG",
         {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}},
         ".",
         "default_regime1_z12"},
        {"no locale variable", {}, ".", "default_regime1_z12"},
    };
    for (const Case& c : cases) {
        const Outcome o = runProgram({"--format", "json", "regimes"}, c.env);
        EXPECT_EQ(o.status, 0) << c.name;
        const auto doc = nlohmann::json::parse(o.out);
        EXPECT_EQ(doc["decimalSeparator"], c.decimalSeparator) << c.name;
        const cases::RegimeRow& worked = cases::regimeRow(c.worked);
        const nlohmann::json row = rowOf(doc, worked);
        // The control's name is also the key in the JSON row. The worked result is dereferenced,
        // so a row chosen for this test must have a text for every output.
        for (std::size_t i = 0; i < outputCount; ++i) {
            const auto output = static_cast<Output>(i);
            const std::string name(nameOf(form::controlOf(output)));
            EXPECT_EQ(row[name], *worked.results[output]) << c.name << ", " << name;
        }
    }
    // --locale wins over the environment.
    const Outcome chosen =
        runProgram({"--format", "json", "--locale", "en_US", "tasks", "123"}, {{"LANG", "ru_RU"}});
    const auto doc = nlohmann::json::parse(chosen.out);
    EXPECT_EQ(doc["decimalSeparator"], ".");
    // Cell 4 is T1, after K, n0, n1 and n2. LANG asks for a decimal comma, so a point in the
    // document shows that the option won.
    EXPECT_EQ(doc["rows"][0]["T1"],
              cellText(taskTable({123, 123}, decimalPointLocale()).rows[0][4]));
}

TEST(ReportProgram, TerminalOutputIsAnAlignedTable) {
    int master = -1;
    int slave = -1;
    // A pseudo-terminal makes the child see a terminal on its standard output, which a pipe cannot
    // do. The child writes to the slave end and the test reads from the master end.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    QProcess process;
    process.setProcessEnvironment(environmentWith({{"LANG", "C.UTF-8"}}));
    // This runs in the child between fork and exec, where dup2 is allowed. It replaces the pipe
    // QProcess had set up, so the text arrives at `master` and not in Outcome::out.
    process.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    process.start(QStringLiteral(DRIVECALC_REPORT_PROGRAM), {"tasks", "0-2"});
    ASSERT_TRUE(process.waitForStarted());
    ::close(slave);
    // The parent's copy of the slave is closed by now; while it stayed open, the master would not
    // report a hang-up. The child finishes before anything is read, so its output must fit the
    // terminal's buffer, which is why the range is just 0-2.
    const Outcome o = finish(process);
    EXPECT_EQ(o.status, 0);
    std::string screen;
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    // The one-second limit keeps a silent terminal from hanging the test. A hang-up wakes poll
    // although only POLLIN was asked for; on Linux the read then fails, and n <= 0 ends the loop.
    while (::poll(&fd, 1, 1000) > 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        screen.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    // The terminal turns each "\n" into "\r\n".
    std::string expected;
    for (const char c : formatTable(taskTable({0, 2}, decimalPointLocale()))) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(screen, expected);
}

TEST(ReportProgram, OutputThatCannotBeWrittenGivesStatus1) {
    QProcess process;
    process.setProcessEnvironment(environmentWith({{"LANG", "C.UTF-8"}}));
    // On Linux /dev/full opens normally and refuses writes with "no space left", so the error
    // shows up when the program writes or flushes, not when it starts.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(DRIVECALC_REPORT_PROGRAM), {"tasks"});
    ASSERT_TRUE(process.waitForStarted());
    const Outcome o = finish(process);
    EXPECT_TRUE(o.normalExit);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "drivecalc-report: cannot write the output\n");
}

TEST(ReportProgram, EveryFormatOfBothCommands) {
    for (const char* command : {"regimes", "tasks"}) {
        for (const char* format : {"table", "csv", "json"}) {
            const Outcome o = runProgram({"--format", format, "--edition", "a", command});
            EXPECT_EQ(o.status, 0) << command << " " << format;
            EXPECT_EQ(o.err, "") << command << " " << format;
            EXPECT_FALSE(o.out.empty()) << command << " " << format;
            // accept reports bad syntax as false, where parse would throw. The table and CSV texts
            // are checked here just for being non-empty.
            if (std::string(format) == "json") {
                EXPECT_TRUE(nlohmann::json::accept(o.out)) << command;
            }
        }
    }
}

}  // namespace
}  // namespace drivecalc::report
