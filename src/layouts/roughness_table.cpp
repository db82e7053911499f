#include "layouts/roughness_table.h"

#include <string>

#include "core/decimal_rounding.h"
#include "core/defaults_table.h"
#include "core/number_format.h"
#include "layouts/cost_columns.h"
#include "layouts/held_inputs_line.h"
#include "layouts/standard_heading.h"
#include "model/cost_model.h"

namespace gux {

void RoughnessRun::start_block(float curvature) {
  curvature_ = curvature;
  data_.v(8) = curvature;
  derive_superelevation(data_.v);
  data_.v(4) = float(kRoughnessFirstIri);
  run_cost_model(data_.v, data_.r);
  base_ = data_.r(13);
}

RoughnessRow RoughnessRun::row(float iri) {
  data_.v(4) = iri;
  run_cost_model(data_.v, data_.r);
  const ResultVector& r = data_.r;
  RoughnessRow row;
  row.curvature = curvature_;
  row.iri = iri;
  for (int k = 0; k < 11; ++k) row.shares[size_t(k)] = r(26 + k);
  row.total = r(13);
  row.speed = r(12);
  // The model never leaves a total of 0: it fails first.
  row.change = (row.total - base_) * 100 / base_;
  return row;
}

void RoughnessRun::finish() {
  data_.v(4) = kept_.saved()(4);
  data_.v(8) = kept_.saved()(8);
  derive_superelevation(data_.v);
  run_cost_model(data_.v, data_.r);
}

std::vector<RoughnessRow> roughness_rows(DataSet& data) {
  RoughnessRun run(data);
  std::vector<RoughnessRow> rows;
  for (float curvature : kRoughnessCurvatures) {
    run.start_block(curvature);
    for (int iri = kRoughnessFirstIri; iri <= kRoughnessLastIri; ++iri) {
      rows.push_back(run.row(float(iri)));
    }
  }
  run.finish();
  return rows;
}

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
  const bool delimited = doc.layout == Layout::kDelimited;
  write_standard_heading(doc, data.title, "Roughness Sensitivity", 55);
  if (delimited) {
    write_delimited_heading(doc, data, labels);
  } else {
    write_text_heading(doc, data, labels);
  }
  for (float curvature : kRoughnessCurvatures) {
    write_blank_line(doc.out);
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
