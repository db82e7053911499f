/*
 * Prints the roughness table by pulling one row at a time from a RoughnessRun and sending it to
 * the text or the delimited row writer. The run is built on the caller's data before the heading
 * is written; each curvature then opens a block, whose rows are asked for in rising order of
 * roughness, and the run is finished after the last block. Each layout has its own pair of heading
 * and row writers, and the columns of a pair must be changed together.
 */
#include "layouts/roughness_table.h"

#include <string>

#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "layouts/cost_columns.h"
#include "layouts/held_inputs_line.h"
#include "layouts/standard_heading.h"

namespace gux {

namespace {

constexpr const char* kCostCaption =
    "Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km";

void write_text_heading(Document& doc, const DataSet& data, const LabelTables& labels) {
  TextChannel& out = doc.out;
  for (const HeldInputs& line : kRoadHeldInputs) write_held_inputs(doc, data.v, labels, line);
  write_vehicle_class_line(doc, data.v, labels);
  write_blank_line(out);
  doc.pause_here();
  write_cost_caption(
      doc, kCostCaption,
      {"CURV IRI FUEL LUBR TIRE CREW PASS CARG M.L. M.P. DEPR INTE OVER   TOTAL SPEED  C",
       "deg/  m/   %    %    %    %    %    %    %    %    %    %    %     GUX   km/   %",
       "km    km                                                            $    hour"});
}

// The three leading and four closing items match those of write_delimited_row: the empty strings
// stand over its two bar columns.
void write_delimited_heading(Document& doc, const DataSet& data, const LabelTables& labels) {
  TextChannel& out = doc.out;
  for (const HeldInputs& line : kRoadHeldInputs) write_held_inputs(doc, data.v, labels, line);
  write_vehicle_class_line(doc, data.v, labels);
  out.line_end();
  write_delimited_cost_caption(out, kCostCaption);
  write_items(out, share_name_items({" CURV", " IRI", ""}, {"TOTAL", "", "SPEED", "  C"}));
  write_items(out, share_unit_items({" deg/", " m/ ", ""}, "  % ", {" GUX ", "", " km/ ", "  %"}));
  write_items(out, share_unit_items({" km  ", " km ", ""}, "    ", {"  $  ", "", "hour ", "   "}));
}

// The pieces are joined with no separator, so the picture widths alone place the columns: "####"
// and "###_|" fill the 8 characters under "CURV IRI", and each share takes 5.
void write_text_row(Document& doc, const RoughnessRow& row) {
  std::string line =
      format_picture("####", double(row.curvature)) + format_picture("###_|", double(row.iri));
  for (float share : row.shares) line += format_picture("###.#", double(share));
  line += format_picture("######.#", double(row.total));
  line += format_picture("_|####", double(row.speed));
  line += format_picture("####", double(row.change));
  doc.at(0);
  doc.out.print(line);
  doc.out.line_end();
}

void write_delimited_row(Document& doc, const RoughnessRow& row) {
  const std::string bar = csv_string("  |");
  std::vector<std::string> items = {free_number(row.curvature), free_number(row.iri), bar};
  // Shares keep two decimals, and the total, speed and change one, so this layout carries more
  // digits than the text pictures show.
  for (float share : row.shares) items.push_back(free_number(decimal_round(share, 2)));
  items.push_back(free_number(decimal_round(row.total, 1)));
  items.push_back(bar);
  items.push_back(free_number(decimal_round(row.speed, 1)));
  items.push_back(free_number(decimal_round(row.change, 1)));
  write_items(doc.out, items);
}

}  // namespace

void write_roughness_table(Document& doc, DataSet& data, const LabelTables& labels) {
  RoughnessRun run(data);
  // Any layout other than the delimited one is written as text, here and in write_standard_heading
  // alike.
  const bool delimited = doc.layout == Layout::kDelimited;
  write_standard_heading(doc, data.title, "Roughness Sensitivity", 55);
  if (delimited) {
    write_delimited_heading(doc, data, labels);
  } else {
    write_text_heading(doc, data, labels);
  }
  for (float curvature : kRoughnessCurvatures) {
    write_blank_line(doc.out);
    // Must come before the rows of the block, since run.row() is given only the roughness.
    run.start_block(curvature);
    for (int iri = kRoughnessFirstIri; iri <= kRoughnessLastIri; ++iri) {
      const RoughnessRow row = run.row(float(iri));
      if (delimited) {
        write_delimited_row(doc, row);
      } else {
        write_text_row(doc, row);
      }
    }
    doc.pause_here();
  }
  run.finish();
}

}  // namespace gux
