// The speed–moment chart: its points are the runs' results (read back from
// the SVG through the axes' own ticks), its name carries the values, its
// axes are round and written in the locale, its colours stand out, and any
// texts at all give a sane drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cases/worked_rows.h"
#include "chart/chart.h"
#include "chart/layout.h"
#include "chart/svg.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"
#include "svg_reader.h"

namespace drivecalc::chart {
namespace {

using test::SvgDocument;
using test::SvgElement;

std::string caption(GearPair pair) {
    return std::string(form::captionOf(form::optionOf(pair)));
}

std::string caption(Regime regime) {
    return std::string(form::captionOf(form::buttonOf(regime)));
}

// EXPECT_TRUE does not end the test: a text that is no number is reported, and the caller goes on
// with whatever value the Number holds.
double valueOf(const std::string& text, const NumericLocale& locale) {
    const Number n = strictValue(text, locale);
    EXPECT_TRUE(n.ok()) << text;
    return n.value;
}

double motorSpeedOf(const RegimeOutcome& outcome) {
    for (const auto& s : outcome.steps) {
        if (s.step == Step::MotorSpeed) return s.value;
    }
    ADD_FAILURE() << "no motor speed";
    return 0;
}

// ------------------------------------------------- the SVG read back

// A scale read from the drawing: pixel positions of tick texts and their
// values, as a reader of the printed chart would use them.
struct Scale {
    // In the order in which readPanel meets the marks. pixel() takes the first and the last as the
    // farthest apart, which holds while the drawing lists an axis's ticks from one end to the
    // other.
    std::vector<std::pair<double, double>> ticks;  // (px, value)

    // pixel() needs two ticks: with one it would divide zero by zero, and with none front() is
    // undefined. Callers check this first.
    [[nodiscard]] bool usable() const { return ticks.size() >= 2; }
    // The pixel of `value`, through the two ticks farthest apart.
    [[nodiscard]] double pixel(double value) const {
        const auto& [p1, v1] = ticks.front();
        const auto& [p2, v2] = ticks.back();
        // A straight line through both ticks. With ticks 0 at pixel 100 and 10 at pixel 300, the
        // value 2.5 gives 100 + 2.5 * 200 / 10 = 150. On the y axis the pixels fall as the values
        // rise, and the negative difference takes care of it.
        return p1 + (value - v1) * (p2 - p1) / (v2 - v1);
    }
};

// What one panel shows, taken from the drawing alone. The member top is the second scale along the
// upper edge, which the load panel uses for rpm. The points are pointers into the SvgDocument that
// was read, so that document must outlive them.
struct PanelReading {
    Scale x, y, top;
    std::vector<const SvgElement*> points;  // the marks with a title
};

// The parts of one panel, the elements inside `inside`.
template <class Inside>
PanelReading readPanel(const SvgDocument& doc, const NumericLocale& locale, Inside inside) {
    // Works in two passes: the first sorts the elements inside the panel into tick marks, muted
    // texts and titled marks, the second pairs each text with the mark beside it. Pairing waits
    // until the marks are all known, because the top and bottom edges are found from them.
    PanelReading panel;
    struct TickMark {
        double x1, y1, x2, y2;
    };
    std::vector<TickMark> marks;
    std::vector<const SvgElement*> texts;
    for (const SvgElement& e : doc.elements) {
        if (e.name == "polyline" && e.hasClass(svgClass(Role::Axis))) {
            std::vector<double> v;
            // A list such as "10,20 10,24" becomes 10 20 10 24 once its commas are spaces.
            // Coordinates in an SVG have a decimal point in either locale, hence
            // decimalPointLocale here and the chart's own locale for the tick texts below.
            std::string points = e.attribute("points");
            std::replace(points.begin(), points.end(), ',', ' ');
            std::size_t at = 0;
            while (at < points.size()) {
                const std::size_t end = std::min(points.find(' ', at), points.size());
                v.push_back(valueOf(points.substr(at, end - at), decimalPointLocale()));
                at = end + 1;
            }
            if (v.size() != 4 || !inside(v[0], v[1])) continue;
            const double length = std::hypot(v[2] - v[0], v[3] - v[1]);
            // Longer lines may carry the axis class too, so a tick is known by its length of 4
            // units: (10,20) to (10,24) counts. If the layout draws ticks of another length, this
            // must follow, or the scales stay empty and usable() fails.
            if (std::abs(length - 4) < 0.01) marks.push_back({v[0], v[1], v[2], v[3]});
        } else if (e.name == "text" && e.hasClass(svgClass(Role::Muted)) &&
                   inside(e.number("x"), e.number("y"))) {
            texts.push_back(&e);
        } else if (!e.title.empty()) {
            if (const auto c = test::markCentre(e); c && inside(c->x, c->y)) {
                panel.points.push_back(&e);
            }
        }
    }
    // SVG's y grows downwards, so lowest is the largest y of the vertical ticks and highest the
    // smallest. They tell the bottom scale from the top one; the start values lie far outside a
    // drawing, so the first tick replaces them.
    double lowest = -1e9, highest = 1e9;
    for (const TickMark& m : marks) {
        if (m.x1 == m.x2) {
            lowest = std::max(lowest, std::max(m.y1, m.y2));
            highest = std::min(highest, std::min(m.y1, m.y2));
        }
    }
    for (const TickMark& m : marks) {
        for (const SvgElement* t : texts) {
            const double tx = t->number("x");
            const double ty = t->number("y");
            const std::string anchor = t->attribute("text-anchor");
            // Read before the positions are compared, so a muted text inside the panel must be a
            // number in the locale even if no tick claims it.
            const double value = valueOf(t->text, locale);
            if (m.x1 == m.x2 && anchor == "middle" && std::abs(tx - m.x1) < 0.01) {
                // Exact equality works because lowest is a copy of one of these same coordinates.
                // A bottom text has its baseline less than 25 units under the ticks, a top text
                // less than 25 over them, and both are centred on their tick in x.
                const bool bottom = std::max(m.y1, m.y2) == lowest;
                if (bottom && ty > lowest && ty < lowest + 25)
                    panel.x.ticks.emplace_back(tx, value);
                if (!bottom && ty < highest && ty > highest - 25) {
                    panel.top.ticks.emplace_back(tx, value);
                }
            } else if (m.y1 == m.y2 && anchor == "end" && std::abs(ty - m.y1) < 8 &&
                       tx < std::min(m.x1, m.x2) && tx > std::min(m.x1, m.x2) - 10) {
                // A y text ends less than 10 units left of its tick. Its baseline sits near, not
                // on, the tick's height, so nearly 8 units of play are allowed and the pixel
                // recorded is the tick's own y.
                panel.y.ticks.emplace_back(m.y1, value);
            }
        }
    }
    return panel;
}

// The document and what was read out of it travel together, since the panels point into
// doc.elements. A copied Reading would still point into the first one's document.
struct Reading {
    SvgDocument doc;
    PanelReading motor, load;
};

Reading readChart(const std::string& svg, const NumericLocale& locale) {
    Reading r;
    r.doc = test::readSvg(svg);
    EXPECT_EQ(r.doc.error, "");
    const SvgElement* loadTitle = nullptr;
    for (const SvgElement& e : r.doc.elements) {
        if (e.name == "text" && e.text == loadPanelTitle) loadTitle = &e;
    }
    if (loadTitle == nullptr) {
        ADD_FAILURE() << "no title of the load panel";
        return r;
    }
    const double width = r.doc.root()->number("width");
    const double lx = loadTitle->number("x");
    const double ly = loadTitle->number("y");
    // The title of the load panel shows how the panels lie: beyond the left third of the width
    // they stand side by side, otherwise one above the other. At width 800 the limit is x = 266.7.
    const bool sideBySide = lx > width / 3;
    // The border runs 4 units left of the title, or 16 above its baseline, so the title itself
    // falls to the load panel. The load panel takes what this rejects, so an element belongs to
    // one panel only.
    const auto inMotor = [&](double x, double y) { return sideBySide ? x < lx - 4 : y < ly - 16; };
    r.motor = readPanel(r.doc, locale, inMotor);
    r.load = readPanel(r.doc, locale, [&](double x, double y) { return !inMotor(x, y); });
    return r;
}

struct Expected {
    double x, y;
    std::vector<std::string> words;  // what the title must say
};

void expectPointsAt(const PanelReading& panel, const std::map<std::string, Expected>& expected) {
    ASSERT_TRUE(panel.x.usable() && panel.y.usable()) << "fewer than two ticks on an axis";
    EXPECT_EQ(panel.points.size(), expected.size());
    for (const SvgElement* point : panel.points) {
        const std::string& title = point->title;
        // The part before the first colon names the run, as in "pair, regime: values", and is the
        // key of the map. The lookup catches a point no run gives, the count above a point too few
        // or too many.
        const std::string key = title.substr(0, title.find(':'));
        const auto it = expected.find(key);
        if (it == expected.end()) {
            ADD_FAILURE() << "a point no run gives: " << title;
            continue;
        }
        const auto centre = test::markCentre(*point);
        ASSERT_TRUE(centre.has_value()) << title;
        // Expected values go through the scale of the ticks, so points and tick texts must agree
        // with each other; no pixel position is written into the test.
        EXPECT_NEAR(centre->x, panel.x.pixel(it->second.x), 1) << title;
        EXPECT_NEAR(centre->y, panel.y.pixel(it->second.y), 1) << title;
        for (const std::string& word : it->second.words) {
            EXPECT_NE(title.find(word), std::string::npos) << title << " lacks " << word;
        }
    }
}

struct Setting {
    cases::Locale locale;
    double width;
};

class ChartPoints : public ::testing::TestWithParam<Setting> {};

// For every engaged pair: each titled point lies where its run's values
// fall on the axes' ticks, within a pixel, and its title gives the values
// as the results show them; the rpm scale agrees with the rad/s scale.
TEST_P(ChartPoints, EachPointLiesAtItsRunsValuesOnTheTicks) {
    const NumericLocale locale = cases::numericLocale(GetParam().locale);
    // taskPoint takes the moment first and the speed second, while the expected point at the end
    // of the loop has the speed first: {5.5, 250}.
    const std::string t1 = "250";
    const std::string t2 = locale.decimalSeparator == "," ? "5,5" : "5.5";
    for (const GearPair engaged : allPairs) {
        SCOPED_TRACE(caption(engaged));
        const form::Comparison c =
            form::compareRuns(form::startingInputs(), editionD, locale, engaged, Regime::Nominal);
        const Chart chart = makeChart(c, taskPoint(t1, t2, locale), locale);
        const Reading r = readChart(svgOf(layOut(chart, GetParam().width), {}), locale);

        std::map<std::string, Expected> motor, load;
        for (const form::ComparisonRun& run : c.runs) {
            const RegimeResults& res = run.outcome.results;
            const std::string key = caption(run.pair) + ", " + caption(run.regime);
            // The motor panel shows the three runs of one pair, the load panel the runs of the
            // three pairs: 3 points against 9, and the task makes it 10.
            if (run.pair == engaged) {
                motor[key] = {motorSpeedOf(run.outcome),
                              valueOf(*res[Output::Mm], locale),
                              {"Mm " + *res[Output::Mm] + " N·m"}};
            }
            load[key] = {valueOf(*res[Output::spn], locale),
                         valueOf(*res[Output::Mn], locale),
                         {*res[Output::spn] + " rad/s", "(" + *res[Output::rpmn] + " rpm)",
                          "Mn " + *res[Output::Mn] + " N·m"}};
        }
        load[std::string(taskLabel)] = {5.5, 250, {t2 + " rad/s", t1 + " N·m"}};
        {
            SCOPED_TRACE("motor shaft");
            expectPointsAt(r.motor, motor);
        }
        {
            SCOPED_TRACE("load shaft");
            expectPointsAt(r.load, load);
        }
        ASSERT_TRUE(r.load.top.usable()) << "the rpm scale has fewer than two ticks";
        for (const auto& [px, rpm] : r.load.top.ticks) {
            // The scale uses 3.14 for pi: 300 rpm must stand over 300 * 3.14 / 30 = 31.4 rad/s,
            // where full pi would give 31.416.
            EXPECT_NEAR(px, r.load.x.pixel(rpm * 3.14 / 30), 1) << rpm << " rpm";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ChartPoints,
                         ::testing::Values(Setting{cases::Locale::Point, 800},
                                           Setting{cases::Locale::Point, 320},
                                           Setting{cases::Locale::Comma, 800},
                                           Setting{cases::Locale::Comma, 320}),
                         [](const auto& info) {
                             // Gives names such as point_800. GoogleTest wants them unique and
                             // made of letters, digits and underscores, which is why the width is
                             // cut to a whole number.
                             return std::string(cases::nameOf(info.param.locale)) + "_" +
                                    std::to_string(static_cast<int>(info.param.width));
                         });

// The worked rows' runs, each in an edition it holds for: its load point
// shows the row's own texts.
TEST(ChartTitles, TitlesShowTheWorkedRowsResults) {
    for (const cases::RegimeRow& row : cases::regimeRows()) {
        // Edition d is preferred and a is the fallback; a row that holds for neither, such as one
        // with "bc", is passed over.
        const Edition edition = row.holdsFor(editionD) ? editionD : editionA;
        if (!row.holdsFor(edition)) continue;
        SCOPED_TRACE(row.name);
        const NumericLocale locale = cases::numericLocale(row.locale);
        const form::Comparison c =
            form::compareRuns(row.inputs(), edition, locale, row.pair, row.regime);
        const Chart chart = makeChart(c, std::nullopt, locale);
        const std::string key = caption(row.pair) + ", " + caption(row.regime) + ": ";
        const auto found = std::find_if(chart.load.points.begin(), chart.load.points.end(),
                                        [&](const Point& p) { return p.title.starts_with(key); });
        ASSERT_NE(found, chart.load.points.end());
        EXPECT_EQ(found->title, key + *row.results[Output::spn] + " rad/s (" +
                                    *row.results[Output::rpmn] + " rpm), Mn " +
                                    *row.results[Output::Mn] + " N·m");
        EXPECT_TRUE(found->prominent);
    }
}

// ------------------------------------------------------- the name

TEST(ChartName, TheSvgsNameCarriesEveryOperatingPointsValues) {
    for (const cases::Locale l : {cases::Locale::Point, cases::Locale::Comma}) {
        const NumericLocale locale = cases::numericLocale(l);
        const form::Comparison c = form::compareRuns(form::startingInputs(), editionC, locale,
                                                     GearPair::Pair34, Regime::RegimeII);
        const Chart chart = makeChart(c, taskPoint("120", "7", locale), locale);
        SvgOptions options;
        options.describedBy = "runs-table";
        const SvgDocument doc = test::readSvg(svgOf(layOut(chart, 600), options));
        ASSERT_EQ(doc.error, "");
        const SvgElement& svg = *doc.root();
        EXPECT_EQ(svg.attribute("role"), "img");
        EXPECT_EQ(svg.attribute("aria-describedby"), "runs-table");
        // The first child is the title that aria-labelledby names.
        const SvgElement& title = doc.elements[1];
        ASSERT_EQ(title.name, "title");
        EXPECT_EQ(svg.attribute("aria-labelledby"), title.attribute("id"));
        const std::string& name = title.text;
        for (const form::ComparisonRun& run : c.runs) {
            const RegimeResults& res = run.outcome.results;
            SCOPED_TRACE(caption(run.pair) + ", " + caption(run.regime));
            EXPECT_NE(name.find(caption(run.regime) + ": "), std::string::npos);
            // Looked for on behalf of each run, though the motor's points come from one pair: this
            // relies on a regime's motor moment being the same for each pair.
            EXPECT_NE(name.find("Mm " + *res[Output::Mm]), std::string::npos);
            const std::string loadWords = caption(run.pair) + ", " + caption(run.regime) + ": " +
                                          *res[Output::spn] + " rad/s (" + *res[Output::rpmn];
            // The engaged pair's load points, and only those.
            EXPECT_EQ(name.find(loadWords) != std::string::npos, run.pair == GearPair::Pair34)
                << name;
        }
        EXPECT_NE(name.find("Task: Omega n min 7 rad/s, Mn 120 N·m"), std::string::npos) << name;
    }
}

TEST(ChartName, AnEmbeddedChartKeepsItsIdsApartAndEscapesItsText) {
    Drawing d;
    d.width = 300;
    d.height = 200;
    d.name = "a < b & \"c\"";
    d.texts.push_back({{10, 20}, Anchor::Start, 12, false, Role::Text, "x<y>'z'"});
    SvgOptions options;
    // The prefix goes into the id of the title, giving second-title, so that two charts on one
    // page do not share an id.
    options.idPrefix = "second";
    const std::string svg = svgOf(d, options);
    // Inside an HTML page an svg element needs neither the XML declaration nor a namespace, and a
    // declaration would be out of place there.
    EXPECT_FALSE(svg.starts_with("<?xml"));
    EXPECT_EQ(svg.find("xmlns"), std::string::npos);
    const SvgDocument doc = test::readSvg(svg);
    ASSERT_EQ(doc.error, "");
    EXPECT_EQ(doc.root()->attribute("aria-labelledby"), "second-title");
    // The reader undoes the escaping, so equal texts show that the characters survive the way out
    // and back.
    EXPECT_EQ(doc.elements[1].text, d.name);
    EXPECT_EQ(doc.root()->attribute("aria-describedby"), "");
    const auto text = std::find_if(doc.elements.begin(), doc.elements.end(),
                                   [](const SvgElement& e) { return e.name == "text"; });
    ASSERT_NE(text, doc.elements.end());
    EXPECT_EQ(text->text, "x<y>'z'");

    options.standalone = true;
    const std::string file = svgOf(d, options);
    EXPECT_TRUE(file.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg"));
    EXPECT_NE(file.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    // A handout stays light; a page follows the reader's colour scheme.
    EXPECT_EQ(file.find("prefers-color-scheme"), std::string::npos);
    EXPECT_NE(svg.find("@media screen and (prefers-color-scheme: dark)"), std::string::npos);
}

TEST(ChartName, ControlCharactersNeverReachTheSvg) {
    // The literal is in two parts because \x01b would be read as one escape. The length 6 counts
    // a, 01, b, tab, c and 1F; the two control characters go and the tab stays, as XML 1.0 allows
    // a tab but not those.
    EXPECT_EQ(xmlEscaped(std::string("a\x01"
                                     "b\tc\x1f",
                                     6)),
              "ab\tc");
    EXPECT_EQ(xmlEscaped("<&>\"'"), "&lt;&amp;&gt;&quot;&apos;");
    EXPECT_EQ(xmlEscaped("N·m Ω"), "N·m Ω");
}

// ------------------------------------------------------- the axes

TEST(ChartAxes, RoundTicksOverTheRange) {
    struct Case {
        double low, high;
        std::vector<std::string> point, comma;  // the tick texts
    };
    // The ends are rounded outwards to whole steps: -3 to 7 in steps of 2 becomes -4 to 8. An
    // empty list for the comma means the case is checked with the point only, as its texts have no
    // separator or differ in nothing else.
    const Case cases[] = {
        {0, 12.6, {"0", "5", "10", "15"}, {}},
        {0, 100, {"0", "20", "40", "60", "80", "100"}, {}},
        {0,
         1.2,
         {"0", "0.25", "0.5", "0.75", "1", "1.25"},
         {"0", "0,25", "0,5", "0,75", "1", "1,25"}},
        {-3, 7, {"-4", "-2", "0", "2", "4", "6", "8"}, {}},
        {0, 0.0003, {"0", "0.0001", "0.0002", "0.0003"}, {"0", "0,0001", "0,0002", "0,0003"}},
        {0, 4.5e20, {"0", "1E+20", "2E+20", "3E+20", "4E+20", "5E+20"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(generalText(k.low, decimalPointLocale()) + " to " +
                     generalText(k.high, decimalPointLocale()));
        for (const bool comma : {false, true}) {
            if (comma && k.comma.empty()) continue;
            const Axis axis =
                roundAxis(k.low, k.high, comma ? decimalCommaLocale() : decimalPointLocale());
            std::vector<std::string> texts;
            for (const Tick& t : axis.ticks) texts.push_back(t.text);
            EXPECT_EQ(texts, comma ? k.comma : k.point);
            EXPECT_LE(axis.min, k.low);
            EXPECT_GE(axis.max, k.high);
        }
    }
}

// Ranges a chart of arbitrary texts can meet: one value, zero, the ends of
// the double range, a subnormal, values alike to fifteen digits. Each gives
// an axis min < max, both finite, with increasing ticks inside it, at least
// two and at most a dozen.
TEST(ChartAxes, DegenerateRangesGiveASaneAxis) {
    const double big = std::numeric_limits<double>::max();
    // Between them these break the obvious arithmetic: the width of {-big, big} overflows to
    // infinity, {5, 5} has width 0, and a fifth of 5e-324 rounds to 0.
    const double ranges[][2] = {
        {0, 0},      {5, 5},           {-3, -3},          {1e300, 1e300},
        {-big, big}, {big, big},       {-big, -big},      {0, 5e-324},
        {0, 1e-310}, {1e15, 1e15 + 1}, {-1e-300, 1e-300}, {123456.789, 123456.789000001},
        {0, big},    {-big, 0},
    };
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(generalText(low, decimalPointLocale()) + " to " +
                     generalText(high, decimalPointLocale()));
        const Axis axis = roundAxis(low, high, decimalPointLocale());
        EXPECT_TRUE(std::isfinite(axis.min) && std::isfinite(axis.max));
        EXPECT_LT(axis.min, axis.max);
        // For a range that ends at -big or big, this and the finiteness above leave one choice:
        // the axis must end exactly there, without rounding outwards.
        EXPECT_LE(axis.min, low);
        EXPECT_GE(axis.max, high);
        EXPECT_GE(axis.ticks.size(), 2U);
        EXPECT_LE(axis.ticks.size(), 12U);
        for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
            EXPECT_GE(axis.ticks[i].value, axis.min);
            EXPECT_LE(axis.ticks[i].value, axis.max);
            if (i > 0) {
                EXPECT_GT(axis.ticks[i].value, axis.ticks[i - 1].value);
            }
        }
    }
}

TEST(ChartAxes, TickTextsUseTheLocalesSeparator) {
    // A motor of 4 W: moments under one N·m, ticks with fractions.
    DriveInputs inputs = form::startingInputs();
    inputs[Input::Nm] = "0.004";
    const form::Comparison c = form::compareRuns(inputs, editionD, decimalCommaLocale(),
                                                 GearPair::Pair12, Regime::Nominal);
    const Chart chart = makeChart(c, std::nullopt, decimalCommaLocale());
    // Guards against an empty success: whole-number ticks have no separator at all, and the check
    // inside the loop would pass on them.
    bool sawComma = false;
    for (const Axis* axis : {&chart.motor.y, &chart.load.y}) {
        for (const Tick& t : axis->ticks) {
            EXPECT_EQ(t.text.find('.'), std::string::npos) << t.text;
            sawComma |= t.text.find(',') != std::string::npos;
        }
    }
    EXPECT_TRUE(sawComma);
}

// ------------------------------------------------------- the envelope

TEST(ChartEnvelope, JoinsTheMotorsPointsWithConstantMomentThenConstantPower) {
    for (const Edition& edition : {editionA, editionD}) {
        for (const NumericLocale& locale : {decimalPointLocale(), decimalCommaLocale()}) {
            SCOPED_TRACE(std::string(edition.name) + ", decimal " + locale.decimalSeparator);
            const form::Comparison c = form::compareRuns(form::startingInputs(), edition, locale,
                                                         GearPair::Pair12, Regime::Nominal);
            const Chart chart = makeChart(c, std::nullopt, locale);
            const auto& motor = chart.motor;
            ASSERT_EQ(motor.points.size(), 3U);
            // The point of a regime as (speed, moment), the form in which the envelope holds its
            // points. The count is asserted first, because the search expects to find the regime.
            const auto point = [&](Regime regime) {
                const auto it = std::find_if(motor.points.begin(), motor.points.end(),
                                             [&](const Point& p) { return p.regime == regime; });
                return std::pair{it->x, it->y};
            };
            const auto& env = motor.envelope;
            ASSERT_GE(env.size(), 34U);  // two ends, and a smooth curve between
            EXPECT_EQ(env.front(), point(Regime::RegimeI));
            EXPECT_EQ(env[1], point(Regime::Nominal));
            EXPECT_EQ(env.back(), point(Regime::RegimeII));
            // Regime I keeps the nominal moment: the first piece is flat.
            EXPECT_EQ(env.front().second, env[1].second);
            // The power along the curve stays that of the nominal point
            // where the two ends keep it, as the sound editions do.
            const double power = env[1].first * env[1].second;
            const double endPower = env.back().first * env.back().second;
            // The product is checked along the curve only when the two ends agree to 1e-12 of the
            // power. Otherwise no curve through both could keep it, and only the rise and fall
            // below are asserted.
            if (std::abs(endPower - power) <= power * 1e-12) {
                for (std::size_t i = 1; i < env.size(); ++i) {
                    EXPECT_NEAR(env[i].first * env[i].second, power, power * 1e-9) << i;
                }
            }
            for (std::size_t i = 2; i < env.size(); ++i) {
                EXPECT_GT(env[i].first, env[i - 1].first) << "speed rises along the curve";
                EXPECT_LE(env[i].second, env[i - 1].second) << "the moment falls";
            }
        }
    }
}

// ------------------------------------------------ failing runs, NoPair

TEST(ChartNotes, AFailingRunHasNoPointButANote) {
    DriveInputs inputs = form::startingInputs();
    // A driven gear of 0 teeth stops the pair z3/z4 at its gear ratio in each of the three
    // regimes; the other two pairs still give their six load points.
    inputs[Input::z4] = "0";  // the driven gear of z3/z4
    const form::Comparison c = form::compareRuns(inputs, editionD, decimalPointLocale(),
                                                 GearPair::Pair34, Regime::Nominal);
    const Chart chart = makeChart(c, std::nullopt, decimalPointLocale());
    // The engaged pair reaches no moment: the motor's points come from the
    // first pair that does.
    ASSERT_EQ(chart.motor.points.size(), 3U);
    for (const Point& p : chart.motor.points) EXPECT_EQ(p.pair, GearPair::Pair12);
    EXPECT_EQ(chart.load.points.size(), 6U);
    for (const Point& p : chart.load.points) EXPECT_NE(p.pair, GearPair::Pair34);
    ASSERT_EQ(chart.notes.size(), 3U);
    for (const Regime regime : allRegimes) {
        // Only one pair fails, so the notes follow the regimes and the regime's value serves as
        // index.
        const std::string note = chart.notes[static_cast<std::size_t>(regime)];
        EXPECT_TRUE(note.starts_with(caption(GearPair::Pair34) + ", " + caption(regime) + ": "))
            << note;
        EXPECT_NE(note.find("step 3, Gear ratio"), std::string::npos) << note;
    }
    // The notes are on the drawing.
    const Drawing d = layOut(chart, 320);
    std::string words;
    // A note may be broken over several texts on a narrow drawing; joined with spaces, its words
    // can be searched as one line.
    for (const Text& t : d.texts) words += t.content + " ";
    EXPECT_NE(words.find("no point, the run"), std::string::npos);

    // Nothing reaches a point: a chart of axes and nine notes.
    inputs[Input::d2] = "0";
    const Chart empty = makeChart(form::compareRuns(inputs, editionD, decimalPointLocale(),
                                                    GearPair::Pair34, Regime::Nominal),
                                  std::nullopt, decimalPointLocale());
    EXPECT_TRUE(empty.motor.points.empty());
    EXPECT_TRUE(empty.motor.envelope.empty());
    EXPECT_TRUE(empty.load.points.empty());
    EXPECT_EQ(empty.notes.size(), form::comparisonRowCount);
    EXPECT_NE(empty.name.find("no points"), std::string::npos);
}

TEST(ChartNotes, WithoutAPairNoPointStandsOut) {
    const form::Comparison c = form::compareRuns(
        form::startingInputs(), editionD, decimalPointLocale(), GearPair::NoPair, std::nullopt);
    const Chart chart = makeChart(c, std::nullopt, decimalPointLocale());
    EXPECT_EQ(chart.load.points.size(), form::comparisonRowCount);
    for (const Point& p : chart.load.points) EXPECT_FALSE(p.prominent);
    EXPECT_EQ(chart.motor.points.size(), 3U);
    // The name lists every load point, as none is the engaged pair's.
    for (const Point& p : chart.load.points) {
        EXPECT_NE(chart.name.find(p.title), std::string::npos) << p.title;
    }
    for (const LegendEntry& e : chart.legend) EXPECT_TRUE(e.prominent) << e.text;
}

TEST(ChartTask, TheTaskPointIsReadWholeInTheLocale) {
    // t1 is the moment and t2 the speed, but the expected point holds the speed first, so "200"
    // and "5" give {5, 200}.
    struct Case {
        std::string t1, t2;
        bool comma;
        std::optional<std::pair<double, double>> point;  // (speed, moment)
    };
    const Case cases[] = {
        {"200", "5", false, std::pair{5.0, 200.0}},
        {"141,42135623731", "16,9705627484771", true, std::pair{16.9705627484771, 141.42135623731}},
        {"", "5", false, std::nullopt},
        {"200", "", false, std::nullopt},
        {"200", "5 rad/s", false, std::nullopt},
        {"1.5", "2", true, std::nullopt},  // a full stop is no decimal separator here
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t1 + " / " + k.t2);
        const auto task =
            taskPoint(k.t1, k.t2, k.comma ? decimalCommaLocale() : decimalPointLocale());
        ASSERT_EQ(task.has_value(), k.point.has_value());
        if (!task) continue;
        EXPECT_EQ(task->speed, k.point->first);
        EXPECT_EQ(task->moment, k.point->second);
        EXPECT_EQ(task->speedText, k.t2);
        EXPECT_EQ(task->momentText, k.t1);
    }
}

// ------------------------------------------------------- the layout

// Every primitive of a drawing lies within it and every text is at least
// the smallest size; a text's estimated width stays inside too.
void expectWithin(const Drawing& d) {
    ASSERT_TRUE(std::isfinite(d.width) && std::isfinite(d.height));
    ASSERT_GT(d.height, 0);
    const auto inside = [&](const Position& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -0.01 && p.x <= d.width + 0.01 &&
               p.y >= -0.01 && p.y <= d.height + 0.01;
    };
    for (const Line& l : d.lines) {
        for (const Position& p : l.points) EXPECT_TRUE(inside(p)) << p.x << "," << p.y;
    }
    for (const Mark& m : d.marks) EXPECT_TRUE(inside(m.centre)) << m.title;
    for (const Text& t : d.texts) {
        EXPECT_GE(t.size, smallestText) << t.content;
        // The anchor says which part of the text lies at its position: a text 40 wide at x = 100
        // spans 100 to 140, 80 to 120 or 60 to 100 for start, middle and end.
        const double w = textWidth(t.content, t.size);
        const double left = t.anchor == Anchor::Start    ? t.at.x
                            : t.anchor == Anchor::Middle ? t.at.x - w / 2
                                                         : t.at.x - w;
        // The box reaches from the baseline up by the text's size, and two opposite corners are
        // enough to place it. Strokes below the baseline are not counted.
        EXPECT_TRUE(inside({left, t.at.y}) && inside({left + w, t.at.y - t.size}))
            << "'" << t.content << "' at " << left << "," << t.at.y << " in " << d.width;
    }
}

TEST(ChartLayout, EverythingFitsAtEveryWidth) {
    const form::Comparison c = form::compareRuns(
        form::startingInputs(), editionD, decimalCommaLocale(), GearPair::Pair56, Regime::RegimeI);
    const Chart chart =
        makeChart(c, taskPoint("300", "4", decimalCommaLocale()), decimalCommaLocale());
    for (const double width : {0.0, 160.0, 240.0, 320.0, 390.0, 639.0, 640.0, 800.0, 1280.0}) {
        SCOPED_TRACE(width);
        const Drawing d = layOut(chart, width);
        EXPECT_EQ(d.width, std::max(width, narrowestWidth));
        expectWithin(d);
        // The panels stand side by side from sideBySideWidth on.
        const auto title = std::find_if(d.texts.begin(), d.texts.end(),
                                        [](const Text& t) { return t.content == loadPanelTitle; });
        ASSERT_NE(title, d.texts.end());
        // readChart relies on this same third of the width to split the panels, so a layout that
        // moves the title must keep to it or change both.
        EXPECT_EQ(title->at.x > d.width / 3, width >= sideBySideWidth);
        // Every point is drawn, and every mark of a point has its title.
        const auto titled = std::count_if(d.marks.begin(), d.marks.end(),
                                          [](const Mark& m) { return !m.title.empty(); });
        EXPECT_EQ(static_cast<std::size_t>(titled),
                  chart.motor.points.size() + chart.load.points.size());
    }
}

TEST(ChartLayout, PointsDifferByShapeAndFillingNotColourAlone) {
    const form::Comparison c = form::compareRuns(
        form::startingInputs(), editionD, decimalPointLocale(), GearPair::Pair34, Regime::Nominal);
    const Chart chart =
        makeChart(c, taskPoint("200", "5", decimalPointLocale()), decimalPointLocale());
    for (const Point& p : chart.load.points) {
        if (!p.regime) {
            EXPECT_EQ(p.shape, Shape::Cross);
            EXPECT_EQ(p.label, taskLabel);
            continue;
        }
        EXPECT_EQ(p.shape, shapeOf(*p.regime));
        EXPECT_EQ(p.prominent, p.pair == GearPair::Pair34);
        EXPECT_FALSE(p.label.empty());
    }
    std::vector<Shape> shapes;
    for (const Regime r : allRegimes) shapes.push_back(shapeOf(r));
    // std::unique drops only equal neighbours, hence the sort. If it returns the end, nothing was
    // dropped and the shapes of the regimes all differ.
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(std::unique(shapes.begin(), shapes.end()), shapes.end());
    // Outlined other pairs, filled engaged pair: the SVG says so by class.
    const SvgDocument doc = test::readSvg(svgOf(layOut(chart, 800), {}));
    for (const SvgElement& e : doc.elements) {
        if (e.title.empty()) continue;
        // The title of a run's point begins with its pair's caption, so this picks out the two
        // pairs that are not engaged; the points of the engaged pair and of the task must not have
        // the class.
        const bool other = e.title.starts_with(caption(GearPair::Pair12)) ||
                           e.title.starts_with(caption(GearPair::Pair56));
        EXPECT_EQ(e.hasClass("chart-outline"), other) << e.title;
    }
}

// Arbitrary texts, as a page or the report may pass them: the chart, its
// layout and its SVG never fail, every number in them is finite and every
// primitive lies in the drawing.
TEST(ChartLayout, AnyTextsGiveASaneDrawing) {
    // Numbers at both ends of the range, zeros, and texts that are no number. They go into the
    // fields as well as into the task.
    const std::string fragments[] = {"0",          "1",      "-1",  "1e300", "-1e300",  "1e-300",
                                     "1e308",      "5e-324", "0.5", ",5",    "abc",     "",
                                     "2147483648", "1e15",   "-0",  " ",     "9.99e307"};
    // A fixed seed repeats the same rounds on each run with a given standard library. The method
    // of the distributions is left to the library, so another one may draw other rounds.
    std::mt19937 random(20270102);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
    std::uniform_int_distribution<int> count(0, 6);
    for (int round = 0; round < 300; ++round) {
        DriveInputs inputs = form::startingInputs();
        for (int n = count(random); n > 0; --n) {
            inputs.texts[pick(random) % inputCount] = fragments[pick(random)];
        }
        // The cast relies on GearPair's values being 0 to 3, NoPair among them. The cycles of 4
        // for the pair, 3 for the edition and 5 for the width have no common factor, so each
        // combination of the three comes up within 60 rounds.
        const GearPair pair = static_cast<GearPair>(round % 4);
        const NumericLocale locale = round % 2 == 0 ? decimalPointLocale() : decimalCommaLocale();
        const form::Comparison c = form::compareRuns(inputs, round % 3 == 0 ? editionA : editionD,
                                                     locale, pair, Regime::RegimeII);
        const Chart chart = makeChart(
            c, taskPoint(fragments[pick(random)], fragments[pick(random)], locale), locale);
        const Drawing d = layOut(chart, round % 5 == 0 ? 320 : 900);
        SCOPED_TRACE(form::comparisonTsv(c));
        expectWithin(d);
        EXPECT_EQ(test::readSvg(svgOf(d, {})).error, "");
        // One bad round is enough: expectWithin records failures without ending the test, and the
        // later rounds would bury the first.
        if (HasFailure()) break;
    }
}

// Each value on its own pushed to the ends of the double range, one field
// at a time.
TEST(ChartLayout, ExtremeValuesOfEachFieldGiveASaneDrawing) {
    for (std::size_t i = 0; i < inputCount; ++i) {
        for (const char* text : {"1e300", "-1e300", "1e-300", "-5", "0"}) {
            DriveInputs inputs = form::startingInputs();
            inputs.texts[i] = text;
            // The trace gives the field and its text in the form name=text, since the checks in
            // expectWithin do not know which case they are looking at.
            SCOPED_TRACE(std::string(form::spec(form::controlOf(static_cast<Input>(i))).name) +
                         "=" + text);
            const form::Comparison c = form::compareRuns(inputs, editionD, decimalPointLocale(),
                                                         GearPair::Pair34, Regime::Nominal);
            const Drawing d = layOut(
                makeChart(c, taskPoint(text, text, decimalPointLocale()), decimalPointLocale()),
                700);
            expectWithin(d);
            if (HasFailure()) return;
        }
    }
}

// ------------------------------------------------------- the colours

double luminance(Colour c) {
    // Undoes the sRGB coding of a channel: near black it is linear, above that a power curve.
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double contrast(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top whichever way round the arguments come, so the ratio is at
    // least 1. Black and white give 1.05 / 0.05 = 21, the largest possible.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ChartColours, LinesAndPointsStandOutAndTextIsReadable) {
    const Role graphics[] = {Role::Axis,    Role::Envelope, Role::Guide,
                             Role::Engaged, Role::Other,    Role::Task};
    const Role words[] = {Role::Text, Role::Muted};
    for (const Palette& palette : {lightPalette(), darkPalette()}) {
        const Colour background = palette[Role::Background];
        for (const Role role : graphics) {
            // The limits, 3 for graphics and 4.5 for words below, are the minimum contrasts of
            // WCAG's level AA.
            EXPECT_GE(contrast(palette[role], background), 3.0) << svgClass(role);
        }
        for (const Role role : words) {
            EXPECT_GE(contrast(palette[role], background), 4.5) << svgClass(role);
        }
        // The engaged pair and the others differ in filling too; their
        // colours still tell them apart.
        EXPECT_NE(palette[Role::Engaged], palette[Role::Other]);
    }
    EXPECT_EQ(hexColour({0x1d, 0x5c, 0xa8}), "#1d5ca8");
}

}  // namespace
}  // namespace drivecalc::chart
