// Reading the command line of drivecalc-report.
#include "report/arguments.h"

#include "form/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace drivecalc::report {
namespace {

// The help text; the words in braces are filled in from the window model.
constexpr std::string_view kUsageTemplate =
    "Usage: drivecalc-report [OPTION...] regimes [NAME=TEXT...]\n"
    "       drivecalc-report [OPTION...] steps [NAME=TEXT...]\n"
    "       drivecalc-report [OPTION...] tasks [RANGE]\n"
    "       drivecalc-report [OPTION...] cards [RANGE] --output FILE.pdf [--force]\n"
    "       drivecalc-report [OPTION...] chart [NAME=TEXT...] [--pair 1|2|3]\n"
    "                        --output FILE.svg|FILE.pdf [--force]\n"
    "\n"
    "Answer tables of the drive calculator, computed as the window computes them,\n"
    "printable task cards and the speed-moment chart of the drive.\n"
    "\n"
    "Commands:\n"
    "  regimes [NAME=TEXT...]  every gear pair ({pairs}) in every regime\n"
    "                          ({regimes}):\n"
    "                          {results}, whether\n"
    "                          \"{gearSum}\" is shown, and for a run\n"
    "                          that fails its step and message.\n"
    "                          The {fieldCount} fields start at the window's starting texts;\n"
    "                          NAME=TEXT sets one, exactly as typed. Fields:\n"
    "{fields}"
    "  steps [NAME=TEXT...]    the working of the same {runCount} runs: one row per step\n"
    "                          of each run (pair, regime, step 1 to {stepCount}, its name,\n"
    "                          its formula with the field names, the value the run\n"
    "                          computed); a run that fails ends with the failing\n"
    "                          step, whose value is the window's message.\n"
    "  tasks [RANGE]           the task data {taskOutputs} of every\n"
    "                          task number K in RANGE: N or FROM-TO, 0 to 999\n"
    "                          (default 000-999); the digits of K are {taskInputs}.\n"
    "  cards [RANGE]           task cards for printing, an A4 PDF with four cards a\n"
    "                          page to cut apart: each card has its task number, the\n"
    "                          scheme, the six task values and an empty answer box\n"
    "                          for each of the six results. RANGE: NNN or NNN-NNN,\n"
    "                          three digits each (default 000-999).\n"
    "  chart [NAME=TEXT...]    the speed-moment chart of the {runCount} runs of the regimes\n"
    "                          command, for a handout: the motor's envelope and its\n"
    "                          three operating points, every pair's load points.\n"
    "                          NAME=TEXT as for regimes; also {taskMoment} ({taskMomentCaption}) "
    "and\n"
    "                          {taskSpeed} ({taskSpeedCaption}), the task panel's values\n"
    "                          (editions {panelEditions}), for the task's point.\n"
    "\n"
    "Options:\n"
    "  --edition {editions}reading rules of that edition (default {defaultEdition})\n"
    "  --format table|csv|json output format (default: table on a terminal,\n"
    "                          csv otherwise); not for cards\n"
    "  --locale NAME           numeric locale, e.g. ru_RU or en_US (default: the\n"
    "                          user's environment, as the window reads it)\n"
    "  --pair 1|2|3            chart: the engaged pair, {pairNumbers}\n"
    "                          (default 2)\n"
    "  --output FILE           cards: FILE.pdf, chart: FILE.svg or FILE.pdf; the\n"
    "                          file to write (required)\n"
    "  --force                 cards, chart: replace FILE if it is a regular file\n"
    "  -h, --help              show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Exit status: 0 when the table, the cards or the chart were written, 1 when\n"
    "they could not be written, 2 for a wrong command line or an output file that\n"
    "cannot be made (a missing folder, an existing file without --force, a name\n"
    "that is not a regular file).\n";

// The names (or captions) of `count` controls, given by `control(i)`, joined.
template <class Control>
std::string joined(std::size_t count, Control control, bool captions, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        // `last` stands only before the final item: with two items it is the sole separator, and
        // ", " appears from three items on.
        if (i > 0) out += i + 1 == count ? last : std::string_view(", ");
        const form::Control c = control(i);
        out += captions ? form::captionOf(c) : form::spec(c).name;
    }
    return out;
}

// A count as the help writes it: in words up to twenty, in digits above.
std::string countText(std::size_t count) {
    // The position of a word is the number it stands for, so the order matters; 0 gives "no", and
    // 21 is the first count written in digits.
    constexpr std::array<std::string_view, 21> words{
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return count < words.size() ? std::string(words[count]) : std::to_string(count);
}

// The names of the drive fields on lines indented to the column of the
// explanations, each line at most fieldLineWidth columns wide.
std::string fieldLines() {
    // As wide as the indentation of the explanations in kUsageTemplate; the two have to change
    // together.
    constexpr std::string_view indent = "                          ";
    constexpr std::size_t fieldLineWidth = 72;
    std::string lines;
    std::string line(indent);
    for (const Input input : enumValues<Input>) {
        const std::string_view name = form::spec(form::controlOf(input)).name;
        // The first test lets a name longer than the width stay on a line of its own instead of
        // leaving an empty line before it. The 1 is the space between names: after 69 columns a
        // two-letter name still fits (72), after 70 it starts a new line.
        if (line.size() > indent.size() && line.size() + 1 + name.size() > fieldLineWidth) {
            lines += line + '\n';
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += name;
    }
    // The loop stores a line only when the next name does not fit, so the last one is added here.
    // The result ends with a line break, which is why {fields} has none after it in the template.
    return lines + line + '\n';
}

// The letters of the editions, in order, joined; `last` goes before the last.
std::string editionLetters(std::string_view separator, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < editions.size(); ++i) {
        if (i > 0) out += i + 1 == editions.size() ? last : separator;
        // The letter of an edition is the last character of its name, so no name in the table may
        // be empty.
        out += editions[i].name.back();
    }
    return out;
}

std::string taskFieldName(TaskOutput output) {
    return std::string(form::spec(form::controlOf(output)).name);
}

// "1 z1/z2, 2 z3/z4, 3 z5/z6": the numbers --pair takes.
std::string pairNumbers() {
    std::string out;
    for (std::size_t i = 0; i < allPairs.size(); ++i) {
        // The number is the position in allPairs plus one, the same rule by which option() turns
        // the value of --pair back into an index. One character is enough for up to nine pairs.
        if (i > 0) out += ", ";
        out += static_cast<char>('1' + i);
        out += ' ';
        out += form::captionOf(form::optionOf(allPairs[i]));
    }
    return out;
}

// The letters of the editions with the task panel: "c and d".
std::string panelEditions() {
    // The letters are collected first because the place of " and " depends on how many editions
    // pass the test, which is not known until the end of the table.
    std::string letters;
    for (const Edition& e : editions) {
        if (e.taskDataPanel) letters += e.name.back();
    }
    std::string out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) out += i + 1 == letters.size() ? " and " : ", ";
        out += letters[i];
    }
    return out;
}

std::string buildUsage() {
    // "a|b|c|d" padded to the column of the options' explanations.
    std::string letters = editionLetters("|", "|");
    // The template has no space after {editions}, so one is always added here. "  --edition "
    // takes 12 columns and the 14 more reach column 26, where the explanations start: "a|b|c|d"
    // has 7 characters and gets 7 spaces.
    letters.resize(std::max<std::size_t>(letters.size() + 1, 14), ' ');
    // One row for each name in braces in kUsageTemplate; a name without a row would be shown to
    // the user as it stands. The default edition comes from a default-constructed Options, so the
    // help follows a change of that default.
    const std::pair<std::string_view, std::string> fills[] = {
        {"{editions}", letters},
        {"{defaultEdition}", std::string(1, Options{}.edition.name.back())},
        {"{pairs}", joined(
                        allPairs.size(), [](std::size_t i) { return form::optionOf(allPairs[i]); },
                        true, ", ")},
        {"{regimes}", joined(
                          allRegimes.size(),
                          [](std::size_t i) { return form::buttonOf(allRegimes[i]); }, true, ", ")},
        {"{results}",
         joined(
             outputCount, [](std::size_t i) { return form::controlOf(static_cast<Output>(i)); },
             false, ", ")},
        {"{gearSum}", std::string(form::gearSumMessage)},
        {"{fieldCount}", countText(inputCount)},
        {"{fields}", fieldLines()},
        {"{runCount}", countText(allPairs.size() * allRegimes.size())},
        {"{stepCount}", std::to_string(stepCount)},
        {"{pairNumbers}", pairNumbers()},
        {"{taskMoment}", taskFieldName(TaskOutput::T1)},
        {"{taskMomentCaption}", std::string(form::quotedCaption(form::controlOf(TaskOutput::T1)))},
        {"{taskSpeed}", taskFieldName(TaskOutput::T2)},
        {"{taskSpeedCaption}", std::string(form::quotedCaption(form::controlOf(TaskOutput::T2)))},
        {"{panelEditions}", panelEditions()},
        {"{taskOutputs}",
         joined(
             taskOutputCount,
             [](std::size_t i) { return form::controlOf(static_cast<TaskOutput>(i)); }, false,
             ", ")},
        {"{taskInputs}",
         joined(
             taskInputCount,
             [](std::size_t i) { return form::controlOf(static_cast<TaskInput>(i)); }, true, ", ")},
    };
    std::string usage(kUsageTemplate);
    for (const auto& [placeholder, text] : fills) {
        // A placeholder may occur more than once, as {runCount} does. The search goes on behind
        // the inserted text, so a text that held its own placeholder could not make the loop
        // endless. Later rows do search the texts inserted by earlier ones.
        for (std::size_t at = usage.find(placeholder); at != std::string::npos;
             at = usage.find(placeholder, at + text.size())) {
            usage.replace(at, placeholder.size(), text);
        }
    }
    return usage;
}

// Used by the messages for a missing and for an unknown command; it has to list the same words
// that positional() compares with.
constexpr std::string_view commandList = "'regimes', 'steps', 'tasks', 'cards' or 'chart'";

// ASCII digits only, whatever the C locale is. Unlike std::isdigit, it needs no cast for a char
// with a negative value, such as a byte of UTF-8 text.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits with a value 0 to 999.
std::optional<int> taskNumber(std::string_view text) {
    // Leading zeros are allowed, so "7" and "007" both give 7; parseCardRange() adds the rule of
    // three digits where it is wanted.
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1000" fails on the limit, while a run of digits too long for unsigned fails through ec, so
    // a huge number is refused and does not wrap round to a small one.
    if (ec != std::errc{} || end != text.data() + text.size() || value > 999) return std::nullopt;
    return static_cast<int>(value);
}

// The comparison is exact, so "CSV" in capitals is not a format.
std::optional<Format> formatNamed(std::string_view name) {
    if (name == "table") return Format::Table;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    return std::nullopt;
}

// Unlike fieldLines(), this gives one unbroken line, for use inside an error message.
std::string fieldList() {
    std::string out;
    for (const Input input : enumValues<Input>) {
        if (!out.empty()) out += ' ';
        out += form::spec(form::controlOf(input)).name;
    }
    return out;
}

// Reads one command line in one pass and then checks what depends on the whole of it. A non-empty
// error_ is the sign to stop, so the first mistake is the one reported. An object serves for one
// run(), which moves the outcome and the error out of it. The strings behind arguments_ belong to
// the caller and must live until run() returns; the outcome keeps copies of the texts.
class Parser {
  public:
    explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

    ParseOutcome run() {
        bool optionsEnded = false;
        // index_ is a member and not a local variable because option() moves it forward when it
        // takes the next argument as a value.
        for (index_ = 0; index_ < arguments_.size() && error_.empty(); ++index_) {
            const std::string_view argument = arguments_[index_];
            // Only the first "--" ends the options; a second one is passed on as an ordinary
            // argument. A lone "-" also counts as an ordinary argument, because of the size test
            // below.
            if (!optionsEnded && argument == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
                option(argument);
            } else {
                positional(argument);
            }
        }
        // --help and --version need no command. A mistake found in the loop is still reported when
        // one of them was given.
        if (error_.empty() && !outcome_.options.command && !outcome_.options.help &&
            !outcome_.options.version) {
            error_ = "no command given: use " + std::string(commandList);
        }
        // Options may stand before or after the command, as in "--pair 1 chart", so their fit to
        // the command can be judged only now. The test above has made sure that a command is set,
        // which checkCommandOptions() relies on.
        if (error_.empty() && !outcome_.options.help && !outcome_.options.version) {
            checkCommandOptions();
        }
        outcome_.error = std::move(error_);
        return std::move(outcome_);
    }

  private:
    // Handles one option and, for those with a value, takes it from "--name=value" or from the
    // next argument. A repeated option replaces the earlier value.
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
        // Short options cannot be joined or given a value: of the single-dash forms only "-h" is
        // known, and it has been handled above.
        if (argument.substr(0, 2) != "--") {
            error_ = "unknown option " + quotedArgument(argument);
            return;
        }
        // Only the first '=' separates, so "--output=a=b.pdf" names the file "a=b.pdf". Without
        // '=' the name is the whole argument, since substr() accepts npos as a length.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        // Without a value these three have already returned above, so reaching this point with one
        // of the names means that "=..." was attached.
        if (name == "--help" || name == "--version" || name == "--force") {
            error_ = "option " + std::string(name) + " takes no value";
            return;
        }
        // The name is checked before a value is looked for, so that an unknown option at the end
        // of the line is called unknown and not told that it needs a value.
        if (name != "--edition" && name != "--format" && name != "--locale" && name != "--output" &&
            name != "--pair") {
            error_ = "unknown option " + quotedArgument(name);
            return;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (index_ + 1 < arguments_.size()) {
            // The next argument is the value whatever it looks like, even if it starts with a
            // dash. Moving index_ keeps run() from reading it a second time.
            value = arguments_[++index_];
        } else {
            error_ = "option " + std::string(name) + " needs a value";
            return;
        }
        if (name == "--edition") {
            // A value that is not exactly one character long, the empty one of "--edition="
            // included, is refused without asking editionNamed().
            if (const auto edition = value.size() == 1 ? editionNamed(value) : std::nullopt) {
                options.edition = *edition;
            } else {
                error_ = "unknown edition " + quotedArgument(value) + ": use " +
                         editionLetters(", ", " or ");
            }
        } else if (name == "--format") {
            if (const auto format = formatNamed(value)) {
                options.format = *format;
            } else {
                error_ = "unknown format " + quotedArgument(value) + ": use table, csv or json";
            }
        } else if (name == "--pair") {
            // '1' to '3' become the indices 0 to 2, so "2" selects allPairs[1]; the bounds have to
            // agree with the size of allPairs.
            if (value.size() == 1 && value[0] >= '1' && value[0] <= '3') {
                options.pair = allPairs[static_cast<std::size_t>(value[0] - '1')];
                pairSeen_ = true;
            } else {
                error_ = "unknown pair " + quotedArgument(value) + ": use 1, 2 or 3 (" +
                         pairNumbers() + ")";
            }
        } else if (name == "--output") {
            if (value.empty()) {
                error_ = "option --output needs a file name, e.g. cards.pdf";
            } else {
                options.output = std::string(value);
            }
        } else if (value.empty()) {
            // The last two branches are for --locale, the one name left from the list above. A new
            // option with a value needs its own branch before them as well as its name in that
            // list, or its value would be stored as the locale. The locale name itself is not
            // looked up here.
            error_ = "option --locale needs a locale name, e.g. ru_RU";
        } else {
            options.localeName = std::string(value);
        }
    }

    // The options that belong to one command only.
    void checkCommandOptions() {
        // Must be called with a command set, as it is dereferenced without a test. Each command
        // reports the first rule broken, in the order of the tests.
        const Options& options = outcome_.options;
        if (*options.command != Command::Chart && pairSeen_) {
            error_ = "option --pair is only for 'chart'";
            return;
        }
        if (*options.command == Command::Chart) {
            if (options.format) {
                error_ = "the chart is written as SVG or PDF: option --format is not for 'chart'";
            } else if (!options.output) {
                error_ =
                    "the chart needs an output file: add --output FILE.svg or --output FILE.pdf";
            } else if (!hasExtension(*options.output, "svg") &&
                       !hasExtension(*options.output, "pdf")) {
                error_ = "the chart is written as SVG or PDF: the output file " +
                         quotedArgument(*options.output) + " must end with .svg or .pdf";
            } else if (taskSeen_ && !options.edition.taskDataPanel) {
                // This waits until the end because --edition may follow the task's values on the
                // command line, and only the final edition decides whether they are allowed.
                error_ = "the task's " + taskFieldName(TaskOutput::T1) + " and " +
                         taskFieldName(TaskOutput::T2) + " are in the task panel, which only " +
                         "the editions " + panelEditions() + " have";
            }
            return;
        }
        if (*options.command == Command::Cards) {
            if (options.format) {
                error_ = "cards are written as PDF: option --format is not for 'cards'";
            } else if (!options.output) {
                error_ = "cards need an output file: add --output FILE.pdf";
            }
            return;
        }
        // Only regimes, steps and tasks get here; they write no file, so neither option has a
        // meaning for them.
        if (options.output) {
            error_ = "option --output is only for 'cards' and 'chart'";
        } else if (options.force) {
            error_ = "option --force is only for 'cards' and 'chart'";
        }
    }

    void positional(std::string_view argument) {
        Options& options = outcome_.options;
        // The first argument that is not an option is the command, and those after it belong to
        // that command. A range or NAME=TEXT placed before the command is therefore reported as an
        // unknown command.
        if (!options.command) {
            if (argument == "regimes") {
                options.command = Command::Regimes;
            } else if (argument == "tasks") {
                options.command = Command::Tasks;
            } else if (argument == "cards") {
                options.command = Command::Cards;
            } else if (argument == "steps") {
                options.command = Command::Steps;
            } else if (argument == "chart") {
                options.command = Command::Chart;
            } else {
                error_ = "unknown command " + quotedArgument(argument) + ": use " +
                         std::string(commandList);
            }
            return;
        }
        if (*options.command == Command::Regimes || *options.command == Command::Steps ||
            *options.command == Command::Chart) {
            assignment(argument);
        } else {
            range(argument);
        }
    }

    void assignment(std::string_view argument) {
        const std::size_t equals = argument.find('=');
        // The name may not be empty but the text may: "d1=" sets the field to an empty text. A
        // further '=' belongs to the text.
        if (equals == std::string_view::npos || equals == 0) {
            error_ = "malformed argument " + quotedArgument(argument) +
                     ": expected NAME=TEXT, e.g. d1=120 or fi=1.26";
            return;
        }
        const std::string_view name = argument.substr(0, equals);
        const std::optional<form::Control> control = form::controlNamed(name);
        // Two steps, because a control may exist without being a drive field; such a name is
        // refused in the same way as one that does not exist.
        const std::optional<Input> input = control ? form::inputOf(*control) : std::nullopt;
        const bool chart = *outcome_.options.command == Command::Chart;
        // Left empty for commands other than chart, so there the two task names fall through to
        // the unknown-field message. An empty optional compares unequal to both values below.
        const auto task = control && chart ? form::roleOf<TaskOutput>(*control) : std::nullopt;
        if (task == TaskOutput::T1 || task == TaskOutput::T2) {
            (task == TaskOutput::T1 ? outcome_.options.taskMoment : outcome_.options.taskSpeed) =
                std::string(argument.substr(equals + 1));
            taskSeen_ = true;
            return;
        }
        if (!input) {
            error_ = "unknown field " + quotedArgument(name) + " in " + quotedArgument(argument) +
                     "; the fields are " + fieldList();
            if (chart) {
                error_ += " " + taskFieldName(TaskOutput::T1) + " " + taskFieldName(TaskOutput::T2);
            }
            return;
        }
        // The text is stored as typed and not read as a number here. When a field is given twice,
        // the later text replaces the earlier one.
        outcome_.options.inputs[*input] = std::string(argument.substr(equals + 1));
    }

    void range(std::string_view argument) {
        if (rangeSeen_) {
            error_ = "more than one range: " + quotedArgument(argument);
            return;
        }
        rangeSeen_ = true;
        // The two commands differ in the digits they accept: "7" is a range for tasks, while cards
        // wants "007".
        if (*outcome_.options.command == Command::Cards) {
            if (const auto parsed = parseCardRange(argument)) {
                outcome_.options.range = *parsed;
            } else {
                error_ = "bad card range " + quotedArgument(argument) +
                         ": expected a task number NNN or FROM-TO, three digits each (000 to "
                         "999), FROM not above TO, e.g. 000-029";
            }
        } else if (const auto parsed = parseTaskRange(argument)) {
            outcome_.options.range = *parsed;
        } else {
            error_ = "bad range " + quotedArgument(argument) +
                     ": expected a task number N or FROM-TO, each 0 to 999, FROM not above TO";
        }
    }

    std::span<const std::string> arguments_;
    std::size_t index_ = 0;
    bool rangeSeen_ = false;
    // Records that --pair was given, so that even a value equal to the default is refused for
    // commands other than chart.
    bool pairSeen_ = false;
    // Set when a chart argument gives one of the two task values, even as an empty text;
    // checkCommandOptions() then requires an edition with the task panel.
    bool taskSeen_ = false;
    ParseOutcome outcome_;
    std::string error_;
};

}  // namespace

std::string quotedArgument(std::string_view text) {
    return form::echoed(text, kEchoedCharacters);
}

ParseOutcome parseArguments(std::span<const std::string> arguments) {
    return Parser(arguments).run();
}

std::optional<TaskRange> parseTaskRange(std::string_view text) {
    // Splitting at the first dash is enough: "1-2-3" leaves "2-3" as the second part, which
    // taskNumber() refuses for its dash, and "5-" leaves an empty part, refused as well.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto k = taskNumber(text);
        if (!k) return std::nullopt;
        // A single number is a range of one, so "7" gives 7 to 7.
        return TaskRange{*k, *k};
    }
    const auto first = taskNumber(text.substr(0, dash));
    const auto last = taskNumber(text.substr(dash + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    return TaskRange{*first, *last};
}

std::optional<TaskRange> parseCardRange(std::string_view text) {
    // The size is tested first, so the three characters are read only when they exist.
    const auto threeDigits = [](std::string_view part) {
        return part.size() == 3 && isDigit(part[0]) && isDigit(part[1]) && isDigit(part[2]);
    };
    const std::size_t dash = text.find('-');
    const bool shaped = dash == std::string_view::npos ? threeDigits(text)
                                                       : threeDigits(text.substr(0, dash)) &&
                                                             threeDigits(text.substr(dash + 1));
    if (!shaped) return std::nullopt;
    // Only the shape has been checked so far; the values and their order are left to
    // parseTaskRange(). "000-029" gives 0 to 29, while "029-000" has the right shape and is
    // refused there.
    return parseTaskRange(text);
}

// `extension` is given in lower case and without the dot, because only the letters of the path are
// folded: "A.PDF" matches "pdf".
bool hasExtension(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // At least one character must stand before the dot, so "out/.pdf" does not count as a PDF
    // name. The test also keeps the two subtractions below from going under zero.
    if (path.size() <= extension.size() + 1) return false;
    if (path[path.size() - extension.size() - 1] != '.') return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    // `end` is exactly as long as `extension`, so this form of std::equal, which takes no end for
    // the second range, stays within it.
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

std::string_view usageText() {
    // Built at the first call and kept until the program ends, so the returned view stays valid; a
    // view of an ordinary local string would dangle.
    static const std::string usage = buildUsage();
    return usage;
}

}  // namespace drivecalc::report
