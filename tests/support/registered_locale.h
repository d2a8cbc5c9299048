// The locale of a test program that drivecalc_window_tests() registered with
// ROWS: it iterates the worked rows of this locale only.
#pragma once

#include "cases/worked_rows.h"

#ifndef DRIVECALC_TEST_LOCALE
#error "DRIVECALC_TEST_LOCALE comes from drivecalc_window_tests(... ROWS)"
#endif

namespace drivecalc::test {

inline constexpr cases::Locale registeredLocale = cases::Locale::DRIVECALC_TEST_LOCALE;

}  // namespace drivecalc::test
