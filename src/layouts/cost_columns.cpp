/*
 * Supplies the column heads of the cost tables: captions for both layouts, and delimited head rows
 * with the caller's own items on either side of the eleven shares.
 */
#include "layouts/cost_columns.h"

#include "core/number_format.h"

namespace gux {

void write_cost_caption(Document& doc, std::string_view caption,
                        std::initializer_list<std::string_view> lines) {
  TextChannel& out = doc.out;
  doc.at(0);
  out.print("         " + std::string(caption));
  out.line_end();
  write_blank_line(out);
  // Marked after the caption, so a continued screen repeats the column heads without it.
  doc.begin_headings();
  for (std::string_view line : lines) {
    doc.at(0);
    out.print(line);
    out.line_end();
  }
  doc.end_headings();
}

void write_delimited_cost_caption(TextChannel& out, std::string_view caption) {
  const std::string empty = csv_string("");
  write_items(out, {empty, empty, empty, csv_string(caption)});
  out.line_end();
}

std::vector<std::string> share_name_items(std::initializer_list<std::string_view> first,
                                          std::initializer_list<std::string_view> last) {
  std::vector<std::string> items;
  for (std::string_view item : first) items.push_back(csv_string(item));
  // This order has to match the order of the shares in the rows written below the heads, since
  // nothing else ties a number to its name.
  for (std::string_view name :
       {"FUEL", "LUBR", "TIRE", "CREW", "PASS", "CARG", "M.L.", "M.P.", "DEPR", "INTE", "OVER"}) {
    items.push_back(csv_string(name));
  }
  for (std::string_view item : last) items.push_back(csv_string(item));
  return items;
}

std::vector<std::string> share_unit_items(std::initializer_list<std::string_view> first,
                                          std::string_view each,
                                          std::initializer_list<std::string_view> last) {
  std::vector<std::string> items;
  for (std::string_view item : first) items.push_back(csv_string(item));
  // Must equal the number of names in share_name_items, or the unit rows shift against the name
  // row.
  for (int k = 0; k < 11; ++k) items.push_back(csv_string(each));
  for (std::string_view item : last) items.push_back(csv_string(item));
  return items;
}

}  // namespace gux
