// The bridge between the plain-C++ model and Qt: texts as QStrings and the
// numeric locale as Qt's locale data gives it. QtCore only; shared by the
// window and drivecalc-report.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/numeric.h"

class QLocale;

namespace drivecalc::qt {

// The UTF-8 text `text` as a QString; invalid bytes become U+FFFD.
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The separators of `locale`: decimalPoint() and groupSeparator() as UTF-8.
NumericLocale numericLocaleOf(const QLocale& locale);

// The separators of the user's environment, QLocale::system().
NumericLocale systemNumericLocale();

// The separators of the locale called `name` (e.g. "ru_RU", "de_DE", "C"),
// written as the environment writes it: an encoding and a modifier
// ("ru_RU.UTF-8", "C.UTF-8", "de_DE@euro") are ignored. nullopt when Qt knows
// no locale of that name: QLocale falls back to the C locale for it, and only
// the names "C" and "POSIX" mean that locale.
std::optional<NumericLocale> numericLocaleNamed(std::string_view name);

}  // namespace drivecalc::qt
