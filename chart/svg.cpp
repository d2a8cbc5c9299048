// Writing the chart's drawing as SVG.
#include "chart/svg.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/numeric.h"

namespace drivecalc::chart {
namespace {

constexpr std::array<std::string_view, roleCount> classes{
    "chart-background", "chart-axis",  "chart-grid", "chart-envelope", "chart-guide",
    "chart-engaged",    "chart-other", "chart-task", "chart-text",     "chart-muted",
};

// A coordinate or length in px to a hundredth, always with a full stop: the
// text generalText gives for the value rounded to hundredths ("12.5", "-3",
// "0.07"), written from the whole number of hundredths, which is many times
// faster for the thousand numbers of a drawing.
std::string number(double v) {
    if (!std::isfinite(v)) v = 0;
    const double hundredths = std::round(v * 100);
    // Beyond the digits a double holds exactly, the general text.
    if (!(std::fabs(hundredths) < 1e15)) return generalText(hundredths / 100, decimalPointLocale());
    auto n = static_cast<long long>(std::fabs(hundredths));
    const auto fraction = static_cast<int>(n % 100);
    n /= 100;
    std::array<char, 24> digits{};
    std::size_t at = digits.size();
    do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::string out;
    if (hundredths < 0) out += '-';
    out.append(digits.data() + at, digits.size() - at);
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
    return out;
}

std::string attribute(std::string_view name, std::string_view value) {
    std::string out = " ";
    out += name;
    out += "=\"";
    out += xmlEscaped(value);
    out += '"';
    return out;
}

std::string rules(const Palette& palette, std::string_view scope) {
    std::string out;
    for (std::size_t i = 0; i < roleCount; ++i) {
        const std::string colour = hexColour(palette.colours[i]);
        out += scope;
        out += " .";
        out += classes[i];
        out += "{fill:";
        out += colour;
        out += ";stroke:";
        out += colour;
        out += "}";
    }
    const std::string background = hexColour(palette[Role::Background]);
    out += std::string(scope) + " .chart-outline{fill:" + background + "}";
    return out;
}

// A mark as one element: a circle, a polygon or the path of a cross.
std::string markElement(const Mark& m, std::string_view classNames) {
    const std::vector<Position> corners = markPoints(m);
    std::string tag;
    std::string out;
    if (m.shape == Shape::Circle) {
        tag = "circle";
        out = attribute("cx", number(m.centre.x)) + attribute("cy", number(m.centre.y)) +
              attribute("r", number(m.size / 2)) + attribute("stroke-width", "1.5");
    } else if (m.shape == Shape::Cross) {
        tag = "path";
        std::string d;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            d += (i % 2 == 0 ? "M" : "L") + number(corners[i].x) + " " + number(corners[i].y);
        }
        out = attribute("d", d) + attribute("stroke-width", "3");
    } else {
        tag = "polygon";
        std::string points;
        for (const Position& p : corners) {
            if (!points.empty()) points += ' ';
            points += number(p.x) + "," + number(p.y);
        }
        out = attribute("points", points) + attribute("stroke-width", "1.5");
    }
    out = "<" + tag + attribute("class", classNames) + out;
    if (m.title.empty()) return out + "/>";
    return out + "><title>" + xmlEscaped(m.title) + "</title></" + tag + ">";
}

}  // namespace

std::string_view svgClass(Role role) {
    return classes[static_cast<std::size_t>(role)];
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // XML 1.0 allows tab, line feed and carriage return of the
                // controls below a space; the others are left out.
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                out += static_cast<char>(c);
        }
    }
    return out;
}

std::string svgOf(const Drawing& drawing, const SvgOptions& options) {
    const std::string titleId = options.idPrefix + "-title";
    std::string out;
    out.reserve(4096 + 64 * (drawing.lines.size() + drawing.texts.size()) +
                128 * drawing.marks.size());
    if (options.standalone) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg";
    if (options.standalone) out += attribute("xmlns", "http://www.w3.org/2000/svg");
    out += attribute("class", "drive-chart") + attribute("width", number(drawing.width)) +
           attribute("height", number(drawing.height)) +
           attribute("viewBox", "0 0 " + number(drawing.width) + " " + number(drawing.height)) +
           attribute("role", "img") + attribute("aria-labelledby", titleId);
    if (!options.describedBy.empty()) out += attribute("aria-describedby", options.describedBy);
    out += attribute("font-family", "DejaVu Sans, Verdana, sans-serif") + ">\n";
    out += "<title" + attribute("id", titleId) + ">" + xmlEscaped(drawing.name) + "</title>\n";

    // Lines take the stroke of their role, texts its fill, marks both.
    out += "<style>";
    out += rules(lightPalette(), ".drive-chart");
    // More specific than the roles' rules, in both schemes.
    out += ".drive-chart polyline[class]{fill:none}.drive-chart text[class]{stroke:none}";
    // A file is a handout: always light. On a page the chart follows the
    // reader's colour scheme on screen, and is light on paper.
    if (!options.standalone) {
        out += "@media screen and (prefers-color-scheme: dark){" +
               rules(darkPalette(), ".drive-chart") + "}";
    }
    out += "</style>\n";
    out += "<rect" + attribute("class", std::string(svgClass(Role::Background))) +
           attribute("width", number(drawing.width)) + attribute("height", number(drawing.height)) +
           "/>\n";

    // The lines and texts are most of a drawing: written straight into the
    // text, with no strings of their own (classes and numbers need no
    // escaping).
    for (const Line& line : drawing.lines) {
        out += "<polyline class=\"";
        out += svgClass(line.role);
        out += "\" points=\"";
        bool first = true;
        for (const Position& p : line.points) {
            if (!first) out += ' ';
            first = false;
            out += number(p.x);
            out += ',';
            out += number(p.y);
        }
        out += "\" stroke-width=\"";
        out += number(line.width);
        out += '"';
        if (line.dashed) out += " stroke-dasharray=\"6 4\"";
        out += "/>\n";
    }
    for (const Mark& mark : drawing.marks) {
        std::string classNames(svgClass(mark.role));
        if (!mark.prominent) classNames += " chart-outline";
        out += markElement(mark, classNames) + "\n";
    }
    for (const Text& text : drawing.texts) {
        out += "<text class=\"";
        out += svgClass(text.role);
        out += "\" x=\"";
        out += number(text.at.x);
        out += "\" y=\"";
        out += number(text.at.y);
        out += "\" font-size=\"";
        out += number(text.size);
        out += '"';
        if (text.anchor == Anchor::Middle) out += " text-anchor=\"middle\"";
        if (text.anchor == Anchor::End) out += " text-anchor=\"end\"";
        if (text.bold) out += " font-weight=\"bold\"";
        out += '>';
        out += xmlEscaped(text.content);
        out += "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace drivecalc::chart
