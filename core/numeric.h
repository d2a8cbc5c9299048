// Number <-> text conversions of the drive calculator, and the checked double
// arithmetic used between them.
//
// Every number the program shows or reads lives as text. Four conversions move
// between texts and numbers; none of them reads the environment or throws.
// Beyond its result none allocates, except that generalText may take scratch
// memory for values at the ends of the double range, whose exact rounding
// needs big-number arithmetic, and the readers copy a number written with
// blanks, group separators or a decimal separator of several bytes (short
// copies stay on the stack). The numeric locale is passed in explicitly.
// Reading uses fast_float and writing {fmt}, the same code on every platform,
// so results do not depend on the C library.
//
// Texts are UTF-8. Separators are strings because a separator can be several
// bytes (U+00A0, the no-break space used for grouping under ru_RU, is two).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_enum.h"

namespace drivecalc {

// The user's numeric conventions: decimal separator and digit-grouping
// separator. An empty separator never matches anything.
struct NumericLocale {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    friend bool operator==(const NumericLocale&, const NumericLocale&) = default;
};

// A decimal-point locale (".", ",") and the Russian decimal-comma locale
// (",", U+00A0), for tests, tools and benchmarks.
NumericLocale decimalPointLocale();
NumericLocale decimalCommaLocale();

// What went wrong, as a value the caller can inspect.
// clang-format off
DRIVECALC_NAMED_ENUM(Operation, std::uint8_t,
    LeadingValue,    // reading the leading number of a text
    StrictValue,     // reading a whole text as a number
    RoundToLong,     // rounding to a 32-bit integer
    Addition,
    Multiplication,
    Division,
    SquareRoot,      // the power with exponent 0.5
);

DRIVECALC_NAMED_ENUM(Reason, std::uint8_t,
    None,
    NotANumber,         // strictValue: the text is not wholly a number
    BeyondDoubleRange,  // a number read, or a result, beyond the double range
    DivisionByZero,     // a nonzero value divided by zero
    InvalidResult,      // 0 / 0, or the root of a negative value
    OutOfRange,         // roundToLong: outside -2147483648 .. 2147483647
);
// clang-format on

struct Failure {
    Operation operation = Operation::LeadingValue;
    Reason reason = Reason::None;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// A double or the reason there is none. `value` is 0 when failed.
struct Number {
    double value = 0.0;
    Failure failure{};  // reason None when the value is good

    [[nodiscard]] bool ok() const { return failure.reason == Reason::None; }
};

// A 32-bit integer or the reason there is none.
struct Integer {
    std::int32_t value = 0;
    Failure failure{};

    [[nodiscard]] bool ok() const { return failure.reason == Reason::None; }
};

// leadingValue: the number at the start of a text.
// Removes every space, tab and line feed wherever it stands, then reads the
// longest prefix of the form  [+-] digits* [ "." digits* ] [ (E|e) [+-] digit+ ]
// (the exponent only after at least one digit). Only the full stop is a
// decimal point, whatever the locale. No digit gives 0. The value is the
// decimal number of the prefix rounded to the nearest double (underflow gives
// 0 or a subnormal, keeping the sign). Fails only with BeyondDoubleRange when
// the number lies beyond the double range. Never gives an infinity or NaN.
Number leadingValue(std::string_view text);

// leadingPrefixLength: how many bytes of the text leadingValue takes, the
// spaces, tabs and line feeds before, inside and just after the number
// included: text[n] is the first character left unread (never a blank), or n
// is the size of the text when all of it was read. A sign or full stop
// without any digit counts as taken ("-x" gives 1); an exponent letter counts
// only when its exponent has a digit ("1ex" gives 1, "1e5x" gives 3).
std::size_t leadingPrefixLength(std::string_view text);

// strictValue: the whole text as a number in the locale.
// Spaces at the start and end are ignored. The rest must be exactly
// [+-] intdigits [ decsep fracdigits ] [ (E|e) [+-] digit+ ] with at least one
// digit before or after the separator; the group separator may stand anywhere
// in the integer part after its first digit and is skipped. Fails with
// NotANumber otherwise (an empty text included), with BeyondDoubleRange for a
// number beyond the double range. Reads back every generalText output of the
// same locale, giving the value rounded to 15 significant digits.
Number strictValue(std::string_view text, const NumericLocale& locale);

// generalText: a finite double as text, 15 significant digits, nearest.
// Both zeros give "0". Decimal exponent e in -4..14 gives the plain form
// (no grouping, no plus, trailing zeros removed, the locale's decimal
// separator only when a fraction remains); otherwise the exponent form:
// first digit, optional separator and further digits, "E", the exponent's
// sign (always) and at least two exponent digits: 1E+15, -1,2345E-05.
// Never fails; the caller guarantees a finite value. The few values whose
// rounding would lie beyond the double range (1.797693134862315E+308 and
// above in magnitude) are written as 1.79769313486231E+308, so that every
// text it writes reads back.
std::string generalText(double value, const NumericLocale& locale);

// roundToLong: nearest integer, ties to even (2.5 gives 2, -2.5 gives -2,
// 3.5 gives 4). Fails with OutOfRange when the rounded value lies outside
// the 32-bit range (or the value is not finite).
Integer roundToLong(double value);

// Checked double arithmetic on finite operands, rounded to nearest.
// A nonzero value over zero fails with DivisionByZero, 0/0 and the root of a
// negative value with InvalidResult, an infinite result with
// BeyondDoubleRange. Underflow and inexact results are no failure.
Number add(double a, double b);
Number multiply(double a, double b);
Number divide(double a, double b);
Number squareRoot(double a);

}  // namespace drivecalc
