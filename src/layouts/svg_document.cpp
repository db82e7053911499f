/*
 * Builds an SVG picture as strings that the caller joins in order: svg_open, the elements, then
 * svg_close. Text passes through svg_text, which trims, converts and escapes it, and coordinates
 * through svg_length.
 */
#include "layouts/svg_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/number_format.h"
#include "platform/cp437_unicode.h"

namespace gux {

namespace {

constexpr std::pair<char, std::string_view> kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};

}  // namespace

std::string svg_text(std::string_view cp437) {
  const size_t first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  cp437 = cp437.substr(first, cp437.find_last_not_of(' ') - first + 1);
  std::string out;
  // The text is escaped in a single pass, so the '&' of an inserted entity is not escaped again.
  // The bytes of a multi-byte UTF-8 character are all above 127 and cannot match an entry.
  for (char c : cp437_to_utf8(cp437)) {
    const auto* special = std::find_if(std::begin(kEntities), std::end(kEntities),
                                       [c](const auto& e) { return e.first == c; });
    if (special != std::end(kEntities)) {
      out += special->second;
    } else {
      out += c;
    }
  }
  return out;
}

std::string svg_length(double value) {
  // Whole hundredths, so that -0.001 and 0 both give "0".
  const double hundredths = std::round(value * 100);
  // Also catches a finite value that overflows when multiplied by 100.
  if (!std::isfinite(hundredths)) return "0";
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100, std::chars_format::fixed, 2);
  if (error != std::errc()) return "0";
  // 12.5 goes from "12.50" to "12.5", and 100 from "100.00" to "100." to "100": the point stops
  // the loop before the zeros of the whole part.
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string svg_text_element(double x, double y, std::string_view attributes,
                             std::string_view cp437) {
  const std::string text = svg_text(cp437);
  if (text.empty()) return "";
  std::string out = "<text x=\"" + svg_length(x) + "\" y=\"" + svg_length(y) + "\"";
  // Attributes are inserted unescaped, so the caller must pass well-formed XML.
  if (!attributes.empty()) out += " " + std::string(attributes);
  return out + ">" + text + "</text>\n";
}

std::string svg_number(std::string_view picture, double value) {
  std::string text = format_picture(picture, value);
  // The pictures given hold no '%' of their own.
  if (const size_t marker = text.find('%'); marker != std::string::npos) text.erase(marker, 1);
  return text;
}

// Must come first in the output, since an XML declaration may have nothing before it. The viewBox
// repeats the size, so one unit is one pixel.
std::string svg_open(double width, double height, std::string_view cp437_title) {
  const std::string w = svg_length(width), h = svg_length(height);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"13\">\n"
         "<title>" +
         svg_text(cp437_title) +
         "</title>\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

std::string svg_close() {
  return "</svg>\n";
}

}  // namespace gux
