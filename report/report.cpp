// drivecalc-report: choosing the table, the locale and the format.
#include "report/report.h"

#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include "form/controls.h"
#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "report/arguments.h"
#include "report/cards_pdf.h"
#include "report/chart_file.h"
#include "report/formats.h"
#include "report/tables.h"

namespace drivecalc::report {
namespace {

// Turns the command line into one RunResult holding the exit status and the texts for both
// streams. run() parses, answers help and version, settles the locale, then either hands over to
// the cards or chart command or builds a table and formats it. runReport() wraps run() so that a
// standard exception also comes back as a failed result, and usage errors pass through failedRun()
// with a hint to --help added.
RunResult usageError(std::string_view reason) {
    RunResult result = failedRun(kExitUsage, reason);
    result.err += "Try '" + std::string(programName) + " --help' for more information.\n";
    return result;
}

std::vector<std::pair<std::string, std::string>> inputList(const DriveInputs& inputs) {
    std::vector<std::pair<std::string, std::string>> list;
    list.reserve(inputCount);
    // Relies on the Input values running from 0 to inputCount - 1 without gaps; the list keeps
    // that order.
    for (std::size_t i = 0; i < inputCount; ++i) {
        const auto input = static_cast<Input>(i);
        list.emplace_back(std::string(form::spec(form::controlOf(input)).name), inputs[input]);
    }
    return list;
}

RunResult run(std::span<const std::string> arguments, bool stdoutIsTerminal) {
    ParseOutcome parsed = parseArguments(arguments);
    if (!parsed.ok()) return usageError(parsed.error);
    const Options& options = parsed.options;
    RunResult result;
    // Help and version return before the locale lookup and before the command is read, so neither
    // needs a known locale or a command.
    if (options.help) {
        result.out = std::string(usageText());
        return result;
    }
    if (options.version) {
        result.out = std::string(programVersion) + "\n";
        return result;
    }

    NumericLocale locale;
    if (options.localeName) {
        const auto named = qt::numericLocaleNamed(*options.localeName);
        if (!named) return usageError("unknown locale " + quotedArgument(*options.localeName));
        locale = *named;
    } else {
        locale = qt::systemNumericLocale();
    }

    // The command is dereferenced unchecked here, so a successful parse without help or version
    // must have set it.
    if (*options.command == Command::Cards) return runCards(options, locale);
    if (*options.command == Command::Chart) return runChart(options, locale);
    const Command command = *options.command;
    const bool withInputs = command == Command::Regimes || command == Command::Steps;
    Table table;
    std::string_view commandName = "tasks";
    if (command == Command::Regimes) {
        table = regimeTable(options.inputs, options.edition.strictMotorReads, locale);
        commandName = "regimes";
    } else if (command == Command::Steps) {
        table = stepsTable(options.inputs, options.edition, locale);
        commandName = "steps";
    } else {
        table = taskTable(options.range, locale);
    }
    // A format that was asked for wins; otherwise a terminal gets the table and a pipe or file
    // gets CSV.
    const Format format = options.format.value_or(stdoutIsTerminal ? Format::Table : Format::Csv);
    switch (format) {
        case Format::Table:
            result.out = formatTable(table);
            break;
        case Format::Csv:
            result.out = formatCsv(table);
            break;
        case Format::Json: {
            JsonHeader header{commandName, options.edition.name, locale, {}};
            // Tasks are built from the range alone, so their header keeps an empty input list.
            if (withInputs) header.inputs = inputList(options.inputs);
            result.out = formatJson(table, header);
            break;
        }
    }
    return result;
}

}  // namespace

RunResult runReport(std::span<const std::string> arguments, bool stdoutIsTerminal) {
    try {
        return run(arguments, stdoutIsTerminal);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand before the general
        // one to be reached.
        return failedRun(kExitFailure, "out of memory");
    } catch (const std::exception& e) {
        return failedRun(kExitFailure, e.what());
    }
}

RunResult failedRun(int status, std::string_view reason) {
    RunResult result;
    result.status = status;
    // The reason "out of memory" becomes the program name, a colon, a space, those words and a
    // newline; the output text stays empty.
    result.err = std::string(programName) + ": " + std::string(reason) + "\n";
    return result;
}

}  // namespace drivecalc::report
