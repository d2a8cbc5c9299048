// Properties over many random values and texts: generalText is always read
// back by strictValue as the value rounded to 15 significant digits, and no
// reader ever gives an infinity or NaN.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "tests/numeric/test_support.h"

namespace drivecalc {
namespace {

using testing::bitsOf;
using testing::describe;
using testing::roundedToSignificant;

// Random doubles of the kinds that matter: any bit pattern, the magnitudes
// the drive data has, values written with exactly 15 digits, and values next
// to a halfway point between two 15-digit decimals.
std::vector<double> randomDoubles(std::size_t perKind) {
    // The fixed seed gives the same values on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937_64 random(20240601);
    std::vector<double> values;
    for (std::size_t i = 0; i < perKind; ++i) {
        double x;
        do {
            // Uniform bits spread the values evenly over the binary exponents, subnormals
            // included. Infinities and NaNs, whose exponent field is all ones, are drawn again.
            x = std::bit_cast<double>(random());
        } while (!std::isfinite(x));
        values.push_back(x);
    }
    // The exponent is drawn uniformly, not the value; otherwise nearly all values would lie in the
    // top decades. Each decade from 1e-6 to 1e16 is equally likely.
    std::uniform_real_distribution<double> logMagnitude(-6, 16);
    for (std::size_t i = 0; i < perKind; ++i) {
        const double x = std::pow(10.0, logMagnitude(random));
        values.push_back(random() % 2 ? x : -x);
    }
    // From 10^14 to 10^15 - 1, so each mantissa has exactly 15 digits and no leading zero.
    std::uniform_int_distribution<std::int64_t> mantissa15(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-320, 300);
    for (std::size_t i = 0; i < perKind; ++i) {
        for (const std::int64_t tail : {0, 5}) {
            // d.dddddddddddddd[5] times a power of ten.
            char text[64];
            char* end = std::to_chars(text, text + sizeof text, mantissa15(random)).ptr;
            // A sixteenth digit 5 puts the decimal midway between two neighbours of 15 digits:
            // 1234567890123455 lies between 123456789012345 and 123456789012346, each times ten.
            if (tail) *end++ = '5';
            *end++ = 'e';
            end = std::to_chars(end, text + sizeof text, exponent(random)).ptr;
            // from_chars leaves x untouched when the result is out of range, so the 0 set here is
            // what the test below recognises. This does happen: 15 digits with exponent 300 come
            // to 1e314 or more.
            double x = 0;
            std::from_chars(text, end, x);
            if (x == 0 || !std::isfinite(x)) continue;
            values.push_back(x);
            if (tail) {
                // The double nearest to a midpoint may lie on either side of it. Its two
                // neighbours are added so that rounding is tried both down and up.
                values.push_back(std::nextafter(x, 0.0));
                values.push_back(std::nextafter(x, HUGE_VAL));
            }
        }
    }
    return values;
}

// Checks the form only, not the value. The text is consumed from left to right, with i never
// passing its end, which the call of compare below relies on.
bool wellFormed(const std::string& text, const NumericLocale& locale) {
    // [-] digits [sep digits] [E (+|-) digit digit+]
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Moves the given position past a run of digits and returns the length of the run, 0 if there
    // is none.
    const auto digitsFrom = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - start;
    };
    if (digitsFrom(i) == 0) return false;
    if (text.compare(i, locale.decimalSeparator.size(), locale.decimalSeparator) == 0) {
        i += locale.decimalSeparator.size();
        // digitsFrom has already moved i, so text[i - 1] is the last digit of the fraction. "1.5"
        // passes, "1.50" and "1." do not.
        if (digitsFrom(i) == 0 || text[i - 1] == '0') return false;  // no trailing zeros
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i == text.size() || (text[i] != '+' && text[i] != '-')) return false;
        ++i;
        // At least two exponent digits are required: "1E+05" passes, "1E+5" does not.
        if (digitsFrom(i) < 2) return false;
    }
    // Anything left over refuses the text, so a grouping separator is refused too.
    return i == text.size() && text != "-0";
}

TEST(RoundTrip, StrictValueReadsGeneralTextBackInEveryLocale) {
    const std::vector<double> values = randomDoubles(5000);
    for (const auto& [name, locale] : testing::everyLocale()) {
        int failures = 0;
        for (const double x : values) {
            const std::string text = generalText(x, locale);
            const Number back = strictValue(text, locale);
            const double expected = roundedToSignificant(x, 15);
            // Besides value and form, the text must be stable: writing the value read back has to
            // give the same text again.
            if (!back.ok() || bitsOf(back.value) != bitsOf(expected) || !wellFormed(text, locale) ||
                generalText(back.value, locale) != text) {
                ADD_FAILURE() << name << ": " << describe(x) << " written \"" << text
                              << "\", read back " << (back.ok() ? describe(back.value) : "failed")
                              << ", expected " << describe(expected);
                // Leaves the loop over the values only, so the remaining locales are still tried
                // after ten failures in one.
                if (++failures == 10) break;
            }
        }
    }
}

TEST(RoundTrip, LeadingValueReadsDecimalPointTextBack) {
    for (const double x : randomDoubles(5000)) {
        // leadingValue takes no locale, so only text with a decimal point can be read back through
        // it.
        const std::string text = generalText(x, decimalPointLocale());
        const Number back = leadingValue(text);
        const double expected = roundedToSignificant(x, 15);
        ASSERT_TRUE(back.ok() && bitsOf(back.value) == bitsOf(expected))
            << "\"" << text << "\" read back as " << describe(back.value) << ", expected "
            << describe(expected);
    }
}

// Random texts from the pieces a user might type or paste.
std::vector<std::string> randomTexts(std::size_t count) {
    // The pieces include exponents far out of range, grouping and decimal signs of several bytes,
    // and a lone "\xC2", which is an incomplete UTF-8 sequence.
    static const std::vector<std::string> pieces = {
        "0",        "1",        "5",        "9",    "00",   "999999999",    "e",    "E",    "+",
        "-",        ".",        ",",        " ",    "\t",   "\n",           "\r",   "a",    "x",
        "mm",       "inf",      "nan",      "e9",   "e999", "e-999",        "E+99", "e308", "1e",
        "\xD9\xAB", "\xD9\xAC", "\xC2\xA0", "\xC2", "'",    "\xE2\x80\xAF", "&H",   "d"};
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text;
        // Every hundredth text, starting with the first, has 2000 pieces; the others have 0 to 15,
        // so empty texts occur as well.
        const std::size_t n = i % 100 == 0 ? 2000 : random() % 16;
        for (std::size_t k = 0; k < n; ++k) text += pieces[random() % pieces.size()];
        texts.push_back(std::move(text));
    }
    return texts;
}

TEST(Readers, NeverGiveInfinityOrNaN) {
    const auto locales = testing::everyLocale();
    for (const std::string& text : randomTexts(50000)) {
        const Number lead = leadingValue(text);
        if (lead.ok()) {
            ASSERT_TRUE(std::isfinite(lead.value)) << "\"" << text << "\"";
        } else {
            // Being beyond the range is the only failure allowed here: a text without any number
            // must still give an ok result from leadingValue, while strictValue may answer
            // NotANumber.
            ASSERT_EQ(lead.failure, (Failure{Operation::LeadingValue, Reason::BeyondDoubleRange}));
            ASSERT_EQ(lead.value, 0.0);
        }
        for (const auto& [name, locale] : locales) {
            const Number strict = strictValue(text, locale);
            if (strict.ok()) {
                ASSERT_TRUE(std::isfinite(strict.value)) << name << " \"" << text << "\"";
            } else {
                ASSERT_EQ(strict.failure.operation, Operation::StrictValue);
                ASSERT_TRUE(strict.failure.reason == Reason::NotANumber ||
                            strict.failure.reason == Reason::BeyondDoubleRange);
                ASSERT_EQ(strict.value, 0.0);
            }
        }
    }
}

// Two scanners, one number: where a text is a plain number for strictValue
// under a decimal point (no grouping, no blanks), leadingValue reads the
// same bits.
TEST(Readers, AgreeOnPlainNumbers) {
    int compared = 0;
    for (const std::string& text : randomTexts(50000)) {
        // Texts with commas or these blanks are left out because the readers treat them
        // differently: leadingValue skips blanks inside a number, for instance.
        if (text.find_first_of(", \t\n") != std::string::npos) continue;
        const Number strict = strictValue(text, decimalPointLocale());
        // Only NotANumber is skipped. Texts beyond the double range stay in, so both readers have
        // to fail on them.
        if (strict.failure.reason == Reason::NotANumber) continue;
        ++compared;
        const Number lead = leadingValue(text);
        ASSERT_EQ(lead.ok(), strict.ok()) << "\"" << text << "\"";
        // Also holds when both fail, since a failed Number carries the value 0.0.
        ASSERT_EQ(bitsOf(lead.value), bitsOf(strict.value))
            << "\"" << text << "\": " << describe(lead.value) << " vs " << describe(strict.value);
    }
    EXPECT_GT(compared, 100);  // the generator does produce numbers
}

}  // namespace
}  // namespace drivecalc
