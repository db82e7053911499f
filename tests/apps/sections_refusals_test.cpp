// What gux-calc sections refuses, from the case table that the Python module's tests read
// too (tests/network/sections_refusals.json): each case's exit status and message, with
// nothing on standard output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"

namespace gux::network_test {
namespace {

using nlohmann::json;

// A table of the case file as a csv file: a null cell is an empty one.
std::string csv_of(const json& table) {
  std::string out;
  const auto cell = [](const json& value) {
    if (value.is_null()) return std::string();
    return value.is_string() ? value.get<std::string>() : value.dump();
  };
  for (size_t k = 0; k < table["columns"].size(); ++k) {
    out += (k > 0 ? "," : "") + cell(table["columns"][k]);
  }
  out += "\n";
  for (const json& row : table["rows"]) {
    for (size_t k = 0; k < row.size(); ++k) out += (k > 0 ? "," : "") + cell(row[k]);
    out += "\n";
  }
  return out;
}

// The case's options as words of the command line.
std::vector<std::string> option_words(const json& options) {
  std::vector<std::string> words;
  for (const auto& [name, value] : options.items()) {
    if (value.is_boolean()) {
      if (value.get<bool>()) words.push_back("--" + name);
      continue;
    }
    std::string text;
    if (value.is_array()) {
      for (const json& item : value) {
        text +=
            (text.empty() ? "" : ",") + (item.is_string() ? item.get<std::string>() : item.dump());
      }
    } else {
      text = value.dump();
    }
    words.insert(words.end(), {"--" + name, text});
  }
  return words;
}

TEST(SectionsRefusals, EachCaseOfTheTableIsRefusedWithItsMessageAndNothingWritten) {
  const json table =
      json::parse(read_bytes(GUX_SOURCE_DIR "/tests/network/sections_refusals.json"));
  ASSERT_FALSE(table["cases"].empty());
  for (const json& c : table["cases"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    testing::ScratchDirectory dir;
    write_bytes(dir / "TRUCK.GUX", truck_file());
    write_bytes(dir / "roads.csv", csv_of(c["sections"]));
    std::vector<std::string> args = {"sections"};
    if (c.contains("baseline")) {
      write_bytes(dir / "base.csv", csv_of(c["baseline"]));
      args.insert(args.end(), {"--baseline", "base.csv"});
    }
    if (c.contains("options")) {
      const std::vector<std::string> words = option_words(c["options"]);
      args.insert(args.end(), words.begin(), words.end());
    }
    args.insert(args.end(), {"roads.csv", "TRUCK.GUX"});
    const RunResult run = run_program(kCalc, args, dir.path());
    EXPECT_EQ(run.status, c["calc"]["status"].get<int>());
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "gux-calc: " + c["calc"]["error"].get<std::string>());
    if (run.status == 2) {
      EXPECT_TRUE(testing::is_usage_error(run.err));
    }
  }
}

}  // namespace
}  // namespace gux::network_test
