// The words of the desktop's companion window.
#include "form/companion.h"

#include "form/comparison.h"
#include "form/controls.h"
#include "form/steps.h"

namespace drivecalc::form {
namespace {

// The explicit std::string is needed because a string_view cannot be joined to a literal with +.
std::string quoted(std::string_view caption) {
    return "\"" + std::string(caption) + "\"";
}

}  // namespace

std::string companionTitle(const Edition& edition) {
    return std::string(edition.name) + " — " + std::string(runsPageCaption);
}

std::string companionHint() {
    return std::string(companionShortcut) + " or " + quoted(openCompanionCaption) +
           " in the window's context menu (right click): " + std::string(comparisonCaption) +
           ", the speed–moment chart and the working of the last run, in a window of their own.";
}

std::string chartDescription() {
    return "The table " + quoted(comparisonCaption) + " above gives every run's values.";
}

std::string noRunYetText() {
    std::string text = "No run yet. Press ";
    for (std::size_t i = 0; i < allRegimes.size(); ++i) {
        // The separator is chosen before the caption it precedes, so the first caption gets none
        // and the last gets " or ". Three regimes give "Nominal regime", "Regime I" or "Regime
        // II", each in its quotes.
        if (i > 0) text += i + 1 == allRegimes.size() ? " or " : ", ";
        text += quoted(captionOf(buttonOf(allRegimes[i])));
    }
    return text + " in " + std::string(windowName) + ": the runs show here.";
}

std::string workingHeading(GearPair pair, Regime regime) {
    const std::string run =
        std::string(workingCaption) + ": " + std::string(captionOf(buttonOf(regime)));
    // This case returns before optionOf is asked, because the window has option buttons for the
    // three real pairs and none for NoPair.
    if (pair == GearPair::NoPair) return run + " with no gear pair engaged";
    return run + " with " + std::string(captionOf(optionOf(pair)));
}

}  // namespace drivecalc::form
