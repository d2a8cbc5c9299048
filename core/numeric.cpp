// Number <-> text conversions and checked arithmetic.
//
// Readers. Each validates the text with its own scanner; only the validated
// characters are converted, by fast_float, which rounds correctly whatever
// the length. The common case (a short number without blanks or grouping) is
// read in one pass: up to 19 significant digits as an integer, scaled by one
// exact power of ten when that single correctly rounded operation gives the
// value, else handed to fast_float as it stands. Everything else goes to the
// exact readers, which copy the significant digits into a small ASCII buffer
// of the form  digits 'e' [-] digits  for fast_float. They keep the first
// kMaxDigits significant digits and replace any nonzero digit beyond them by
// one sticky '1': every point halfway between two doubles (and the overflow
// threshold) has at most 767 significant digits, so the shortened number
// rounds exactly like the full one. The decimal magnitude of the digits
// settles what lies far beyond the double range before any conversion;
// near it, an infinity from fast_float is the overflow (older fast_float
// versions give the infinity or zero without an error, newer ones add
// result_out_of_range; both are handled alike).
//
// Writer. generalText rounds to 15 significant digits with {fmt}: from the
// shortest representation where that decides the digits, else from {fmt}'s
// exact rounding to a precision. It lays the digits out in printf's %.15G
// form, with the locale's decimal separator.
//
// Neither library needs the C library's float conversions, the locale or a
// floating-point std::from_chars / std::to_chars, so the same code serves
// every platform; {fmt} is used header-only.
#include "core/numeric.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace drivecalc {

namespace {

constexpr int kMaxDigits = 768;

// Exponent digits are accumulated up to this bound and then saturate: any
// larger exponent gives the same result (overflow, or a zero).
constexpr std::int64_t kExponentLimit = 1'000'000'000;

// Beyond these decimal magnitudes (power of ten of the first significant
// digit) the result is known without rounding: 1E+309 exceeds the largest
// double, 1E-325 is below half the smallest subnormal.
constexpr std::int64_t kOverflowMagnitude = 309;
constexpr std::int64_t kUnderflowMagnitude = -325;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Significant digits of a decimal number, collected while scanning.
class DigitCollector {
  public:
    // One digit of the integer part.
    void integerDigit(char c) {
        sawDigit_ = true;
        if (count_ == 0 && c == '0') return;  // leading zero
        ++integerDigits_;
        keep(c);
    }

    // One digit of the fractional part.
    void fractionDigit(char c) {
        sawDigit_ = true;
        if (count_ == 0 && c == '0') {
            ++leadingFractionZeros_;
            return;
        }
        keep(c);
    }

    [[nodiscard]] bool anyDigit() const { return sawDigit_; }

    // The value |number| = 0.D * 10^(pointExponent + exponent), D the digits.
    // `negative` only chooses the sign of the result.
    [[nodiscard]] Number convert(bool negative, std::int64_t exponent, Operation op) {
        if (count_ == 0) return Number{negative ? -0.0 : 0.0, {}};
        if (sticky_) buffer_[count_++] = '1';
        const std::int64_t point = integerDigits_ - leadingFractionZeros_ + exponent;
        const std::int64_t magnitude = point - 1;
        if (magnitude >= kOverflowMagnitude) return Number{0.0, {op, Reason::BeyondDoubleRange}};
        if (magnitude <= kUnderflowMagnitude) return Number{negative ? -0.0 : 0.0, {}};

        // The digits as an integer times a power of ten; |scale| stays below
        // a few thousand after the checks above.
        std::int64_t scale = point - count_;
        char* end = buffer_ + count_;
        *end++ = 'e';
        if (scale < 0) {
            *end++ = '-';
            scale = -scale;
        }
        char reversed[20];
        int n = 0;
        do {
            reversed[n++] = static_cast<char>('0' + scale % 10);
            scale /= 10;
        } while (scale != 0);
        while (n != 0) *end++ = reversed[--n];

        double value = 0.0;
        const auto [ptr, ec] = fast_float::from_chars(buffer_, end, value);
        if ((ec != std::errc{} && ec != std::errc::result_out_of_range) || ptr != end) {
            // Cannot happen: the buffer is well formed.
            return Number{0.0, {op, Reason::NotANumber}};
        }
        if (std::isinf(value)) return Number{0.0, {op, Reason::BeyondDoubleRange}};
        return Number{negative ? -value : value, {}};
    }

  private:
    void keep(char c) {
        if (count_ < kMaxDigits) {
            buffer_[count_++] = c;
        } else if (c != '0') {
            sticky_ = true;
        }
    }

    // Digits, the sticky digit, 'e', the sign and up to 20 exponent digits.
    char buffer_[kMaxDigits + 24];
    int count_ = 0;
    bool sticky_ = false;
    bool sawDigit_ = false;
    std::int64_t integerDigits_ = 0;         // significant digits before the point
    std::int64_t leadingFractionZeros_ = 0;  // zeros after the point before any digit
};

void accumulateExponent(std::int64_t& exponent, char c) {
    if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
}

// The leadingValue scanner: a cursor that never sees spaces, tabs or line
// feeds.
class SpaceBlindCursor {
  public:
    explicit SpaceBlindCursor(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {
        skip();
    }

    [[nodiscard]] bool atEnd() const { return p_ == end_; }
    [[nodiscard]] char peek() const { return *p_; }
    void next() {
        ++p_;
        skip();
    }

  private:
    void skip() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n')) ++p_;
    }

    const char* p_;
    const char* end_;
};

bool startsWith(const char* p, const char* end, std::string_view what) {
    return !what.empty() && static_cast<std::size_t>(end - p) >= what.size() &&
           std::string_view(p, what.size()) == what;
}

// The exact readers: any length, blanks and separators anywhere the form
// allows them.

Number leadingValueExact(std::string_view text) {
    SpaceBlindCursor in(text);
    bool negative = false;
    if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-')) {
        negative = in.peek() == '-';
        in.next();
    }
    DigitCollector digits;
    while (!in.atEnd() && isDigit(in.peek())) {
        digits.integerDigit(in.peek());
        in.next();
    }
    if (!in.atEnd() && in.peek() == '.') {
        in.next();
        while (!in.atEnd() && isDigit(in.peek())) {
            digits.fractionDigit(in.peek());
            in.next();
        }
    }
    if (!digits.anyDigit()) return Number{0.0, {}};

    std::int64_t exponent = 0;
    if (!in.atEnd() && (in.peek() == 'e' || in.peek() == 'E')) {
        in.next();
        bool negativeExponent = false;
        if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-')) {
            negativeExponent = in.peek() == '-';
            in.next();
        }
        // Without a digit here the letter is not part of the number and the
        // exponent stays 0.
        while (!in.atEnd() && isDigit(in.peek())) {
            accumulateExponent(exponent, in.peek());
            in.next();
        }
        if (negativeExponent) exponent = -exponent;
    }
    return digits.convert(negative, exponent, Operation::LeadingValue);
}

Number strictValueExact(std::string_view text, const NumericLocale& locale) {
    const Number notANumber{0.0, {Operation::StrictValue, Reason::NotANumber}};
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && *p == ' ') ++p;
    while (end != p && end[-1] == ' ') --end;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    DigitCollector digits;
    bool fraction = false;
    while (p != end) {
        if (isDigit(*p)) {
            digits.integerDigit(*p++);
        } else if (startsWith(p, end, locale.decimalSeparator)) {
            p += locale.decimalSeparator.size();
            fraction = true;
            break;
        } else if (digits.anyDigit() && startsWith(p, end, locale.groupSeparator)) {
            p += locale.groupSeparator.size();
        } else {
            break;
        }
    }
    if (fraction) {
        while (p != end && isDigit(*p)) {
            digits.fractionDigit(*p++);
        }
    }
    // cppcheck-suppress uninitvar ; the digit buffer is written before it is read
    if (!digits.anyDigit()) return notANumber;

    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end || !isDigit(*p)) return notANumber;
        while (p != end && isDigit(*p)) accumulateExponent(exponent, *p++);
        if (negativeExponent) exponent = -exponent;
    }
    if (p != end) return notANumber;
    return digits.convert(negative, exponent, Operation::StrictValue);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The common case, read in one pass: up to 19 significant digits as an
// integer and the power of ten that scales them.
struct QuickNumber {
    std::uint64_t mantissa = 0;
    int digits = 0;             // significant digits in `mantissa`
    bool tooLong = false;       // more than 19 significant digits
    bool anyDigit = false;      // a digit of the mantissa, zero or not
    bool hugeExponent = false;  // an explicit exponent too large for fast_float
    std::int64_t scale = 0;     // value = mantissa * 10^scale
};

// fast_float accumulates an explicit exponent only up to 2^28; beyond this
// the text goes to the exact readers, which need no such limit.
constexpr std::int64_t kDirectExponentLimit = 100'000'000;

const char* quickDigits(const char* p, const char* end, QuickNumber& n, bool fraction) {
    const char* const start = p;
    for (; p != end && isDigit(*p); ++p) {
        if (n.digits < 19) {
            n.mantissa = n.mantissa * 10 + static_cast<unsigned>(*p - '0');
            n.digits += n.mantissa != 0 ? 1 : 0;
        } else {
            n.tooLong = true;
        }
    }
    if (fraction) n.scale -= p - start;
    n.anyDigit = n.anyDigit || p != start;
    return p;
}

// p is at the first exponent digit.
const char* quickExponent(const char* p, const char* end, bool negative, QuickNumber& n) {
    std::int64_t exponent = 0;
    for (; p != end && isDigit(*p); ++p) accumulateExponent(exponent, *p);
    n.hugeExponent = exponent >= kDirectExponentLimit;
    n.scale += negative ? -exponent : exponent;
    return p;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value when one correctly rounded operation gives it: an integer of at
// most 53 bits times or over a power of ten that is exact in a double.
bool quickValue(const QuickNumber& n, bool negative, double& value) {
    if (n.tooLong || n.mantissa > (std::uint64_t{1} << 53)) return false;
    if (n.mantissa == 0) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    if (n.scale < -22 || n.scale > 22) return false;
    const auto m = static_cast<double>(n.mantissa);
    value = n.scale < 0 ? m / kPowersOfTen[-n.scale] : m * kPowersOfTen[n.scale];
    if (negative) value = -value;
    return true;
}

// fast_float on a validated number that is already in its form, with
// `point` as its decimal point; false when it does not take all of it or the
// value is beyond the range of a double (an infinity, or a range error in
// newer fast_float versions), which the exact readers then decide.
bool readDirect(const char* first, const char* last, char point, double& value) {
    if (first != last && *first == '+') ++first;
    const fast_float::parse_options options(fast_float::chars_format::general, point);
    const auto [ptr, ec] = fast_float::from_chars_advanced(first, last, value, options);
    return ec == std::errc{} && ptr == last && !std::isinf(value);
}

}  // namespace

std::size_t leadingPrefixLength(std::string_view text) {
    const std::size_t size = text.size();
    const auto skipBlanks = [&text, size](std::size_t i) {
        while (i != size && isBlank(text[i])) ++i;
        return i;
    };
    const auto isOneOf = [&text, size](std::size_t i, char a, char b) {
        return i != size && (text[i] == a || text[i] == b);
    };
    std::size_t i = skipBlanks(0);
    const auto digits = [&] {
        const std::size_t start = i;
        while (i != size && isDigit(text[i])) i = skipBlanks(i + 1);
        return i != start;
    };
    if (isOneOf(i, '+', '-')) i = skipBlanks(i + 1);
    bool anyDigit = digits();
    if (isOneOf(i, '.', '.')) {
        i = skipBlanks(i + 1);
        anyDigit = digits() || anyDigit;
    }
    if (anyDigit && isOneOf(i, 'e', 'E')) {
        std::size_t e = skipBlanks(i + 1);
        if (isOneOf(e, '+', '-')) e = skipBlanks(e + 1);
        if (e != size && isDigit(text[e])) {
            i = e;
            digits();
        }
    }
    return i;
}

NumericLocale decimalPointLocale() {
    return NumericLocale{".", ","};
}

NumericLocale decimalCommaLocale() {
    return NumericLocale{",", "\xC2\xA0"};
}

// Both readers first try the common case in one pass: the number is one run
// of characters without blanks or grouping. Short numbers get their value
// from one division or multiplication; longer ones from fast_float on the
// run as it stands (told the decimal separator when it is one byte; a longer
// one is swapped for a full stop first). Everything else, and every range
// error, goes to the exact readers.

Number leadingValue(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    QuickNumber n;
    p = quickDigits(p, end, n, false);
    if (p != end && *p == '.') p = quickDigits(p + 1, end, n, true);
    if (n.anyDigit && p != end && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        bool negativeExponent = false;
        if (e != end && (*e == '+' || *e == '-')) negativeExponent = *e++ == '-';
        if (e != end && isDigit(*e)) {
            p = quickExponent(e, end, negativeExponent, n);
        } else if (e != end && isBlank(*e)) {
            return leadingValueExact(text);
        }
    }
    if (p != end && isBlank(*p)) return leadingValueExact(text);
    if (!n.anyDigit) return Number{0.0, {}};
    double value = 0.0;
    if (quickValue(n, negative, value) || (!n.hugeExponent && readDirect(begin, p, '.', value))) {
        return Number{value, {}};
    }
    return leadingValueExact(text);
}

Number strictValue(std::string_view text, const NumericLocale& locale) {
    const Number notANumber{0.0, {Operation::StrictValue, Reason::NotANumber}};
    const std::string_view separator = locale.decimalSeparator;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && *begin == ' ') ++begin;
    while (end != begin && end[-1] == ' ') --end;

    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    QuickNumber n;
    p = quickDigits(p, end, n, false);
    const char* point = nullptr;
    if (startsWith(p, end, separator)) {
        point = p;
        p = quickDigits(p + separator.size(), end, n, true);
    } else if (n.anyDigit && startsWith(p, end, locale.groupSeparator)) {
        return strictValueExact(text, locale);
    }
    if (!n.anyDigit) return notANumber;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == end || !isDigit(*p)) return notANumber;
        p = quickExponent(p, end, negativeExponent, n);
    }
    if (p != end) return notANumber;

    double value = 0.0;
    if (quickValue(n, negative, value)) return Number{value, {}};
    if (n.hugeExponent) return strictValueExact(text, locale);
    if (point == nullptr) {
        if (readDirect(begin, end, '.', value)) return Number{value, {}};
    } else if (separator.size() == 1) {
        if (readDirect(begin, end, separator[0], value)) return Number{value, {}};
    } else if (end - begin <= 64) {
        char buffer[72];
        const auto head = static_cast<std::size_t>(point - begin);
        const char* const tail = point + separator.size();
        const auto tailSize = static_cast<std::size_t>(end - tail);
        std::memcpy(buffer, begin, head);
        buffer[head] = '.';
        std::memcpy(buffer + head + 1, tail, tailSize);
        if (readDirect(buffer, buffer + head + 1 + tailSize, '.', value)) return Number{value, {}};
    }
    return strictValueExact(text, locale);
}

namespace {

// A nonzero finite value as at most 17 significant decimal digits (trailing
// zeros removed) and the power of ten of the first one. The array has room
// for the fixed-size copies below.
struct Digits {
    bool negative = false;
    int count = 0;
    int exponent = 0;
    char digit[40];
};

// Room for any finite double in either form {fmt} writes here, and for the
// fixed-size copies readFormatted makes: the longest text is 24 characters
// (-2.2250738585072014e-308), and no copy reads beyond its 35th byte.
constexpr std::size_t kFormatted = 48;

// Reads what {fmt} writes for a finite nonzero double, shortest ("{}") or
// with a precision ("{:.14e}"):  [-] mantissa [e (+|-) d d [d]], where the
// mantissa has at most 17 significant digits and is one of  0.0...ddd
// (below 1), ddd.ddd, ddd and ddd000 (plain form, up to 16 digits before the
// point) or d[.ddd] (before an exponent). The text lies at the start of a
// buffer of kFormatted bytes; the digits are copied in fixed 17-byte blocks,
// which may take bytes beyond the text (they are never used).
void readFormatted(const char* p, const char* end, Digits& d) {
    d.negative = *p == '-';
    if (d.negative) ++p;
    const char* mantissaEnd = end;
    int exponent = 0;
    if (end - p >= 4 && end[-4] == 'e') {
        mantissaEnd = end - 4;
    } else if (end - p >= 5 && end[-5] == 'e') {
        mantissaEnd = end - 5;
    }
    if (mantissaEnd != end) {
        for (const char* e = mantissaEnd + 2; e != end; ++e) exponent = exponent * 10 + (*e - '0');
        if (mantissaEnd[1] == '-') exponent = -exponent;
    }
    if (*p == '0') {
        // 0.0...ddd
        const char* first = p + 2;
        while (*first == '0') ++first;
        exponent -= static_cast<int>(first - p) - 1;
        std::memcpy(d.digit, first, 17);
        d.count = static_cast<int>(mantissaEnd - first);
    } else {
        const char* point = p;
        while (point != mantissaEnd && *point != '.') ++point;
        const auto integerDigits = static_cast<int>(point - p);
        std::memcpy(d.digit, p, 17);
        d.count = integerDigits;
        if (point != mantissaEnd) {
            std::memcpy(d.digit + integerDigits, point + 1, 17);
            d.count = static_cast<int>(mantissaEnd - p) - 1;
        }
        exponent += integerDigits - 1;
    }
    d.exponent = exponent;
    while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
}

void shortestDigits(double value, Digits& d) {
    char text[kFormatted];
    const char* const end = fmt::format_to(text, FMT_COMPILE("{}"), value);
    readFormatted(text, end, d);
}

// {fmt} rounds to the precision exactly, halfway cases to even.
void roundedDigits(double value, Digits& d) {
    char text[kFormatted];
    const char* const end = fmt::format_to(text, FMT_COMPILE("{:.14e}"), value);
    readFormatted(text, end, d);
}

// The value rounded to 15 significant digits, trailing zeros removed.
//
// Usually the shortest representation that reads back as the value decides
// them: with at most 15 digits it is the rounded value itself (15-digit
// decimals are farther apart than doubles, outside the subnormal range);
// with 16 or 17 it lies on the same side as the value of every point halfway
// between two 15-digit decimals, unless it is such a point, so rounding it
// gives the same digits. The exact rounding to a precision settles the rest;
// it is several times slower than the shortest form.
//
// One exception keeps every text readable: the values from
// 1.797693134862315E+308 up to the largest double would round to
// 1.79769313486232E+308, which lies beyond the double range; they get the
// 15-digit decimal below it, 1.79769313486231E+308.
void fifteenDigits(double value, Digits& d) {
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        shortestDigits(value, d);
        if (d.count == 16 && d.digit[15] == '5') {
            // A halfway point: only the exact value can tell.
            roundedDigits(value, d);
        } else if (d.count > 15) {
            d.count = 15;
            if (d.digit[15] >= '5') {
                int i = 14;
                for (; i >= 0 && d.digit[i] == '9'; --i) d.digit[i] = '0';
                if (i >= 0) {
                    ++d.digit[i];
                } else {
                    d.digit[0] = '1';
                    d.count = 1;
                    ++d.exponent;
                }
            }
        }
    } else {
        roundedDigits(value, d);
    }
    if (d.exponent == 308 && d.count == 15 && std::memcmp(d.digit, "179769313486232", 15) == 0) {
        d.digit[14] = '1';
    }
    while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
}

}  // namespace

std::string generalText(double value, const NumericLocale& locale) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) {
        // Outside the contract; written as {fmt} writes it: inf, -inf, nan.
        return fmt::format(FMT_COMPILE("{}"), value);
    }
    Digits d;
    fifteenDigits(value, d);

    // The text with a one-byte placeholder for the decimal separator.
    char text[64];
    char* out = text;
    char* point = nullptr;
    // Both write a fixed 16 bytes and keep `count` of them (at most 16); the
    // buffers have room.
    const auto put = [&out](const char* from, int count) {
        std::memcpy(out, from, 16);
        out += count;
    };
    const auto zeros = [&out](int count) {
        std::memset(out, '0', 16);
        out += count;
    };
    if (d.negative) *out++ = '-';
    if (d.exponent >= -4 && d.exponent <= 14) {
        const int integerDigits = d.exponent + 1;
        if (integerDigits <= 0) {
            *out++ = '0';
            point = out++;
            zeros(-integerDigits);
            put(d.digit, d.count);
        } else if (d.count <= integerDigits) {
            put(d.digit, d.count);
            zeros(integerDigits - d.count);
        } else {
            put(d.digit, integerDigits);
            point = out++;
            put(d.digit + integerDigits, d.count - integerDigits);
        }
    } else {
        *out++ = d.digit[0];
        if (d.count > 1) {
            point = out++;
            put(d.digit + 1, d.count - 1);
        }
        *out++ = 'E';
        *out++ = d.exponent < 0 ? '-' : '+';
        int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
        if (magnitude >= 100) {
            *out++ = static_cast<char>('0' + magnitude / 100);
            magnitude %= 100;
        }
        *out++ = static_cast<char>('0' + magnitude / 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    }

    if (point == nullptr) return std::string(text, out);
    const std::string_view separator = locale.decimalSeparator;
    std::string result;
    result.reserve(static_cast<std::size_t>(out - text) - 1 + separator.size());
    result.append(text, point);
    result.append(separator);
    result.append(point + 1, out);
    return result;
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
