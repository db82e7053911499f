// The tables' numbers for scripts (roughness, coefficients, fleet, sensitivity as csv and
// json): one naming of the cost items, that of `gux-calc results`, the labels available,
// and no screen padding in the labels or the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "layouts/table_fixture.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::csv_cells;

const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

struct TableCase {
  std::vector<std::string> args;  // the command and its words, before --format
  const char* rows;               // the json member that holds the rows
};

const TableCase kTables[] = {
    {{"roughness", "road.GUX"}, "rows"},
    {{"coefficients", "road.GUX"}, "rows"},
    {{"fleet", "road.GUX", "truck.GUX=100", "truck.GUX=50"}, "vehicles"},
    {{"sensitivity", "road.GUX", "--variable", "1", "--min", "2", "--max", "6", "--interval", "2",
      "--compare", "4"},
     "rows"},
};

class TableRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The road with its title filled up with blanks to 75 characters, as Name leaves it.
    const DataFileContents road = read_data_file(testing::fixture_path("road.GUX"));
    testing::write_bytes(
        dir_ / "road.GUX",
        format_data_file(road.title + std::string(75 - road.title.size(), ' '), road.v));
    fs::copy_file(testing::fixture_path("truck.GUX"), dir_ / "truck.GUX");
  }
  std::string output(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    const testing::RunResult run = testing::run_program(kCalc, args, dir_);
    EXPECT_EQ(run.status, 0) << args.front() << ": " << run.err;
    return run.out;
  }
  // R2 to R70's labels as `gux-calc results` lists them.
  std::map<std::string, std::string> listed_labels() {
    std::map<std::string, std::string> labels;
    for (const auto& item : nlohmann::json::parse(output({"results"}, {"--format", "json"}))) {
      labels[item["result"]] = item["label"];
    }
    return labels;
  }

  testing::ScratchDirectory dir_;
};

TEST_F(TableRows, CsvAndJsonNameTheCostItemsAsTheResultsListDoesWithItsLabels) {
  const std::map<std::string, std::string> listed = listed_labels();
  for (const TableCase& table : kTables) {
    const std::string& command = table.args.front();
    const std::string csv = output(table.args, {"--format", "csv"});
    const std::vector<std::string> names = csv_cells(csv.substr(0, csv.find("\r\n")));
    std::string shares;
    for (int i = 26; i <= 36; ++i) shares += ",R" + std::to_string(i);
    std::string header;
    for (const std::string& name : names) header += "," + name;
    EXPECT_NE(header.find(shares), std::string::npos) << command << ": " << header;
    EXPECT_NE(header.find(",R12"), std::string::npos) << command << ": " << header;

    const nlohmann::json doc = nlohmann::json::parse(output(table.args, {"--format", "json"}));
    EXPECT_EQ(doc["title"], "Test road") << command << ": no padding";
    // Every row holds the csv's columns, and every input or result among them has its label,
    // the results list's.
    for (const auto& row : doc[table.rows]) {
      EXPECT_EQ(row.size(), names.size()) << command;
      for (const std::string& name : names) EXPECT_TRUE(row.contains(name)) << command << name;
    }
    for (const std::string& name : names) {
      if (name.front() == 'R') {
        EXPECT_EQ(doc["labels"][name], listed.at(name)) << command << " " << name;
      }
    }
    EXPECT_EQ(doc["labels"]["R26"], "Fuel (% of total)") << command;

    // --labels heads the inputs and results with their labels, the other columns by name.
    const std::string labelled = output(table.args, {"--format", "csv", "--labels"});
    const std::vector<std::string> headings = csv_cells(labelled.substr(0, labelled.find("\r\n")));
    ASSERT_EQ(headings.size(), names.size()) << command;
    for (size_t k = 0; k < names.size(); ++k) {
      const std::string& name = names[k];
      const bool item = name.front() == 'R' || name.front() == 'V';
      const std::string heading = item ? name.substr(0, 1) + "(" + name.substr(1) + ") " +
                                             doc["labels"][name].get<std::string>()
                                       : name;
      EXPECT_EQ(headings[k], heading) << command;
    }
    EXPECT_EQ(labelled.substr(labelled.find("\r\n")), csv.substr(csv.find("\r\n"))) << command;
  }
}

TEST_F(TableRows, TheFleetsTotalIsTheCsvsLastRowWithoutAFileOrASpeed) {
  const std::string csv =
      output({"fleet", "road.GUX", "truck.GUX=100", "truck.GUX=50"}, {"--format", "csv"});
  std::vector<std::string> lines;
  std::stringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[1].starts_with("\"truck.GUX\",100,")) << lines[1];
  EXPECT_TRUE(lines[3].starts_with(",150,")) << lines[3];
  EXPECT_TRUE(lines[3].ends_with(",\r")) << lines[3];
}

}  // namespace
}  // namespace gux
