// What the window may show, judged without the window: the forms of result
// texts and the set of the program's own messages.
#pragma once

#include <QString>
#include <string>

#include "core/numeric.h"

namespace drivecalc::stress {

// True when `text` is what generalText writes for some double in `locale`:
// strictValue reads it, and generalText of that value gives back exactly it.
bool isGeneralText(const std::string& text, const NumericLocale& locale);

// True when `text` is a generalText of a whole number in the 32-bit range,
// as the rpm result is.
bool isRpmText(const std::string& text, const NumericLocale& locale);

// True when `message` is one of the fixed messages of the program: the gear-
// sum message, a range-check message, or a failure message of a regime run
// (failureMessage of any step, failure, field and gear pair).
bool isFixedMessage(const QString& message);

}  // namespace drivecalc::stress
