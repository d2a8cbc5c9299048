// The numeric locale of drivecalc-report, read as the window reads it: the
// decimal point and group separator of a QLocale, as UTF-8.
#pragma once

#include <optional>
#include <string_view>

#include "core/numeric.h"

class QLocale;

namespace drivecalc::report {

// The separators of `locale`: decimalPoint() and groupSeparator() as UTF-8.
NumericLocale numericLocaleOf(const QLocale& locale);

// The separators of the user's environment, QLocale::system().
NumericLocale systemNumericLocale();

// The separators of the locale called `name` (e.g. "ru_RU", "de_DE", "C").
// nullopt when Qt knows no locale of that name: QLocale falls back to the
// C locale for it, and only the names "C" and "POSIX" mean that locale.
std::optional<NumericLocale> numericLocaleNamed(std::string_view name);

}  // namespace drivecalc::report
