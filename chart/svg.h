// The chart's drawing as SVG: for a web page (embedded in its HTML) or for
// a file of its own.
#pragma once

#include <string>
#include <string_view>

#include "chart/layout.h"

namespace drivecalc::chart {

struct SvgOptions {
    // A file of its own: the XML declaration and the SVG namespace, and only
    // the light palette (a handout). Otherwise the bare <svg> element for a
    // page, light or dark as the reader's colour scheme asks.
    bool standalone = false;
    // The id of the element that describes the chart at length (the table
    // of the runs); empty for none.
    std::string describedBy;
    // The prefix of the ids inside the SVG, so that two charts on a page
    // stay apart.
    std::string idPrefix = "drive-chart";
};

// One <svg> element, width and height in px and a matching viewBox, with
// role="img" and the drawing's name as its accessible name (a <title> first
// child that aria-labelledby names), aria-describedby when asked for. Each
// background rectangle first, each mark one element (<circle>, <polygon> or
// <path>) with a <title> child; every element has the class of its role
// ("chart-axis", "chart-engaged", ...; an outlined mark also
// "chart-outline"), coloured by a <style> with the light palette and, on a
// page, the dark one on a screen that prefers a dark colour scheme (never on
// paper). All text is escaped.
std::string svgOf(const Drawing& drawing, const SvgOptions& options);

// The class of a role in the SVG, e.g. "chart-engaged".
std::string_view svgClass(Role role);

// Text with &, <, >, " and ' escaped, and characters XML does not allow
// dropped.
std::string xmlEscaped(std::string_view text);

}  // namespace drivecalc::chart
