// Tests of drivecalc-report's logic: reading the command line, the regime and
// task tables, the three output formats and the whole run as a function.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/control_names.h"
#include "cases/worked_rows.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"
#include "form/messages.h"
#include "qtbridge/qt_bridge.h"
#include "report/arguments.h"
#include "report/formats.h"
#include "report/report.h"
#include "report/tables.h"

namespace drivecalc::report {

using test::nameOf;
namespace {

using Strings = std::vector<std::string>;

// A row with its kind of cell visible: "-" for nothing, "#6" for a whole
// number, yes/no, texts as they are.
Strings describe(const std::vector<Cell>& row) {
    Strings out;
    for (const Cell& cell : row) {
        if (std::holds_alternative<std::monostate>(cell)) {
            out.emplace_back("-");
        } else if (std::holds_alternative<std::int64_t>(cell)) {
            // The mark keeps a whole number apart from a text with the same digits: the number 6
            // becomes "#6" while the text "6" stays "6". A table that changes the kind of a cell
            // therefore fails the comparison.
            out.push_back("#" + cellText(cell));
        } else {
            out.push_back(cellText(cell));
        }
    }
    return out;
}

// The Strings parameter gives a bare braced list its type, so the tests can write parse({"tasks"})
// directly.
ParseOutcome parse(const Strings& arguments) {
    return parseArguments(arguments);
}

// ---------------------------------------------------------------- arguments

TEST(ReportArguments, AcceptedCommandLines) {
    {
        const ParseOutcome p = parse({"regimes"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.command, Command::Regimes);
        EXPECT_EQ(p.options.edition.name, fullestEdition.name);
        // Format and locale stay unset rather than getting a default here. The run can then tell
        // "not given" from a choice, and it picks the format by whether the output is a terminal.
        EXPECT_FALSE(p.options.format.has_value());
        EXPECT_FALSE(p.options.localeName.has_value());
        EXPECT_EQ(p.options.inputs, form::startingInputs());
    }
    {
        // Options on both sides of the command, both value spellings, texts
        // kept exactly (spaces, empty, '=' inside), the later of two wins.
        const ParseOutcome p =
            parse({"--edition", "a", "regimes", "spm=10 rad/s", "Nm=", "--format=json", "fi=a=b",
                   "d1=90", "--locale", "ru_RU", "d1=120"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.edition.name, "drivecalc-a");
        EXPECT_EQ(p.options.format, Format::Json);
        EXPECT_EQ(p.options.localeName, "ru_RU");
        // Comparing the whole set, begun from the starting texts, also proves that the fields not
        // named on the command line were left alone. "fi=a=b" is split at its first equals sign,
        // so the text is "a=b".
        DriveInputs expected = form::startingInputs();
        expected[Input::spm] = "10 rad/s";
        expected[Input::Nm] = "";
        expected[Input::fi] = "a=b";
        expected[Input::d1] = "120";
        EXPECT_EQ(p.options.inputs, expected);
    }
    {
        const ParseOutcome p = parse({"tasks", "--format", "csv", "5-20"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.command, Command::Tasks);
        EXPECT_EQ(p.options.format, Format::Csv);
        // Both ends of the range belong to it, and the range may follow the options.
        EXPECT_EQ(p.options.range, (TaskRange{5, 20}));
    }
    {
        const ParseOutcome p = parse({"tasks"});
        ASSERT_TRUE(p.ok()) << p.error;
        // Without a range the command covers the full set of tasks, 0 to 999.
        EXPECT_EQ(p.options.range, (TaskRange{0, 999}));
    }
    {
        // After "--" an argument starting with a dash is a field text... of
        // no field: it is positional, and so a malformed NAME=TEXT.
        const ParseOutcome p = parse({"regimes", "--", "--help"});
        EXPECT_FALSE(p.ok());
        EXPECT_NE(p.error.find("malformed argument '--help'"), std::string::npos) << p.error;
    }
    // Help needs no command, and naming one beside it is accepted too.
    for (const Strings& args : {Strings{"--help"}, Strings{"-h"}, Strings{"tasks", "--help"}}) {
        const ParseOutcome p = parse(args);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_TRUE(p.options.help);
    }
    const ParseOutcome v = parse({"--version"});
    ASSERT_TRUE(v.ok()) << v.error;
    EXPECT_TRUE(v.options.version);
}

TEST(ReportArguments, RefusedCommandLinesSayWhy) {
    struct Case {
        const char* name;
        Strings arguments;
        const char* error;  // a part of the message
    };
    // Each error is a fragment to be found anywhere in the message. For "--colour=red" the message
    // quotes the option without its value. An edition is given by its letter, so the full name is
    // refused, and a backwards range such as 20-5 is an error, not swapped.
    const Case cases[] = {
        {"nothing", {}, "no command given"},
        {"only options", {"--format", "csv"}, "no command given"},
        {"unknown command", {"answers"}, "unknown command 'answers'"},
        {"unknown long option", {"regimes", "--colour"}, "unknown option '--colour'"},
        {"unknown long option with value", {"--colour=red", "tasks"}, "unknown option '--colour'"},
        {"unknown short option", {"-x", "tasks"}, "unknown option '-x'"},
        {"missing value", {"tasks", "--format"}, "option --format needs a value"},
        {"missing edition", {"regimes", "--edition"}, "option --edition needs a value"},
        {"value for a switch", {"--version=2"}, "option --version takes no value"},
        {"unknown format", {"--format", "xml", "tasks"}, "unknown format 'xml'"},
        {"empty format", {"--format=", "tasks"}, "unknown format ''"},
        {"unknown edition", {"--edition=e", "tasks"}, "unknown edition 'e'"},
        {"edition by full name", {"--edition=drivecalc-a", "tasks"}, "unknown edition"},
        {"empty locale", {"--locale=", "tasks"}, "--locale needs a locale name"},
        {"unknown field", {"regimes", "foo=1"}, "unknown field 'foo' in 'foo=1'"},
        {"field case matters", {"regimes", "jn=1"}, "unknown field 'jn'"},
        {"no equals sign", {"regimes", "d1"}, "malformed argument 'd1'"},
        {"no name", {"regimes", "=5"}, "malformed argument '=5'"},
        {"range with letters", {"tasks", "1a"}, "bad range '1a'"},
        {"range above 999", {"tasks", "1000"}, "bad range '1000'"},
        {"range backwards", {"tasks", "20-5"}, "bad range '20-5'"},
        {"two ranges", {"tasks", "1", "2"}, "more than one range: '2'"},
    };
    for (const Case& c : cases) {
        const ParseOutcome p = parse(c.arguments);
        EXPECT_FALSE(p.ok()) << c.name;
        EXPECT_NE(p.error.find(c.error), std::string::npos)
            << c.name << ": message \"" << p.error << "\" lacks \"" << c.error << "\"";
    }
    // The unknown-field message lists the fields to choose from.
    EXPECT_NE(parse({"regimes", "x=1"}).error.find("d1 d2 z1"), std::string::npos);
}

TEST(ReportArguments, TaskRanges) {
    struct Case {
        const char* text;
        std::optional<TaskRange> range;
    };
    // A range is one or two numbers of plain digits, each from 0 to 999, with no sign, blank or
    // fraction. Leading zeros are fine: "007" is 7 to 7. The twenty nines exceed even an unsigned
    // 64-bit integer, so the reader must refuse them rather than wrap around to some number in
    // range.
    const Case cases[] = {
        {"0", TaskRange{0, 0}},
        {"7", TaskRange{7, 7}},
        {"007", TaskRange{7, 7}},
        {"999", TaskRange{999, 999}},
        {"000-999", TaskRange{0, 999}},
        {"5-5", TaskRange{5, 5}},
        {"120-125", TaskRange{120, 125}},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"-5", std::nullopt},
        {"5-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1000", std::nullopt},
        {"0-1000", std::nullopt},
        {"6-5", std::nullopt},
        {"1-2-3", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto range = parseTaskRange(c.text);
        // This has to be a fatal check: once both sides agree on having a value, testing range
        // alone is enough before c.range is dereferenced as well.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << "\"" << c.text << "\"";
        if (range) {
            EXPECT_EQ(range->first, c.range->first) << "\"" << c.text << "\"";
            EXPECT_EQ(range->last, c.range->last) << "\"" << c.text << "\"";
        }
    }
}

// ---------------------------------------------------------------- regimes

TEST(ReportRegimes, NineRowsPairByPairWithTheColumns) {
    const Table table = regimeTable(form::startingInputs(), false, decimalPointLocale());
    EXPECT_EQ(table.columns, (Strings{"pair", "regime", "Mm", "spn", "rpmn", "Mn", "J", "N",
                                      "gearSumMessage", "step", "failure"}));
    // Three pairs times three regimes make nine rows, with the regime changing fastest.
    ASSERT_EQ(table.rows.size(), 9U);
    Strings order;
    for (const auto& row : table.rows) {
        // Checked before the cells are indexed, and fatal, so that a short row is reported instead
        // of being read past its end.
        ASSERT_EQ(row.size(), table.columns.size());
        order.push_back(cellText(row[0]) + " " + cellText(row[1]));
    }
    EXPECT_EQ(order, (Strings{"z1/z2 Nominal regime", "z1/z2 Regime I", "z1/z2 Regime II",
                              "z3/z4 Nominal regime", "z3/z4 Regime I", "z3/z4 Regime II",
                              "z5/z6 Nominal regime", "z5/z6 Regime I", "z5/z6 Regime II"}));
}

// Every row of the table is the core's run of its pair and regime: the texts
// it wrote (nothing for a label it did not reach), whether the gear-sum
// message came, and for a failed run its step and the window's message.
void expectTheCoresRuns(const Table& table, const DriveInputs& inputs, bool strict,
                        const NumericLocale& locale) {
    // The loops below index rows without a further check, so a wrong count must stop here. A fatal
    // failure returns from this helper alone, and the calling test goes on with its next case.
    ASSERT_EQ(table.rows.size(), allPairs.size() * allRegimes.size());
    std::size_t i = 0;
    for (GearPair pair : allPairs) {
        for (Regime regime : allRegimes) {
            // The counter advances with the regime inside the pair, so these loops must keep the
            // same nesting as the table's rows.
            const std::vector<Cell>& row = table.rows[i++];
            SCOPED_TRACE(cellText(row[0]) + " " + cellText(row[1]));
            // The expectation comes from calling the core again with the same arguments. The
            // comparison therefore tests how the table carries the results over, not the
            // arithmetic behind them.
            const RegimeOutcome outcome = runRegime(inputs, pair, regime, strict, locale);
            Strings expected{std::string(pairCaption(pair)), std::string(regimeCaption(regime))};
            // A label that was not reached becomes "-", the same mark describe() gives an empty
            // cell.
            for (const auto& label : outcome.results.texts) expected.push_back(label.value_or("-"));
            expected.emplace_back(outcome.gearSumMessage ? "yes" : "no");
            if (outcome.failure) {
                // The step is expected as a number cell, hence the same "#" that describe() puts
                // before one.
                expected.push_back("#" + std::to_string(static_cast<int>(outcome.failure->step)));
                expected.push_back(form::failureMessage(*outcome.failure, pair));
            } else {
                // Two empty cells stand for step and failure, which keeps the row at 2 + 6 + 1 + 2
                // = 11 cells, one for each column.
                expected.insert(expected.end(), {"-", "-"});
            }
            EXPECT_EQ(describe(row), expected);
        }
    }
}

TEST(ReportRegimes, RowsAreTheCoresRunsOfTheWorkedRows) {
    for (const cases::RegimeRow& row : cases::regimeRows()) {
        // Strict and lenient reads are both tried for each worked row. No second set of expected
        // values is needed, because the helper asks the core afresh with the same flag.
        for (const bool strict : {false, true}) {
            SCOPED_TRACE(row.name + (strict ? " with strict reads" : ""));
            const NumericLocale locale = cases::numericLocale(row.locale);
            expectTheCoresRuns(regimeTable(row.inputs(), strict, locale), row.inputs(), strict,
                               locale);
        }
    }
}

TEST(ReportRegimes, RowsOfFailedRunsNameTheStepAndTheCause) {
    // Each entry is a list, so one case may change several fields at once. The texts include
    // zeros, empty texts, a number followed by a unit and 1e999, which is beyond the range of a
    // double. The helper accepts whatever the core reports, so a text may fail in one mode or
    // locale and be read in another.
    const std::vector<std::pair<Input, std::string>> failing[] = {
        {{Input::d2, "0"}},     {{Input::z1, "0"}},     {{Input::fi, "0"}}, {{Input::spm, ""}},
        {{Input::spm, "1e12"}}, {{Input::Nm, "1 кВт"}}, {{Input::z8, ""}},  {{Input::J1, "1e999"}},
    };
    for (const auto& edits : failing) {
        DriveInputs inputs = form::startingInputs();
        for (const auto& [input, text] : edits) inputs[input] = text;
        for (const bool strict : {false, true}) {
            for (const NumericLocale& locale : {decimalPointLocale(), decimalCommaLocale()}) {
                // The label uses the first edit, so each list needs at least one entry.
                SCOPED_TRACE(std::string(nameOf(form::controlOf(edits[0].first))) + "=" +
                             edits[0].second + (strict ? ", strict" : "") + ", decimal " +
                             locale.decimalSeparator);
                expectTheCoresRuns(regimeTable(inputs, strict, locale), inputs, strict, locale);
            }
        }
    }
}

// ---------------------------------------------------------------- tasks

TEST(ReportTasks, WorkedExamplesUnderBothSeparators) {
    for (const cases::TaskRow& row : cases::taskRows()) {
        const TaskDigits& d = row.digits;
        // The three digits are joined as text and then read as a decimal number: "0", "0" and "5"
        // give "005", which stoi turns into 5, not into an octal value. The table has to restore
        // the zeros, since its K cell is compared with "005".
        const std::string k = d[TaskInput::n0] + d[TaskInput::n1] + d[TaskInput::n2];
        const Table table =
            taskTable({std::stoi(k), std::stoi(k)}, cases::numericLocale(row.locale));
        ASSERT_EQ(table.rows.size(), 1U) << row.name;
        // K is expected without a "#", so it must be a text cell; as a number it would lose its
        // leading zeros. The three digits and the six results follow in column order.
        Strings expected{k};
        expected.insert(expected.end(), d.texts.begin(), d.texts.end());
        expected.insert(expected.end(), row.results.texts.begin(), row.results.texts.end());
        EXPECT_EQ(describe(table.rows[0]), expected) << row.name;
    }
}

TEST(ReportTasks, RangeGivesOneRowPerTaskInOrder) {
    const Table all = taskTable({0, 999}, decimalPointLocale());
    EXPECT_EQ(all.columns,
              (Strings{"K", "n0", "n1", "n2", "T1", "T2", "Text1", "Text2", "TJ3", "TJn"}));
    ASSERT_EQ(all.rows.size(), 1000U);
    for (int k = 0; k < 1000; ++k) {
        const auto& row = all.rows[static_cast<std::size_t>(k)];
        const TaskDigits digits = taskDigits(k);
        // The check is fatal so that a shift in the rows is reported once, at the first wrong k,
        // and not up to a thousand times.
        ASSERT_EQ(cellText(row[0]),
                  digits[TaskInput::n0] + digits[TaskInput::n1] + digits[TaskInput::n2])
            << k;
        const TaskOutcome outcome = computeTaskData(digits, decimalPointLocale());
        ASSERT_TRUE(outcome.data.has_value()) << k;
        // By the column list above, cell 4 is T1 and cell 9 is TJn, the first and last results. A
        // misplaced block of results would show at one of its ends.
        EXPECT_EQ(cellText(row[4]), (*outcome.data)[TaskOutput::T1]) << k;
        EXPECT_EQ(cellText(row[9]), (*outcome.data)[TaskOutput::TJn]) << k;
    }
    const Table some = taskTable({5, 7}, decimalPointLocale());
    // Both ends are included: 5, 6 and 7 make three rows.
    ASSERT_EQ(some.rows.size(), 3U);
    EXPECT_EQ(cellText(some.rows[0][0]), "005");
    EXPECT_EQ(cellText(some.rows[2][0]), "007");
    // Cell 3 is n2, the last digit of K, so task 007 has 7 there.
    EXPECT_EQ(cellText(some.rows[2][3]), "7");
}

// ---------------------------------------------------------------- formats

Table smallTable() {
    // These rows hold each kind of cell and the characters that trouble the formats: a comma,
    // quotes, a line break, letters outside ASCII and a negative number. The CSV and JSON tests
    // share them, so a change here means changing the expectations of both.
    Table t;
    t.columns = {"name", "value", "flag", "n"};
    t.rows.push_back({std::string("plain"), std::string("1,5"), true, std::int64_t{6}});
    t.rows.push_back({std::string("кВт Ω"), std::monostate{}, false, std::monostate{}});
    t.rows.push_back(
        {std::string("say \"hi\""), std::string("two\r\nlines"), false, std::int64_t{-12}});
    return t;
}

TEST(ReportFormats, DisplayWidthCountsCodePoints) {
    // Width is counted in code points, neither in bytes nor in the cells a terminal draws. The
    // last line has seven bytes and counts as 2, although many terminals show an emoji two cells
    // wide.
    EXPECT_EQ(displayWidth(""), 0U);
    EXPECT_EQ(displayWidth("abc"), 3U);
    EXPECT_EQ(displayWidth("кВт"), 3U);               // two bytes each
    EXPECT_EQ(displayWidth("1\u00a0000"), 5U);        // no-break space
    EXPECT_EQ(displayWidth("\u2019\U0001F600"), 2U);  // three and four bytes
}

TEST(ReportFormats, TableAlignsColumnsByCodePoints) {
    // The widths come out as 4, 2 and 1, with two spaces between columns. "кВт" has three code
    // points in six bytes, so it gets one space of padding plus the gap; padding by bytes would
    // shift its row. The row of "abcd" ends right after its text, because the blanks of empty
    // cells at the end of a line are dropped.
    Table t;
    t.columns = {"a", "bb", "c"};
    t.rows.push_back({std::string("кВт"), std::string("1"), std::string("x")});
    t.rows.push_back({std::string("abcd"), std::monostate{}, std::string("")});
    t.rows.push_back({true, std::int64_t{12}, std::monostate{}});
    EXPECT_EQ(formatTable(t),
              "a     bb  c\n"
              "----  --  -\n"
              "кВт   1   x\n"
              "abcd\n"
              "yes   12\n");
}

TEST(ReportFormats, CsvFollowsRfc4180) {
    // A field is quoted when it holds a comma, a quote or a line break, and an inner quote is
    // doubled. Nothing becomes an empty field, so the second row ends with a comma. The break
    // inside "two\r\nlines" is kept as it is.
    EXPECT_EQ(formatCsv(smallTable()),
              "name,value,flag,n\r\n"
              "plain,\"1,5\",yes,6\r\n"
              "кВт Ω,,no,\r\n"
              "\"say \"\"hi\"\"\",\"two\r\nlines\",no,-12\r\n");
    // A lone line feed and a lone carriage return must each be enough for quoting. Neither is
    // turned into the CRLF that ends the records.
    Table lf;
    lf.columns = {"x"};
    lf.rows.push_back({std::string("a\nb")});
    lf.rows.push_back({std::string("a\rb")});
    EXPECT_EQ(formatCsv(lf), "x\r\n\"a\nb\"\r\n\"a\rb\"\r\n");
}

TEST(ReportFormats, JsonKeepsTypesAndUtf8) {
    const std::string text =
        formatJson(smallTable(), {"regimes", "drivecalc-a", decimalCommaLocale(), {{"Nm", "1"}}});
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // This is searched in the raw text, because parsing would turn escaped letters back into the
    // same string and hide the difference.
    EXPECT_NE(text.find("кВт Ω"), std::string::npos) << "non-ASCII must not be escaped";
    EXPECT_NE(text.find("\"groupSeparator\": \"\u00a0\""), std::string::npos) << text;
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["program"], "drivecalc-report");
    EXPECT_EQ(json["version"], "1.00");
    EXPECT_EQ(json["command"], "regimes");
    EXPECT_EQ(json["edition"], "drivecalc-a");
    EXPECT_EQ(json["decimalSeparator"], ",");
    EXPECT_EQ(json["inputs"]["Nm"], "1");
    const auto& rows = json["rows"];
    ASSERT_EQ(rows.size(), 3U);
    // The value stays a text with its decimal comma, since as a JSON number it would lose the
    // locale's form. The flag and n, by contrast, must arrive as a real boolean and a real number.
    EXPECT_EQ(rows[0]["value"], "1,5");
    EXPECT_EQ(rows[0]["flag"], true);
    EXPECT_EQ(rows[0]["n"], 6);
    EXPECT_TRUE(rows[1]["value"].is_null());
    EXPECT_EQ(rows[1]["flag"], false);
    EXPECT_TRUE(rows[1]["n"].is_null());
    EXPECT_EQ(rows[2]["name"], "say \"hi\"");
    EXPECT_EQ(rows[2]["value"], "two\r\nlines");
    EXPECT_EQ(rows[2]["n"], -12);

    // Column order is kept in every row object.
    EXPECT_LT(text.find("\"name\""), text.find("\"value\""));
    // This is the telling pair: in alphabetical order flag would come before value. The raw text
    // is searched because nlohmann::json sorts the keys of the objects it parses, so the parsed
    // document cannot show the order.
    EXPECT_LT(text.find("\"value\""), text.find("\"flag\""));

    // With no inputs to report the key is left out altogether, while a table without rows still
    // gives an empty array. A reader can then loop over rows without testing for null.
    const std::string tasks = formatJson(Table{{"K"}, {}}, {"tasks", "drivecalc-d", {}, {}});
    const auto taskJson = nlohmann::json::parse(tasks);
    EXPECT_FALSE(taskJson.contains("inputs"));
    EXPECT_TRUE(taskJson["rows"].is_array());
}

TEST(ReportFormats, JsonReplacesBytesThatAreNotUtf8) {
    Table t;
    t.columns = {"N"};
    // The bytes FF and FE occur nowhere in valid UTF-8, so each must become its own replacement
    // character, giving two after the 1.
    t.rows.push_back({std::string("1\xff\xfe")});
    std::string text;
    // By default nlohmann::json throws when it writes a string that is not UTF-8, and a text typed
    // on the command line can hold such bytes. Both places where it can appear are covered, the
    // cell and the echoed input.
    ASSERT_NO_THROW(text = formatJson(t, {"regimes", "drivecalc-a", {}, {{"Nm", "1\xff\xfe"}}}));
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["rows"][0]["N"], "1\ufffd\ufffd");
    EXPECT_EQ(json["inputs"]["Nm"], "1\ufffd\ufffd");
}

// ---------------------------------------------------------------- locale

TEST(ReportLocale, NamedLocalesGiveTheirSeparators) {
    using qt::numericLocaleNamed;
    const auto ru = numericLocaleNamed("ru_RU");
    ASSERT_TRUE(ru.has_value());
    // The tests that run with --locale ru_RU build their expectations from decimalCommaLocale(),
    // so they rest on this equality.
    EXPECT_EQ(*ru, decimalCommaLocale());
    const auto us = numericLocaleNamed("en_US");
    ASSERT_TRUE(us.has_value());
    EXPECT_EQ(*us, decimalPointLocale());
    const auto de = numericLocaleNamed("de_DE");
    ASSERT_TRUE(de.has_value());
    EXPECT_EQ(de->decimalSeparator, ",");
    // German shares the decimal comma with Russian but groups with a point, so the group separator
    // has to be taken from the named locale and not derived from the decimal one.
    EXPECT_EQ(de->groupSeparator, ".");
    EXPECT_TRUE(numericLocaleNamed("C").has_value());
    EXPECT_TRUE(numericLocaleNamed("POSIX").has_value());
    // QLocale itself falls back to the C locale for names it does not know. The function must
    // answer with no value instead, or a misspelt --locale would go unnoticed.
    EXPECT_FALSE(numericLocaleNamed("xx_YY").has_value());
    EXPECT_FALSE(numericLocaleNamed("bogus").has_value());
}

// ---------------------------------------------------------------- whole runs

RunResult runWith(const Strings& arguments, bool terminal = false) {
    // The run happens inside the test process and comes back as status and two texts. The terminal
    // flag stands in for the real check of standard output, so both default formats can be tested
    // anywhere.
    return runReport(arguments, terminal);
}

TEST(ReportRun, HelpAndVersion) {
    const RunResult version = runWith({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out, "1.00\n");
    EXPECT_EQ(version.err, "");
    // Given both switches, the program prints the help and not the version.
    const RunResult help = runWith({"--help", "--version"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.out, usageText());
    EXPECT_NE(help.out.find("regimes [NAME=TEXT...]"), std::string::npos);
}

// The field names under "Fields:", every one in the order of the inputs, on
// lines indented to the explanations that fit a terminal of 80 columns.
TEST(ReportRun, HelpListsEveryFieldOnLinesThatFit) {
    const std::string_view help = usageText();
    const std::string_view indent = "                          ";
    std::size_t start = help.find("Fields:\n");
    ASSERT_NE(start, std::string_view::npos);
    // The 8 is the length of "Fields:\n", so start is now at the first character of the next line.
    start += 8;
    std::string listed;
    for (std::size_t end = help.find('\n', start); end != std::string_view::npos;
         start = end + 1, end = help.find('\n', start)) {
        const std::string_view line = help.substr(start, end - start);
        // The first line without the full indent ends the list, so the names must stand together
        // directly below the heading.
        if (!line.starts_with(indent)) break;  // the next command
        EXPECT_LE(line.size(), 80U) << line;
        if (!listed.empty()) listed += ' ';
        // The names are joined with single spaces across lines, so the list may be wrapped
        // anywhere without upsetting the comparison.
        listed += line.substr(indent.size());
    }
    std::string expected;
    for (const Input input : enumValues<Input>) {
        if (!expected.empty()) expected += ' ';
        expected += nameOf(input);
    }
    // Comparing the two joined texts catches a field that is missing, listed twice or out of
    // order.
    EXPECT_EQ(listed, expected);
}

TEST(ReportRun, FormatDefaultsToTableOnATerminalAndCsvOtherwise) {
    // The locale is named in each run below, so the output can be compared with a table built here
    // whatever the machine's own settings are.
    const Table task = taskTable({123, 123}, decimalPointLocale());
    const RunResult terminal = runWith({"--locale", "C", "tasks", "123"}, true);
    EXPECT_EQ(terminal.status, kExitOk);
    EXPECT_EQ(terminal.out, formatTable(task));
    const RunResult piped = runWith({"--locale", "C", "tasks", "123"}, false);
    EXPECT_EQ(piped.out, formatCsv(task));
    // An explicit format beats the default: CSV comes out although the output is a terminal.
    const RunResult chosen = runWith({"--locale=ru_RU", "--format=csv", "tasks", "123"}, true);
    EXPECT_EQ(chosen.out, formatCsv(taskTable({123, 123}, decimalCommaLocale())));
}

TEST(ReportRun, RegimesInEveryFormat) {
    const Strings base = {"--locale", "ru_RU", "--edition", "b", "regimes", "z3=25", "d2=0"};
    for (const char* format : {"table", "csv", "json"}) {
        Strings arguments = base;
        // The format goes in front of the other arguments, so this also exercises options given
        // before the command.
        arguments.insert(arguments.begin(), {"--format", format});
        const RunResult result = runWith(arguments);
        EXPECT_EQ(result.status, kExitOk) << format;
        EXPECT_EQ(result.err, "") << format;
        // z5/z6 is the last pair, so finding it shows that the output runs on to the final rows
        // even though d2 is 0.
        EXPECT_NE(result.out.find("z5/z6"), std::string::npos) << format;
    }
    const RunResult json =
        runWith({"--format", "json", "--locale", "ru_RU", "--edition", "b", "regimes", "spm=12.6"});
    const auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["edition"], "drivecalc-b");
    EXPECT_EQ(doc["decimalSeparator"], ",");
    // All 20 inputs are echoed, not just the one given. The field fi was not on the command line
    // and shows its starting text, and both texts keep their point although the locale's separator
    // is a comma.
    EXPECT_EQ(doc["inputs"].size(), 20U);
    EXPECT_EQ(doc["inputs"]["spm"], "12.6");
    EXPECT_EQ(doc["inputs"]["fi"], "1.26");
    ASSERT_EQ(doc["rows"].size(), 9U);
    // The worked row of these texts is the first row: z1/z2, Nominal regime.
    const cases::RegimeRow& worked = cases::regimeRow("comma_nominal_spm_12_6");
    // The worked results must apply to the edition named on the command line, or the comparisons
    // below would be made against the wrong figures.
    ASSERT_TRUE(worked.holdsFor(editionB));
    const auto& first = doc["rows"][0];
    EXPECT_EQ(first["pair"], pairCaption(worked.pair));
    EXPECT_EQ(first["regime"], regimeCaption(worked.regime));
    for (std::size_t i = 0; i < outputCount; ++i) {
        const auto output = static_cast<Output>(i);
        // The key of each result is the name of the control that shows it, which ties the JSON
        // columns to the form. The worked row must hold a text for each output, since it is
        // dereferenced.
        EXPECT_EQ(first[std::string(nameOf(form::controlOf(output)))], *worked.results[output]);
    }
    EXPECT_EQ(first["gearSumMessage"], worked.gearSumMessage);
    EXPECT_TRUE(first["step"].is_null());
    EXPECT_TRUE(first["failure"].is_null());

    const RunResult failing = runWith({"--format", "json", "--locale", "C", "regimes", "z8=0"});
    // A calculation that fails is a result to report, not a misuse of the program, so the status
    // stays kExitOk and the cause goes into the rows. With z8 at 0 the runs stop at step 2, before
    // Mm is written, which is why Mm is null.
    EXPECT_EQ(failing.status, kExitOk);
    const auto fdoc = nlohmann::json::parse(failing.out);
    for (const auto& row : fdoc["rows"]) {
        EXPECT_EQ(row["step"], 2);
        EXPECT_TRUE(row["Mm"].is_null());
        EXPECT_TRUE(row["failure"].is_string());
    }
}

TEST(ReportRun, BadInputIsAUsageErrorWithNothingOnStandardOutput) {
    for (const Strings& arguments :
         {Strings{"regimes", "foo=1"}, Strings{"tasks", "5-"},
          Strings{"--locale", "xx_YY", "tasks"}, Strings{}, Strings{"--format"}}) {
        const RunResult result = runWith(arguments);
        EXPECT_EQ(result.status, kExitUsage);
        EXPECT_EQ(result.out, "");
        // rfind with position 0 tries a match at the very start and nowhere else, so the result 0
        // means that the message begins with the program's name.
        EXPECT_EQ(result.err.rfind("drivecalc-report: ", 0), 0U) << result.err;
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
    }
    // The full text is fixed once: the reason on the first line, the pointer to the help on the
    // second, and a newline after each.
    EXPECT_EQ(runWith({"--locale", "xx_YY", "tasks"}).err,
              "drivecalc-report: unknown locale 'xx_YY'\n"
              "Try 'drivecalc-report --help' for more information.\n");
}

}  // namespace
}  // namespace drivecalc::report
