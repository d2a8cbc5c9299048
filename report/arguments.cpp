// Reading the command line of drivecalc-report.
#include "report/arguments.h"

#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace drivecalc::report {
namespace {

constexpr std::string_view kUsage =
    "Usage: drivecalc-report [OPTION...] regimes [NAME=TEXT...]\n"
    "       drivecalc-report [OPTION...] tasks [RANGE]\n"
    "       drivecalc-report [OPTION...] cards [RANGE] --output FILE.pdf [--force]\n"
    "\n"
    "Answer tables of the drive calculator, computed as the window computes them,\n"
    "and printable task cards.\n"
    "\n"
    "Commands:\n"
    "  regimes [NAME=TEXT...]  every gear pair (z1/z2, z3/z4, z5/z6) in every regime\n"
    "                          (Nominal regime, Regime I, Regime II): Mm, spn, rpmn,\n"
    "                          Mn, J, N, whether \"Gears in KS is not OK\" is shown,\n"
    "                          and for a run that fails its step and message.\n"
    "                          The twenty fields start at the window's starting texts;\n"
    "                          NAME=TEXT sets one, exactly as typed. Fields:\n"
    "                          d1 d2 z1 z2 z3 z4 z5 z6 z7 z8 J1 J2 J3 Jn Jm\n"
    "                          Nm spm eff efks fi\n"
    "  tasks [RANGE]           the task data T1, T2, Text1, Text2, TJ3, TJn of every\n"
    "                          task number K in RANGE: N or FROM-TO, 0 to 999\n"
    "                          (default 000-999); the digits of K are n0, n1, n2.\n"
    "  cards [RANGE]           task cards for printing, an A4 PDF with four cards a\n"
    "                          page to cut apart: each card has its task number, the\n"
    "                          scheme, the six task values and an empty answer box\n"
    "                          for each of the six results. RANGE: NNN or NNN-NNN,\n"
    "                          three digits each (default 000-999).\n"
    "\n"
    "Options:\n"
    "  --edition a|b|c|d       reading rules of that edition (default d)\n"
    "  --format table|csv|json output format (default: table on a terminal,\n"
    "                          csv otherwise); not for cards\n"
    "  --locale NAME           numeric locale, e.g. ru_RU or en_US (default: the\n"
    "                          user's environment, as the window reads it)\n"
    "  --output FILE.pdf       cards: the file to write (required)\n"
    "  --force                 cards: replace FILE.pdf if it exists\n"
    "  -h, --help              show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Exit status: 0 when the table or the cards were written, 1 when they could\n"
    "not be written, 2 for a wrong command line or an output file that cannot be\n"
    "made (a missing folder, an existing file without --force).\n";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits with a value 0 to 999.
std::optional<int> taskNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > 999) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Format> formatNamed(std::string_view name) {
    if (name == "table") return Format::Table;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    return std::nullopt;
}

std::string quoted(std::string_view text) {
    std::string out = "'";
    out += text;
    out += "'";
    return out;
}

std::string fieldList() {
    std::string out;
    for (std::size_t i = 0; i < inputCount; ++i) {
        if (!out.empty()) out += ' ';
        out += form::spec(form::controlOf(static_cast<Input>(i))).name;
    }
    return out;
}

class Parser {
  public:
    explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

    ParseOutcome run() {
        bool optionsEnded = false;
        for (index_ = 0; index_ < arguments_.size() && error_.empty(); ++index_) {
            const std::string_view argument = arguments_[index_];
            if (!optionsEnded && argument == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
                option(argument);
            } else {
                positional(argument);
            }
        }
        if (error_.empty() && !outcome_.options.command && !outcome_.options.help &&
            !outcome_.options.version) {
            error_ = "no command given: use 'regimes', 'tasks' or 'cards'";
        }
        if (error_.empty() && !outcome_.options.help && !outcome_.options.version) {
            checkCommandOptions();
        }
        outcome_.error = std::move(error_);
        return std::move(outcome_);
    }

  private:
    void option(std::string_view argument) {
        Options& options = outcome_.options;
        if (argument == "-h" || argument == "--help") {
            options.help = true;
            return;
        }
        if (argument == "--version") {
            options.version = true;
            return;
        }
        if (argument == "--force") {
            options.force = true;
            return;
        }
        if (argument.substr(0, 2) != "--") {
            error_ = "unknown option " + quoted(argument);
            return;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (name == "--help" || name == "--version" || name == "--force") {
            error_ = "option " + std::string(name) + " takes no value";
            return;
        }
        if (name != "--edition" && name != "--format" && name != "--locale" && name != "--output") {
            error_ = "unknown option " + quoted(name);
            return;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (index_ + 1 < arguments_.size()) {
            value = arguments_[++index_];
        } else {
            error_ = "option " + std::string(name) + " needs a value";
            return;
        }
        if (name == "--edition") {
            if (const auto edition = value.size() == 1 ? editionNamed(value) : std::nullopt) {
                options.edition = *edition;
            } else {
                error_ = "unknown edition " + quoted(value) + ": use a, b, c or d";
            }
        } else if (name == "--format") {
            if (const auto format = formatNamed(value)) {
                options.format = *format;
            } else {
                error_ = "unknown format " + quoted(value) + ": use table, csv or json";
            }
        } else if (name == "--output") {
            if (value.empty()) {
                error_ = "option --output needs a file name, e.g. cards.pdf";
            } else {
                options.output = std::string(value);
            }
        } else if (value.empty()) {
            error_ = "option --locale needs a locale name, e.g. ru_RU";
        } else {
            options.localeName = std::string(value);
        }
    }

    // The options that belong to one command only.
    void checkCommandOptions() {
        const Options& options = outcome_.options;
        if (*options.command == Command::Cards) {
            if (options.format) {
                error_ = "cards are written as PDF: option --format is not for 'cards'";
            } else if (!options.output) {
                error_ = "cards need an output file: add --output FILE.pdf";
            }
            return;
        }
        if (options.output) {
            error_ = "option --output is only for 'cards'";
        } else if (options.force) {
            error_ = "option --force is only for 'cards'";
        }
    }

    void positional(std::string_view argument) {
        Options& options = outcome_.options;
        if (!options.command) {
            if (argument == "regimes") {
                options.command = Command::Regimes;
            } else if (argument == "tasks") {
                options.command = Command::Tasks;
            } else if (argument == "cards") {
                options.command = Command::Cards;
            } else {
                error_ =
                    "unknown command " + quoted(argument) + ": use 'regimes', 'tasks' or 'cards'";
            }
            return;
        }
        if (*options.command == Command::Regimes) {
            assignment(argument);
        } else {
            range(argument);
        }
    }

    void assignment(std::string_view argument) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            error_ = "malformed argument " + quoted(argument) +
                     ": expected NAME=TEXT, e.g. d1=120 or fi=1.26";
            return;
        }
        const std::string_view name = argument.substr(0, equals);
        const std::optional<form::Control> control = form::controlNamed(name);
        const std::optional<Input> input = control ? form::inputOf(*control) : std::nullopt;
        if (!input) {
            error_ = "unknown field " + quoted(name) + " in " + quoted(argument) +
                     "; the fields are " + fieldList();
            return;
        }
        outcome_.options.inputs[*input] = std::string(argument.substr(equals + 1));
    }

    void range(std::string_view argument) {
        if (rangeSeen_) {
            error_ = "more than one range: " + quoted(argument);
            return;
        }
        rangeSeen_ = true;
        if (*outcome_.options.command == Command::Cards) {
            if (const auto parsed = parseCardRange(argument)) {
                outcome_.options.range = *parsed;
            } else {
                error_ = "bad card range " + quoted(argument) +
                         ": expected a task number NNN or FROM-TO, three digits each (000 to "
                         "999), FROM not above TO, e.g. 000-029";
            }
        } else if (const auto parsed = parseTaskRange(argument)) {
            outcome_.options.range = *parsed;
        } else {
            error_ = "bad range " + quoted(argument) +
                     ": expected a task number N or FROM-TO, each 0 to 999, FROM not above TO";
        }
    }

    std::span<const std::string> arguments_;
    std::size_t index_ = 0;
    bool rangeSeen_ = false;
    ParseOutcome outcome_;
    std::string error_;
};

}  // namespace

ParseOutcome parseArguments(std::span<const std::string> arguments) {
    return Parser(arguments).run();
}

std::optional<TaskRange> parseTaskRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto k = taskNumber(text);
        if (!k) return std::nullopt;
        return TaskRange{*k, *k};
    }
    const auto first = taskNumber(text.substr(0, dash));
    const auto last = taskNumber(text.substr(dash + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    return TaskRange{*first, *last};
}

std::optional<TaskRange> parseCardRange(std::string_view text) {
    const auto threeDigits = [](std::string_view part) {
        return part.size() == 3 && isDigit(part[0]) && isDigit(part[1]) && isDigit(part[2]);
    };
    const std::size_t dash = text.find('-');
    const bool shaped = dash == std::string_view::npos ? threeDigits(text)
                                                       : threeDigits(text.substr(0, dash)) &&
                                                             threeDigits(text.substr(dash + 1));
    if (!shaped) return std::nullopt;
    return parseTaskRange(text);
}

std::string_view usageText() {
    return kUsage;
}

}  // namespace drivecalc::report
