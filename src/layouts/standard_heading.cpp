/*
 * Writes the heading lines shared by the tables, and the small line helpers they are built from.
 * write_standard_heading branches on the layout: the delimited form goes out through write_items,
 * the text form through write_text_heading_lines, which composes the banner and the bar for
 * write_heading_lines.
 */
#include "layouts/standard_heading.h"

#include "core/number_format.h"
#include "core/program_version.h"

namespace gux {

// Items are printed as they come, so strings must already have been through csv_string. An empty
// list still ends the line.
void write_items(TextChannel& out, std::initializer_list<std::string_view> items) {
  bool first = true;
  for (std::string_view item : items) {
    if (!first) out.print(",");
    out.print(item);
    first = false;
  }
  out.line_end();
}

void write_items(TextChannel& out, std::span<const std::string> items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.print(",");
    out.print(items[i]);
  }
  out.line_end();
}

void write_blank_line(TextChannel& out) {
  out.print(" ");
  out.line_end();
}

void write_heading_lines(Document& doc, std::string_view banner, const std::string& title,
                         std::string_view bar) {
  TextChannel& out = doc.out;
  doc.at(0);
  out.print(banner);
  out.line_end();
  doc.at(0);  // the second title line, always empty
  out.line_end();
  doc.at(0);
  out.print(title);
  out.line_end();
  doc.at(0);
  out.line_end();
  doc.at(0);
  out.print(bar);
  out.line_end();
}

// The count must not be negative, as it is converted to an unsigned length. "Roughness
// Sensitivity" with 55 gives 3 + 21 + 1 + 55 = 80 characters.
void write_text_heading_lines(Document& doc, const std::string& title, std::string_view name,
                              int underscores) {
  write_heading_lines(doc, std::string(18, ' ') + kBannerText, title,
                      "__ " + std::string(name) + " " + std::string(size_t(underscores), '_'));
}

void write_standard_heading(Document& doc, const std::string& title, std::string_view name,
                            int underscores) {
  TextChannel& out = doc.out;
  if (doc.layout == Layout::kDelimited) {
    // A quoted empty string, so these lines still hold a field, unlike the bare line end that
    // closes the heading.
    const std::string empty = csv_string("");
    write_items(out, {empty, empty, empty, csv_string(kBannerText)});
    write_items(out, {empty});
    write_items(out, {csv_string(title)});
    write_items(out, {empty});
    write_items(out, {csv_string(name)});
    out.line_end();
    return;
  }
  write_text_heading_lines(doc, title, name, underscores);
  write_blank_line(out);
}

}  // namespace gux
