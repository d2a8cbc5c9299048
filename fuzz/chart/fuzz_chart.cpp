// The nine runs side by side and the chart on any texts: the first byte
// chooses the locale, the edition, the engaged pair and the width; the rest,
// cut at each zero byte, gives the drive fields and the task's T1
// and T2 in turn. The chart never fails, every primitive of its drawing is
// finite and lies within it, and the table's text keeps its shape.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chart/svg.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"
#include "fuzz/fuzz_support.h"

using namespace drivecalc;
using drivecalc::fuzz::check;

namespace {

bool inside(const chart::Drawing& d, chart::Position p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -0.01 && p.x <= d.width + 0.01 &&
           p.y >= -0.01 && p.y <= d.height + 0.01;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const NumericLocale& locale = fuzz::localeNumber(choice);
    const Edition& edition = editions[(choice >> 3) % editions.size()];
    const auto pair = static_cast<GearPair>((choice >> 5) % 4);
    const double width = (choice & 0x80) != 0 ? 320 : 900;

    DriveInputs inputs = form::startingInputs();
    std::string task[2];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t field = 0; !rest.empty() && field < inputCount + 2; ++field) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        std::string& text = field < inputCount ? inputs.texts[field] : task[field - inputCount];
        text = std::string(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    const form::Comparison comparison =
        form::compareRuns(inputs, edition, locale, pair, Regime::RegimeI);
    const std::string tsv = form::comparisonTsv(comparison);
    check(static_cast<std::size_t>(std::count(tsv.begin(), tsv.end(), '\n')) ==
              1 + form::comparisonRowCount,
          "the table's text has one line per run and the headings", tsv);

    const chart::Chart model = chart::windowChart(comparison, edition, task[0], task[1], locale);
    const chart::Drawing d = chart::layOut(model, width);
    check(std::isfinite(d.height) && d.height > 0, "the drawing has a height");
    for (const chart::Line& line : d.lines) {
        for (const chart::Position& p : line.points)
            check(inside(d, p), "a line leaves the drawing");
    }
    for (const chart::Mark& mark : d.marks)
        check(inside(d, mark.centre), "a mark leaves the drawing");
    for (const chart::Text& text : d.texts) check(inside(d, text.at), "a text leaves the drawing");
    const std::string svg = chart::svgOf(d, {});
    check(svg.starts_with("<svg") && svg.ends_with("</svg>\n"), "the SVG is one element");
    return 0;
}
