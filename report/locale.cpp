// Reading numeric separators from Qt's locale data.
#include "report/locale.h"

#include <QLocale>
#include <QString>

namespace drivecalc::report {

// Reads the UTF-8 decimal and group separators from a QLocale, whether the system's or one looked
// up by name; both lookups end in numericLocaleOf.
NumericLocale numericLocaleOf(const QLocale& locale) {
    return NumericLocale{locale.decimalPoint().toStdString(),
                         locale.groupSeparator().toStdString()};
}

NumericLocale systemNumericLocale() {
    return numericLocaleOf(QLocale::system());
}

std::optional<NumericLocale> numericLocaleNamed(std::string_view name) {
    // The view need not end in a zero byte, so its length goes along.
    const QString qtName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QLocale locale(qtName);
    if (locale.language() == QLocale::C && name != "C" && name != "POSIX") return std::nullopt;
    return numericLocaleOf(locale);
}

}  // namespace drivecalc::report
