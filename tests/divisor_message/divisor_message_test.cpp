// Fullwidth and Arabic-Indic digits are no digits to the program: a divisor
// field holding "１" reads as 0, and the message must stay true about a
// field that is visibly not empty.
#include <gtest/gtest.h>

#include <string>

#include "form/handlers.h"

namespace drivecalc::form {
namespace {

TEST(DivisorMessage, FieldThatReadsAsZeroWhateverItShows) {
    const std::string belt =
        "The belt ratio D1/D2 could not be computed, so no result was written. ";
    const std::string notANumberHere =
        "\"D2, mm\" is 0, empty, or does not start with a number as the program reads it (digits "
        "0-9 and a full stop). Enter a number other than 0 in \"D2, mm\".";
    const struct {
        const char* d1;
        const char* d2;
        std::string message;
        bool noted = false;  // a note that only part was read comes first
    } cases[] = {
        {"100", "\uFF11", belt + "It would divide by zero: " + notANumberHere},  // fullwidth 1
        {"100", "\u0661", belt + "It would divide by zero: " + notANumberHere},  // Arabic-Indic 1
        {"100", "", belt + "It would divide by zero: " + notANumberHere},
        {"100", "0.0", belt + "It would divide by zero: " + notANumberHere},
        {"100", ",5", belt + "It would divide by zero: " + notANumberHere, true},  // comma first
        {"0", "\uFF10", belt + "It would divide 0 by 0: " + notANumberHere},
    };
    for (const auto& c : cases) {
        DriveInputs inputs = startingInputs();
        inputs[Input::d1] = c.d1;
        inputs[Input::d2] = c.d2;
        const Effects effects =
            regimeClick(Regime::Nominal, inputs, GearPair::Pair12, editionD, decimalPointLocale());
        ASSERT_EQ(effects.size(), c.noted ? 2u : 1u) << c.d2;
        EXPECT_EQ(effects[0].kind == Effect::Kind::NoteField, c.noted) << c.d2;
        EXPECT_EQ(effects.back().kind, Effect::Kind::ShowMessage);
        EXPECT_EQ(effects.back().text, c.message) << c.d2;
    }
}

}  // namespace
}  // namespace drivecalc::form
