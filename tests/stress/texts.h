// The texts the stress run types into the fields: numbers in every form the
// readers meet (both decimal separators, group separators, exponents, signs,
// spaces), the texts at and beyond the edges of the double range, words that
// other programs read as numbers ("nan", "inf"), random characters, and texts
// of 100,000 characters.
#pragma once

#include <QString>
#include <string_view>

#include "core/numeric.h"
#include "form/controls.h"
#include "rng.h"

namespace drivecalc::stress {

// Length of the long texts: as many characters as a field holds, so that one
// pasted over a whole field goes in whole and one put after any text is cut.
inline constexpr int longTextLength = form::maxFieldLength;

// A short text for a drive input field whose starting text is `startText`:
// now and then the starting text itself, so that regime runs get far, else
// an integer, a decimal number, an edge of the double range, a word or a few
// random characters. The decimal separator used is mostly the locale's.
QString driveText(Rng& rng, const NumericLocale& locale, std::string_view startText);

// A short text for a task-data panel field: mostly one digit, sometimes
// anything driveText gives.
QString panelText(Rng& rng, const NumericLocale& locale);

// A few characters to append to a field: digits, signs, separators
// (".", ",", U+00A0), letters and spaces.
QString randomCharacters(Rng& rng, int count);

// A text of exactly longTextLength characters: digits only (a number far
// beyond the double range, or 1 or 0 behind a long run of zeros), digits with
// spaces or separators between them, or random characters.
QString longText(Rng& rng, const NumericLocale& locale);

}  // namespace drivecalc::stress
