// gux-calc sensitivity: the one-variable sensitivity table in its layouts and as numbers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"
#include "core/language_file.h"
#include "core/string_sink.h"
#include "layouts/sensitivity_table.h"

namespace gux::calc_test {
namespace {

// Tests run the program with kTable, changed through with(), and compare its output with a table
// built in-process from the same data file bytes. loaded_table() repeats kTable's numbers by hand,
// so a change to the range or variable in one must be made in the other.
class GuxCalcSensitivity : public GuxCalc {
 protected:
  // The roughness (list number 1, V(4)) from 2 to 10 in steps of 2 against 4.
  const std::vector<std::string> kTable = {
      "sensitivity", "ROAD.GUX", "--lang", "xx",         "--variable", "1",         "--min",
      "2",           "--max",    "10",     "--interval", "2",          "--compare", "4"};

  // kTable with options and their values: an option it holds takes the new value, any
  // other is added.
  std::vector<std::string> with(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = kTable;
    // Options are taken in pairs, so an odd last item would be dropped without notice. The search
    // covers values as well as option names, which works because names start with two dashes and
    // no value in kTable does.
    for (size_t k = 0; k + 1 < extra.size(); k += 2) {
      auto at = std::find(args.begin(), args.end(), extra[k]);
      if (at != args.end()) {
        *(at + 1) = extra[k + 1];
      } else {
        args.push_back(extra[k]);
        args.push_back(extra[k + 1]);
      }
    }
    return args;
  }

  // The table as the interactive program writes it to a file, from the loaded data set.
  SensitivityTable loaded_table(DataSet& loaded, float low = 0, float high = 0) const {
    // The caller's data set is filled here and must be passed on together with the table: the
    // comparison run below and the later writing of rows both work from it.
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    SensitivityTable table;
    // This is the index of V, not the list number that --variable takes: list number 1 stands for
    // V(4).
    table.input = 4;
    table.range = {2, 10, 2, 4};
    table.dump_low = low;
    table.dump_high = high;
    table.comparison_total = comparison_run(loaded, 4, 4);
    return table;
  }
  std::string file_document(Layout layout, float low = 0, float high = 0) const {
    DataSet loaded;
    // The table has to be built before the document is written, since building it is what fills
    // the data set.
    const SensitivityTable table = loaded_table(loaded, low, high);
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, layout, 0, {}};
    write_sensitivity_table(doc, loaded, read_language_file(dir_ / "GUX.XX"), table);
    return sink.bytes();
  }
};

TEST_F(GuxCalcSensitivity, LayoutsWriteTheBytesOfTheFileDestinations) {
  struct Case {
    std::vector<std::string> extra;
    Layout layout;
  };
  // The first two cases expect the same bytes, which pins text as the layout used when none is
  // given. The dump case's 13:15 must match the 13 and 15 passed to file_document() below.
  const Case cases[] = {{{}, Layout::kText},
                        {{"--layout", "text"}, Layout::kText},
                        {{"--layout", "delimited"}, Layout::kDelimited},
                        {{"--layout", "dump", "--results", "13:15"}, Layout::kDump}};
  for (const Case& c : cases) {
    const RunResult run = calc(with(c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.layout == Layout::kDump ? file_document(c.layout, 13, 15)
                                                 : file_document(c.layout));
  }
  const RunResult delimited = calc(with({"--layout", "delimited"}));
  EXPECT_NE(delimited.out.find("\r\n\"Variable     :  put 4\r\n"), std::string::npos);
}

TEST_F(GuxCalcSensitivity, CsvAndJsonGiveTheRowsAsNumbers) {
  DataSet loaded;
  const SensitivityTable table = loaded_table(loaded);
  const std::vector<SensitivityRow> rows = sensitivity_rows(loaded, table);
  // From 2 to 10 in steps of 2 gives x = 2, 4, 6, 8 and 10, hence five rows here and six csv lines
  // with the header.
  ASSERT_EQ(rows.size(), 5u);

  const RunResult csv = calc(with({"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "\"x\",\"R26\",\"R27\",\"R28\",\"R29\",\"R30\",\"R31\",\"R32\",\"R33\",\"R34\","
            "\"R35\",\"R36\",\"R13\",\"R12\",\"change\"");
  for (size_t n = 0; n < rows.size(); ++n) {
    std::vector<float> values;
    std::stringstream line(lines[n + 1]);
    for (std::string item; std::getline(line, item, ',');) values.push_back(std::stof(item));
    // One x, eleven shares (R26 to R36), the total R13, the speed R12 and the change make 15. The
    // shares fill positions 1 to 11, so the total is at 12.
    ASSERT_EQ(values.size(), 15u) << lines[n + 1];
    // Comparing bits instead of using a tolerance demands that each printed number reads back as
    // the very same float.
    EXPECT_EQ(bits(values[0]), bits(rows[n].x));
    for (size_t k = 0; k < 11; ++k) EXPECT_EQ(bits(values[1 + k]), bits(rows[n].shares[k]));
    EXPECT_EQ(bits(values[12]), bits(rows[n].total));
    EXPECT_EQ(bits(values[13]), bits(rows[n].speed));
    EXPECT_EQ(bits(values[14]), bits(rows[n].change));
  }
  EXPECT_TRUE(lines[2].ends_with(",0")) << "x = 4 is the comparison value: " << lines[2];

  const RunResult json = calc(with({"--format", "json", "--variable", "4.5"}));
  ASSERT_EQ(json.status, 0) << json.err;
  // 4.5 chooses list number 4, V(7), halves to even.
  EXPECT_NE(json.out.find("\"variable\": {\"number\": 4, \"input\": \"V7\", \"label\": \"put 7\"}"),
            std::string::npos)
      << json.out;
  // The ordered type keeps the keys as they were written. The plain json type sorts them, and the
  // check of the column order below would then fail.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json.out);
  EXPECT_EQ(doc["rows"][0]["x"], 2);
  // The csv's columns, in its order.
  std::string keys;
  for (const auto& [key, value] : doc["rows"][0].items()) keys += (keys.empty() ? "" : ",") + key;
  EXPECT_EQ(keys, "x,R26,R27,R28,R29,R30,R31,R32,R33,R34,R35,R36,R13,R12,change");
  EXPECT_EQ(doc["labels"]["R13"], "Result 13");
}

TEST_F(GuxCalcSensitivity, RangesAndNumbersTheInteractivePromptsRefuseAreUsageErrors) {
  struct Case {
    std::vector<std::string> extra;
    const char* reason;
  };
  // 0.9 and 65.2 would round to the valid numbers 1 and 65, so the limits apply to the value
  // before rounding. At 1e8 neighbouring floats lie 8 apart, so adding 1 gives 1e8 again and x
  // would never advance. From 1 to 10001 in steps of 1 is 10001 rows, one more than allowed.
  const Case cases[] = {
      {{"--variable", "66"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--variable", "0.9"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--variable", "65.2"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--interval", "0"}, "--interval: The interval must not be 0."},
      {{"--min", "1e8", "--max", "2e8", "--interval", "1"},
       "--interval: The interval is too small to change the minimum value."},
      {{"--min", "1", "--max", "10001", "--interval", "1"},
       "--interval: The range gives more than 10000 rows."},
      {{"--min", "abc"}, "--min: 'abc' is not one number"},
      {{"--compare", "4x"}, "--compare: '4x' is not one number"},
      {{"--layout", "dump"}, "--results: the dump layout needs --results LO:HI"},
      {{"--results", "1:2"}, "--results: only --layout dump lists results"},
      {{"--layout", "dump", "--results", "12"}, "--results: give LO:HI"},
      {{"--format", "csv", "--layout", "text"}, "--layout excludes --format: give one of them"},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(with(c.extra));
    // Status 2 marks a wrong command line; a data set that cannot be computed gives 1, as the last
    // test shows.
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

// With the minimum 10 above the maximum 2 there is nothing to step through, so the interval 0 that
// is refused for a range with rows is accepted here.
TEST_F(GuxCalcSensitivity, ARangeWithoutRowsIsATableOfHeadingsWhateverTheInterval) {
  const RunResult headings = calc(with({"--min", "10", "--max", "2", "--interval", "0"}));
  EXPECT_EQ(headings.status, 0) << headings.err;
  const RunResult stepped = calc(with({"--min", "10", "--max", "2", "--interval", "2"}));
  EXPECT_EQ(stepped.status, 0) << stepped.err;
  // No rows either way: the same lines, but for the interval the heading names.
  EXPECT_EQ(lines_of(headings.out).size(), lines_of(stepped.out).size());
  EXPECT_NE(headings.out.find("Interval     :  0\r\n"), std::string::npos) << headings.out;
}

TEST_F(GuxCalcSensitivity, AnIncompleteDataSetIsRefusedAsComputeRefusesIt) {
  DataSet data = data_;
  // A zero in V(55) is reported as a missing input, so this one change makes an otherwise
  // unchanged copy of the fixture's data incomplete.
  data.v(55) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  std::vector<std::string> args = kTable;
  // The data file is a positional argument in second place, so it is replaced by index; with()
  // handles options only.
  args[1] = "PART.GUX";
  const RunResult run = calc(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(55) put 55\n");  // from character 4
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace gux::calc_test
