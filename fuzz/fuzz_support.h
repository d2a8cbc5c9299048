// Shared checks of the fuzz targets: a failed check prints what failed and
// aborts, which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/numeric.h"

namespace drivecalc::fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::fputs("check failed: ", stderr);
    std::fputs(what, stderr);
    if (!detail.empty()) {
        std::fputs(": ", stderr);
        std::fwrite(detail.data(), 1, detail.size(), stderr);
    }
    std::fputc('\n', stderr);
    std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
    if (!condition) fail(what, detail);
}

inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Locales of real environments, and two with longer separators.
inline const NumericLocale& localeNumber(unsigned n) {
    static const NumericLocale locales[] = {
        decimalPointLocale(),      // "." and ","
        decimalCommaLocale(),      // "," and U+00A0
        {",", "."},                // German
        {".", "'"},                // Swiss
        {",", "\xE2\x80\xAF"},     // French, U+202F
        {"\xD9\xAB", "\xD9\xAC"},  // Arabic, U+066B and U+066C
        {".", " "},                // a space for grouping
        {"<dec>", "::"},           // multi-byte oddities
    };
    return locales[n % (sizeof locales / sizeof locales[0])];
}

// x rounded to 15 significant digits, by a route independent of generalText;
// at the top of the range, the largest 15-digit decimal within it.
inline double roundedTo15(double x) {
    if (std::fabs(x) >= 1.797693134862315e308) return std::copysign(1.79769313486231e308, x);
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14).ptr;
    double rounded = 0;
    std::from_chars(text, end, rounded);
    return rounded;
}

}  // namespace drivecalc::fuzz
