/*
 * Prints a table with one row for each value of a single varied input, in one of three layouts.
 * write_sensitivity_table prepares the range lines, lets the layout choose a heading writer, and
 * then has for_each_table_row call a row writer through a lambda. The lambdas hold data by
 * reference and read data.r during the call, so each row shows the results as they stand at that
 * moment. The delimited and dump layouts share their top lines; the dump also fixes its list of
 * columns before the first row.
 */
#include "layouts/sensitivity_table.h"

#include <cmath>
#include <string>

#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "layouts/standard_heading.h"

namespace gux {

namespace {

constexpr std::string_view kTableName = "Sensitivity Table";
// Fills the bar to 80 characters: 3 for "__ ", 17 for the name, 1 blank and 59 underscores.
constexpr int kHeadingUnderscores = 59;
// assemble_results puts the share of R(12 + j) in R(24 + j). R(25) is thus the total's share of
// itself, and the cost items R(14) to R(24) have theirs in R(26) to R(36).
constexpr int kFirstShare = 26;  // R(26) to R(36): the shares of the eleven cost items
constexpr int kShareCount = 11;
constexpr int kTotal = 13;
constexpr int kSpeed = 12;

// The five lines that name the input and its range, as the text layout writes them.
std::array<std::string, 5> range_lines(const LabelTables& labels, const SensitivityTable& table) {
  const SensitivityRange& r = table.range;
  return {"Variable     :  " + label_piece(labels.input_label(table.input), 4, 63),
          "Minimum value: " + plain_number(r.minimum), "Maximum value: " + plain_number(r.maximum),
          "Interval     : " + plain_number(r.interval),
          "Comparison   : " + plain_number(r.comparison)};
}

void write_text_heading(Document& doc, const std::string& title,
                        const std::array<std::string, 5>& range) {
  TextChannel& out = doc.out;
  write_text_heading_lines(doc, title, kTableName, kHeadingUnderscores);
  // An empty line, where write_standard_heading would put a line with one blank; this is why only
  // the first five heading lines are taken from the shared code.
  out.line_end();
  for (const std::string& line : range) {
    doc.at(0);
    out.print(line);
    out.line_end();
  }
  out.line_end();
  doc.at(0);
  out.print("         Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km");
  out.line_end();
  write_blank_line(out);
  doc.begin_headings();
  for (std::string_view line :
       {"VARIABLE FUEL LUBR TIRE CREW PASS CARG M.L. M.P. DEPR INTE OVER   TOTAL SPEED  C",
        "           %    %    %    %    %    %    %    %    %    %    %     GUX   km/   %",
        "                                                                    $    hour"}) {
    doc.at(0);
    out.print(line);
    out.line_end();
  }
  doc.end_headings();
  write_blank_line(out);
}

// Lines 1 to 12 of the delimited layout, which the dump layout shares.
void write_delimited_top(Document& doc, const std::string& title,
                         const std::array<std::string, 5>& range) {
  // write_standard_heading chooses its form by the layout, and a dump document would get the text
  // form. The change is made on a copy so that the caller's document keeps its own layout.
  Document delimited = doc;
  delimited.layout = Layout::kDelimited;
  write_standard_heading(delimited, title, kTableName, kHeadingUnderscores);
  for (const std::string& line : range) {
    doc.out.print("\"" + line);
    doc.out.line_end();
  }
  doc.out.line_end();
}

void write_delimited_heading(Document& doc, const std::string& title,
                             const std::array<std::string, 5>& range) {
  TextChannel& out = doc.out;
  write_delimited_top(doc, title, range);
  const std::string e = csv_string("");
  write_items(
      out, {e, e, e, csv_string("Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km")});
  out.line_end();
  // Quotes each text itself, unlike write_items, which expects items that are already quoted.
  auto strings = [&out](std::initializer_list<std::string_view> texts) {
    bool first = true;
    for (std::string_view text : texts) {
      if (!first) out.print(",");
      out.print(csv_string(text));
      first = false;
    }
    out.line_end();
  };
  // Each of the three lines has 18 items to match write_delimited_row: the value, an empty string,
  // a bar, eleven shares, the total, a bar, the speed and the change. The bars of the rows fall
  // under the empty items 3 and 16.
  strings({" VARIABLE", "", "", "FUEL", "LUBR", "TIRE", "CREW", "PASS", "CARG", "M.L.", "M.P.",
           "DEPR", "INTE", "OVER", "TOTAL", "", "SPEED", "  C"});
  strings({"         ", "", "", "  % ", "  % ", "  % ", "  % ", "  % ", "  % ", "  % ", "  % ",
           "  % ", "  % ", "  % ", " GUX ", "", " km/ ", "  %"});
  strings({"         ", "", "", "    ", "    ", "    ", "    ", "    ", "    ", "    ", "    ",
           "    ", "    ", "    ", "  $  ", "", "hour ", "   "});
  out.line_end();
}

// The results a dump row lists: k = low, low + 1, ... while k <= high, each k naming
// R(k rounded half to even). A k that names no result (outside 1 to 72) is left out of
// the header and the rows alike.
struct DumpColumn {
  // Kept unrounded, because the dump heading prints k itself and not the result number.
  float k;
  int index;
};
// With low = 12.5 and high = 15, k runs through 12.5, 13.5 and 14.5, which name R(12), R(14) and
// R(14): a result can appear twice and another be passed over. A low above high, or a NaN bound,
// gives an empty list.
std::vector<DumpColumn> dump_columns(float low, float high) {
  std::vector<DumpColumn> columns;
  // Past 72.5 no k can name a result, so the loop may stop there; an addition that no
  // longer moves k (far below 1) ends it too.
  for (float k = low; k <= high && k <= kResultCount + 0.5f;) {
    // The range is tested while the number is still a double, since converting one that does not
    // fit an int is undefined.
    const double index = std::nearbyint(double(k));
    if (index >= 1 && index <= kResultCount) columns.push_back({k, int(index)});
    const float next = k + 1;
    if (next == k) break;
    k = next;
  }
  return columns;
}

void write_dump_heading(Document& doc, const std::string& title,
                        const std::array<std::string, 5>& range,
                        const std::vector<DumpColumn>& columns) {
  TextChannel& out = doc.out;
  write_delimited_top(doc, title, range);
  // The 0 stands in the place where each dump row has its input value.
  out.print(free_format(0) + "   | ");
  for (const DumpColumn& c : columns) out.print(free_format(c.k));
  out.print(" |");
  out.line_end();
  out.line_end();
}

// With every number inside its picture a row is 80 characters wide: 8 for the value and its bar,
// 11 times 5 for the shares, 8 for the total, 5 for the bar and speed, and 4 for the change. A new
// picture width must be matched in the heading lines.
void write_text_row(Document& doc, float x, const ResultVector& r, float change) {
  std::string line = format_picture("####.##_|", double(x));
  for (int i = kFirstShare; i < kFirstShare + kShareCount; ++i) {
    line += format_picture("###.#", double(r(i)));
  }
  line += format_picture("######.#", double(r(kTotal)));
  line += format_picture("_|####", double(r(kSpeed)));
  line += format_picture("####", double(change));
  doc.at(0);
  doc.out.print(line);
  doc.out.line_end();
}

void write_delimited_row(Document& doc, float x, const ResultVector& r, float change) {
  TextChannel& out = doc.out;
  const std::string bar = csv_string("  |");
  out.print(free_number(x) + "," + csv_string("") + "," + bar);
  for (int i = kFirstShare; i < kFirstShare + kShareCount; ++i) {
    out.print("," + free_number(decimal_round(r(i), 2)));
  }
  out.print("," + free_number(decimal_round(r(kTotal), 1)) + "," + bar + "," +
            free_number(decimal_round(r(kSpeed), 1)) + "," + free_number(decimal_round(change, 1)));
  out.line_end();
}

void write_dump_row(Document& doc, float x, const ResultVector& r,
                    const std::vector<DumpColumn>& columns) {
  TextChannel& out = doc.out;
  out.print(free_format(x) + "   | ");
  // Results go out without the decimal rounding of the delimited layout, in the order of the
  // heading's columns.
  for (const DumpColumn& c : columns) out.print(free_format(r(c.index)));
  out.print(" |");
  out.line_end();
}

}  // namespace

// The table is only read here, so comparison_total must already be set on entry: the change in
// each text or delimited row is worked out against it.
void write_sensitivity_table(Document& doc, DataSet& data, const LabelTables& labels,
                             const SensitivityTable& table) {
  const std::array<std::string, 5> range = range_lines(labels, table);
  switch (doc.layout) {
    case Layout::kText:
      write_text_heading(doc, data.title, range);
      for_each_table_row(data, table, [&](float x) {
        write_text_row(doc, x, data.r, change_percent(data.r(kTotal), table.comparison_total));
      });
      break;
    case Layout::kDelimited:
      write_delimited_heading(doc, data.title, range);
      for_each_table_row(data, table, [&](float x) {
        write_delimited_row(doc, x, data.r, change_percent(data.r(kTotal), table.comparison_total));
      });
      break;
    case Layout::kDump: {
      // Built once and passed to both the heading and the rows, which keeps them in step.
      const std::vector<DumpColumn> columns = dump_columns(table.dump_low, table.dump_high);
      write_dump_heading(doc, data.title, range, columns);
      for_each_table_row(data, table, [&](float x) { write_dump_row(doc, x, data.r, columns); });
      break;
    }
  }
  doc.out.line_end();
  doc.pause_here();
}

}  // namespace gux
