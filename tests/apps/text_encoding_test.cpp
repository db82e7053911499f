// gux-calc --encoding utf-8: every text and delimited layout as the same text in UTF-8,
// each code page 437 byte as the glyph the screen shows for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"
#include "core/json_writer.h"
#include "platform/cp437_unicode.h"

namespace gux::calc_test {
namespace {

class GuxCalcEncoding : public GuxCalc {
 protected:
  void SetUp() override {
    GuxCalc::SetUp();
    // A title with the plus-minus sign and an accented letter of the code page.
    write_bytes(dir_ / "ROAD.GUX", format_data_file("Pav\x82 road \xf1"
                                                    "5%",
                                                    data_.v));
  }
};

// Each line's text in UTF-8, the line ends and form feeds kept: worked out line by line,
// apart from the conversion of the whole document.
std::string lines_in_utf8(const std::string& bytes) {
  std::string out, line;
  for (const char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\f') {
      out += cp437_to_utf8(line);
      out += c;
      line.clear();
    } else {
      line += c;
    }
  }
  return out + cp437_to_utf8(line);
}

TEST_F(GuxCalcEncoding, EveryLayoutIsTheSameTextInUtf8) {
  const std::vector<std::vector<std::string>> commands = {
      {"roughness", "ROAD.GUX"},
      {"coefficients", "--layout", "delimited", "ROAD.GUX"},
      {"fleet", "ROAD.GUX", "ROAD.GUX=100"},
      {"sensitivity", "ROAD.GUX", "--variable", "1", "--min", "2", "--max", "6", "--interval", "2",
       "--compare", "4", "--layout", "dump", "--results", "13:14"},
      {"matrix", "ROAD.GUX", "--columns", "1:2:16", "--rows", "2:0:7", "--layout", "print"},
      {"chart", "ROAD.GUX", "--variable", "1:2:12"},
      {"report", "both", "--printer", "ROAD.GUX"},
  };
  for (const std::vector<std::string>& command : commands) {
    const RunResult cp437 = calc(command);
    std::vector<std::string> args = command;
    args.insert(args.begin() + 1, {"--encoding", "utf-8"});
    const RunResult utf8 = calc(args);
    ASSERT_EQ(cp437.status, 0) << command[0] << ": " << cp437.err;
    ASSERT_EQ(utf8.status, 0) << command[0] << ": " << utf8.err;
    EXPECT_NE(cp437.out.find("Pav\x82 road \xf1"
                             "5%"),
              std::string::npos)
        << command[0];
    EXPECT_NE(utf8.out.find("Pav\xc3\xa9 road \xc2\xb1"
                            "5%"),
              std::string::npos)
        << command[0];
    EXPECT_TRUE(is_valid_utf8(utf8.out)) << command[0];
    EXPECT_EQ(utf8.out, lines_in_utf8(cp437.out)) << command[0];
    // Naming the default changes nothing.
    args[2] = "cp437";
    EXPECT_EQ(calc(args).out, cp437.out) << command[0];
  }
}

TEST_F(GuxCalcEncoding, IsForTheLayoutsOnly) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"roughness", "--encoding", "latin1", "ROAD.GUX"},
           {"roughness", "--encoding", "utf-8", "--format", "json", "ROAD.GUX"},
           {"matrix", "ROAD.GUX", "--columns", "1:2:16", "--rows", "2:0:7", "--format", "svg",
            "--encoding", "utf-8"}}) {
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 2) << args[2];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

}  // namespace
}  // namespace gux::calc_test
