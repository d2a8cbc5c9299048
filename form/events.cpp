// The window's events sent to their handlers.
#include "form/events.h"

#include <utility>

#include "form/messages.h"

namespace drivecalc::form {
namespace {

// Everything here comes from a single run: runRegime is called once, and the effects, the spoken
// notes and the steps all read that outcome, so they cannot disagree about the texts or the
// engaged pair.
Handled regimeRun(Regime regime, const WindowState& state) {
    RegimeRun run;
    run.regime = regime;
    run.pair = state.engaged;
    run.inputs = readDriveInputs(state.textOf);
    run.outcome =
        runRegime(run.inputs, run.pair, regime, state.edition.strictMotorReads, state.locale);
    Handled handled;
    handled.effects = regimeEffects(run.outcome, run.inputs, regime, run.pair, state.locale);
    // A NoteField effect carries only its finished text, so the field is read again here to get
    // the bare value for the spoken form. Going through the effects keeps readInPart in the order
    // of the notes.
    for (const Effect& effect : handled.effects) {
        if (effect.kind != Effect::Kind::NoteField) continue;
        const auto input = inputOf(effect.control);
        const auto read = input ? partialRead(run.inputs[*input], state.locale) : std::nullopt;
        if (read) run.readInPart.push_back(partialReadSaid(effect.control, read->value));
    }
    if (state.working) {
        run.steps = stepRows(run.outcome, run.pair, regime, state.edition, state.locale);
    }
    if (state.runs) {
        run.runs =
            compareRuns(run.inputs, state.edition, state.locale, run.pair, regime, state.lastRuns);
    }
    // Moved last, because the steps above still read run.outcome and the comparison still reads
    // run.inputs.
    handled.run = std::move(run);
    return handled;
}

Effects click(Control c, const WindowState& state) {
    if (spec(c).role.kind == RoleKind::TaskRun) {
        return dataClick(readTaskDigits(state.textOf), state.locale);
    }
    // Regime buttons never get here, since handle takes them first. A control that is no option
    // yields an empty pair and so no effects.
    if (const auto pair = pairOf(c)) return optionClick(*pair, state.edition);
    return {};
}

Effects change(Control c, const WindowState& state) {
    Effects effects = fieldNote(c, state.textOf(c), state.locale);
    if (hasChangeHandler(c)) {
        // The handler gets all the drive texts and not just the changed one, as the range checks
        // take the whole set.
        Effects messages = fieldChange(c, readDriveInputs(state.textOf));
        effects.insert(effects.end(), std::make_move_iterator(messages.begin()),
                       std::make_move_iterator(messages.end()));
    }
    return effects;
}

}  // namespace

Handled handle(const Event& event, const WindowState& state) {
    const Control c = event.control;
    // Checked before any role is looked at, so a Click of Command4 in an edition without the panel
    // ends here and computes nothing.
    if (!carries(state.edition, c)) return {};
    switch (event.kind) {
        case EventKind::Click:
            // The test is whether a regime is present, not its value, so the regime numbered 0
            // counts too.
            if (const auto regime = regimeOf(c)) return regimeRun(*regime, state);
            return {click(c, state), std::nullopt};
        case EventKind::Change:
            if (spec(c).kind != Kind::TextField) return {};
            return {change(c, state), std::nullopt};
        case EventKind::TextCut:
            if (spec(c).kind != Kind::TextField) return {};
            return {fieldTextCut(c, event.kept, event.offered), std::nullopt};
    }
    return {};
}

}  // namespace drivecalc::form
