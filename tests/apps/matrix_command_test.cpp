// gux-calc matrix: the two-variable matrix in the files the matrix screen saves and as numbers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "apps/matrix_chart_fixture.h"
#include "layouts/matrix_files.h"

namespace gux::calc_test {
namespace {

// Runs gux-calc matrix and chart as child processes and holds what they write against values
// worked out in this process from the same data set. The matrix from loaded_matrix feeds both the
// expected file bytes and the expected cells, so numbers are compared bit for bit and not within a
// tolerance. The later tests add a bad option to a shared argument list, or take an input out of
// the data set, and expect status 2 or 1 with nothing on standard output.
TEST_F(GuxCalcMatrix, LayoutsWriteTheBytesTheMatrixScreenSaves) {
  DataSet loaded;
  const SensitivityMatrix m = loaded_matrix(loaded);
  const LabelTables l = labels();
  MatrixView entry;  // matrix 12, switch off, as on entry
  MatrixView compared{5, true, 2, 3};
  auto page = [&](const MatrixView& view) { return MatrixPage{loaded.title, l, m, view}; };
  struct Case {
    std::vector<std::string> extra;
    std::string bytes;
  };
  // No option at all must equal the delimited layout, so that is the default. The plain writer
  // gets 0 where no --multiplier is given, and compared matches --result 5 --compare 2,3: matrix
  // 5, switch on, row 2, column 3.
  const Case cases[] = {
      {{}, written([&](TextChannel& out) { write_delimited_matrix_file(out, page(entry)); })},
      {{"--result", "5", "--compare", "2,3", "--layout", "delimited"},
       written([&](TextChannel& out) { write_delimited_matrix_file(out, page(compared)); })},
      {{"--layout", "graph", "--multiplier", "10"},
       written([&](TextChannel& out) { write_graph_matrix_file(out, page(entry), 10); })},
      {{"--layout", "plain"},
       written([&](TextChannel& out) { write_plain_matrix_file(out, page(entry), 0); })},
      // Cells scaled past single precision: the exponent form, not a failure.
      {{"--layout", "plain", "--multiplier", "3E38"},
       written([&](TextChannel& out) { write_plain_matrix_file(out, page(entry), 3e38f); })},
      {{"--layout", "print", "--result", "5", "--compare", "2,3"},
       written([&](TextChannel& out) { write_matrix_printout(out, page(compared)); })},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(plus(kMatrix, c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.bytes) << c.extra.size();
  }
  // The cases above take their bytes from the writers themselves, so a change in a writer moves
  // both sides. This line count and the literal heading below stay fixed.
  const RunResult plain = calc(plus(kMatrix, {"--layout", "plain"}));
  EXPECT_EQ(lines_of(plain.out, "\r\n").size(), 9u);
  const RunResult delimited = calc(kMatrix);
  EXPECT_NE(delimited.out.find("\r\n\"Matrix 12 : Result 13    \"\r\n"), std::string::npos)
      << delimited.out;
}

TEST_F(GuxCalcMatrix, CsvAndJsonGiveEveryCellAsNumbers) {
  DataSet loaded;
  const SensitivityMatrix m = loaded_matrix(loaded);

  const RunResult csv = calc(plus(kMatrix, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  // One header and 69 matrices of 8 x 8 cells: 1 + 4416 = 4417 lines.
  ASSERT_EQ(lines.size(), 1u + 69 * 64);
  EXPECT_EQ(lines[0], "matrix,result,row,column,row_value,column_value,value");
  for (size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> items;
    std::stringstream line(lines[n]);
    for (std::string item; std::getline(line, item, ',');) items.push_back(item);
    ASSERT_EQ(items.size(), 7u) << lines[n];
    const int matrix = std::stoi(items[0]), i = std::stoi(items[2]), j = std::stoi(items[3]);
    // matrices in order, each row by row
    EXPECT_EQ(size_t((matrix - 1) * 64 + (i - 1) * 8 + j), n) << lines[n];
    // Matrix 1 holds R2, so 69 matrices reach R70.
    EXPECT_EQ(items[1], "R" + std::to_string(matrix + 1));
    EXPECT_EQ(bits(std::stof(items[4])), bits(m.r[size_t(i)]));
    EXPECT_EQ(bits(std::stof(items[5])), bits(m.c[size_t(j)]));
    // The store takes the column before the row, then the result number. Equal bits need a text
    // with enough digits to read back as the same float.
    EXPECT_EQ(bits(std::stof(items[6])), bits(m.store.at(j, i, matrix + 1))) << lines[n];
  }

  const RunResult json =
      calc(plus(kMatrix, {"--format", "json", "--result", "12", "--compare", "8,1"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["title"], data_.title);
  EXPECT_EQ(doc["columns"]["input"], "V4");
  EXPECT_EQ(doc["columns"]["label"], "put 4");
  EXPECT_EQ(doc["rows"]["values"].size(), 8u);
  EXPECT_EQ(doc["rows"]["values"][7], 7);
  EXPECT_EQ(doc["comparison"]["row"], 8);
  ASSERT_EQ(doc["matrices"].size(), 1u);
  const nlohmann::json& cells = doc["matrices"][0]["cells"];
  EXPECT_EQ(doc["matrices"][0]["result"], "R13");
  // --compare 8,1 counts from 1 and json arrays from 0, so the cell is at [7][0].
  EXPECT_EQ(cells[7][0], 0) << "the comparison cell itself";
  const MatrixView view{12, true, 8, 1};
  // The json nests columns inside rows, while shown_cell takes the column first: [2][5] is row 3,
  // column 6.
  EXPECT_EQ(bits(cells[2][5].get<float>()), bits(shown_cell(m, view, 6, 3)));
}

TEST_F(GuxCalcMatrix, ChoicesTheScreensRefuseAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const std::vector<std::string> base = {"matrix", "ROAD.GUX", "--columns", "1:2:16"};
  // Numbers sit just outside the limits: 0.9 and 66 around 1 to 65, 0 and 70 around 1 to 69. Row
  // variable 1 clashes with the column variable in base. --multiplier 2 is refused because the
  // default layout is delimited.
  const Case cases[] = {
      {plus(base, {"--rows", "1:0:7"}), "--rows: the second variable number must differ"},
      {plus(base, {"--rows", "66:0:7"}), "--rows: the variable number must lie from 1 to 65"},
      {plus(base, {"--rows", "0.9:0:7"}), "--rows: the variable number must lie from 1 to 65"},
      {plus(base, {"--rows", "2:0"}), "--rows: give N:MIN:MAX"},
      {plus(base, {"--rows", "2:x:7"}), "--rows: 'x' is not one number"},
      {plus(kMatrix, {"--result", "70"}), "--result: the number must lie from 1 to 69"},
      {plus(kMatrix, {"--result", "0"}), "--result: the number must lie from 1 to 69"},
      {plus(kMatrix, {"--compare", "9,1"}), "--compare: give a whole number from 1 to 8"},
      {plus(kMatrix, {"--compare", "2.5,1"}), "--compare: give a whole number from 1 to 8"},
      {plus(kMatrix, {"--compare", "2"}), "--compare: give ROW,COL"},
      {plus(kMatrix, {"--multiplier", "2"}), "--multiplier: only the graph and plain files"},
      {plus(kMatrix, {"--layout", "graph", "--format", "csv"}),
       "excludes --format: give one of them"},
      {{"chart", "ROAD.GUX", "--variable", "66:0:1"},
       "--variable: the variable number must lie from 1 to 65"},
      {plus(kChart, {"--compare", "12"}), "--compare: give a whole number from 1 to 11"},
      {plus(kChart, {"--result", "-5"}), "--result: the number must lie from 1 to 69"},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(c.args);
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
  // 5 and 5.2 are different numbers as typed, and both choose V(8).
  const RunResult same_input =
      calc({"matrix", "ROAD.GUX", "--columns", "5:0:70", "--rows", "5.2:0:140", "--format", "csv"});
  EXPECT_EQ(same_input.status, 0) << same_input.err;
}

TEST_F(GuxCalcMatrix, AnIncompleteDataSetIsRefusedBeforeAnyRun) {
  DataSet data = data_;
  // A zero in V(63) counts as an input not given.
  data.v(63) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  // args is a copy, so replacing the file name at index 1 leaves kMatrix and kChart as they are.
  for (std::vector<std::string> args : {kMatrix, kChart}) {
    args[1] = "PART.GUX";
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(63) put 63\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace gux::calc_test
