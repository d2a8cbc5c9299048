// Tests of drivecalc-report's logic: reading the command line, the regime and
// task tables, the three output formats and the whole run as a function.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "report/arguments.h"
#include "report/formats.h"
#include "report/locale.h"
#include "report/report.h"
#include "report/tables.h"

namespace drivecalc::report {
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
            out.push_back("#" + cellText(cell));
        } else {
            out.push_back(cellText(cell));
        }
    }
    return out;
}

std::vector<Cell> rowOf(const Table& table, std::string_view pair, std::string_view regime) {
    for (const auto& row : table.rows) {
        if (std::get<std::string>(row[0]) == pair && std::get<std::string>(row[1]) == regime) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << pair << " " << regime;
    return {};
}

ParseOutcome parse(const Strings& arguments) {
    return parseArguments(arguments);
}

// ---------------------------------------------------------------- arguments

TEST(ReportArguments, AcceptedCommandLines) {
    {
        const ParseOutcome p = parse({"regimes"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.command, Command::Regimes);
        EXPECT_EQ(p.options.edition.name, "drivecalc-d");
        EXPECT_FALSE(p.options.format.has_value());
        EXPECT_FALSE(p.options.localeName.has_value());
        EXPECT_EQ(p.options.inputs, DriveInputs{});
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
        EXPECT_EQ(p.options.inputs.spm, "10 rad/s");
        EXPECT_EQ(p.options.inputs.Nm, "");
        EXPECT_EQ(p.options.inputs.fi, "a=b");
        EXPECT_EQ(p.options.inputs.d1, "120");
        EXPECT_EQ(p.options.inputs.d2, "100");
    }
    {
        const ParseOutcome p = parse({"tasks", "--format", "csv", "5-20"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.command, Command::Tasks);
        EXPECT_EQ(p.options.format, Format::Csv);
        EXPECT_EQ(p.options.range, (TaskRange{5, 20}));
    }
    {
        const ParseOutcome p = parse({"tasks"});
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.range, (TaskRange{0, 999}));
    }
    {
        // After "--" an argument starting with a dash is a field text... of
        // no field: it is positional, and so a malformed NAME=TEXT.
        const ParseOutcome p = parse({"regimes", "--", "--help"});
        EXPECT_FALSE(p.ok());
        EXPECT_NE(p.error.find("malformed argument '--help'"), std::string::npos) << p.error;
    }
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
        ASSERT_EQ(range.has_value(), c.range.has_value()) << "\"" << c.text << "\"";
        if (range) {
            EXPECT_EQ(range->first, c.range->first) << "\"" << c.text << "\"";
            EXPECT_EQ(range->last, c.range->last) << "\"" << c.text << "\"";
        }
    }
}

// ---------------------------------------------------------------- regimes

TEST(ReportRegimes, NineRowsPairByPairWithTheColumns) {
    const Table table = regimeTable(DriveInputs{}, false, decimalPointLocale());
    EXPECT_EQ(table.columns, (Strings{"pair", "regime", "Mm", "spn", "rpmn", "Mn", "J", "N",
                                      "gearSumMessage", "step", "failure"}));
    ASSERT_EQ(table.rows.size(), 9U);
    Strings order;
    for (const auto& row : table.rows) {
        ASSERT_EQ(row.size(), table.columns.size());
        order.push_back(cellText(row[0]) + " " + cellText(row[1]));
    }
    EXPECT_EQ(order, (Strings{"z1/z2 Nominal regime", "z1/z2 Regime I", "z1/z2 Regime II",
                              "z3/z4 Nominal regime", "z3/z4 Regime I", "z3/z4 Regime II",
                              "z5/z6 Nominal regime", "z5/z6 Regime I", "z5/z6 Regime II"}));
}

struct RegimeCase {
    const char* name;
    bool strictMotorReads;
    bool comma;
    std::vector<std::pair<std::string_view, std::string>> edits;
    const char* pair;
    const char* regime;
    Strings expected;  // Mm spn rpmn Mn J N gearSumMessage step ("-" for nothing)
};

TEST(ReportRegimes, RowsHoldTheWindowTexts) {
    const RegimeCase cases[] = {
        // Starting texts under a decimal point, all editions alike.
        {"defaults z1/z2 nominal",
         false,
         false,
         {},
         "z1/z2",
         "Nominal regime",
         {"100", "10", "96", "100", "5", "1", "no", "-"}},
        {"defaults z3/z4 nominal",
         true,
         false,
         {},
         "z3/z4",
         "Nominal regime",
         {"100", "3.33333333333333", "32", "300", "3.22222222222222", "1", "no", "-"}},
        {"defaults z5/z6 nominal",
         false,
         false,
         {},
         "z5/z6",
         "Nominal regime",
         {"100", "6", "57", "166.666666666667", "3.72", "1", "no", "-"}},
        {"defaults z1/z2 regime I",
         false,
         false,
         {},
         "z1/z2",
         "Regime I",
         {"100", "7.93650793650794", "76", "100", "5", "0.793650793650794", "no", "-"}},
        {"defaults z5/z6 regime I",
         true,
         false,
         {},
         "z5/z6",
         "Regime I",
         {"100", "4.76190476190476", "45", "166.666666666667", "3.72", "0.793650793650794", "no",
          "-"}},
        {"defaults z1/z2 regime II",
         false,
         false,
         {},
         "z1/z2",
         "Regime II",
         {"79.3650793650794", "12.6", "120", "79.3650793650794", "5", "1", "no", "-"}},
        {"defaults z3/z4 regime II",
         true,
         false,
         {},
         "z3/z4",
         "Regime II",
         {"79.3650793650794", "4.2", "40", "238.095238095238", "3.22222222222222", "1", "no", "-"}},
        // Under a decimal comma the run reads its own texts back in full.
        {"comma z3/z4 nominal",
         false,
         true,
         {},
         "z3/z4",
         "Nominal regime",
         {"100", "3,33333333333333", "32", "300", "3,22222222222222", "1", "no", "-"}},
        {"comma z1/z2 regime I",
         false,
         true,
         {},
         "z1/z2",
         "Regime I",
         {"100", "7,93650793650794", "76", "100", "5", "0,793650793650794", "no", "-"}},
        {"comma z1/z2 regime II",
         false,
         true,
         {},
         "z1/z2",
         "Regime II",
         {"79,3650793650794", "12,6", "120", "79,3650793650794", "5", "1", "no", "-"}},
        {"comma spm 0.5 regime II",
         false,
         true,
         {{"spm", "0.5"}},
         "z1/z2",
         "Regime II",
         {"1587,30158730159", "0,63", "6", "1587,30158730159", "5", "1", "no", "-"}},
        {"comma spm 0.5 regime II edition a",
         true,
         true,
         {{"spm", "0.5"}},
         "z1/z2",
         "Regime II",
         {"1587,30158730159", "0,63", "6", "1587,30158730159", "5", "1", "no", "-"}},
        {"comma typed fi reads as 1",
         false,
         true,
         {{"fi", "1,26"}},
         "z1/z2",
         "Regime I",
         {"100", "10", "96", "100", "5", "1", "no", "-"}},
        // Edition rules.
        {"Nm 1.50 edition b",
         false,
         false,
         {{"Nm", "1.50"}},
         "z1/z2",
         "Nominal regime",
         {"150", "10", "96", "150", "5", "1.5", "no", "-"}},
        {"Nm 1.50 edition a copies the text",
         true,
         false,
         {{"Nm", "1.50"}},
         "z1/z2",
         "Nominal regime",
         {"150", "10", "96", "150", "5", "1.50", "no", "-"}},
        {"Nm with a unit fails edition a",
         true,
         false,
         {{"Nm", "1 кВт"}},
         "z1/z2",
         "Regime II",
         {"-", "-", "-", "-", "-", "-", "no", "#6"}},
        {"spm with a unit edition b",
         false,
         false,
         {{"spm", "10 rad/s"}},
         "z1/z2",
         "Nominal regime",
         {"100", "10", "96", "100", "5", "1", "no", "-"}},
        {"spm with a unit edition a nominal",
         true,
         false,
         {{"spm", "10 rad/s"}},
         "z1/z2",
         "Nominal regime",
         {"-", "-", "-", "-", "-", "-", "no", "#6"}},
        {"spm with a unit edition a regime II",
         true,
         false,
         {{"spm", "10 rad/s"}},
         "z1/z2",
         "Regime II",
         {"79.3650793650794", "12.6", "120", "79.3650793650794", "5", "1", "no", "-"}},
        {"Nm empty edition b",
         false,
         false,
         {{"Nm", ""}},
         "z1/z2",
         "Nominal regime",
         {"0", "10", "96", "0", "5", "0", "no", "-"}},
        // The gear-sum message comes whichever pair is engaged.
        {"z3 25 pair z1/z2",
         false,
         false,
         {{"z3", "25"}},
         "z1/z2",
         "Nominal regime",
         {"100", "10", "96", "100", "5", "1", "yes", "-"}},
        {"z3 25 pair z5/z6",
         false,
         false,
         {{"z3", "25"}},
         "z5/z6",
         "Regime II",
         {"79.3650793650794", "7.56", "72", "132.275132275132", "3.72", "1", "yes", "-"}},
        // Failing runs: what was written before the step, nothing after it.
        {"d2 zero fails at the belt ratio",
         false,
         false,
         {{"d2", "0"}},
         "z3/z4",
         "Nominal regime",
         {"-", "-", "-", "-", "-", "-", "no", "#1"}},
        {"z1 zero fails at the load moment",
         false,
         false,
         {{"z1", "0"}},
         "z1/z2",
         "Nominal regime",
         {"100", "0", "0", "-", "-", "-", "no", "#9"}},
        {"z1 zero, other pair unaffected but sums differ",
         false,
         false,
         {{"z1", "0"}},
         "z3/z4",
         "Nominal regime",
         {"100", "3.33333333333333", "32", "300", "3.22222222222222", "1", "yes", "-"}},
        {"fi zero fails regime I at the motor speed",
         false,
         false,
         {{"fi", "0"}},
         "z1/z2",
         "Regime I",
         {"-", "-", "-", "-", "-", "-", "no", "#5"}},
        {"spm zero fails at the motor moment",
         false,
         false,
         {{"spm", ""}},
         "z5/z6",
         "Nominal regime",
         {"-", "-", "-", "-", "-", "-", "no", "#6"}},
        {"rpm beyond 32 bits",
         false,
         false,
         {{"spm", "1e12"}},
         "z1/z2",
         "Nominal regime",
         {"1E-09", "1000000000000", "-", "-", "-", "-", "no", "#8"}},
    };
    for (const RegimeCase& c : cases) {
        DriveInputs inputs;
        for (const auto& [name, text] : c.edits) *inputs.field(name) = text;
        const NumericLocale locale = c.comma ? decimalCommaLocale() : decimalPointLocale();
        const Table table = regimeTable(inputs, c.strictMotorReads, locale);
        Strings got = describe(rowOf(table, c.pair, c.regime));
        ASSERT_EQ(got.size(), 11U) << c.name;
        const std::string failure = got[10];
        got.erase(got.begin(), got.begin() + 2);
        got.pop_back();
        EXPECT_EQ(got, c.expected) << c.name;
        if (c.expected[7] == "-") {
            EXPECT_EQ(failure, "-") << c.name;
        } else {
            // The window's own words for this failure.
            GearPair pair = std::string_view(c.pair) == "z1/z2"   ? GearPair::Pair12
                            : std::string_view(c.pair) == "z3/z4" ? GearPair::Pair34
                                                                  : GearPair::Pair56;
            const Regime regime = std::string_view(c.regime) == "Regime I"    ? Regime::RegimeI
                                  : std::string_view(c.regime) == "Regime II" ? Regime::RegimeII
                                                                              : Regime::Nominal;
            const RegimeOutcome outcome =
                runRegime(inputs, pair, regime, c.strictMotorReads, locale);
            ASSERT_TRUE(outcome.failure.has_value()) << c.name;
            EXPECT_EQ(failure, failureMessage(*outcome.failure, pair)) << c.name;
            EXPECT_FALSE(failure.empty()) << c.name;
        }
    }
}

// ---------------------------------------------------------------- tasks

TEST(ReportTasks, WorkedExamplesUnderBothSeparators) {
    struct Case {
        int k;
        Strings point;  // K n0 n1 n2 T1 T2 Text1 Text2 TJ3 TJn
    };
    const Case cases[] = {
        {0, {"000", "0", "0", "0", "0", "0", "5", "10", "15", "10"}},
        {100, {"100", "1", "0", "0", "1000", "7", "6", "10", "15", "11"}},
        {123,
         {"123", "1", "2", "3", "1109.05365064094", "17.1464281994822", "6", "12", "18", "16"}},
        {256, {"256", "2", "5", "6", "1600", "25.2388589282479", "7", "15", "21", "23"}},
        {999,
         {"999", "9", "9", "9", "3160.69612585582", "36.3730669589464", "14", "19", "24", "37"}},
    };
    for (const Case& c : cases) {
        const Table point = taskTable({c.k, c.k}, decimalPointLocale());
        ASSERT_EQ(point.rows.size(), 1U);
        EXPECT_EQ(describe(point.rows[0]), c.point) << c.k;
        Strings comma = c.point;
        for (std::string& text : comma) {
            for (char& ch : text) {
                if (ch == '.') ch = ',';
            }
        }
        const Table withComma = taskTable({c.k, c.k}, decimalCommaLocale());
        ASSERT_EQ(withComma.rows.size(), 1U);
        EXPECT_EQ(describe(withComma.rows[0]), comma) << c.k;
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
        ASSERT_EQ(cellText(row[0]), digits.n0 + digits.n1 + digits.n2) << k;
        const TaskOutcome outcome = computeTaskData(digits, decimalPointLocale());
        ASSERT_TRUE(outcome.data.has_value()) << k;
        EXPECT_EQ(cellText(row[4]), outcome.data->T1) << k;
        EXPECT_EQ(cellText(row[9]), outcome.data->TJn) << k;
    }
    const Table some = taskTable({5, 7}, decimalPointLocale());
    ASSERT_EQ(some.rows.size(), 3U);
    EXPECT_EQ(cellText(some.rows[0][0]), "005");
    EXPECT_EQ(cellText(some.rows[2][0]), "007");
    EXPECT_EQ(cellText(some.rows[2][3]), "7");
}

// ---------------------------------------------------------------- formats

Table smallTable() {
    Table t;
    t.columns = {"name", "value", "flag", "n"};
    t.rows.push_back({std::string("plain"), std::string("1,5"), true, std::int64_t{6}});
    t.rows.push_back({std::string("кВт Ω"), std::monostate{}, false, std::monostate{}});
    t.rows.push_back(
        {std::string("say \"hi\""), std::string("two\r\nlines"), false, std::int64_t{-12}});
    return t;
}

TEST(ReportFormats, DisplayWidthCountsCodePoints) {
    EXPECT_EQ(displayWidth(""), 0U);
    EXPECT_EQ(displayWidth("abc"), 3U);
    EXPECT_EQ(displayWidth("кВт"), 3U);               // two bytes each
    EXPECT_EQ(displayWidth("1\u00a0000"), 5U);        // no-break space
    EXPECT_EQ(displayWidth("\u2019\U0001F600"), 2U);  // three and four bytes
}

TEST(ReportFormats, TableAlignsColumnsByCodePoints) {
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
    EXPECT_EQ(formatCsv(smallTable()),
              "name,value,flag,n\r\n"
              "plain,\"1,5\",yes,6\r\n"
              "кВт Ω,,no,\r\n"
              "\"say \"\"hi\"\"\",\"two\r\nlines\",no,-12\r\n");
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
    EXPECT_LT(text.find("\"value\""), text.find("\"flag\""));

    const std::string tasks = formatJson(Table{{"K"}, {}}, {"tasks", "drivecalc-d", {}, {}});
    const auto taskJson = nlohmann::json::parse(tasks);
    EXPECT_FALSE(taskJson.contains("inputs"));
    EXPECT_TRUE(taskJson["rows"].is_array());
}

TEST(ReportFormats, JsonReplacesBytesThatAreNotUtf8) {
    Table t;
    t.columns = {"N"};
    t.rows.push_back({std::string("1\xff\xfe")});
    std::string text;
    ASSERT_NO_THROW(text = formatJson(t, {"regimes", "drivecalc-a", {}, {{"Nm", "1\xff\xfe"}}}));
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["rows"][0]["N"], "1\ufffd\ufffd");
    EXPECT_EQ(json["inputs"]["Nm"], "1\ufffd\ufffd");
}

// ---------------------------------------------------------------- locale

TEST(ReportLocale, NamedLocalesGiveTheirSeparators) {
    const auto ru = numericLocaleNamed("ru_RU");
    ASSERT_TRUE(ru.has_value());
    EXPECT_EQ(*ru, decimalCommaLocale());
    const auto us = numericLocaleNamed("en_US");
    ASSERT_TRUE(us.has_value());
    EXPECT_EQ(*us, decimalPointLocale());
    const auto de = numericLocaleNamed("de_DE");
    ASSERT_TRUE(de.has_value());
    EXPECT_EQ(de->decimalSeparator, ",");
    EXPECT_EQ(de->groupSeparator, ".");
    EXPECT_TRUE(numericLocaleNamed("C").has_value());
    EXPECT_TRUE(numericLocaleNamed("POSIX").has_value());
    EXPECT_FALSE(numericLocaleNamed("xx_YY").has_value());
    EXPECT_FALSE(numericLocaleNamed("bogus").has_value());
}

// ---------------------------------------------------------------- whole runs

RunResult runWith(const Strings& arguments, bool terminal = false) {
    return runReport(arguments, terminal);
}

TEST(ReportRun, HelpAndVersion) {
    const RunResult version = runWith({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out, "1.00\n");
    EXPECT_EQ(version.err, "");
    const RunResult help = runWith({"--help", "--version"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.out, usageText());
    EXPECT_NE(help.out.find("regimes [NAME=TEXT...]"), std::string::npos);
}

TEST(ReportRun, FormatDefaultsToTableOnATerminalAndCsvOtherwise) {
    const RunResult terminal = runWith({"--locale", "C", "tasks", "123"}, true);
    EXPECT_EQ(terminal.status, kExitOk);
    EXPECT_EQ(terminal.out,
              "K    n0  n1  n2  T1                T2                Text1  Text2  TJ3  TJn\n"
              "---  --  --  --  ----------------  ----------------  -----  -----  ---  ---\n"
              "123  1   2   3   1109.05365064094  17.1464281994822  6      12     18   16\n");
    const RunResult piped = runWith({"--locale", "C", "tasks", "123"}, false);
    EXPECT_EQ(piped.out,
              "K,n0,n1,n2,T1,T2,Text1,Text2,TJ3,TJn\r\n"
              "123,1,2,3,1109.05365064094,17.1464281994822,6,12,18,16\r\n");
    const RunResult chosen = runWith({"--locale=ru_RU", "--format=csv", "tasks", "123"}, true);
    EXPECT_EQ(chosen.out,
              "K,n0,n1,n2,T1,T2,Text1,Text2,TJ3,TJn\r\n"
              "123,1,2,3,\"1109,05365064094\",\"17,1464281994822\",6,12,18,16\r\n");
}

TEST(ReportRun, RegimesInEveryFormat) {
    const Strings base = {"--locale", "ru_RU", "--edition", "b", "regimes", "z3=25", "d2=0"};
    for (const char* format : {"table", "csv", "json"}) {
        Strings arguments = base;
        arguments.insert(arguments.begin(), {"--format", format});
        const RunResult result = runWith(arguments);
        EXPECT_EQ(result.status, kExitOk) << format;
        EXPECT_EQ(result.err, "") << format;
        EXPECT_NE(result.out.find("z5/z6"), std::string::npos) << format;
    }
    const RunResult json =
        runWith({"--format", "json", "--locale", "ru_RU", "--edition", "b", "regimes", "spm=12.6"});
    const auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["edition"], "drivecalc-b");
    EXPECT_EQ(doc["decimalSeparator"], ",");
    EXPECT_EQ(doc["inputs"].size(), 20U);
    EXPECT_EQ(doc["inputs"]["spm"], "12.6");
    EXPECT_EQ(doc["inputs"]["fi"], "1.26");
    ASSERT_EQ(doc["rows"].size(), 9U);
    EXPECT_EQ(doc["rows"][0]["Mm"], "79,3650793650794");
    EXPECT_EQ(doc["rows"][0]["spn"], "12,6");
    EXPECT_EQ(doc["rows"][0]["rpmn"], "120");
    EXPECT_EQ(doc["rows"][0]["gearSumMessage"], false);
    EXPECT_TRUE(doc["rows"][0]["step"].is_null());
    EXPECT_TRUE(doc["rows"][0]["failure"].is_null());

    const RunResult failing = runWith({"--format", "json", "--locale", "C", "regimes", "z8=0"});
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
        EXPECT_EQ(result.err.rfind("drivecalc-report: ", 0), 0U) << result.err;
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
    }
    EXPECT_EQ(runWith({"--locale", "xx_YY", "tasks"}).err,
              "drivecalc-report: unknown locale 'xx_YY'\n"
              "Try 'drivecalc-report --help' for more information.\n");
}

}  // namespace
}  // namespace drivecalc::report
