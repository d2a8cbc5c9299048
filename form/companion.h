// The desktop's companion window beside Form1: the nine runs side by side
// with "Copy table", the speed–moment chart drawn from them, and the working
// of the last regime run. Form1 keeps its controls, places and keyboard
// order; it offers the companion window as an item of its context menu and
// by a shortcut, and says so in its accessible description and in the
// tooltips of its regime buttons and result labels. The words of the
// companion window and of that offer.
#pragma once

#include <string>
#include <string_view>

#include "core/drive.h"
#include "form/edition.h"

namespace drivecalc::form {

// The context-menu item of Form1 that opens the companion window, and its
// shortcut as the portable text of a key sequence.
inline constexpr std::string_view openCompanionCaption = "All runs and chart…";
inline constexpr std::string_view companionShortcut = "Ctrl+R";

// The companion window's page of the table and the chart; its page of the
// working is headed workingCaption (form/steps.h).
inline constexpr std::string_view runsPageCaption = "All runs and chart";

// The companion window's title: the edition's name and runsPageCaption,
// e.g. "drivecalc-d — All runs and chart".
std::string companionTitle(const Edition& edition);

// What Form1 says of the companion window, in its accessible description
// and its tooltips: the shortcut, the context menu and what the window
// shows.
std::string companionHint();

// The accessible description of the chart in the companion window: the
// table above it gives the values at length.
std::string chartDescription();

// What the companion window shows before the first regime run: which
// buttons to press.
std::string noRunYetText();

// The heading of the working of a run, naming the regime and the pair
// ("Regime I with z3/z4"), or saying that none was engaged.
std::string workingHeading(GearPair pair, Regime regime);

}  // namespace drivecalc::form
