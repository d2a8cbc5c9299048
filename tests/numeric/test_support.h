// Helpers for the numeric tests: exact descriptions of doubles for failure
// messages, and the locales the tests run under.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cases/printers.h"
#include "core/numeric.h"

namespace drivecalc::testing {

inline std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The exact decimal value of a double (every digit of its binary value) and
// its hexadecimal float form, e.g. "0x1.8p+0 = 1.5".
inline std::string describe(double value) {
    char hex[64];
    auto end = std::to_chars(hex, hex + sizeof hex, value, std::chars_format::hex).ptr;
    std::string out = hex[0] == '-' ? "-0x" : "0x";
    out.append(hex[0] == '-' ? hex + 1 : hex, end);
    // A double has at most 767 significant decimal digits.
    char exact[1100];
    end = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 766).ptr;
    std::string decimal(exact, end);
    const auto e = decimal.find('e');
    const auto mantissa = decimal.substr(0, e);
    auto last = mantissa.find_last_not_of('0');
    if (mantissa[last] == '.') --last;
    out += " = " + mantissa.substr(0, last + 1) + decimal.substr(e);
    return out;
}

// The text of a double as libstdc++ rounds it to `digits` significant
// digits in scientific form; read back, this is the reference for "rounded
// to 15 significant digits". At the top of the range, where that rounding
// lies beyond the double range, generalText writes the largest 15-digit
// decimal within it.
inline double roundedToSignificant(double value, int digits) {
    if (digits == 15 && std::fabs(value) >= 1.797693134862315e308) {
        return std::copysign(1.79769313486231e308, value);
    }
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1)
            .ptr;
    double rounded = 0;
    std::from_chars(text, end, rounded);
    return rounded;
}

struct NamedLocale {
    const char* name;
    NumericLocale locale;
};

// Locales of real environments: the two the program is taught on, plus
// German (comma, full stop grouping), Swiss (point, apostrophe), French
// (comma, narrow no-break space) and Arabic (U+066B and U+066C).
inline std::vector<NamedLocale> everyLocale() {
    return {
        {"decimalPoint", decimalPointLocale()},
        {"decimalComma", decimalCommaLocale()},
        {"german", {",", "."}},
        {"swiss", {".", "'"}},
        {"french", {",", "\xE2\x80\xAF"}},
        {"arabic", {"\xD9\xAB", "\xD9\xAC"}},
    };
}

}  // namespace drivecalc::testing
