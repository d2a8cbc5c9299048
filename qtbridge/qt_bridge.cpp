// Reading numeric separators from Qt's locale data.
#include "qtbridge/qt_bridge.h"

#include <QLocale>

namespace drivecalc::qt {

NumericLocale numericLocaleOf(const QLocale& locale) {
    return NumericLocale{locale.decimalPoint().toStdString(),
                         locale.groupSeparator().toStdString()};
}

NumericLocale systemNumericLocale() {
    return numericLocaleOf(QLocale::system());
}

std::optional<NumericLocale> numericLocaleNamed(std::string_view name) {
    // A POSIX locale name may carry a modifier and an encoding
    // (language_TERRITORY.encoding@modifier); QLocale is asked about the rest.
    std::string_view base = name.substr(0, name.find('@'));
    base = base.substr(0, base.find('.'));
    if (base == "C" || base == "POSIX") return numericLocaleOf(QLocale::c());
    if (base.empty()) return std::nullopt;
    const QLocale locale(qs(base));
    if (locale.language() == QLocale::C) return std::nullopt;
    return numericLocaleOf(locale);
}

}  // namespace drivecalc::qt
