// The command line of drivecalc-report: what a user may ask for, and the
// reading of the arguments into it.
//
//   drivecalc-report [OPTION...] regimes [NAME=TEXT...]
//   drivecalc-report [OPTION...] steps [NAME=TEXT...]
//   drivecalc-report [OPTION...] tasks [RANGE]
//   drivecalc-report [OPTION...] cards [RANGE] --output FILE.pdf [--force]
//   drivecalc-report [OPTION...] chart [NAME=TEXT...] [--pair 1|2|3]
//                    --output FILE.svg|FILE.pdf [--force]
//
// Options may stand before or after the command; "--" ends the options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "form/controls.h"
#include "form/edition.h"

namespace drivecalc::report {

enum class Command : std::uint8_t { Regimes, Steps, Tasks, Cards, Chart };
enum class Format : std::uint8_t { Table, Csv, Json };

// Task numbers K from `first` to `last`, both included, 0 <= first <= last <= 999.
struct TaskRange {
    int first = 0;
    int last = 999;

    friend bool operator==(const TaskRange&, const TaskRange&) = default;
};

struct Options {
    bool help = false;
    bool version = false;
    std::optional<Command> command;  // unset only when help or version is set
    Edition edition = fullestEdition;
    std::optional<Format> format;                 // unset: chosen by where the output goes
    std::optional<std::string> localeName;        // unset: the user's environment
    DriveInputs inputs = form::startingInputs();  // regimes, steps, chart: with NAME=TEXT applied
    TaskRange range;                              // tasks, cards
    std::optional<std::string> output;            // cards, chart: the file to write
    bool force = false;                           // cards, chart: replace an existing file
    GearPair pair = GearPair::Pair34;             // chart: the engaged pair (--pair 2)
    // chart: the task panel's T1 (Mn) and T2 (Omega n min), as typed; empty
    // when not given.
    std::string taskMoment, taskSpeed;
};

// Either the options or, when `error` is not empty, why the arguments were
// refused: one line in plain English without the program name, e.g.
// "unknown field 'foo' in 'foo=1'".
struct ParseOutcome {
    Options options;
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads the arguments (without the program name). Never throws.
// Refused: an unknown option or command, an option without its value, a
// value of --edition other than an edition's letter, of --format other than table,
// csv, json, an empty --locale, a regimes, steps or chart argument that is not NAME=TEXT with
// NAME the name of one of the drive fields (TEXT may be empty and is kept exactly,
// spaces and all; a later NAME=TEXT of the same field wins), or for chart
// also T1 or T2 (only in the editions with the task panel), a tasks
// argument that is not a RANGE, a cards argument that is not a card range
// (parseCardRange), more than one RANGE, cards or chart without --output or
// with --format, a chart --output not ending in .svg or .pdf, --output or
// --force with another command, --pair with another command or with a value
// other than 1, 2, 3, an empty --output, and no command at all when neither
// --help nor --version is given.
ParseOutcome parseArguments(std::span<const std::string> arguments);

// A task range: "N" or "FROM-TO", each a run of decimal digits (no sign, no
// spaces) with a value 0 to 999, FROM not above TO. nullopt otherwise.
std::optional<TaskRange> parseTaskRange(std::string_view text);

// A card range, stricter than a task range as cards print the number with
// three digits: "NNN" or "NNN-NNN", each exactly three decimal digits, FROM
// not above TO ("007", "000-029"). nullopt otherwise ("7", "1-2",
// "0000-0001", "029-000").
std::optional<TaskRange> parseCardRange(std::string_view text);

// How much of an argument an error line shows.
inline constexpr std::size_t kEchoedCharacters = 80;

// An argument or a path as error lines show it: in single quotes, each
// character a terminal would act on written as an escape instead (a control
// character or DEL as \x1b, a C1 control, a line or paragraph separator or
// a bidirectional control as \u202e, a byte that is not UTF-8 as \xff), and
// when longer than kEchoedCharacters characters (code points; a stray byte
// counts as one), only those, then "…" inside the quotes and the whole
// length after them: 'dddd…' (131072 characters).
std::string quotedArgument(std::string_view text);

// Whether the file name of `path` (after its last "/") ends with a full stop
// and `extension` (lower case, e.g. "svg"), in any case of letters, after at
// least one character: "a.SVG" does, ".svg" and "a.svg/" do not.
bool hasExtension(std::string_view path, std::string_view extension);

// The text of --help.
std::string_view usageText();

}  // namespace drivecalc::report
