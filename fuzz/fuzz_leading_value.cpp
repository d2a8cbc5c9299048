// leadingValue on any bytes: never an infinity or NaN, only the range
// failure, and the same number whether the text takes the one-pass path or
// the exact reader (a trailing blank, or blanks removed, change nothing).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "fuzz/fuzz_support.h"

using namespace drivecalc;
using drivecalc::fuzz::check;
using drivecalc::fuzz::sameBits;

namespace {

void checkShape(const Number& n, std::string_view text) {
    if (n.ok()) {
        check(std::isfinite(n.value), "leadingValue gave a non-finite value", text);
    } else {
        check(n.failure == Failure{Operation::LeadingValue, Reason::BeyondDoubleRange},
              "leadingValue failed other than beyond the double range", text);
        check(n.value == 0.0, "a failed leadingValue holds a value", text);
    }
}

void checkSame(const Number& a, const Number& b, const char* what, std::string_view text) {
    check(a.failure == b.failure && sameBits(a.value, b.value), what, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Number n = leadingValue(text);
    checkShape(n, text);

    std::string padded(text);
    padded += ' ';
    checkSame(n, leadingValue(padded), "a trailing blank changed leadingValue", text);

    std::string stripped;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') stripped += c;
    }
    checkSame(n, leadingValue(stripped), "removing blanks changed leadingValue", text);

    if (n.ok()) {
        // Written back under a decimal point and read again: rounded to 15
        // significant digits.
        const std::string written = generalText(n.value, decimalPointLocale());
        const Number back = leadingValue(written);
        const double expected = n.value == 0 ? 0.0 : fuzz::roundedTo15(n.value);
        check(back.ok() && sameBits(back.value, expected),
              "leadingValue(generalText(x)) is not x rounded to 15 digits", written);
    }
    return 0;
}
