// Reading the chart's SVG back for tests.
#include "svg_reader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "core/numeric.h"

namespace drivecalc::test {
namespace {

// These are the names under which readSvg hands a following <title> to the element before it.
bool isMark(std::string_view name) {
    return name == "circle" || name == "polygon" || name == "path";
}

double read(std::string_view text) {
    // Text that strictValue does not accept becomes NaN, so it cannot pass for a real coordinate
    // such as 0.
    const Number n = strictValue(text, decimalPointLocale());
    return n.ok() ? n.value : std::numeric_limits<double>::quiet_NaN();
}

// The numbers of a points or path attribute, in order, whatever separates them.
std::vector<double> numbers(std::string_view text) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto starts = [&](std::size_t j) {
            const char c = text[j];
            return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
        };
        // Command letters, commas and spaces are stepped over here, so "M10,20L-3.5 1e-2" yields
        // 10, 20, -3.5 and 0.01.
        if (!starts(i)) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // A sign continues a number only right after its exponent letter: "1e-2" stays whole,
        // while "10-5" splits into 10 and -5. Starting j one past i keeps text[j - 1] in range.
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) != 0 ||
                                   text[j] == '.' || text[j] == 'E' || text[j] == 'e' ||
                                   ((text[j] == '-' || text[j] == '+') &&
                                    (text[j - 1] == 'E' || text[j - 1] == 'e')))) {
            ++j;
        }
        out.push_back(read(text.substr(i, j - i)));
        i = j;
    }
    return out;
}

}  // namespace

double SvgElement::number(const std::string& key) const {
    return read(attribute(key));
}

bool SvgElement::hasClass(std::string_view name) const {
    // The padding spaces make the search match whole words only, also at either end of the list:
    // "mark" is not found in "marks big".
    const std::string classes = " " + attribute("class") + " ";
    return classes.find(" " + std::string(name) + " ") != std::string::npos;
}

std::string unescapedXml(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // One pass from left to right that never rereads its output, so "&amp;lt;" gives "&lt;" and
    // not "<". An ampersand that begins none of the five entities is copied as it stands.
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : entities) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

SvgDocument readSvg(std::string_view svg) {
    SvgDocument doc;
    // The names of the elements still open, innermost last; a closing tag must match the last one.
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = svg.find('<', i)) != std::string_view::npos) {
        const std::size_t end = svg.find('>', i);
        if (end == std::string_view::npos) {
            // An error return keeps the elements read so far, so a caller has to look at error
            // before relying on them.
            doc.error = "a tag does not end";
            return doc;
        }
        std::string_view tag = svg.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.starts_with('?') || tag.starts_with('!')) continue;
        if (tag.starts_with('/')) {
            const std::string name(tag.substr(1));
            if (open.empty() || open.back() != name) {
                doc.error = "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
                return doc;
            }
            open.pop_back();
            continue;
        }
        const bool selfClosing = tag.ends_with('/');
        if (selfClosing) tag.remove_suffix(1);
        SvgElement e;
        // A tag without attributes has no space, and min turns npos into the tag's length.
        const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
        e.name = std::string(tag.substr(0, nameEnd));
        // Expects name="value" with double quotes and a space before each name. In circle cx="4"
        // the equals sign is at 9, the value starts at 11 and its quote closes at 12. The search
        // resumes at 13, so an equals sign inside a value is not taken for another attribute.
        for (std::size_t at = nameEnd; (at = tag.find('=', at)) != std::string_view::npos;) {
            std::size_t keyStart = tag.rfind(' ', at);
            const std::string key(tag.substr(keyStart + 1, at - keyStart - 1));
            const std::size_t valueStart = at + 2;
            const std::size_t valueEnd = tag.find('"', valueStart);
            e.attributes[key] = unescapedXml(tag.substr(valueStart, valueEnd - valueStart));
            at = valueEnd + 1;
        }
        // The content of these elements is taken as plain text up to the first matching closing
        // tag, and i moves past that tag. They therefore never enter the open stack.
        if (e.name == "text" || e.name == "title" || e.name == "style") {
            const std::string close = "</" + e.name + ">";
            const std::size_t stop = svg.find(close, i);
            if (stop == std::string_view::npos) {
                doc.error = "<" + e.name + "> does not close";
                return doc;
            }
            e.text = unescapedXml(svg.substr(i, stop - i));
            i = stop + close.size();
            // The title belongs to a mark only if that mark is the latest element and still open;
            // after a self-closed circle inside a g, the innermost open name is g and no title is
            // set.
            if (e.name == "title" && !doc.elements.empty() && isMark(doc.elements.back().name) &&
                !open.empty() && open.back() == doc.elements.back().name) {
                doc.elements.back().title = e.text;
            }
        } else if (!selfClosing) {
            open.push_back(e.name);
        }
        // Appended last, since the title step above needs back() to be the element before this
        // one.
        doc.elements.push_back(std::move(e));
    }
    if (!open.empty()) doc.error = "<" + open.back() + "> does not close";
    return doc;
}

std::optional<Centre> markCentre(const SvgElement& mark) {
    if (mark.name == "circle") return Centre{mark.number("cx"), mark.number("cy")};
    const std::vector<double> v = numbers(mark.attribute(mark.name == "path" ? "d" : "points"));
    // A box needs at least two points, and an odd count cannot be paired into x and y.
    if (v.size() < 4 || v.size() % 2 != 0) return std::nullopt;
    double left = v[0], right = v[0], top = v[1], bottom = v[1];
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
        left = std::min(left, v[k]);
        right = std::max(right, v[k]);
        top = std::min(top, v[k + 1]);
        bottom = std::max(bottom, v[k + 1]);
    }
    // The middle of the box, not the mean of the points: "0,0 10,0 5,8" gives (5, 4).
    return Centre{(left + right) / 2, (top + bottom) / 2};
}

}  // namespace drivecalc::test
