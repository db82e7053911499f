/*
 * Writes the fleet table: the road inputs, the numbered vehicle list, one cost row per vehicle and
 * the total. Heading, row and total are separate steps that must be called in that order, since
 * each just appends to the channel. write_fleet_document runs them over a finished FleetTable,
 * while write_fleet_table computes each row as it goes. Cost rows show a vehicle's number but not
 * its file name, so the list in the heading is the key to them.
 */
#include "layouts/fleet_table.h"

#include <string>

#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "layouts/cost_columns.h"
#include "layouts/held_inputs_line.h"
#include "layouts/standard_heading.h"

namespace gux {

namespace {

constexpr const char* kTableName = "Vehicle Fleet Table";
constexpr int kNameUnderscores = 57;  // 80 characters in all
constexpr const char* kCostCaption = "Cost Breakdown by Percentage and Total GUX per km";
constexpr const char* kAdtPicture = "###,###,###.##";

// The heads of the list, the vehicles with their ADT and the TOTAL line. Text lines start
// at the margin and their columns count from it; delimited lines start with a double quote
// and count from column 1.
void write_vehicle_list(Document& doc, std::span<const FleetVehicle> vehicles, bool delimited) {
  TextChannel& out = doc.out;
  const auto start = [&] {
    if (delimited) {
      out.print("\"");
    } else {
      doc.at(0);
    }
  };
  const auto to = [&](int column) {
    if (delimited) {
      out.tab(column);
    } else {
      doc.at(column);
    }
  };
  start();
  out.print("Vehicle  Filename");
  to(57);
  out.print("Average Daily Traffic");
  out.line_end();
  out.line_end();
  int number = 0;
  for (const FleetVehicle& vehicle : vehicles) {
    start();
    // Numbers start at 1 and follow the order of the span, as they do in the cost rows, which is
    // what lets a reader match the two.
    out.print("   " + free_format(float(++number)) + "   " + vehicle.file_name);
    to(63);
    // The picture is 14 characters wide. With no margin the figures fill columns 63 to 76, under
    // the heading that starts in column 57 and ends in 77.
    out.print(format_picture(kAdtPicture, double(vehicle.adt)));
    out.line_end();
  }
  start();
  out.print(delimited ? " TOTAL  " : " TOTAL ");
  to(63);
  out.print(format_picture(kAdtPicture, double(adt_total(vehicles))));
  out.line_end();
}

void write_text_heading(Document& doc, const LabelTables& labels, const InputVector& road,
                        std::span<const FleetVehicle> vehicles) {
  TextChannel& out = doc.out;
  for (const HeldInputs& line : kRoadHeldInputs) write_held_inputs(doc, road, labels, line);
  doc.at(0);
  // Characters 4 to 33 are at most 30, so the label ends before the value's column, 32.
  out.print(label_piece(labels.input_label(4), 4, 33));
  doc.at(32);
  out.print(format_picture("###.##", double(road(4))));
  out.line_end();
  out.line_end();
  write_vehicle_list(doc, vehicles, false);
  // On the screen the vehicle list stays up here before the cost table begins. The delimited
  // heading has no such stop.
  doc.pause_here();
  out.line_end();
  out.line_end();
  write_cost_caption(
      doc, kCostCaption,
      {"VEHICLE  FUEL LUBR TIRE CREW PASS CARG M.L. M.P. DEPR INTE OVER      TOTAL SPEED",
       "           %    %    %    %    %    %    %    %    %    %    %        GUX   km/ ",
       "                                                                       $    hour"});
  write_blank_line(out);
}

void write_delimited_heading(Document& doc, const LabelTables& labels, const InputVector& road,
                             std::span<const FleetVehicle> vehicles) {
  TextChannel& out = doc.out;
  for (const HeldInputs& line : kRoadHeldInputs) write_held_inputs(doc, road, labels, line);
  out.print("\"" + label_piece(labels.input_label(4), 4, 31));
  out.tab(70);
  out.print(format_picture("#####.##", double(road(4))));
  out.line_end();
  out.line_end();
  write_vehicle_list(doc, vehicles, true);
  out.line_end();
  out.line_end();
  write_delimited_cost_caption(out, kCostCaption);
  // Three leading heads, eleven shares and three closing heads make 17 items, the same count as
  // write_delimited_row produces. A column added in one place has to be added in the other.
  write_items(out, share_name_items({" VEHICLE ", "", ""}, {"TOTAL", "", "SPEED"}));
  write_items(out, share_unit_items({"         ", "", ""}, "  % ", {" GUX ", "", " km/ "}));
  write_items(out, share_unit_items({"         ", "", ""}, "    ", {"  $  ", "", "hour "}));
  out.line_end();
}

void write_text_row(Document& doc, const std::string& lead, const std::array<float, 11>& shares,
                    float daily_cost, const float* speed) {
  // Both leads used here are 8 characters long, so shares and costs line up between vehicle rows
  // and the total. The line reaches 8 + 11 x 5 + 11 = 74 characters, and 79 with the speed.
  std::string line = lead;
  for (float share : shares) line += format_picture("###.#", double(share));
  line += format_picture("#,###,###.#", double(daily_cost));
  // A null speed ends the line after the cost; the text total is written that way.
  if (speed != nullptr) line += format_picture("_|####", double(*speed));
  doc.at(0);
  doc.out.print(line);
  doc.out.line_end();
}

void write_delimited_row(Document& doc, const std::string& lead,
                         const std::array<float, 11>& shares, float daily_cost, float speed) {
  const std::string bar = csv_string("  |");
  std::vector<std::string> items = {lead, csv_string(""), bar};
  // Without a picture the decimals must be cut beforehand: 2 places for shares, 1 for the daily
  // cost and the speed.
  for (float share : shares) items.push_back(free_number(decimal_round(share, 2)));
  items.push_back(free_number(decimal_round(daily_cost, 1)));
  items.push_back(bar);
  items.push_back(free_number(decimal_round(speed, 1)));
  write_items(doc.out, items);
}

}  // namespace

void write_fleet_heading(Document& doc, const LabelTables& labels, const std::string& title,
                         const InputVector& road, std::span<const FleetVehicle> vehicles) {
  write_standard_heading(doc, title, kTableName, kNameUnderscores);
  // The test is for delimited alone, here and in the row and total, so a dump layout would get the
  // text form throughout.
  if (doc.layout == Layout::kDelimited) {
    write_delimited_heading(doc, labels, road, vehicles);
  } else {
    write_text_heading(doc, labels, road, vehicles);
  }
}

void write_fleet_row(Document& doc, int number, const FleetRow& row) {
  if (doc.layout == Layout::kDelimited) {
    write_delimited_row(doc, free_number(float(number)), row.shares, row.daily_cost, row.speed);
  } else {
    write_text_row(doc, format_picture("#####_ _ _|", double(number)), row.shares, row.daily_cost,
                   &row.speed);
  }
}

void write_fleet_total(Document& doc, const FleetTotal& total) {
  if (doc.layout == Layout::kDelimited) {
    // Unlike the text total, this one includes the speed, which keeps the line at 17 items like
    // the rows above it.
    write_delimited_row(doc, csv_string("TOTAL"), total.shares, total.daily_cost, total.speed);
  } else {
    write_text_row(doc, " TOTAL  ", total.shares, total.daily_cost, nullptr);
  }
  // The closing stop belongs to the total, so callers need no pause of their own after the table.
  doc.pause_here();
}

void write_fleet_document(Document& doc, const LabelTables& labels, const std::string& title,
                          const InputVector& road, std::span<const FleetVehicle> vehicles,
                          const FleetTable& table) {
  write_fleet_heading(doc, labels, title, road, vehicles);
  int number = 0;
  // Rows are numbered by position, so table.rows must be in the order of `vehicles` for the
  // numbers to agree with the list. With no rows the total follows the heading directly.
  for (const FleetRow& row : table.rows) write_fleet_row(doc, ++number, row);
  write_fleet_total(doc, table.total);
}

void write_fleet_table(Document& doc, DataSet& data, const LabelTables& labels,
                       std::span<const FleetVehicle> vehicles) {
  // The heading shows the title and road as the pass found them.
  write_fleet_heading(doc, labels, data.title, data.v, vehicles);
  // Created after the heading because it receives the data set in changeable form.
  FleetRun run(data);
  int number = 0;
  // Each row is written as soon as take() returns it, so output appears while later vehicles are
  // still to be computed. total() is asked for after the last take(), when the run has seen the
  // whole fleet.
  for (const FleetVehicle& vehicle : vehicles) write_fleet_row(doc, ++number, run.take(vehicle));
  write_fleet_total(doc, run.total());
}

}  // namespace gux
