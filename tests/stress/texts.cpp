#include "texts.h"

#include "qtbridge/qt_bridge.h"

#include <array>
#include <charconv>
#include <string>

namespace drivecalc::stress {

namespace {

using qt::qs;

// Texts at the edges of what the readers accept, and words that look like
// numbers to other programs.
constexpr std::array<std::string_view, 52> specialTexts{
    "1e999",
    "-0",
    "nan",
    "inf",
    "-1e999",
    "1e-400",
    "NaN",
    "-inf",
    "Infinity",
    "+inf",
    "1E+308",
    "1.79769313486231E+308",
    "1.79769313486232E+308",
    "-1.797693134862315E+308",
    "4.94065645841247E-324",
    "2.2250738585072E-308",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "1E+15",
    "999999999999999",
    "0",
    "0.0",
    "0,0",
    "+0",
    "-0.0",
    "0E+400",
    "",
    " ",
    "-",
    "+",
    ".",
    ",",
    "e",
    "E5",
    "1e",
    "1e+",
    "1E-",
    "--1",
    "+-1",
    "1..2",
    "1,,2",
    "1.2.3",
    "0x10",
    "1_000",
    "  12  ",
    "10 rad/s",
    "1 000",
    "1\u00a0000",
    "1,000.5",
    "\u22125",  // the minus sign U+2212, not a hyphen
};

// Characters of random texts: digits, signs, both separators, the no-break
// space that groups digits under ru_RU, spaces, Latin letters (the exponent
// letters among them), Cyrillic letters, and characters that look like
// digits or signs without being ASCII.
const QString& alphabet() {
    static const QString characters =
        qs("0123456789012345678901234567890123456789+-+-..,,\u00a0\u00a0  eEeE"
           "abcdfxyzABCXYZ\u0430\u0435\u0415\u0434\u2212\u00b2\u00bd\u0663\uff11");
    return characters;
}

std::string wholeNumber(int value) {
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

std::string digits(Rng& rng, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('0' + rng.below(10));
    }
    return text;
}

// A decimal number with a sign, integer digits, a separator and fraction
// digits, an exponent, grouping and spaces, each now and then.
std::string numberText(Rng& rng, const NumericLocale& locale) {
    std::string text;
    if (rng.chance(10)) {
        text += ' ';
    }
    if (rng.chance(20)) {
        text += rng.chance(75) ? '-' : '+';
    }
    const int integerDigits = rng.chance(80) ? rng.between(0, 4) : rng.between(5, 25);
    std::string integer = digits(rng, integerDigits);
    if (integer.size() > 3 && rng.chance(15)) {
        // The locale's group separator, or the other locale's.
        const std::string group = rng.chance(70) ? locale.groupSeparator : std::string(",");
        integer.insert(integer.size() - 3, group);
    }
    text += integer;
    if (integerDigits == 0 || rng.chance(60)) {
        const auto which = static_cast<unsigned>(rng.below(10));
        text += which < 6 ? locale.decimalSeparator : which < 8 ? "." : ",";
        text += digits(rng, rng.chance(80) ? rng.between(1, 4) : rng.between(5, 20));
    }
    if (rng.chance(20)) {
        text += rng.chance(50) ? 'E' : 'e';
        if (rng.chance(70)) {
            text += rng.chance(50) ? '-' : '+';
        }
        text += digits(rng, rng.between(1, 3));
    }
    if (rng.chance(10)) {
        text += rng.chance(50) ? " " : " rad/s";
    }
    return text;
}

}  // namespace

QString randomCharacters(Rng& rng, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += alphabet().at(static_cast<qsizetype>(rng.below(alphabet().size())));
    }
    return text;
}

QString driveText(Rng& rng, const NumericLocale& locale, std::string_view startText) {
    const auto which = static_cast<unsigned>(rng.below(100));
    if (which < 25) {
        return qs(startText);
    }
    if (which < 45) {
        // Whole numbers about the size of teeth counts and diameters, so that
        // the range checks pass or fail near their bounds.
        return qs(wholeNumber(rng.between(0, 850)));
    }
    if (which < 72) {
        return qs(numberText(rng, locale));
    }
    if (which < 87) {
        return qs(rng.pick(specialTexts));
    }
    return randomCharacters(rng, rng.between(1, 16));
}

QString panelText(Rng& rng, const NumericLocale& locale) {
    if (rng.chance(75)) {
        return QString(QChar(u'0' + static_cast<char16_t>(rng.below(10))));
    }
    return driveText(rng, locale, "");
}

QString longText(Rng& rng, const NumericLocale& locale) {
    const qsizetype n = longTextLength;
    switch (rng.below(8)) {
        case 0:  // far beyond the double range
            return QString(n, u'9');
        case 1:  // 1 behind 99,999 zeros
            return QString(n - 1, u'0') + u'1';
        case 2:  // a number so small that it reads as 0
            return qs("0") + qs(locale.decimalSeparator) + QString(n - 3, u'0') + u'1';
        case 3:  // 1 and 5 with spaces between them
            return u'1' + QString(n - 2, u' ') + u'5';
        case 4:  // a long fraction
            return qs("1.") + QString(n - 2, u'2');
        case 5: {  // digits grouped by the locale's group separator
            QString text = qs("1");
            const QString group = qs(locale.groupSeparator) + qs("000");
            while (text.size() + group.size() <= n) {
                text += group;
            }
            return text + QString(n - text.size(), u'0');
        }
        case 6:  // a number, then letters
            return qs("12.5") + QString(n - 4, u'x');
        default:
            return randomCharacters(rng, static_cast<int>(n));
    }
}

}  // namespace drivecalc::stress
