// Correct rounding against a public corpus of float parser test strings
// (tests/data/parse-number): every string must give the exact float64 bits
// of the corpus, and a string whose value lies beyond the double range must
// fail as such. The same holds with a sign in front, with blanks inside (for
// leadingValue) and with a decimal comma and U+00A0 grouping (for
// strictValue).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "tests/numeric/test_support.h"

#ifndef DRIVECALC_PARSE_NUMBER_CORPUS
#error "DRIVECALC_PARSE_NUMBER_CORPUS must name the corpus file"
#endif

namespace drivecalc {
namespace {

using testing::describe;

// An exponent field of all ones with a zero fraction. It serves as a marker here: the readers must
// answer such a string with a failure, not with an infinite value.
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;
// Flipping this bit by XOR turns the corpus bits into those expected for the same string after a
// minus sign. It also holds for the marker above and for zero, where "-0" must give the bits of
// -0.0.
constexpr std::uint64_t kSignBit = 0x8000000000000000;

struct Case {
    std::uint64_t bits;  // float64 of the string; kInfinityBits: beyond range
    std::string text;
};

// Loads the corpus once for the whole suite. The tests share the vector and only read it, so their
// order does not matter.
class ParseNumberCorpus : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(DRIVECALC_PARSE_NUMBER_CORPUS, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << DRIVECALC_PARSE_NUMBER_CORPUS;
        cases_ = new std::vector<Case>;
        std::string line;
        while (std::getline(in, line)) {
            // float16, float32, float64 bits, then the string.
            if (line.size() < 32) continue;
            Case c;
            // The columns are fixed: 4 hex digits, a blank, 8, a blank, 16, a blank. The float64
            // digits therefore sit at offsets 14 to 29 and the string starts at 31, which is why a
            // line needs at least 32 characters to hold a string.
            const auto [ptr, ec] = std::from_chars(line.data() + 14, line.data() + 30, c.bits, 16);
            // Comparing ptr with the end of the column makes sure that all 16 characters were hex
            // digits; from_chars alone would accept a shorter run.
            ASSERT_TRUE(ec == std::errc{} && ptr == line.data() + 30) << "bad line: " << line;
            c.text = line.substr(31);
            cases_->push_back(std::move(c));
        }
        // The tests loop over the cases, so with an empty or truncated corpus they would pass
        // without checking much. This floor prevents that.
        ASSERT_GT(cases_->size(), 20000u);
    }
    static void TearDownTestSuite() {
        delete cases_;
        cases_ = nullptr;
    }

    static std::vector<Case>* cases_;
};

std::vector<Case>* ParseNumberCorpus::cases_ = nullptr;

// Counts mismatches and keeps a readable report of the first few.
class Tally {
  public:
    // Values are compared by their bits, because == would take -0.0 for 0.0. A match returns
    // early; whatever falls through is recorded as a mismatch.
    void check(const std::string& text, const Number& got, std::uint64_t expected, Operation op) {
        ++checked_;
        if (expected == kInfinityBits || expected == (kInfinityBits | kSignBit)) {
            // Operation and reason must both match, so a failure reported under the other reader's
            // name counts as a mismatch.
            if (got.failure == Failure{op, Reason::BeyondDoubleRange}) return;
            mismatch(text, got, "failure BeyondDoubleRange");
        } else {
            if (got.ok() && std::bit_cast<std::uint64_t>(got.value) == expected) return;
            mismatch(text, got, describe(std::bit_cast<double>(expected)));
        }
    }

    [[nodiscard]] int mismatches() const { return mismatches_; }
    [[nodiscard]] const std::string& report() const { return report_; }
    [[nodiscard]] int checked() const { return checked_; }

  private:
    void mismatch(const std::string& text, const Number& got, const std::string& expected) {
        // Counting goes on after the tenth mismatch and only the report stops growing, so the
        // final figure stays exact.
        if (++mismatches_ > 10) return;
        report_ +=
            "\n\"" + (text.size() > 120 ? text.substr(0, 120) + "..." : text) + "\"\n  got      ";
        if (got.ok()) {
            report_ += describe(got.value);
        } else {
            report_ += "a failure";
        }
        report_ += "\n  expected " + expected;
    }

    int checked_ = 0;
    int mismatches_ = 0;
    std::string report_;
};

// Blanks of every kind between the characters, at varying distances.
std::string withBlanks(const std::string& text) {
    static const char blanks[] = {' ', '\t', '\n'};
    std::string out;
    out.reserve(text.size() + text.size() / 2 + 2);
    out += ' ';
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (i % 3 != 1) out += blanks[i % 3];
    }
    out += '\n';
    return out;
}

// The decimal point replaced by a comma, and the integer part grouped by
// thousands with U+00A0.
std::string withDecimalComma(const std::string& text) {
    // The integer part ends at the point or the exponent, whichever comes first, or at the end of
    // the text. For ".5" it is empty and nothing is grouped.
    const std::size_t integerEnd = text.find_first_of(".eE");
    const std::size_t integerDigits = integerEnd == std::string::npos ? text.size() : integerEnd;
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A separator goes in where a multiple of three integer digits remains: in "12345.6" that
        // is i = 2, as 5 - 2 = 3, giving "12", U+00A0, "345,6". The test i > 0 keeps "123" from
        // starting with a separator.
        if (i > 0 && i < integerDigits && (integerDigits - i) % 3 == 0) out += "\xC2\xA0";
        out += text[i] == '.' ? ',' : text[i];
    }
    return out;
}

TEST_F(ParseNumberCorpus, LeadingValueGivesTheExactBits) {
    Tally tally;
    for (const Case& c : *cases_) {
        tally.check(c.text, leadingValue(c.text), c.bits, Operation::LeadingValue);
        tally.check("-" + c.text, leadingValue("-" + c.text), c.bits ^ kSignBit,
                    Operation::LeadingValue);
        tally.check("+" + c.text, leadingValue("+" + c.text), c.bits, Operation::LeadingValue);
    }
    // Checked after the loop, so one run covers the whole corpus and reports its mismatches
    // together.
    EXPECT_EQ(tally.mismatches(), 0) << "of " << tally.checked() << tally.report();
}

TEST_F(ParseNumberCorpus, LeadingValueIgnoresBlanksInside) {
    Tally tally;
    for (const Case& c : *cases_) {
        const std::string blank = withBlanks(c.text);
        tally.check(blank, leadingValue(blank), c.bits, Operation::LeadingValue);
        // The sign goes in before the blanks, so one also falls between sign and number: "-5"
        // becomes " - 5" with a line break at the end.
        const std::string negative = withBlanks("-" + c.text);
        tally.check(negative, leadingValue(negative), c.bits ^ kSignBit, Operation::LeadingValue);
    }
    EXPECT_EQ(tally.mismatches(), 0) << "of " << tally.checked() << tally.report();
}

TEST_F(ParseNumberCorpus, StrictValueGivesTheExactBits) {
    const NumericLocale point = decimalPointLocale();
    Tally tally;
    for (const Case& c : *cases_) {
        tally.check(c.text, strictValue(c.text, point), c.bits, Operation::StrictValue);
        tally.check("-" + c.text, strictValue("-" + c.text, point), c.bits ^ kSignBit,
                    Operation::StrictValue);
        const std::string padded = " +" + c.text + "  ";
        tally.check(padded, strictValue(padded, point), c.bits, Operation::StrictValue);
    }
    EXPECT_EQ(tally.mismatches(), 0) << "of " << tally.checked() << tally.report();
}

TEST_F(ParseNumberCorpus, StrictValueUnderDecimalComma) {
    const NumericLocale comma = decimalCommaLocale();
    Tally tally;
    for (const Case& c : *cases_) {
        const std::string text = withDecimalComma(c.text);
        tally.check(text, strictValue(text, comma), c.bits, Operation::StrictValue);
        // The sign is added after the conversion, since withDecimalComma would count it as a
        // digit: "-123" would get a separator right behind the minus.
        tally.check("-" + text, strictValue("-" + text, comma), c.bits ^ kSignBit,
                    Operation::StrictValue);
    }
    EXPECT_EQ(tally.mismatches(), 0) << "of " << tally.checked() << tally.report();
}

}  // namespace
}  // namespace drivecalc
