// Moving texts between the core (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>
#include <string_view>

namespace drivecalc::ui {

// The UTF-8 text `text` as a QString; invalid bytes become U+FFFD.
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace drivecalc::ui
