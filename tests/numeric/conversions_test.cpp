// The four conversions and the checked arithmetic, table by table.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "tests/numeric/test_support.h"

namespace drivecalc {
namespace {

using testing::bitsOf;
using testing::describe;

// The largest finite double, 2^1024 - 2^971. The next step up would be 2^1024, which a double
// cannot hold.
constexpr double kMax = std::numeric_limits<double>::max();
// The smallest subnormal, 2^-1074. Half of it lies exactly between 0 and this value.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// 2^1024 - 2^970, exactly halfway between the largest double and 2^1024.
// Round to nearest even goes up, beyond the double range.
const std::string kOverflowHalfway =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775"
    "8720709633028641669288791094655554785194040263065748867150582068190890200070838367627385484581"
    "7711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699"
    "508093042880177904174497792";

// 2^-1075 (all 752 significant digits), exactly halfway between 0 and the
// smallest subnormal. Round to nearest even goes down to 0.
const std::string kUnderflowHalfway =
    "2."
    "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081"
    "7996189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924"
    "4910518443593180284993653615250031937045767824921936562366986365848075700158576926990370631192"
    "8279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599"
    "4704540208281662262378573934507363390079677619305775067401763246736009689513405355374585166611"
    "3422376667860416215968046191446729184030053005753084904876539171138659164623952491262365388187"
    "9636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254"
    "779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125"
    "e-324";

// Compares bit patterns instead of using ==, so that -0.0 and 0.0 count as different and an error
// in the last bit is not forgiven. The rows that expect -0.0 depend on this.
bool sameBits(double a, double b) {
    return bitsOf(a) == bitsOf(b);
}

// ---------------------------------------------------------------------------
// leadingValue. It reads no locale: only the full stop is a decimal point,
// so its table holds under a decimal-point and a decimal-comma locale alike.

struct LeadingRow {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    double value;
};

// GoogleTest finds this overload through the row's namespace and uses it when it prints the
// parameter. Without it, the output would show the raw bytes of the struct.
void PrintTo(const LeadingRow& row, std::ostream* os) {
    *os << row.name;
}

class LeadingValueTable : public ::testing::TestWithParam<LeadingRow> {};

TEST_P(LeadingValueTable, ReadsTheLeadingNumber) {
    const auto& row = GetParam();
    const Number got = leadingValue(row.text);
    // Stops here on a failure, since the value of a failed Number says nothing about the digits
    // read and a second message would only distract.
    ASSERT_TRUE(got.ok()) << "text \"" << row.text << "\" failed with " << got.failure;
    EXPECT_TRUE(sameBits(got.value, row.value))
        << "text \"" << row.text << "\"\n  got      " << describe(got.value) << "\n  expected "
        << describe(row.value);
}

// Must stand below the two halfway strings, because globals of one file are initialized from top
// to bottom and some rows cut pieces from them. Replacing the last of 309 digits, a 2, with a 1
// falls just short of the overflow tie and gives kMax. Dropping the five characters "e-324" makes
// room for 1000 zeros: a final 1 behind them tips the tie up to kTiny, while zeros alone leave it
// at 0. In the row with 400 zeros, 10^-401 times 10^400 gives 0.1.
const std::vector<LeadingRow> kLeadingRows = {
    // The table of the conversion.
    {"point_fraction", "12.5", 12.5},
    {"comma_stops", "12,5", 12},
    {"space_grouping_removed", "1 000", 1000},
    {"space_between_digits_removed", "12 5", 125},
    {"unit_after_number", "120 mm", 120},
    {"no_integer_part", ".5", 0.5},
    {"negative", "-0.75", -0.75},
    {"exponent", "2.5e3", 2500},
    {"exponent_letter_without_digit", "1e", 1},
    {"second_full_stop", "1.2.3", 1.2},
    {"comma_written_fraction", "7,93650793650794", 7},
    {"negative_comma_fraction", "-7,9", -7},
    {"comma_exponent_form", "1,5E+16", 1},
    {"exponent_form", "1E+16", 1e16},
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"lone_minus", "-", 0},
    // The default of fi, and the same typed with a comma.
    {"fi_default", "1.26", 1.26},
    {"fi_with_comma", "1,26", 1},
    // Spaces, tabs and line feeds vanish wherever they stand; nothing else does.
    {"tabs_and_line_feeds", "\t1\n2 3\t", 123},
    {"blanks_inside_exponent", "2.5 e - 3", 0.0025},
    {"blank_after_sign", "- 5", -5},
    {"carriage_return_stops", "1\r2", 1},
    {"no_break_space_stops",
     "1\xC2\xA0"
     "000",
     1},
    {"comma_grouping_stops", "1,000", 1},
    // Signs, points and exponents at the edges of the form.
    {"plus_sign", "+5", 5},
    {"double_sign", "--5", 0},
    {"negative_zero", "-0", -0.0},
    {"exponent_sign_without_digit", "1e+", 1},
    {"exponent_letter_then_letter", "1ex", 1},
    {"capital_exponent", "3E2", 300},
    {"exponent_then_text", "1E5x", 1e5},
    {"exponent_without_mantissa", "e5", 0},
    {"point_alone", ".", 0},
    {"point_then_exponent", ".e5", 0},
    {"trailing_point", "5.", 5},
    {"trailing_point_exponent", "5.e2", 500},
    {"leading_zeros", "000123", 123},
    {"hex_prefix", "0x1A", 0},
    {"inf_word", "inf", 0},
    {"nan_word", "nan", 0},
    // Exact rounding at the ends of the double range.
    {"largest_double", "1.7976931348623157e308", kMax},
    {"just_below_overflow_halfway", kOverflowHalfway.substr(0, 308) + "1", kMax},
    {"smallest_normal_neighbour", "2.2250738585072011e-308",
     std::nextafter(2.2250738585072014e-308, 0.0)},
    {"smallest_subnormal", "4.9406564584124654e-324", kTiny},
    {"above_underflow_halfway", "2.4703282292062328e-324", kTiny},
    {"below_underflow_halfway", "2.4703282292062327e-324", 0},
    {"underflow_halfway_ties_to_zero", kUnderflowHalfway, 0},
    {"underflow_halfway_plus_far_digit",
     kUnderflowHalfway.substr(0, kUnderflowHalfway.size() - 5) + std::string(1000, '0') + "1e-324",
     kTiny},
    {"underflow_halfway_with_far_zeros",
     kUnderflowHalfway.substr(0, kUnderflowHalfway.size() - 5) + std::string(1000, '0') + "e-324",
     0},
    {"underflow_to_zero", "1e-400", 0},
    {"underflow_keeps_sign", "-1e-400", -0.0},
    {"huge_negative_exponent", "7e-99999999999999999999999999", 0},
    {"zero_with_huge_exponent", "0e99999999999999999999", 0},
    {"long_zero_fraction_with_exponent", "0." + std::string(400, '0') + "1e400", 0.1},
    {"many_leading_zeros", std::string(10000, '0') + "1", 1},
    {"hundred_thousand_digits", std::string(100000, '1') + "e-99999", 1.1111111111111112},
};

// The lambda names a test after its row instead of its index, so a row can be added in the middle
// without renaming the tests below it.
INSTANTIATE_TEST_SUITE_P(Table, LeadingValueTable, ::testing::ValuesIn(kLeadingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs no expected value: the test demands the same failure and a value of 0 for every row.
struct BeyondRow {
    const char* name;
    std::string text;
};

void PrintTo(const BeyondRow& row, std::ostream* os) {
    *os << row.name;
}

class LeadingValueBeyondRange : public ::testing::TestWithParam<BeyondRow> {};

TEST_P(LeadingValueBeyondRange, FailsAsBeyondTheDoubleRange) {
    const auto& row = GetParam();
    const Number got = leadingValue(row.text);
    // Compares the operation together with the reason, so a range failure reported under another
    // operation's name does not pass. The message shows at most 80 characters, because some rows
    // are hundreds of digits long.
    EXPECT_EQ(got.failure, (Failure{Operation::LeadingValue, Reason::BeyondDoubleRange}))
        << "text \"" << row.text.substr(0, 80) << "\" gave " << describe(got.value);
    EXPECT_EQ(got.value, 0.0);
}

// The exact tie fails because rounding to even would give 2^1024. Blanks are removed before the
// exponent is read, so "1 e 3 1 0" counts as 1e310. The row of 400 nines overflows by its digits
// alone, without an exponent.
const std::vector<BeyondRow> kBeyondRows = {
    {"just_past_largest", "1.8e308"},
    {"negative", "-1.8e308"},
    {"power_309", "1e309"},
    {"overflow_halfway_ties_up", kOverflowHalfway},
    {"overflow_halfway_negative", "-" + kOverflowHalfway},
    {"huge_exponent", "1e99999999999999999999999999"},
    {"many_digits", std::string(400, '9')},
    {"exponent_after_blanks", "1 e 3 1 0"},
};

INSTANTIATE_TEST_SUITE_P(Table, LeadingValueBeyondRange, ::testing::ValuesIn(kBeyondRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// leadingPrefixLength: where leadingValue stops reading.

struct PrefixRow {
    const char* name;
    std::string text;
    // Counts bytes of the original text, including the blanks that leadingValue skips, so it can
    // be used directly as an index into that text.
    std::size_t length;
};

void PrintTo(const PrefixRow& row, std::ostream* os) {
    *os << row.name;
}

class LeadingPrefixLengthTable : public ::testing::TestWithParam<PrefixRow> {};

TEST_P(LeadingPrefixLengthTable, EndsAtTheFirstCharacterLeftUnread) {
    const auto& row = GetParam();
    EXPECT_EQ(leadingPrefixLength(row.text), row.length) << "text \"" << row.text << "\"";
}

// In "2.5 e - 3x" the nine characters up to the 3 are taken and the x is left. In "1 e+ x" the
// exponent has no digit, so the e is given back and only "1 " counts, giving 2. A lone sign or
// point still counts as read although the value is 0, and blanks after the number belong to the
// prefix: "120 mm" gives 4. A number beyond the double range is measured like any other.
const std::vector<PrefixRow> kPrefixRows = {
    {"whole_number", "12.5", 4},
    {"comma_left_unread", "12,5", 2},
    {"unit_left_unread", "120 mm", 4},
    {"blanks_before_and_inside", " \t1 0\n0", 7},
    {"blanks_after_taken", "7  ", 3},
    {"exponent_with_blanks", "2.5 e - 3x", 9},
    {"exponent_letter_without_digit", "1e", 1},
    {"exponent_sign_without_digit", "1 e+ x", 2},
    {"second_full_stop", "1.2.3", 3},
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"blanks_only", " \t\n", 3},
    {"lone_minus", "-", 1},
    {"sign_then_letter", "- x", 2},
    {"point_without_digit", ".e5", 1},
    {"carriage_return_stops", "1\r2", 1},
    {"no_break_space_stops",
     "1\xC2\xA0"
     "000",
     1},
    {"beyond_range_still_read", "1e400 V", 6},
};

INSTANTIATE_TEST_SUITE_P(Table, LeadingPrefixLengthTable, ::testing::ValuesIn(kPrefixRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Over every text of the leadingValue table: the prefix alone reads the same,
// and what follows it starts with a character that is not a blank.
TEST(LeadingPrefixLength, PrefixReadsAsTheWholeText) {
    // Reuses the leadingValue table, so a row added there is checked here as well. Such a row must
    // read successfully, because only the value is compared below.
    for (const auto& row : kLeadingRows) {
        const std::size_t n = leadingPrefixLength(row.text);
        // Guards the two steps that follow: substr throws for a start past the end, and the
        // character at n is read only when n is a valid index.
        ASSERT_LE(n, row.text.size()) << row.name;
        EXPECT_TRUE(sameBits(leadingValue(row.text.substr(0, n)).value, row.value)) << row.name;
        if (n != row.text.size()) {
            // A blank here would mean that the prefix ended too early, since blanks after the
            // number are counted as read.
            const char next = row.text[n];
            EXPECT_TRUE(next != ' ' && next != '\t' && next != '\n') << row.name;
        }
    }
}

// ---------------------------------------------------------------------------
// strictValue

enum class Loc { Point, Comma, German, Arabic };

// The braces give the decimal separator first and the grouping separator second. German swaps the
// two signs of the decimal-point locale. The Arabic separators are U+066B and U+066C, two bytes
// each in UTF-8, which share their first byte, so telling them apart takes the second.
NumericLocale localeOf(Loc loc) {
    switch (loc) {
        case Loc::Point:
            return decimalPointLocale();
        case Loc::Comma:
            return decimalCommaLocale();
        case Loc::German:
            return {",", "."};
        case Loc::Arabic:
            return {"\xD9\xAB", "\xD9\xAC"};
    }
    // Reached only by a value that is none of the four enumerators; it gives the function a result
    // on that path too.
    return {};
}

struct StrictRow {
    const char* name;
    Loc locale;
    std::string text;
    Reason reason;  // None: the text reads as `value`
    // Left at 0 in the rows that fail, where the test expects a value of 0 and does not look at
    // this field.
    double value = 0;
};

void PrintTo(const StrictRow& row, std::ostream* os) {
    *os << row.name;
}

class StrictValueTable : public ::testing::TestWithParam<StrictRow> {};

TEST_P(StrictValueTable, ReadsTheWholeText) {
    const auto& row = GetParam();
    // Unlike leadingValue, this reading takes the whole text or nothing, and it depends on the
    // locale: "7a" is a failure here, not 7.
    const Number got = strictValue(row.text, localeOf(row.locale));
    if (row.reason == Reason::None) {
        ASSERT_TRUE(got.ok()) << "text \"" << row.text << "\" failed with " << got.failure;
        EXPECT_TRUE(sameBits(got.value, row.value))
            << "text \"" << row.text << "\"\n  got      " << describe(got.value) << "\n  expected "
            << describe(row.value);
    } else {
        // A failure must carry the exact reason, so that text which is no number stays distinct
        // from a number too large for a double.
        EXPECT_EQ(got.failure, (Failure{Operation::StrictValue, row.reason}))
            << "text \"" << row.text << "\" gave " << describe(got.value);
        EXPECT_EQ(got.value, 0.0);
    }
}

// A string object rather than a literal, so it can be joined with + between digits. In a single
// literal, digits right after \xA0 would be taken as part of the hexadecimal escape; the split
// literals in the tables avoid the same trap. It must be defined above the rows that use it.
const std::string kNbsp = "\xC2\xA0";

// The same text changes meaning with the locale: "1.5" is 1.5 under the decimal point, a failure
// under the decimal comma and 15 under German grouping. Grouping signs are skipped wherever they
// follow the first digit of the integer part, so "12,5" is 125, where leadingValue stops at 12.
// "-1,000e306" becomes -1e309 and is out of range, whereas -1e-400 underflows to -0.0 without a
// failure. The text "1\xC2" ends after half of a no-break space and must not pass as grouping.
const std::vector<StrictRow> kStrictRows = {
    {"empty_fails", Loc::Point, "", Reason::NotANumber},
    {"blank_fails", Loc::Point, "   ", Reason::NotANumber},
    {"integer", Loc::Point, "7", Reason::None, 7},
    {"trailing_letter_fails", Loc::Point, "7a", Reason::NotANumber},
    {"outer_spaces_ignored", Loc::Point, "  7.25 ", Reason::None, 7.25},
    {"inner_space_fails", Loc::Point, "1 000", Reason::NotANumber},
    {"signs", Loc::Point, "-7", Reason::None, -7},
    {"plus_sign", Loc::Point, "+7", Reason::None, 7},
    {"negative_zero", Loc::Point, "-0", Reason::None, -0.0},
    {"lone_sign_fails", Loc::Point, "-", Reason::NotANumber},
    {"sign_after_space_inside_fails", Loc::Point, "- 7", Reason::NotANumber},
    {"no_integer_part", Loc::Point, ".5", Reason::None, 0.5},
    {"no_fraction_digits", Loc::Point, "5.", Reason::None, 5},
    {"separator_alone_fails", Loc::Point, ".", Reason::NotANumber},
    {"grouping_skipped", Loc::Point, "1,000,000.25", Reason::None, 1000000.25},
    {"grouping_anywhere_after_first_digit", Loc::Point, "12,5", Reason::None, 125},
    {"grouping_before_first_digit_fails", Loc::Point, ",5", Reason::NotANumber},
    {"grouping_in_fraction_fails", Loc::Point, "1.5,0", Reason::NotANumber},
    {"second_separator_fails", Loc::Point, "1.2.3", Reason::NotANumber},
    {"exponent", Loc::Point, "1.5e3", Reason::None, 1500},
    {"general_text_exponent", Loc::Point, "-1.2345E-05", Reason::None, -1.2345e-5},
    {"exponent_letter_alone_fails", Loc::Point, "1e", Reason::NotANumber},
    {"exponent_sign_alone_fails", Loc::Point, "1e+", Reason::NotANumber},
    {"exponent_without_mantissa_fails", Loc::Point, "e5", Reason::NotANumber},
    {"separator_and_exponent_only_fails", Loc::Point, ".e5", Reason::NotANumber},
    {"hex_fails", Loc::Point, "0x10", Reason::NotANumber},
    {"inf_fails", Loc::Point, "inf", Reason::NotANumber},
    {"nan_fails", Loc::Point, "nan", Reason::NotANumber},
    {"beyond_range", Loc::Point, "1e309", Reason::BeyondDoubleRange},
    {"beyond_range_negative", Loc::Point, "-1,000e306", Reason::BeyondDoubleRange},
    {"underflow_is_zero", Loc::Point, "-1e-400", Reason::None, -0.0},
    {"subnormal", Loc::Point, "4.9406564584124654E-324", Reason::None, kTiny},
    // Decimal comma with U+00A0 grouping.
    {"comma_fraction", Loc::Comma, "1,5", Reason::None, 1.5},
    {"comma_full_stop_fails", Loc::Comma, "1.5", Reason::NotANumber},
    {"comma_written_moment", Loc::Comma, "142,857142857143", Reason::None, 142.857142857143},
    {"comma_no_break_space_grouping", Loc::Comma, "1" + kNbsp + "000,5", Reason::None, 1000.5},
    {"comma_plain_space_grouping_fails", Loc::Comma, "1 000", Reason::NotANumber},
    {"comma_half_a_separator_fails", Loc::Comma, "1\xC2", Reason::NotANumber},
    {"comma_exponent_form", Loc::Comma, "1,5E+16", Reason::None, 1.5e16},
    {"comma_negative_exponent_form", Loc::Comma, "-1,2345E-05", Reason::None, -1.2345e-5},
    {"comma_point_exponent_form_fails", Loc::Comma, "1.5E+16", Reason::NotANumber},
    {"comma_no_integer_part", Loc::Comma, ",5", Reason::None, 0.5},
    // Decimal comma with a full stop for grouping: 1.5 reads as 15.
    {"german_full_stop_groups", Loc::German, "1.5", Reason::None, 15},
    {"german_grouped_fraction", Loc::German, "1.000,25", Reason::None, 1000.25},
    // Multi-byte separators.
    {"arabic_fraction", Loc::Arabic,
     "0\xD9\xAB"
     "5",
     Reason::None, 0.5},
    {"arabic_grouped", Loc::Arabic,
     "1\xD9\xAC"
     "000\xD9\xAB"
     "5",
     Reason::None, 1000.5},
    {"arabic_full_stop_fails", Loc::Arabic, "0.5", Reason::NotANumber},
    // More than 19 digits round by all of them, whichever separator: 2^53 + 1
    // lies halfway between two doubles, so it ties to even and a far nonzero
    // digit tips it up. The comma is read in place, a full stop grouping
    // through the digit copy, a multi-byte separator after swapping it.
    {"long_halfway_ties_to_even", Loc::Comma, "9007199254740993,00000000000000000000", Reason::None,
     9007199254740992.0},
    {"long_beyond_halfway_rounds_up", Loc::Comma, "9007199254740993,00000000000000000001",
     Reason::None, 9007199254740994.0},
    {"german_long_beyond_halfway_rounds_up", Loc::German,
     "9.007.199.254.740.993,00000000000000000001", Reason::None, 9007199254740994.0},
    {"arabic_long_beyond_halfway_rounds_up", Loc::Arabic,
     "9007199254740993\xD9\xAB"
     "00000000000000000001",
     Reason::None, 9007199254740994.0},
};

INSTANTIATE_TEST_SUITE_P(Table, StrictValueTable, ::testing::ValuesIn(kStrictRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// generalText

struct GeneralRow {
    const char* name;
    double value;
    // The two texts differ only in the decimal separator; where the text has none, as in "1E+15",
    // they are equal. No grouping separator is written.
    const char* pointText;
    const char* commaText;
};

void PrintTo(const GeneralRow& row, std::ostream* os) {
    *os << row.name;
}

class GeneralTextTable : public ::testing::TestWithParam<GeneralRow> {};

TEST_P(GeneralTextTable, WritesFifteenDigits) {
    const auto& row = GetParam();
    // EXPECT rather than ASSERT, so a wrong text under one locale does not hide the result under
    // the other.
    EXPECT_EQ(generalText(row.value, decimalPointLocale()), row.pointText) << describe(row.value);
    EXPECT_EQ(generalText(row.value, decimalCommaLocale()), row.commaText) << describe(row.value);
}

// The form is chosen after rounding to 15 digits: 999999999999999.9 rounds up to 10^15 and becomes
// "1E+15", and the double just below 0.0001 rounds to it and stays plain. Trailing zeros are
// dropped, and -0.0 is written as "0". For the ties, 1234567890123.125 has 13 integer digits, so
// two decimals remain and .125 goes to the even .12, while .375 goes to .38. kMax would round to a
// text that strictValue could not read back, so its last digit stays at 1.
const std::vector<GeneralRow> kGeneralRows = {
    // The table of the conversion.
    {"hundred", 100, "100", "100"},
    {"half", 0.5, "0.5", "0,5"},
    {"ten_over_fi", 10 / 1.26, "7.93650793650794", "7,93650793650794"},
    {"third", 1.0 / 3, "0.333333333333333", "0,333333333333333"},
    {"fifteen_digit_integer", 123456789012345, "123456789012345", "123456789012345"},
    {"rounding_raises_exponent", 999999999999999.9, "1E+15", "1E+15"},
    {"exponent_with_fraction", 1.5e16, "1.5E+16", "1,5E+16"},
    {"smallest_plain", 0.0001, "0.0001", "0,0001"},
    {"largest_small_exponent_form", 0.00001, "1E-05", "1E-05"},
    {"negative_small", -0.000012345, "-1.2345E-05", "-1,2345E-05"},
    {"three_digit_exponent", 1e100, "1E+100", "1E+100"},
    // Zeros and integers.
    {"zero", 0.0, "0", "0"},
    {"negative_zero", -0.0, "0", "0"},
    {"rpm", 76, "76", "76"},
    {"most_negative_integer", -2147483648.0, "-2147483648", "-2147483648"},
    // Where the two forms meet and what rounding does there.
    {"fifteen_nines", 999999999999999, "999999999999999", "999999999999999"},
    {"sixteen_digits", 1234567890123456, "1.23456789012346E+15", "1,23456789012346E+15"},
    {"rounding_into_plain_form", std::nextafter(0.0001, 0.0), "0.0001", "0,0001"},
    {"below_plain_form", 0.00009999999999999, "9.999999999999E-05", "9,999999999999E-05"},
    {"small_plain_rounded", 0.000123456789012345678, "0.000123456789012346",
     "0,000123456789012346"},
    {"moment", 1000 / 7.0, "142.857142857143", "142,857142857143"},
    // Doubles that are exactly halfway between two 15-digit decimals round
    // to the even one.
    {"exact_tie_rounds_down_to_even", 1234567890123.125, "1234567890123.12", "1234567890123,12"},
    {"exact_tie_rounds_up_to_even", 1234567890123.375, "1234567890123.38", "1234567890123,38"},
    {"sum_of_tenths", 0.1 + 0.2, "0.3", "0,3"},
    // At the top of the range rounding to nearest would give 1.79769313486232E+308,
    // beyond the double range; the text stays readable instead.
    {"largest_double", kMax, "1.79769313486231E+308", "1,79769313486231E+308"},
    {"top_of_range_boundary", 1.797693134862315e308, "1.79769313486231E+308",
     "1,79769313486231E+308"},
    {"below_top_of_range", std::nextafter(1.797693134862315e308, 0.0), "1.79769313486231E+308",
     "1,79769313486231E+308"},
    {"negative_largest_double", -kMax, "-1.79769313486231E+308", "-1,79769313486231E+308"},
    {"just_below_rounding_up", 1.797693134862305e308, "1.7976931348623E+308",
     "1,7976931348623E+308"},
    {"smallest_subnormal", kTiny, "4.94065645841247E-324", "4,94065645841247E-324"},
    {"negative_tiny", -1e-300, "-1E-300", "-1E-300"},
};

INSTANTIATE_TEST_SUITE_P(Table, GeneralTextTable, ::testing::ValuesIn(kGeneralRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralText, MultiByteDecimalSeparator) {
    const NumericLocale arabic{"\xD9\xAB", "\xD9\xAC"};
    // Covers the exponent form here and the plain form below, since both must insert the two bytes
    // of the separator whole.
    EXPECT_EQ(generalText(-1.5e16, arabic),
              "-1\xD9\xAB"
              "5E+16");
    EXPECT_EQ(generalText(1234.5, arabic),
              "1234\xD9\xAB"
              "5");
}

// std::to_chars serves as the independent reference, because it reads no locale and writes plain
// digits with a minus sign where needed.
TEST(GeneralText, IntegersAreTheirDigits) {
    // Starts with the values most likely to go wrong: zero, the change from one digit to two, and
    // both ends of the 32-bit range.
    std::vector<std::int32_t> values = {0,     1,       -1,         9,           10,         -10,
                                        99999, 1000000, 2147483647, -2147483647, -2147483648};
    // A fixed start makes the sequence the same in every run, so a failing value can be found
    // again. The arithmetic is unsigned on purpose: it wraps modulo 2^32, where signed overflow
    // would be undefined.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        // States above 2147483647 turn into negative numbers here, so the loop covers both signs.
        values.push_back(static_cast<std::int32_t>(state));
    }
    for (const std::int32_t v : values) {
        // The longest text, "-2147483648", takes 11 characters, so 16 are enough. to_chars writes
        // no terminating zero, which is why the string is built from the two pointers.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        const std::string expected(digits, end);
        // A 32-bit integer has at most ten digits, within the fifteen that generalText keeps, and
        // no fraction, so the text must be the same in every locale.
        for (const auto& [name, locale] : testing::everyLocale()) {
            // An ASSERT, since one fault could otherwise print a message for each of the 20011
            // values in each locale.
            ASSERT_EQ(generalText(v, locale), expected) << name;
        }
    }
}

// ---------------------------------------------------------------------------
// roundToLong

struct RoundRow {
    const char* name;
    double value;
    // When true, the row expects OutOfRange and its result field is not looked at.
    bool fails;
    std::int32_t result = 0;
};

void PrintTo(const RoundRow& row, std::ostream* os) {
    *os << row.name;
}

class RoundToLongTable : public ::testing::TestWithParam<RoundRow> {};

// The rounding is the same whatever the floating-point rounding mode.
TEST_P(RoundToLongTable, RoundsHalfToEven) {
    const auto& row = GetParam();
    // A conversion that relied on the current mode would turn 2.5 into 3 under FE_UPWARD; the rows
    // expect 2 in all four modes.
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // fesetround returns 0 when it has set the mode. Without this check, a mode that was not
        // set would seem to pass.
        ASSERT_EQ(std::fesetround(mode), 0);
        const Integer got = roundToLong(row.value);
        // Put back right after the call and before any assertion, because an ASSERT that fails
        // leaves the test at once and would otherwise carry the changed mode into later tests.
        std::fesetround(FE_TONEAREST);
        if (row.fails) {
            EXPECT_EQ(got.failure, (Failure{Operation::RoundToLong, Reason::OutOfRange}))
                << describe(row.value) << " gave " << got.value << ", mode " << mode;
        } else {
            ASSERT_TRUE(got.ok()) << describe(row.value) << ", mode " << mode;
            EXPECT_EQ(got.value, row.result) << describe(row.value) << ", mode " << mode;
        }
    }
}

// Ties decide what happens at the limits. 2147483647.5 lies between 2147483647 and 2147483648 and
// goes to the even one, which is out of range, while -2147483648.5 goes to the even -2147483648
// and fits. The check must therefore apply to the rounded value, not the input.
// 0.49999999999999994 catches the method of adding 0.5 and cutting off, because that sum rounds to
// 1.
const std::vector<RoundRow> kRoundRows = {
    {"rpm_of_nominal", 31.8471337579617, false, 32},
    {"half_to_zero", 0.5, false, 0},
    {"one_and_half_up", 1.5, false, 2},
    {"two_and_half_down", 2.5, false, 2},
    {"minus_two_and_half", -2.5, false, -2},
    {"three_and_half_up", 3.5, false, 4},
    {"minus_half", -0.5, false, 0},
    {"minus_one_and_half", -1.5, false, -2},
    {"just_below_half", 0.49999999999999994, false, 0},
    {"just_above_half", 0.50000000000000011, false, 1},
    {"largest_tie_down", 2147483646.5, false, 2147483646},
    {"largest_below_tie", 2147483647.4999998, false, 2147483647},
    {"lowest_tie_to_even", -2147483648.5, false, -2147483648},
    {"lowest_odd_tie", -2147483647.5, false, -2147483648},
    {"tie_past_largest_fails", 2147483647.5, true},
    {"past_largest_fails", 2147483648.0, true},
    {"past_lowest_fails", -2147483648.5000005, true},
    {"far_beyond_fails", 1e300, true},
    {"infinity_fails", std::numeric_limits<double>::infinity(), true},
    {"nan_fails", std::numeric_limits<double>::quiet_NaN(), true},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundToLongTable, ::testing::ValuesIn(kRoundRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A value that passes through text: generalText, then leadingValue of that
// text. Under a decimal comma the reading stops at the comma.

struct PassRow {
    const char* name;
    double value;
    // Holds the value after rounding to 15 digits, so it may differ from the original: 10 / 1.26
    // comes back as 7.93650793650794.
    double throughPoint;  // leadingValue(generalText(value)) under "."
    // Holds only what stands before the comma, including the sign. An exponent behind the comma is
    // lost as well.
    double throughComma;  // the same under ","
};

void PrintTo(const PassRow& row, std::ostream* os) {
    *os << row.name;
}

class PassThroughText : public ::testing::TestWithParam<PassRow> {};

TEST_P(PassThroughText, LeadingValueOfGeneralText) {
    const auto& row = GetParam();
    // Both locales are tried on the same row, so the table shows side by side what the decimal
    // comma costs.
    for (const bool comma : {false, true}) {
        const NumericLocale locale = comma ? decimalCommaLocale() : decimalPointLocale();
        const std::string text = generalText(row.value, locale);
        const Number got = leadingValue(text);
        const double expected = comma ? row.throughComma : row.throughPoint;
        ASSERT_TRUE(got.ok());
        EXPECT_TRUE(sameBits(got.value, expected))
            << "text \"" << text << "\"\n  got      " << describe(got.value) << "\n  expected "
            << describe(expected);

        // strictValue reads the whole text back under every locale.
        const Number strict = strictValue(text, locale);
        // A text that generalText writes must be readable in full under its own locale. For -kMax
        // this holds only because the text is kept inside the double range.
        ASSERT_TRUE(strict.ok()) << "text \"" << text << "\"";
        // Compared with throughPoint under both locales, since strictValue accepts the comma and
        // therefore loses nothing behind it.
        EXPECT_TRUE(sameBits(strict.value, row.throughPoint))
            << "text \"" << text << "\"\n  got      " << describe(strict.value);
    }
}

// 1.5e16 is written "1,5E+16" under the comma, and leadingValue stops after the 1, so the
// magnitude is gone too. -7.9 becomes -7, cut toward zero rather than rounded. 1e100 survives in
// both locales because "1E+100" has no separator.
const std::vector<PassRow> kPassRows = {
    {"no_separator", 100, 100, 100},
    {"integer_fifteen_digits", 123456789012345, 123456789012345, 123456789012345},
    {"exponent_without_separator", 1e100, 1e100, 1e100},
    {"plain_form_cut", 10 / 1.26, 7.93650793650794, 7},
    {"negative_plain_cut_toward_zero", -7.9, -7.9, -7},
    {"below_one", 0.5, 0.5, 0},
    {"moment", 1000 / 7.0, 142.857142857143, 142},
    {"exponent_form_first_digit", 1.5e16, 1.5e16, 1},
    {"negative_exponent_form_first_digit", -0.000012345, -1.2345e-5, -1},
    {"sixteen_digits_rounded", 1234567890123456, 1.23456789012346e15, 1},
    {"top_of_range_stays_readable", -kMax, -1.79769313486231e308, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, PassThroughText, ::testing::ValuesIn(kPassRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Checked arithmetic

enum class Op { Add, Multiply, Divide, Root };

struct ArithmeticRow {
    const char* name;
    Op op;
    // Root uses only a; its rows put 0 in b to fill the place.
    double a, b;
    Reason reason;  // None: gives `value`
    double value = 0;
};

void PrintTo(const ArithmeticRow& row, std::ostream* os) {
    *os << row.name;
}

// Lets one table drive the four checked operations. A new Op needs a case here and one in
// operationOf, or its rows would be measured against default results.
Number apply(const ArithmeticRow& row) {
    switch (row.op) {
        case Op::Add:
            return add(row.a, row.b);
        case Op::Multiply:
            return multiply(row.a, row.b);
        case Op::Divide:
            return divide(row.a, row.b);
        case Op::Root:
            return squareRoot(row.a);
    }
    return {};
}

// Gives the operation that a failure must name. It is kept apart from apply so that the
// expectation does not come from the result under test.
Operation operationOf(Op op) {
    switch (op) {
        case Op::Add:
            return Operation::Addition;
        case Op::Multiply:
            return Operation::Multiplication;
        case Op::Divide:
            return Operation::Division;
        case Op::Root:
            return Operation::SquareRoot;
    }
    return {};
}

class CheckedArithmetic : public ::testing::TestWithParam<ArithmeticRow> {};

// A row without a reason must succeed with exactly the given bits; any other row must fail with
// its own operation and reason and a value of 0.
TEST_P(CheckedArithmetic, FailsOnlyWhereTheRulesSay) {
    const auto& row = GetParam();
    const Number got = apply(row);
    if (row.reason == Reason::None) {
        ASSERT_TRUE(got.ok()) << "failed with " << got.failure;
        EXPECT_TRUE(sameBits(got.value, row.value))
            << "got " << describe(got.value) << ", expected " << describe(row.value);
    } else {
        EXPECT_EQ(got.failure, (Failure{operationOf(row.op), row.reason}));
        EXPECT_EQ(got.value, 0.0);
    }
}

// A nonzero number over zero is DivisionByZero, whichever sign the zero has, but 0 / 0 is
// InvalidResult. Overflow fails, while underflow quietly gives 0: half of kTiny is a tie and goes
// to the even 0. Rounding is no failure either, so kMax + 1 stays kMax. The sign of zero is
// checked too: 0 / -5 and the root of -0.0 both give -0.0, although the root of any number below
// zero fails, even that of -kTiny.
const std::vector<ArithmeticRow> kArithmeticRows = {
    {"nonzero_over_zero", Op::Divide, 1, 0, Reason::DivisionByZero},
    {"negative_over_zero", Op::Divide, -1, 0, Reason::DivisionByZero},
    {"over_negative_zero", Op::Divide, 1, -0.0, Reason::DivisionByZero},
    {"zero_over_zero", Op::Divide, 0, 0, Reason::InvalidResult},
    {"negative_zero_over_zero", Op::Divide, -0.0, 0, Reason::InvalidResult},
    {"zero_over_negative", Op::Divide, 0, -5, Reason::None, -0.0},
    {"quotient", Op::Divide, 1000, 12.6, Reason::None, 1000 / 12.6},
    {"quotient_underflows", Op::Divide, 1e-300, 1e300, Reason::None, 0},
    {"quotient_subnormal", Op::Divide, 1e-300, 1e10, Reason::None, 1e-300 / 1e10},
    {"quotient_overflows", Op::Divide, 1e300, 1e-300, Reason::BeyondDoubleRange},
    {"product_overflows", Op::Multiply, 1e200, 1e200, Reason::BeyondDoubleRange},
    {"negative_product_overflows", Op::Multiply, -1e200, 1e200, Reason::BeyondDoubleRange},
    {"product_underflows", Op::Multiply, 1e-200, 1e-200, Reason::None, 0},
    {"subnormal_halved", Op::Multiply, kTiny, 0.5, Reason::None, 0},
    {"product_with_unset_ratio", Op::Multiply, 0, 1e300, Reason::None, 0},
    {"sum_overflows", Op::Add, kMax, kMax, Reason::BeyondDoubleRange},
    {"negative_sum_overflows", Op::Add, -kMax, -kMax, Reason::BeyondDoubleRange},
    {"inexact_sum", Op::Add, kMax, 1, Reason::None, kMax},
    {"tenths", Op::Add, 0.1, 0.2, Reason::None, 0.1 + 0.2},
    {"root_of_negative", Op::Root, -1, 0, Reason::InvalidResult},
    {"root_of_negative_subnormal", Op::Root, -kTiny, 0, Reason::InvalidResult},
    {"root_of_negative_zero", Op::Root, -0.0, 0, Reason::None, -0.0},
    {"root_of_zero", Op::Root, 0, 0, Reason::None, 0},
    {"root", Op::Root, 2, 0, Reason::None, 1.4142135623730951},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckedArithmetic, ::testing::ValuesIn(kArithmeticRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericLocales, TheTwoTaughtLocales) {
    // Pins the separators on which the tables above rest: the first member is the decimal
    // separator and the second the grouping one. The comma locale groups with the two bytes of
    // U+00A0, so a plain space in "1 000" is not accepted there.
    EXPECT_EQ(decimalPointLocale(), (NumericLocale{".", ","}));
    EXPECT_EQ(decimalCommaLocale(), (NumericLocale{",", "\xC2\xA0"}));
}

}  // namespace
}  // namespace drivecalc
