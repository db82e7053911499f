// The four report layouts, byte for byte, against lines worked out by hand from the
// layout tables: the heading (banner 20 blanks in, the title, the bar), items with their
// label from character 4 at column 3 and the value at column 63, result lines with their
// label from character 2 at column 1, costs at column 53 with the share at column 70.
// Each value is its picture worked by hand: "#############.##" shows 3.5 as 3.50 in 16
// positions, "########,###,###" 1234567 as 1,234,567, "        #.##^^^^" 1.5E+11 as .15E+12
// after 9 blanks, and so on. The data set and labels are in report_fixture.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/report_fixture.h"
#include "layouts/report_layouts.h"

namespace gux {
namespace {

using testing::file_bytes;
using testing::line;
using testing::lines_of;
using testing::report_data_set;
using testing::right;

// The column of a field at margin + k: column k in a file (the line start for k = 0),
// column 12 + k on the printer.
int at(int m, int k) {
  return std::max(1, m + k);
}

// A line holding only `text` at the margin.
std::string at_margin(int m, std::string_view text) {
  return line({{at(m, 0), text}});
}

// The six heading lines with the bar of the layout: the model title 20 blanks in, the
// empty second title line, the title, an empty line, the bar, a blank at column 1.
std::vector<std::string> heading(int m, const std::string& bar) {
  return {at_margin(m, std::string(20, ' ') + " VELOMAR"),
          at_margin(m, ""),
          at_margin(m, "Test road 7"),
          at_margin(m, ""),
          at_margin(m, bar),
          " "};
}

// An input item: its label from character 4 at margin + 3, its value in 16 positions
// from margin + 63.
std::string item(int m, std::string_view text, std::string_view value) {
  return line({{at(m, 3), text}, {at(m, 63), right(16, value)}});
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kBus = "Bus" + std::string(22, ' ');  // characters 12 to 36 of label 19

// The road section and the vehicle class, alike in both reports but for the altitude (code
// "I"): "1,234,567" with separators in the input data report, "1234567" in the results
// report.
std::vector<std::string> road_lines(int m, std::string_view altitude) {
  return {
      at_margin(m, "  ROAD CHARACTERISTICS"),
      item(m, " Surface: 1 paved, 0 unpaved", "1.00"),
      item(m, " Roughness (IRI, m/km)", "3.50"),
      item(m, " Uphill grade (%)", "2.00"),
      item(m, " Downhill grade (positive %)", "4.00"),
      item(m, " Uphill travel share (%)", "50.00"),
      item(m, " Curvature (degrees/km)", "120.00"),
      item(m, " Superelevation (m/m)", "0.08"),
      item(m, " Altitude (m)", altitude),
      item(m, " Reduce desired speed: 1 yes, 0 no", "0.00"),
      " ",
      at_margin(m, kBus),
      " ",
  };
}

// The unit costs, alike in both reports but for the new vehicle price of 1.5E+11:
// ".15E+12" in the input data report, ".150E+12" in the results report.
std::vector<std::string> unit_cost_lines(int m, std::string_view vehicle_price) {
  return {
      at_margin(m, "  UNIT COSTS"),
      item(m, " New vehicle price", vehicle_price),
      item(m, " Fuel price per litre", "99999997952.00"),  // 1E+11 held a little below
      item(m, " Oil price per litre", "3.25"),
      item(m, " New tire price", "300.00"),
      item(m, " Crew cost per hour", "5.00"),
      item(m, " Passenger time per hour", "1.50"),
      item(m, " Labor cost per hour", "4.00"),
      item(m, " Cargo holding per hour", "0.50"),
      item(m, " Interest rate (%/year)", "10.00"),
      item(m, " Overhead per vehicle-km", "0.05"),
  };
}

std::vector<std::string> input_data_report_lines(int m) {
  return heading(m, "__ Input Data Report " + std::string(59, '_')) + road_lines(m, "1,234,567") +
         std::vector<std::string>{
             at_margin(m, "  VEHICLE CHARACTERISTICS"),
             item(m, " Empty vehicle mass (kg)", "8100.00"),
             item(m, " Load carried (kg)", "2500.50"),
             item(m, " Driving power (metric hp)", "100.00"),
             item(m, " Braking power (metric hp)", "150.00"),
             item(m, " Desired speed (km/h)", "85.00"),
             item(m, " Aerodynamic drag coef.", "0.65"),
             item(m, " Frontal area (m2)", "6.50"),
             item(m, " Engine speed (rpm)", "2400.00"),
             item(m, " Fuel calibration factor", "1.25"),
             item(m, " Fuel adjustment factor", "0.75"),
             " ",
             at_margin(m, "  TIRES"),
             item(m, " Number of tires", "6.00"),
             item(m, " Wearable rubber per tire (volume)", "7.50"),
             item(m, " Retread cost (fraction of a new tire)", "0.25"),
             item(m, " Base number of retreads", "1.50"),
             item(m, " Tread wear constant", "0.50"),
             item(m, " Tread wear coefficient", "0.20"),
             " ",
             at_margin(m, "  VEHICLE UTILIZATION"),
             item(m, " Annual distance (km)", "80,000"),
             item(m, " Annual hours driven (h)", "2,000"),
             item(m, " Utilization weight: 0 km/year, 1 h/year", "0.50"),
             item(m, " Service life (years)", "10.00"),
             item(m, " Life: 0 varies with speed, 1 constant", "0.00"),
             item(m, " Accumulated km (parts)", "100,000"),
             item(m, " Passengers per vehicle", "40"),
             " ",
         } +
         unit_cost_lines(m, ".15E+12");
}

// A result: its label from character 2 at column 1, the value from column 63.
std::string result(int m, std::string_view text, std::string_view value) {
  return line({{at(m, 0), text}, {at(m, 63), right(16, value)}});
}

// A cost: the value from column 53, the share from column 70 ("#####.#_ _%").
std::string cost(int m, std::string_view text, std::string_view value, std::string_view share) {
  return line(
      {{at(m, 0), text}, {at(m, 53), right(16, value)}, {at(m, 70), right(7, share) + " %"}});
}

std::vector<std::string> results_report_lines(int m) {
  return heading(m, "__ Results Report " + std::string(62, '_')) + road_lines(m, "1234567") +
         unit_cost_lines(m, ".150E+12") +
         std::vector<std::string>{
             " ",
             result(m, "   Mean speed (km/h)", "55.50"),
             " ",
             at_margin(m,
                       "  QUANTITIES PER 1000 VEHICLE-KM "),  // code "*": a blank and the line end
             result(m, "   Fuel (litres)", "120.50"),
             result(m, "   Lubricating oil (litres)", "2.25"),
             result(m, "   Tires (equivalent new tires)", "0.06"),
             result(m, "   Crew time (vehicle-hours)", "18.75"),
             result(m, "   Passenger time (passenger-hours)", "750.00"),
             result(m, "   Cargo holding time (vehicle-hours)", "18.00"),
             result(m, "   Maintenance labor (hours)", "3.50"),
             result(m, "   Maintenance parts (% of new vehicle price)", "0.01"),
             result(m, "   Depreciation (% of new vehicle price)", "0.50"),
             result(m, "   Interest (% of new vehicle price)", "0.25"),
             " ",
             cost(m, "   Total cost (per 1000 vehicle-km)", "1000.00", "100.0"),
             cost(m, "   Fuel cost", "400.00", "40.0"),  // 39.96 to one decimal
             cost(m, "   Lubricant cost", "20.00", "2.0"),
             cost(m, "   Tire cost", "50.00", "5.0"),
             cost(m, "   Crew time cost", "100.00", "10.0"),
             cost(m, "   Passenger time cost", "150.00", "15.0"),
             cost(m, "   Cargo holding cost", "10.00", "1.0"),
             cost(m, "   Maintenance labor cost", "30.00", "3.0"),
             cost(m, "   Maintenance parts cost", "100.00", "10.0"),
             cost(m, "   Depreciation cost", "80.00", "8.0"),
             cost(m, "   Interest cost", "40.00", "4.0"),
             cost(m, "   Overhead cost", "20.00", "2.0"),
         };
}

class ReportLayouts : public ::testing::Test {
 protected:
  LabelTables labels = testing::shipped_labels();
  DataSet data = report_data_set();
};

constexpr int kFile = 0, kPrinter = 12;

TEST_F(ReportLayouts, TheInputDataReportSavedToAFile) {
  EXPECT_EQ(testing::render(write_input_data_report, data, labels),
            file_bytes(input_data_report_lines(kFile)));
}

TEST_F(ReportLayouts, TheResultsReportSavedToAFile) {
  EXPECT_EQ(testing::render(write_results_report, data, labels),
            file_bytes(results_report_lines(kFile)));
}

TEST_F(ReportLayouts, ReportsOnlyReadTheDataSet) {
  const DataSet before = data;
  for (auto write : {write_input_data_report, write_results_report, write_input_data_printout,
                     write_results_printout}) {
    testing::render(write, data, labels, kPrinter, 1);
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
  EXPECT_EQ(data.title, before.title);
}

// The printed form: lines at the margin from column 12, fields at margin + k from column
// 12 + k (one column further right of the line start than in a file), and the form-feed
// line at the end for the destination answer 1.
std::vector<std::string> with_form_feed(std::vector<std::string> lines) {
  lines.push_back("\f");
  return lines;
}

TEST_F(ReportLayouts, OnThePrinterLinesStartAtColumn12AndEachReportEndsWithAFormFeed) {
  EXPECT_EQ(testing::render(write_input_data_report, data, labels, kPrinter, 1),
            file_bytes(with_form_feed(input_data_report_lines(kPrinter))));
  EXPECT_EQ(testing::render(write_results_report, data, labels, kPrinter, 1),
            file_bytes(with_form_feed(results_report_lines(kPrinter))));
  // A line of the printed results report, spelled out: the label from column 12, the cost
  // from column 65 and the share from column 82.
  EXPECT_EQ(lines_of(testing::render(write_results_report, data, labels, kPrinter, 1)).at(46),
            std::string(11, ' ') + "   Fuel cost" + std::string(41, ' ') + "          400.00" +
                std::string(1, ' ') + "   40.0 %");
}

TEST_F(ReportLayouts, OnlyTheAnswerOneEjectsThePage) {
  // 1.5 prints (margin 12), but the layouts eject only for exactly 1.
  EXPECT_EQ(testing::render(write_input_data_report, data, labels, kPrinter, 1.5f),
            file_bytes(input_data_report_lines(kPrinter)));
}

TEST_F(ReportLayouts, BothReportsFollowEachOtherEachWithItsOwnFormFeed) {
  StringSink sink;
  TextChannel channel(sink, 132);
  Document doc{channel, Layout::kText, kPrinter, {}};
  write_report(doc, ReportSource{data, labels, 1, {}}, ReportKind::kBothReports);
  EXPECT_EQ(sink.bytes(), file_bytes(with_form_feed(input_data_report_lines(kPrinter)) +
                                     with_form_feed(results_report_lines(kPrinter))));
}

// Labels for the print-outs: two characters or fewer everywhere (no line, not counted),
// except the few below.
LabelTables sparse_labels() {
  LabelTables labels;
  labels.input.fill("*");
  labels.result.fill("*");
  labels.input[1 - 1] = "*  ROAD";
  labels.input[2 - 1] = "ab";  // two characters: left out
  labels.input[3 - 1] = "  1 Surface";
  labels.input[10 - 1] = "I 8 Altitude";
  labels.input[13 - 1] = "I   Class";
  labels.input[63 - 1] = "  1 Price";
  labels.input[64 - 1] = "  2 Fuel price";
  labels.input[108 - 1] = "*  END";
  labels.result[1 - 1] = "*  QUANTITIES";
  labels.result[2 - 1] = "    Fuel";
  labels.result[13 - 1] = "    Total";
  labels.result[64 - 1] = "    Load per wheel";
  labels.result[65 - 1] = "    Tread wear rate";
  labels.result[72 - 1] = "  ";
  return labels;
}

// A print-out line: the label from character 2 at the margin, the value in 17 positions
// from margin + 63.
std::string listed(int m, std::string_view text, std::string_view value) {
  return line({{at(m, 0), text}, {at(m, 63), right(17, value)}});
}

std::vector<std::string> input_data_printout_lines(int m) {
  // Values in "#############.###", or "        #.###^^^^" from 1E+10 on.
  return heading(m, "__ Input Data Print-out 1/2 " + std::string(52, '_')) +
         std::vector<std::string>{
             at_margin(m, "  ROAD"),  // code "*": the line ends after the text
             listed(m, " 1 Surface", "1.000"),
             listed(m, " 8 Altitude", "1234567.000"),
             listed(m, "   Class", "5.000"),
             listed(m, " 1 Price", ".150E+12"),
             listed(m, " 2 Fuel price", ".100E+12"),  // 99999997952 is above 1E+10
             at_margin(m, "  END"),
         };
}

std::vector<std::string> results_printout_lines(int m) {
  // Values in " ###########.####", or "       #.####^^^^" from 99999999999 on.
  return heading(m, "__ Results Print-out 1/2 " + std::string(55, '_')) +
         std::vector<std::string>{
             at_margin(m, "  QUANTITIES"),
             listed(m, "   Fuel", "120.5000"),
             listed(m, "   Total", "1000.0000"),
             listed(m, "   Load per wheel", "99999997952.0000"),
             listed(m, "   Tread wear rate", ".2000E+12"),
         };
}

TEST(ReportPrintouts, TheInputDataPrintoutListsEveryLabelOfThreeCharactersOrMore) {
  const DataSet data = report_data_set();
  EXPECT_EQ(testing::render(write_input_data_printout, data, sparse_labels()),
            file_bytes(input_data_printout_lines(kFile)));
  EXPECT_EQ(testing::render(write_input_data_printout, data, sparse_labels(), kPrinter, 1),
            file_bytes(with_form_feed(input_data_printout_lines(kPrinter))));
}

TEST(ReportPrintouts, TheResultsPrintoutClearsTheScreenBeforeItsFormFeed) {
  const DataSet data = report_data_set();
  EXPECT_EQ(testing::render(write_results_printout, data, sparse_labels()),
            file_bytes(results_printout_lines(kFile)));

  StringSink sink;
  TextChannel channel(sink, 132);
  Document doc{channel, Layout::kText, kPrinter, {}};
  std::string at_clear;
  write_results_printout(doc,
                         ReportSource{data, sparse_labels(), 1, [&] { at_clear = sink.bytes(); }});
  EXPECT_EQ(at_clear, file_bytes(results_printout_lines(kPrinter)));
  EXPECT_EQ(sink.bytes(), file_bytes(with_form_feed(results_printout_lines(kPrinter))));
}

}  // namespace
}  // namespace gux
