// A small reader of the SVG the chart writes, for tests: its elements in
// document order with their attributes, the words of <text> and <title>,
// and each mark's <title>. Checks that the tags nest.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drivecalc::test {

struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;   // of <text> and <title>, unescaped
    std::string title;  // a mark's <title> child, unescaped

    [[nodiscard]] std::string attribute(const std::string& key) const {
        const auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
    [[nodiscard]] double number(const std::string& key) const;
    [[nodiscard]] bool hasClass(std::string_view name) const;
};

struct SvgDocument {
    std::vector<SvgElement> elements;
    std::string error;  // empty when the tags nest and every element closes

    [[nodiscard]] const SvgElement* root() const {
        return elements.empty() ? nullptr : &elements.front();
    }
};

SvgDocument readSvg(std::string_view svg);

// The text with the five XML entities replaced by their characters.
std::string unescapedXml(std::string_view text);

// The centre of a mark: a circle's centre, or the middle of the bounding box
// of a polygon's points or a path's M and L points.
struct Centre {
    double x = 0, y = 0;
};
std::optional<Centre> markCentre(const SvgElement& mark);

}  // namespace drivecalc::test
