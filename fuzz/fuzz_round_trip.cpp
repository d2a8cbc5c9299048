// generalText -> strictValue on any finite double under several locales:
// the text has the written form and reads back as the value rounded to 15
// significant digits; under a decimal point leadingValue agrees.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric.h"
#include "fuzz/fuzz_support.h"

using namespace drivecalc;
using drivecalc::fuzz::check;
using drivecalc::fuzz::sameBits;

namespace {

// [-] digits [sep digits without a trailing zero] [E (+|-) digit digit+],
// never "-0".
bool wellFormed(const std::string& text, const NumericLocale& locale) {
    // One cursor shared by all the checks below: digits() moves it past a run of digits and
    // returns the run's length, so calling it also consumes text.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (digits() == 0) return false;
    if (text.compare(i, locale.decimalSeparator.size(), locale.decimalSeparator) == 0) {
        i += locale.decimalSeparator.size();
        // The digit count is tested first, so text[i - 1] is a digit of the fraction: "1.5"
        // passes, "1.50" and "1." do not.
        if (digits() == 0 || text[i - 1] == '0') return false;
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i == text.size() || (text[i] != '+' && text[i] != '-')) return false;
        ++i;
        // An exponent needs two digits or more: "1E+05" passes, "1E+5" does not.
        if (digits() < 2) return false;
    }
    // Leftover characters fail here, and "-0" is excluded by name because it fits the grammar
    // above.
    return i == text.size() && text != "-0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const double x = std::bit_cast<double>(bits);
    if (!std::isfinite(x)) return 0;
    // The first eight bytes are the double and the ninth picks the locale; an input of exactly
    // eight bytes uses locale 0.
    const NumericLocale& locale = fuzz::localeNumber(size > 8 ? data[8] : 0);

    const std::string text = generalText(x, locale);
    check(wellFormed(text, locale), "generalText wrote an unexpected form", text);
    const Number back = strictValue(text, locale);
    check(back.ok(), "strictValue did not read generalText back", text);
    // sameBits tells -0.0 from 0.0, so either zero is expected back as positive zero.
    check(sameBits(back.value, x == 0 ? 0.0 : fuzz::roundedTo15(x)),
          "strictValue(generalText(x)) is not x rounded to 15 digits", text);
    check(generalText(back.value, locale) == text, "generalText is not stable", text);

    const Number lead = leadingValue(text);
    check(lead.ok() && std::isfinite(lead.value), "leadingValue of generalText failed", text);
    // The numbers are compared only under a decimal point, since leadingValue takes no locale and
    // can stop at another separator, as in "0,5".
    if (locale.decimalSeparator == ".") {
        check(sameBits(lead.value, back.value), "leadingValue and strictValue disagree", text);
    }
    return 0;
}
