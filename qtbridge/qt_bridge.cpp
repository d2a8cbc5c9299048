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
    const QLocale locale(qs(name));
    if (locale.language() == QLocale::C && name != "C" && name != "POSIX") return std::nullopt;
    return numericLocaleOf(locale);
}

}  // namespace drivecalc::qt
