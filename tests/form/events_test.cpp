// The window's one entry for its events: each event reaches the handler of
// its control's role and kind, with the texts and choices of the window.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/events.h"
#include "form/handlers.h"
#include "form/messages.h"
#include "form/steps.h"

namespace drivecalc::form {

// (Effects print as handlers_test.cpp's PrintTo writes them.)
void PrintTo(const Effect& e, std::ostream* os);

namespace {

// A window at its starting texts, with some of them changed.
struct Window {
    // Holds only the changed texts; a control that is missing here answers with its starting text
    // from spec().
    std::map<Control, std::string> texts;
    WindowState state(const Edition& edition, GearPair engaged = GearPair::Pair34) const {
        WindowState s;
        // The lambda keeps a pointer to this window and copies no texts, so the window must
        // outlive the state, and a text changed after state() is still seen at the next read.
        s.textOf = [this](Control c) {
            const auto changed = texts.find(c);
            return changed != texts.end() ? changed->second : std::string(spec(c).text);
        };
        s.engaged = engaged;
        s.edition = edition;
        s.locale = decimalCommaLocale();
        return s;
    }
    // Only textOf is used, and state() fills it the same way for every edition, so the edition
    // named here does not affect the inputs.
    DriveInputs inputs() const { return readDriveInputs(state(editionD).textOf); }
};

TEST(Handle, ARegimeClickRunsTheEngagedPairAndGivesWhatWasAskedFor) {
    Window window;
    window.texts[Control::d1] = "120,5";  // read only in part
    for (const Regime regime : allRegimes) {
        SCOPED_TRACE(enumName(regime));
        // Made anew for each regime, because working and runs are set on it further down and the
        // first click must be handled without them.
        WindowState state = window.state(editionA);
        const Handled plain = handle({EventKind::Click, buttonOf(regime)}, state);
        EXPECT_EQ(plain.effects,
                  regimeClick(regime, window.inputs(), GearPair::Pair34, editionA, state.locale));
        ASSERT_TRUE(plain.run.has_value());
        EXPECT_EQ(plain.run->regime, regime);
        EXPECT_EQ(plain.run->pair, GearPair::Pair34);
        EXPECT_EQ(plain.run->readInPart,
                  std::vector<std::string>{partialReadSaid(Control::d1, 120)});
        EXPECT_TRUE(plain.run->steps.empty());
        EXPECT_FALSE(plain.run->runs.has_value());

        // The same click again, now asking for the working and the comparison runs: these go into
        // the run alone, so the effects must equal those of the plain click.
        state.working = state.runs = true;
        const Handled full = handle({EventKind::Click, buttonOf(regime)}, state);
        EXPECT_EQ(full.effects, plain.effects);
        // The expected rows are built from the outcome that handle() returned, which ties the
        // steps to that very run.
        const auto rows =
            stepRows(full.run->outcome, GearPair::Pair34, regime, editionA, state.locale);
        ASSERT_EQ(full.run->steps.size(), rows.size());
        EXPECT_EQ(full.run->steps.back().value, rows.back().value);
        ASSERT_TRUE(full.run->runs.has_value());
        const auto expected =
            compareRuns(window.inputs(), editionA, state.locale, GearPair::Pair34, regime);
        // Compared by their cells, that is, by what a reader of the comparison is shown.
        for (std::size_t i = 0; i < comparisonRowCount; ++i) {
            EXPECT_EQ(comparisonCells(full.run->runs->runs[i]), comparisonCells(expected.runs[i]));
        }
    }
}

TEST(Handle, OtherClicksReachTheirHandlers) {
    Window window;
    window.texts[Control::n01] = "x";
    const WindowState d = window.state(editionD);
    // The digits are read through the same textOf that handle() is given, so the "x" in n01 counts
    // on both sides.
    EXPECT_EQ(handle({EventKind::Click, Control::Command4}, d).effects,
              dataClick(readTaskDigits(d.textOf), d.locale));
    for (const GearPair pair : allPairs) {
        EXPECT_EQ(handle({EventKind::Click, optionOf(pair)}, d).effects,
                  optionClick(pair, editionD));
        // The same click under an edition without pair pictures must give no effect at all.
        EXPECT_TRUE(
            handle({EventKind::Click, optionOf(pair)}, window.state(editionB)).effects.empty());
    }
    // Neither a label nor the task button of an edition without the panel.
    EXPECT_TRUE(handle({EventKind::Click, Control::Label1}, d).effects.empty());
    EXPECT_TRUE(
        handle({EventKind::Click, Control::Command4}, window.state(editionB)).effects.empty());
    EXPECT_FALSE(handle({EventKind::Click, Control::Command4}, d).run.has_value());
}

TEST(Handle, AChangeGivesTheFieldsNoteThenItsRangeMessages) {
    Window window;
    // Chosen to give both kinds of effect: the reading stops at the comma, which gives the note,
    // and the 150 read before it gives a range message.
    window.texts[Control::eff] = "150,5";
    const WindowState state = window.state(editionB);
    const Effects effects = handle({EventKind::Change, Control::eff}, state).effects;
    Effects expected = fieldNote(Control::eff, "150,5", state.locale);
    ASSERT_EQ(expected.size(), 1U);
    const Effects messages = fieldChange(Control::eff, window.inputs());
    // With no range message the comparison below would pass without testing the order of note and
    // messages.
    ASSERT_FALSE(messages.empty());
    expected.insert(expected.end(), messages.begin(), messages.end());
    EXPECT_EQ(effects, expected);

    // A field with no Change handler: its note alone; not a text field: nothing.
    for (const Control c : {Control::d1, Control::n01}) {
        ASSERT_FALSE(hasChangeHandler(c));
        EXPECT_EQ(handle({EventKind::Change, c}, window.state(editionD)).effects,
                  fieldNote(c, spec(c).text, state.locale));
    }
    EXPECT_TRUE(handle({EventKind::Change, Control::Command1}, state).effects.empty());
}

TEST(Handle, ATextCutSaysHowMuchWentIn) {
    const Window window;
    // 7 is the number of characters that went in and 9 the length of the whole text, in the order
    // fieldCutMessage takes them.
    EXPECT_EQ(handle({EventKind::TextCut, Control::J2, 7, 9}, window.state(editionB)).effects,
              fieldTextCut(Control::J2, 7, 9));
    EXPECT_TRUE(
        handle({EventKind::TextCut, Control::Mm, 7, 9}, window.state(editionB)).effects.empty());
}

}  // namespace
}  // namespace drivecalc::form
