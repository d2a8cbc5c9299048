// The range checks through the window: which field's change warns about
// which field, at every keystroke, and that the others never warn. The
// messages expected are the rules' own (their words are checked in
// tests/checks); they are compared as UTF-8, as the rules hold them.
#include <QTest>
#include <stdexcept>
#include <string>

#include "checks/range_checks.h"
#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

using Messages = std::vector<std::string>;

Messages utf8(const QStringList& list) {
    Messages messages;
    for (const QString& message : list) messages.push_back(message.toStdString());
    return messages;
}

const RangeRule& ruleFiredBy(Input firing) {
    for (const RangeRule& rule : rangeRules()) {
        if (rule.firingField == firing) return rule;
    }
    throw std::out_of_range("no rule");
}

std::string point(double value) {
    return generalText(value, decimalPointLocale());
}

class Checks : public WindowTest {
  protected:
    Messages taken() { return utf8(takeMessages()); }
};

TEST_F(Checks, TypingIntoZ2WhileZ1Holds14WarnsAboutZ1AtEveryKeystroke) {
    open(editionB);
    type(Input::z1, "14");
    EXPECT_EQ(taken(), Messages{});  // z1's own change checks nothing

    type(Input::z2, "35");  // two keystrokes, two changes
    const std::string tooFew(ruleFiredBy(Input::z2).tooSmall);
    EXPECT_EQ(taken(), (Messages{tooFew, tooFew}));
    QTest::keyClick(field(Control::z2), Qt::Key_Backspace);
    EXPECT_EQ(taken(), Messages{tooFew});
    EXPECT_EQ(text(Control::z1), "14");  // nothing is refused or changed
    EXPECT_EQ(text(Control::z2), "3");
}

TEST_F(Checks, TypingIntoFieldsThatCheckNothingNeverWarns) {
    open(editionD);
    // Far out of any range, in the fields no check reads...
    for (Input input : {Input::spm, Input::Nm, Input::Jm, Input::fi, Input::J1, Input::J2,
                        Input::J3, Input::Jn, Input::efks}) {
        type(input, "-500abc");
    }
    // ...and in the two tested fields whose own change checks nothing.
    type(Input::d1, "1e999");
    type(Input::z1, "-3");
    EXPECT_EQ(taken(), Messages{});
}

// Each check through the window: the tested field is set out of range, then
// one keystroke in the firing field brings exactly its message.
struct CheckCase {
    std::string name;
    RangeRule rule;
    std::string value;
    std::string_view message;
};

void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<CheckCase> checkCases() {
    std::vector<CheckCase> cases;
    for (const RangeRule& rule : rangeRules()) {
        const std::string base = std::string(nameOf(rule.firingField)) + "_checks_" +
                                 std::string(nameOf(rule.testedField));
        cases.push_back({base + "_below", rule, point(rule.lower - 0.5), rule.tooSmall});
        cases.push_back({base + "_above", rule, point(rule.upper + 1), rule.tooLarge});
    }
    return cases;
}

class EachCheck : public Checks, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(EachCheck, OneKeystrokeInTheFiringFieldWarnsAboutTheTestedField) {
    const CheckCase& row = GetParam();
    open(editionC);
    type(row.rule.testedField, qs(row.value));
    EXPECT_EQ(taken(), Messages{}) << "while typing into " << nameOf(row.rule.testedField);
    QLineEdit* firing = field(form::controlOf(row.rule.firingField));
    QTest::keyClick(firing, Qt::Key_End);
    QTest::keyClicks(firing, "0");
    EXPECT_EQ(taken(), Messages{std::string(row.message)});
}

INSTANTIATE_TEST_SUITE_P(Window, EachCheck, ::testing::ValuesIn(checkCases()),
                         [](const auto& info) { return info.param.name; });

// The messages of typing `text` over the whole of `field` in `inputs`: the
// field's check runs at each keystroke on the texts of that moment.
Messages whileTyping(DriveInputs inputs, Input field, const std::string& text) {
    Messages messages;
    for (std::size_t length = text.empty() ? 0 : 1; length <= text.size(); ++length) {
        inputs[field] = text.substr(0, length);
        for (std::string& message : rangeMessages(field, inputs)) messages.push_back(message);
        if (text.empty()) break;
    }
    return messages;
}

TEST_F(Checks, EfficiencyChecksItselfAtEveryChange) {
    open(editionA);
    DriveInputs inputs = form::startingInputs();
    // Emptied, then "-5" typed after it, then typed over: "100.5" warns once
    // at its last keystroke, "0,5" reads as 0 at each of its three.
    for (const std::string text : {"", "-5", "100.5", "0,5"}) {
        const Messages expected = whileTyping(inputs, Input::eff, text);
        EXPECT_FALSE(expected.empty()) << text;
        type(Input::eff, qs(text));
        EXPECT_EQ(taken(), expected) << text;
        inputs[Input::eff] = text;
    }
}

TEST_F(Checks, NumberBeyondTheDoubleRangeCountsAsTooLarge) {
    open(editionB);
    type(Input::z1, "1e999");
    QTest::keyClicks(field(Control::z2), "1");
    EXPECT_EQ(taken(), Messages{std::string(ruleFiredBy(Input::z2).tooLarge)});
}

TEST_F(Checks, ARegimeComputesWithTheTextAWarningWasAbout) {
    open(editionB);
    type(Input::z1, "14");
    type(Input::z2, "14");  // z1 too small at both keystrokes
    EXPECT_EQ(taken().size(), 2U);
    choose(GearPair::Pair12);
    press(Regime::Nominal);
    DriveInputs inputs = form::startingInputs();
    inputs[Input::z1] = "14";
    inputs[Input::z2] = "14";
    const RegimeOutcome outcome =
        runRegime(inputs, GearPair::Pair12, Regime::Nominal, false, form().numericLocale());
    ASSERT_TRUE(outcome.gearSumMessage);
    EXPECT_EQ(takeMessages(), QStringList{qs(form::gearSumMessage)});
    EXPECT_EQ(text(Output::spn), qs(*outcome.results[Output::spn]));
}

}  // namespace
}  // namespace drivecalc::test
