// The words of the window's messages: the failures of regime runs and task
// runs as the user reads them, the gear-sum message and the pair pictures'.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"
#include "form/handlers.h"
#include "form/messages.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {
namespace {

using Edits = std::vector<std::pair<Input, std::string>>;

// One failing run and its whole message: the edits are laid over the starting inputs, the run is
// made, and the text must match to the last character.
struct MessageRow {
    // Also becomes the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    Regime regime;
    GearPair pair;
    // Applied in order, so a later edit of the same field would win; an empty list leaves the
    // starting inputs as they are.
    Edits edits;
    // Passed straight to runRegime, in place of an edition. Only the row whose motor power is
    // "one" sets it: under the strict rule that text is a failure of its own, where a plain read
    // would give 0.
    bool strictMotorReads;
    std::string message;
};

// GoogleTest finds this by the row's type and prints the name; without it a failed test would show
// the raw bytes of the struct.
void PrintTo(const MessageRow& row, std::ostream* os) {
    *os << row.name;
}

class FailureMessage : public testing::TestWithParam<MessageRow> {};

// The fault of a file that is not there.
PictureFault notFound() {
    // Everything but the problem keeps its default, so the message has no detail in brackets after
    // the folder.
    PictureFault fault;
    fault.problem = PictureProblem::NotFound;
    return fault;
}

// Goes from runRegime straight to failureMessage, without regimeClick, so each row can set the
// strict rule by itself and only the words are compared.
TEST_P(FailureMessage, NamesResultCauseAndRemedy) {
    const MessageRow& row = GetParam();
    DriveInputs inputs = startingInputs();
    for (const auto& [input, text] : row.edits) inputs[input] = text;
    const RegimeOutcome out =
        runRegime(inputs, row.pair, row.regime, row.strictMotorReads, decimalPointLocale());
    // A row whose run succeeds must end here, since the next line dereferences the failure.
    ASSERT_TRUE(out.failure.has_value());
    // The pair is needed besides the failure: with NoPair and D2 at 0 the run fails at the belt
    // ratio, yet the message must still ask for a gear pair at its end.
    EXPECT_EQ(failureMessage(*out.failure, row.pair), row.message);
}

using enum Input;
using enum Regime;
using enum GearPair;

// What a divisor field that reads as 0 is said to hold: a field is read from
// its start, so text that does not begin as a number reads as 0 too.
const std::string notReadAsANumber =
    " is 0, empty, or does not start with a number as the program reads it (digits 0-9 and a "
    "full stop).";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, FailureMessage, testing::Values(
    MessageRow{"no_pair", Nominal, NoPair, {}, false,
               "\"Moment Mn, Nm\" and the results after it could not be computed. No gear "
               "pair is chosen. Choose a gear pair (z1/z2, z3/z4 or z5/z6) first."},
    MessageRow{"no_pair_and_zero_d2", RegimeI, NoPair, {{d2, "0"}}, false,
               "The belt ratio D1/D2 could not be computed, so no result was written. It "
               "would divide by zero: \"D2, mm\"" + notReadAsANumber + " Enter a number "
               "other than 0 in \"D2, mm\". No gear pair is chosen. Choose a gear pair "
               "(z1/z2, z3/z4 or z5/z6) first."},
    MessageRow{"zero_final_ratio", Nominal, Pair12, {{z8, ""}}, false,
               "The final ratio z7/z8 could not be computed, so no result was written. It "
               "would divide by zero: \"z8\"" + notReadAsANumber + " Enter a number other "
               "than 0 in \"z8\"."},
    MessageRow{"zero_driven_gear", Nominal, Pair34, {{z4, ""}}, false,
               "The gear ratio z3/z4 could not be computed, so no result was written. It "
               "would divide by zero: \"z4\"" + notReadAsANumber + " Enter a number other "
               "than 0 in \"z4\"."},
    MessageRow{"zero_over_zero", RegimeII, Pair12, {{d1, "0"}, {d2, "0"}}, false,
               "The belt ratio D1/D2 could not be computed, so no result was written. It "
               "would divide 0 by 0: \"D2, mm\"" + notReadAsANumber + " Enter a number "
               "other than 0 in \"D2, mm\"."},
    MessageRow{"zero_fi_regime1", RegimeI, Pair12, {{fi, "0"}}, false,
               "The motor speed could not be computed, so no result was written. It would "
               "divide by zero: \"fi\"" + notReadAsANumber + " Enter a number other than 0 "
               "in \"fi\"."},
    MessageRow{"zero_speed", RegimeII, Pair12, {{fi, "0"}}, false,
               "\"Moment Mm, Nm\" and the results after it could not be computed. It would "
               "divide by zero: \"fi\"" + notReadAsANumber + " Enter a number other than 0 "
               "in \"fi\"."},
    MessageRow{"zero_total_ratio", Nominal, Pair56, {{z5, "0"}}, false,
               "\"Moment Mn, Nm\" and the results after it could not be computed. It would "
               "divide by zero: \"z5\" makes the total ratio 0. Change \"z5\"."},
    MessageRow{"huge_number", Nominal, Pair12, {{J2, "1e999"}}, false,
               "\"Moment of inertia  Jnp\" and the results after it could not be computed. "
               "The number in \"J2, kg*m2\" is too large. Change \"J2, kg*m2\"."},
    MessageRow{"huge_gear_sum", Nominal, Pair12, {{z6, "1e999"}}, false,
               "The teeth sums of the gear pairs could not be compared, so \"Motor power, "
               "kWt\" was not computed. The number in \"z6\" is too large. Change \"z6\"."},
    MessageRow{"not_a_number", RegimeI, Pair12, {{Nm, "one"}}, true,
               "\"Moment Mm, Nm\" and the results after it could not be computed. The text "
               "in \"Motor power nominal, kWt\" is not a number. Type only a number in "
               "\"Motor power nominal, kWt\"."},
    MessageRow{"rpm_out_of_range", Nominal, Pair12, {{spm, "1e9"}}, false,
               "\"Output speed, rpm\" and the results after it could not be computed. The "
               "output speed is too large for a whole number of rpm. Change \"Motor nomimal "
               "speed, rad/s\"."},
    MessageRow{"read_back_too_large", Nominal, Pair12, {{spm, "1.7976931348623157e308"}}, false,
               "\"Output speed, rpm\" and the results after it could not be computed. A "
               "value in the calculation is too large. Change \"Motor nomimal speed, "
               "rad/s\"."},
    MessageRow{"motor_power_too_large", RegimeI, Pair12,
               {{Nm, "1e9"}, {spm, "1e-295"}, {fi, "1e-300"}}, false,
               "\"Motor power, kWt\" could not be computed. A value in the calculation is "
               "too large. Change \"fi\"."}),
    [](const testing::TestParamInfo<MessageRow>& info) { return info.param.name; });
// clang-format on

// Fullwidth and Arabic-Indic digits are no digits to the program: a divisor
// field holding "\uFF11" reads as 0, and its message (words in the table
// above) must stay true about a field that is visibly not empty.
TEST(DivisorMessage, FieldThatReadsAsZeroWhateverItShows) {
    // Built by hand as the belt ratio step would report them: a number other than 0 over 0 is
    // DivisionByZero, while 0 over 0 has no value and is InvalidResult, which changes the wording
    // to "divide 0 by 0".
    const StepFailure byZero{Step::BeltRatio, {Operation::Division, Reason::DivisionByZero}, d2};
    const StepFailure zeroByZero{Step::BeltRatio, {Operation::Division, Reason::InvalidResult}, d2};
    const std::string divides = failureMessage(byZero, Pair12);
    // Checked once here, because the cases below compare with this same string and would not
    // notice if the wording about a field that is not a number went missing.
    ASSERT_NE(divides.find(notReadAsANumber), std::string::npos) << divides;
    // The members hold the texts typed into the two fields; in the loop the bare names d1 and d2
    // are the Input enumerators.
    const struct {
        const char* d1;
        const char* d2;
        std::string message;
        bool noted = false;  // a note that only part was read comes first
    } cases[] = {
        {"100", "\uFF11", divides},  // fullwidth 1
        {"100", "\u0661", divides},  // Arabic-Indic 1
        {"100", "", divides},
        {"100", "0.0", divides},
        {"100", ",5", divides, true},  // comma first
        {"0", "\uFF10", failureMessage(zeroByZero, Pair12)},
    };
    for (const auto& c : cases) {
        DriveInputs inputs = startingInputs();
        inputs[d1] = c.d1;
        inputs[d2] = c.d2;
        // Run through regimeClick so that the fields are really parsed: each odd digit has to be
        // read as 0 before the message can be the expected one.
        const Effects effects =
            regimeClick(Nominal, inputs, Pair12, editionD, decimalPointLocale());
        // The belt ratio fails before any label is written, so the message stands alone, or
        // follows one note. For ",5" the reading stops at the comma with 0 read, which gives the
        // note and then the division by zero.
        ASSERT_EQ(effects.size(), c.noted ? 2u : 1u) << c.d2;
        EXPECT_EQ(effects[0].kind == Effect::Kind::NoteField, c.noted) << c.d2;
        EXPECT_EQ(effects.back().kind, Effect::Kind::ShowMessage);
        EXPECT_EQ(effects.back().text, c.message) << c.d2;
    }
}

// A failure of every step, reason and field reads as sentences: no leading
// or trailing space, a full stop at the end, no empty quotes.
TEST(FailureMessages, AreWholeSentencesForEveryFailure) {
    // Steps are numbered from 1, so the loop includes stepCount; starting at 0 would cast a number
    // that is no step.
    for (std::size_t step = 1; step <= stepCount; ++step) {
        // Listed by hand, so a reason added to the enumeration must be added here too or its
        // sentences go untested.
        for (const Reason reason :
             {Reason::NotANumber, Reason::BeyondDoubleRange, Reason::DivisionByZero,
              Reason::InvalidResult, Reason::OutOfRange}) {
            // Runs one past the last field on purpose: at inputCount the failure keeps an empty
            // input, which tests the wording when no field is to blame.
            for (std::size_t field = 0; field <= inputCount; ++field) {
                StepFailure failure{static_cast<Step>(step), {Operation::Division, reason}, {}};
                if (field < inputCount) failure.input = static_cast<Input>(field);
                for (const GearPair pair : enumValues<GearPair>) {
                    const std::string message = failureMessage(failure, pair);
                    // ASSERT and not EXPECT, because back() and front() below are undefined on an
                    // empty string.
                    ASSERT_FALSE(message.empty());
                    EXPECT_EQ(message.back(), '.') << message;
                    EXPECT_NE(message.front(), ' ') << message;
                    // Two quotes side by side would mean that a caption was put in for a field or
                    // result that has none.
                    EXPECT_EQ(message.find("\"\""), std::string::npos) << message;
                }
            }
        }
    }
}

// With all three digits empty the message names n0, the first; "-20" is refused for its sign;
// "-1e999" is both negative and too large, and the size is what the message gives.
TEST(TaskFailureMessages, NameTheDigitFieldAndWhy) {
    const struct {
        TaskDigits digits;
        const char* message;
    } cases[] = {
        {{{"", "", ""}}, "n0 must be a number: type a digit from 0 to 9 into the field n0."},
        {{{"1", "-20", "0"}},
         "n1 must not be negative: type a digit from 0 to 9 into the field n1."},
        {{{"0", "0", "-1e999"}},
         "n2 is too large in magnitude to compute the task: type a digit from 0 to 9 into the "
         "field n2."},
    };
    for (const auto& c : cases) {
        // The failure comes from a real computation, so the rows also fix which digit and which
        // reason computeTaskData reports.
        const TaskOutcome outcome = computeTaskData(c.digits, decimalPointLocale());
        ASSERT_TRUE(outcome.failure.has_value()) << c.message;
        EXPECT_EQ(taskFailureMessage(*outcome.failure), c.message);
    }
}

TEST(FieldCutMessage, NamesTheFieldTheLimitAndWhatWentIn) {
    // The count that went in differs from the limit, 99998 against 100000, so a message that
    // printed the limit in its place would fail.
    EXPECT_EQ(fieldCutMessage(Control::Nm, 99998, 150000),
              "The text put into \"Motor power nominal, kWt\" was cut short: a field holds at most "
              "100000 characters, so only the first 99998 of its 150000 characters went in.");
}

// The number read stands as the program reads numbers, with a full stop;
// the separator between isolates, as it may be a right-to-left character.
TEST(PartialReadNote, GivesTheValueReadAndWhy) {
    EXPECT_EQ(
        partialReadNote(1, ","),
        "Only 1 was read: the number stops at \"\u2068,\u2069\" because only a full stop is a "
        "decimal point here.");
    // The value keeps its full stop although the text used another separator, and that separator,
    // two bytes long in UTF-8, must be quoted whole.
    EXPECT_EQ(partialReadNote(12.5, "\u066b"),
              "Only 12.5 was read: the number stops at \"\u2068\u066b\u2069\" because only a full "
              "stop is a decimal point here.");
}

// After a run, a screen reader is told the field by its caption (without
// its trailing space) and the number read, with a full stop.
TEST(PartialReadSaid, NamesTheFieldAndTheNumberRead) {
    // The number is written as short as it can be: 0 has no decimals, while 12.5 below keeps its
    // fraction.
    EXPECT_EQ(partialReadSaid(Control::eff, 0), "efficiency of motor, %: only 0 was read");
    EXPECT_EQ(partialReadSaid(Control::spm, 12.5),
              "Motor nomimal speed, rad/s: only 12.5 was read");
}

TEST(GearSumMessage, IsTheWindowsWords) {
    // Spelled out here because the RegimeClick tests compare with the constant itself and would
    // follow any change of its words.
    EXPECT_EQ(gearSumMessage, "Gears in KS is not OK");
}

TEST(PairPictures, FilesAndMessages) {
    EXPECT_EQ(pairPictureFile(GearPair::Pair12), "z12.jpg");
    EXPECT_EQ(pairPictureFile(GearPair::Pair34), "z34.jpg");
    EXPECT_EQ(pairPictureFile(GearPair::Pair56), "z56.jpg");
    // No pair has no picture, so the name is empty; optionClick likewise gives no effect for
    // NoPair.
    EXPECT_EQ(pairPictureFile(GearPair::NoPair), "");
    EXPECT_EQ(pairPictureName(GearPair::Pair34),
              "Kinematic scheme of the drive, gear pair z3/z4 engaged");
    // Every reason has its words in picture_message_test.cpp; here only how the
    // file and the folder stand in them, between Unicode isolates.
    EXPECT_EQ(pairPictureMessage("z34.jpg", "C:\\lab", notFound()),
              "The picture file \"\u2068z34.jpg\u2069\" was not found in the folder "
              "\"\u2068C:\\lab\u2069\". The picture shown stays as it was.");
}

TEST(LinkNote, ACountAndTheFirstFewPartsEachEchoedShort) {
    using enum LinkLeftOut;
    // Each part pairs the reason it was left out with the text to echo. There are seven, more than
    // the note names, so that one case can show where the naming ends.
    const std::vector<LinkPart> seven{{NoText, "d1"},          {NoSuchField, "\u202Ed2"},
                                      {TooLong, "z3"},         {NoSuchPair, "pair=9"},
                                      {NotEncoded, "fi=%ZZ"},  {NoSuchField, "sixth"},
                                      {NoSuchField, "seventh"}};
    const struct {
        const char* what;
        // The number of all parts left out, which may be far larger than the list beside it: with
        // 1000000 counted and five named, the note ends in "999995 more".
        std::size_t count;
        // The parts at hand for naming. Even when seven are given only five are named, and a
        // direction control such as U+202E is echoed as its escape, so it cannot turn the text
        // around it.
        std::vector<LinkPart> first;
        std::string note;
    } cases[] = {
        {"one part",
         1,
         {seven[0]},
         "Left out of the link: 'd1' (no \"=\" and no text after the name)."},
        {"a bidirectional control and a text too long",
         2,
         {seven[1], seven[2]},
         "Left out of the link, 2 parts: '\\u202ed2' (no text field of that name), 'z3' (a text "
         "longer than a field holds, 100000 characters)."},
        {"more parts than the note names", 1000000, seven,
         "Left out of the link, 1000000 parts: 'd1' (no \"=\" and no text after the name), "
         "'\\u202ed2' (no text field of that name), 'z3' (a text longer than a field holds, "
         "100000 characters), 'pair=9' (no such gear pair), 'fi=%ZZ' (not URL-encoded) and "
         "999995 more."},
        {"a long name, cut",
         1,
         {{NoSuchField, std::string(2000, 'q') + "\x1b"}},
         "Left out of the link: '" + std::string(linkNoteCharacters, 'q') +
             "\u2026' (2001 characters) (no text field of that name)."},
    };
    // The long name is 2000 letters and one escape character, 2001 in all: the echo stops after
    // linkNoteCharacters letters, adds an ellipsis and gives the full length, so the control
    // character at the end is never echoed.
    for (const auto& c : cases) {
        EXPECT_EQ(linkLeftOutNote(c.count, c.first), c.note) << c.what;
    }
}

}  // namespace
}  // namespace drivecalc::form
