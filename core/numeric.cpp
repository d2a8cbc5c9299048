// Number <-> text conversions and checked arithmetic.
//
// The readers check the form with a scanner of their own and give the
// characters it accepted to fast_float, which rounds correctly at any length;
// generalText is {fmt}'s "{:.15G}" with the locale's separator. Neither
// library reads the C library's locale or float conversions, so every
// platform writes and reads the same texts.
#include "core/numeric.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace drivecalc {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// fast_float on a number the scanners accepted:  [+-] digits [point digits]
// [(e|E) [+-] digits]  with at least one digit in the mantissa. An infinity
// is the overflow; an underflow gives a zero or a subnormal with its sign
// (newer fast_float versions add result_out_of_range to both).
Number convert(std::string_view number, char point, Operation op) {
    const char* first = number.data();
    const char* const last = first + number.size();
    if (*first == '+') ++first;
    double value = 0.0;
    const fast_float::parse_options options(fast_float::chars_format::general, point);
    fast_float::from_chars_advanced(first, last, value, options);
    if (std::isinf(value)) return Number{0.0, {op, Reason::BeyondDoubleRange}};
    return Number{value, {}};
}

// Where leadingValue's number stands in its text.
struct LeadingScan {
    std::size_t first = 0;  // its first character
    std::size_t last = 0;   // just past its last character
    std::size_t end = 0;    // the first character left unread, or the size
    bool blanksInside = false;
    bool anyDigit = false;
};

LeadingScan scanLeading(std::string_view text) {
    const std::size_t size = text.size();
    LeadingScan scan;
    std::size_t i = 0;
    std::size_t taken = 0;
    const auto skipBlanks = [&] {
        while (i != size && isBlank(text[i])) ++i;
    };
    const auto at = [&](char a, char b) { return i != size && (text[i] == a || text[i] == b); };
    const auto take = [&] {
        ++taken;
        scan.last = ++i;
        skipBlanks();
    };
    const auto digits = [&] {
        const std::size_t before = taken;
        while (i != size && isDigit(text[i])) take();
        return taken != before;
    };
    skipBlanks();
    scan.first = scan.last = i;
    if (at('+', '-')) take();
    scan.anyDigit = digits();
    if (at('.', '.')) {
        take();
        scan.anyDigit = digits() || scan.anyDigit;
    }
    if (scan.anyDigit && at('e', 'E')) {
        const std::size_t letter = i;
        const std::size_t lastBefore = scan.last;
        const std::size_t takenBefore = taken;
        take();
        if (at('+', '-')) take();
        if (!digits()) {
            // Not an exponent: the letter is left unread.
            i = letter;
            scan.last = lastBefore;
            taken = takenBefore;
        }
    }
    scan.end = i;
    scan.blanksInside = scan.last - scan.first != taken;
    return scan;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
    return !what.empty() && text.substr(at).starts_with(what);
}

// Checks a strictValue text, spaces at its ends removed. With `out`, writes
// the number there as fast_float reads it: the group separators dropped, a
// full stop for the decimal separator. `plain` tells whether the text is
// already in that form but for a decimal separator of one byte.
bool scanStrict(std::string_view text, const NumericLocale& locale, std::string* out, bool& plain) {
    const std::string_view point = locale.decimalSeparator;
    const std::size_t size = text.size();
    std::size_t i = 0;
    bool anyDigit = false;
    bool grouped = false;
    bool fraction = false;
    const auto keep = [&out](char c) {
        if (out != nullptr) out->push_back(c);
    };
    const auto digits = [&] {
        while (i != size && isDigit(text[i])) {
            keep(text[i++]);
            anyDigit = true;
        }
    };
    if (i != size && (text[i] == '+' || text[i] == '-')) keep(text[i++]);
    while (i != size) {
        if (isDigit(text[i])) {
            digits();
        } else if (startsWith(text, i, point)) {
            keep('.');
            i += point.size();
            fraction = true;
            break;
        } else if (anyDigit && startsWith(text, i, locale.groupSeparator)) {
            i += locale.groupSeparator.size();
            grouped = true;
        } else {
            break;
        }
    }
    if (fraction) digits();
    if (!anyDigit) return false;
    if (i != size && (text[i] == 'e' || text[i] == 'E')) {
        keep(text[i++]);
        if (i != size && (text[i] == '+' || text[i] == '-')) keep(text[i++]);
        if (i == size || !isDigit(text[i])) return false;
        digits();
    }
    plain = !grouped && (!fraction || point.size() == 1);
    return i == size;
}

}  // namespace

NumericLocale decimalPointLocale() {
    return NumericLocale{".", ","};
}

NumericLocale decimalCommaLocale() {
    return NumericLocale{",", "\xC2\xA0"};
}

std::size_t leadingPrefixLength(std::string_view text) {
    return scanLeading(text).end;
}

Number leadingValue(std::string_view text) {
    const LeadingScan scan = scanLeading(text);
    if (!scan.anyDigit) return Number{0.0, {}};
    const std::string_view number = text.substr(scan.first, scan.last - scan.first);
    if (!scan.blanksInside) return convert(number, '.', Operation::LeadingValue);
    std::string compact;
    for (const char c : number) {
        if (!isBlank(c)) compact.push_back(c);
    }
    return convert(compact, '.', Operation::LeadingValue);
}

Number strictValue(std::string_view text, const NumericLocale& locale) {
    const Number notANumber{0.0, {Operation::StrictValue, Reason::NotANumber}};
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return notANumber;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    bool plain = false;
    if (!scanStrict(text, locale, nullptr, plain)) return notANumber;
    const std::string_view point = locale.decimalSeparator;
    if (plain) return convert(text, point.size() == 1 ? point[0] : '.', Operation::StrictValue);
    std::string compact;
    scanStrict(text, locale, &compact, plain);
    return convert(compact, '.', Operation::StrictValue);
}

std::string generalText(double value, const NumericLocale& locale) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) {
        // Outside the contract; written as {fmt} writes it: inf, -inf, nan.
        return fmt::format(FMT_COMPILE("{}"), value);
    }
    std::string text = fmt::format(FMT_COMPILE("{:.15G}"), value);
    // The largest doubles would round beyond the double range; they get the
    // 15-digit decimal below, so that the text reads back.
    constexpr std::string_view kBeyond = "1.79769313486232E+308";
    constexpr std::string_view kBelow = "1.79769313486231E+308";
    if (text.ends_with(kBeyond)) text.replace(text.size() - kBeyond.size(), kBeyond.size(), kBelow);
    const std::size_t point = text.find('.');
    if (point != std::string::npos && locale.decimalSeparator != ".") {
        text.replace(point, 1, locale.decimalSeparator);
    }
    return text;
}

Integer roundToLong(double value) {
    const Integer outOfRange{0, {Operation::RoundToLong, Reason::OutOfRange}};
    if (!std::isfinite(value)) return outOfRange;
    // floor and the difference below are exact, so the rounding does not
    // depend on the floating-point environment.
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return outOfRange;
    return Integer{static_cast<std::int32_t>(rounded), {}};
}

namespace {

Number checked(double result, Operation op) {
    if (std::isnan(result)) return Number{0.0, {op, Reason::InvalidResult}};
    if (std::isinf(result)) return Number{0.0, {op, Reason::BeyondDoubleRange}};
    return Number{result, {}};
}

}  // namespace

Number add(double a, double b) {
    return checked(a + b, Operation::Addition);
}

Number multiply(double a, double b) {
    return checked(a * b, Operation::Multiplication);
}

Number divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            return Number{0.0, {Operation::Division, Reason::InvalidResult}};
        return Number{0.0, {Operation::Division, Reason::DivisionByZero}};
    }
    return checked(a / b, Operation::Division);
}

Number squareRoot(double a) {
    if (a < 0.0) return Number{0.0, {Operation::SquareRoot, Reason::InvalidResult}};
    return checked(std::sqrt(a), Operation::SquareRoot);
}

}  // namespace drivecalc
