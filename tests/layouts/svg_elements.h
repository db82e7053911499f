// Reading an SVG picture back in tests: the elements of one tag and class with their
// attributes and text, in the order the picture draws them.
#pragma once

#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace gux::testing {

struct SvgElement {
  std::map<std::string, std::string> attributes;
  std::string text;  // what stands between the tag and its end tag, or before a child
  const std::string& operator[](const std::string& name) const { return attributes.at(name); }
};

// Every <TAG ...> whose class attribute is `class_name` (every one for an empty name).
inline std::vector<SvgElement> svg_elements(const std::string& svg, const std::string& tag,
                                            const std::string& class_name = "") {
  const std::regex element("<" + tag + "\\b([^>]*?)(/?)>([^<]*)");
  const std::regex attribute("([A-Za-z][-A-Za-z0-9:]*)=\"([^\"]*)\"");
  std::vector<SvgElement> found;
  for (std::sregex_iterator e(svg.begin(), svg.end(), element), end; e != end; ++e) {
    SvgElement item;
    const std::string attributes = (*e)[1];
    for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute), none; a != none;
         ++a) {
      item.attributes[(*a)[1]] = (*a)[2];
    }
    if ((*e)[2] != "/") item.text = (*e)[3];
    if (class_name.empty() || item.attributes["class"] == class_name) found.push_back(item);
  }
  return found;
}

// Whether a number carries the '%' that marks an overflow in the fixed-width layouts (a
// '%' before a digit or a sign; "100%" of a size is none).
inline bool has_overflow_marker(const std::string& svg) {
  for (size_t at = svg.find('%'); at != std::string::npos; at = svg.find('%', at + 1)) {
    if (at + 1 < svg.size() && (std::isdigit(static_cast<unsigned char>(svg[at + 1])) ||
                                svg[at + 1] == '-' || svg[at + 1] == '.')) {
      return true;
    }
  }
  return false;
}

}  // namespace gux::testing
