/*
 * Writes operating costs over a range of roughness values, then the two curves fitted to them.
 * Each row is computed, kept and written in one pass, and the fits run on the kept rows once the
 * last is out. The text and delimited layouts have their own headings and rows but share the
 * result blocks, where write_equation and write_value choose the form line by line. The data set
 * is handed to the row computation as a changeable object, so the pass is enclosed by a
 * VariedInputs object and its put_back.
 */
#include "layouts/coefficients_table.h"

#include <string>

#include "analyses/varied_inputs.h"
#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "layouts/cost_columns.h"
#include "layouts/held_inputs_line.h"
#include "layouts/standard_heading.h"

namespace gux {

namespace {

// The curvature and superelevation, held fixed under the road inputs.
constexpr HeldInputs kCurvatureLine = {8, 31, 30, "#####.##", 9, "####.####"};

void write_held_lines(Document& doc, const DataSet& data, const LabelTables& labels) {
  for (const HeldInputs& line : kRoadHeldInputs) write_held_inputs(doc, data.v, labels, line);
  write_held_inputs(doc, data.v, labels, kCurvatureLine);
}

constexpr const char* kCostCaption = "Cost Breakdown by Percentage and Total GUX per vehicle-km";

void write_text_heading(Document& doc, const DataSet& data, const LabelTables& labels) {
  TextChannel& out = doc.out;
  write_held_lines(doc, data, labels);
  write_vehicle_class_line(doc, data.v, labels);
  write_blank_line(out);
  // On the screen this separates the held inputs and class name from the cost table; where the
  // document has no pause function it does nothing.
  doc.pause_here();
  write_cost_caption(
      doc, kCostCaption,
      {"IRI FUEL LUBR TIRE CREW PASS CARG M.L. M.P. DEPR INTE OVER        TOTAL   SPEED",
       " m/   %    %    %    %    %    %    %    %    %    %    %          GUX     km/ ",
       " km                                                                 $      hour"});
  write_blank_line(out);
}

void write_delimited_heading(Document& doc, const DataSet& data, const LabelTables& labels) {
  TextChannel& out = doc.out;
  write_held_lines(doc, data, labels);
  write_vehicle_class_line(doc, data.v, labels);
  out.line_end();
  write_delimited_cost_caption(out, kCostCaption);
  // Two leading heads, eleven shares and three closing heads make 16 items, as many as a data row
  // has. The empty heads stand over the two bar columns.
  write_items(out, share_name_items({" IRI", ""}, {"TOTAL", "", "SPEED"}));
  write_items(out, share_unit_items({" m/ ", ""}, "  % ", {" GUX ", "", " km/ "}));
  write_items(out, share_unit_items({" km ", ""}, "    ", {"  $  ", "", "hour "}));
  write_blank_line(out);
}

void write_text_row(Document& doc, const CoefficientRow& row) {
  // The pictures add up to 4 + 11 x 5 + 13 + 7 = 79 characters. A wider picture here also needs
  // the heading lines changed.
  std::string line = format_picture("###_|", double(row.iri));
  for (float share : row.shares) line += format_picture("###.#", double(share));
  line += format_picture("########.####", double(row.per_km));
  line += format_picture("_ _|#####", double(row.speed));
  doc.at(0);
  doc.out.print(line);
  doc.out.line_end();
}

void write_delimited_row(Document& doc, const CoefficientRow& row) {
  const std::string bar = csv_string("  |");
  std::vector<std::string> items = {free_number(row.iri), bar};
  // free_number takes no picture that would limit the decimals, so shares are rounded to 2 places
  // and the speed to 1 beforehand. The cost goes out unrounded, and it is row.cost, whereas the
  // text row prints row.per_km.
  for (float share : row.shares) items.push_back(free_number(decimal_round(share, 2)));
  items.push_back(free_number(row.cost));
  items.push_back(bar);
  items.push_back(free_number(decimal_round(row.speed, 1)));
  write_items(doc.out, items);
}

// The result blocks: an equation line between empty lines, then its value lines.
void write_equation(Document& doc, const char* equation) {
  TextChannel& out = doc.out;
  out.line_end();
  if (doc.layout == Layout::kDelimited) {
    write_items(out, {csv_string(equation)});
  } else {
    doc.at(0);
    out.print(equation);
    out.line_end();
  }
  out.line_end();
}

// `label` without the four leading blanks of the text layout: "a       = ".
void write_value(Document& doc, const char* label, float value) {
  TextChannel& out = doc.out;
  if (doc.layout == Layout::kDelimited) {
    // The empty first item moves the label to the second column and the number to the third.
    write_items(out, {csv_string(""), csv_string(label), free_number(value)});
    return;
  }
  doc.at(0);
  // The labels used here are 10 characters long, so the text before the zone advance is 14
  // characters each time and the values line up. A new label should keep that length.
  out.print(std::string("    ") + label);
  out.zone_advance();
  out.print(free_format(value));
  out.line_end();
}

void write_goodness(Document& doc, const Fit& fit) {
  doc.out.line_end();
  write_value(doc, "R2      = ", fit.r_squared);
  write_value(doc, "Srd Err = ", fit.standard_error);
}

void write_quadratic_block(Document& doc, const Fit& fit) {
  write_equation(doc, "Equation:  GUX = a + b*IRI + c*IRI^2");
  // The coefficients are stored by rising power of IRI. With a = 1, b = 0.2 and c = 0.01, an IRI
  // of 10 gives 1 + 2 + 1 = 4.
  write_value(doc, "a       = ", fit.coefficients[0]);
  write_value(doc, "b       = ", fit.coefficients[1]);
  write_value(doc, "c       = ", fit.coefficients[2]);
  write_goodness(doc, fit);
}

void write_exponential_block(Document& doc, const Fit& fit) {
  write_equation(doc, "Equation:  GUX = EXP(a + b*IRI)");
  // Here a and b stand inside the exponent: at IRI 0 the curve gives EXP(a), not a.
  write_value(doc, "a       = ", fit.coefficients[0]);
  write_value(doc, "b       = ", fit.coefficients[1]);
  write_goodness(doc, fit);
}

}  // namespace

void write_coefficients_table(Document& doc, DataSet& data, const LabelTables& labels) {
  // Must be made before the first coefficient_row call, which gets the data set itself and not a
  // copy made here.
  VariedInputs kept(data);
  const bool delimited = doc.layout == Layout::kDelimited;
  // Both names are 36 characters long, so the same last argument serves either layout.
  write_standard_heading(
      doc, data.title,
      delimited ? "Vehicle Operating Costs Coefficients" : "Vehicle Operatings Cost Coefficients",
      39);
  if (delimited) {
    write_delimited_heading(doc, data, labels);
  } else {
    write_text_heading(doc, data, labels);
  }
  std::vector<CoefficientRow> rows;
  for (int iri = kCoefficientsFirstIri; iri <= kCoefficientsLastIri; ++iri) {
    rows.push_back(coefficient_row(data, float(iri)));
    if (delimited) {
      write_delimited_row(doc, rows.back());
    } else {
      write_text_row(doc, rows.back());
    }
  }
  doc.pause_here();
  write_quadratic_block(doc, quadratic_fit(rows));
  write_exponential_block(doc, exponential_fit(rows));
  doc.pause_here();
  kept.put_back();
}

}  // namespace gux
