// Number <-> text conversions and checked arithmetic.
//
// The readers validate the text with their own scanner and copy the
// significant digits of the validated number into a small ASCII buffer of
// the form  digits 'e' [-] digits , which std::from_chars then rounds to the
// nearest double. Only the first kMaxDigits significant digits are kept; a
// nonzero digit beyond them is replaced by one sticky '1'. Every halfway
// point between two doubles (and the overflow threshold) has at most 767
// significant digits, so the truncated number rounds exactly like the full
// one.
#include "core/numeric.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

        // The digits as an integer times a power of ten.
        const std::int64_t scale = point - count_;
        char* end = buffer_ + count_;
        *end++ = 'e';
        end = std::to_chars(end, buffer_ + sizeof buffer_, scale).ptr;

        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(buffer_, end, value);
        (void)ptr;
        if (ec == std::errc::result_out_of_range) {
            // from_chars reports overflow and underflow to zero alike.
            if (magnitude >= 0) return Number{0.0, {op, Reason::BeyondDoubleRange}};
            value = 0.0;
        } else if (ec != std::errc{}) {
            // Cannot happen: the buffer is well formed.
            return Number{0.0, {op, Reason::NotANumber}};
        }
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

}  // namespace

NumericLocale decimalPointLocale() {
    return NumericLocale{".", ","};
}

NumericLocale decimalCommaLocale() {
    return NumericLocale{",", "\xC2\xA0"};
}

Number leadingValue(std::string_view text) {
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

Number strictValue(std::string_view text, const NumericLocale& locale) {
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

std::string generalText(double value, const NumericLocale& locale) {
    if (value == 0.0) return "0";

    // printf's %.15g form: optional '-', digits, optional '.', digits,
    // optional e, sign, at least two digits.
    char raw[64];
    const auto result = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::general, 15);
    const char* const rawEnd = result.ptr;

    std::string out;
    out.reserve(static_cast<std::size_t>(rawEnd - raw) + locale.decimalSeparator.size());
    const char* p = raw;
    while (p != rawEnd && *p != '.' && *p != 'e') ++p;
    out.append(raw, static_cast<std::size_t>(p - raw));
    if (p != rawEnd && *p == '.') {
        out += locale.decimalSeparator;
        const char* q = ++p;
        while (p != rawEnd && *p != 'e') ++p;
        out.append(q, static_cast<std::size_t>(p - q));
    }
    if (p != rawEnd && *p == 'e') {
        out += 'E';
        ++p;
        if (p != rawEnd && (*p == '+' || *p == '-')) {
            out += *p++;
        } else {
            out += '+';
        }
        if (rawEnd - p < 2) out += '0';
        out.append(p, static_cast<std::size_t>(rawEnd - p));
    }
    return out;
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
