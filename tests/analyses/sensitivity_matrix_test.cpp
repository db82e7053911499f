#include "analyses/sensitivity_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analyses/variable_steps.h"
#include "core/defaults_table.h"
#include "core/program_version.h"
#include "core/string_sink.h"
#include "layouts/matrix_files.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// --- The grid, the runs and the shown values -------------------------------------------

TEST(MatrixGrid, EightEqualStepsIncludingBothEnds) {
  struct Case {
    float minimum, maximum;
    std::vector<float> steps;
  };
  const Case cases[] = {
      {0, 70, {0, 10, 20, 30, 40, 50, 60, 70}},
      {70, 0, {70, 60, 50, 40, 30, 20, 10, 0}},  // falling
      {2, 16, {2, 4, 6, 8, 10, 12, 14, 16}},
      {5, 5, {5, 5, 5, 5, 5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    const SensitivityMatrix m = matrix_grid({4, c.minimum, c.maximum}, {5, c.minimum, c.maximum});
    for (int s = 1; s <= kGridSteps; ++s) {
      EXPECT_EQ(m.c[size_t(s)], c.steps[size_t(s - 1)]) << c.minimum << " to " << c.maximum;
      EXPECT_EQ(m.r[size_t(s)], c.steps[size_t(s - 1)]) << c.minimum << " to " << c.maximum;
    }
  }
  // (s - 1) x (b - a) / 7 in single precision, not s x a step of (b - a) / 7: 0 to 1 gives
  // 3/7 as float(3 x 1) / 7.
  const SensitivityMatrix m = matrix_grid({4, 0, 1}, {5, 0, 1});
  EXPECT_EQ(m.c[4], 3.0f / 7.0f);
}

// Results that show where they were computed: R(k) = 1000 k + V(4) + V(5) / 100.
void where_model(const InputVector& v, ResultVector& r) {
  for (int k = 1; k <= kResultCount; ++k) r(k) = 1000.0f * float(k) + v(4) + v(5) / 100;
}

TEST(MatrixRuns, KeepSeventyResultsOfEachGridPointRowByRow) {
  DataSet data;
  SensitivityMatrix m = matrix_grid({4, 1, 8}, {5, 100, 800});
  std::vector<std::pair<float, float>> shown;
  compute_matrix(m, data, where_model, [&](float c, float r) {
    EXPECT_EQ(data.v(4), c);
    EXPECT_EQ(data.v(5), r);
    shown.emplace_back(c, r);
  });
  ASSERT_EQ(shown.size(), 64u);
  EXPECT_EQ(shown[0], std::make_pair(1.0f, 100.0f));
  EXPECT_EQ(shown[1], std::make_pair(2.0f, 100.0f));  // columns move within a row
  EXPECT_EQ(shown[8], std::make_pair(1.0f, 200.0f));
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) {
      for (int k : {1, 2, 13, 70}) {
        EXPECT_EQ(m.store.at(j, i, k), 1000.0f * float(k) + float(j) + float(i))
            << "cell " << j << ", " << i << ", R(" << k << ")";
      }
      EXPECT_EQ(m.store.at(j, i, 71), 0) << "R(71) is not kept";
    }
  }
  // Left at the last grid point, for the screen to put back on leaving.
  EXPECT_EQ(data.v(4), 8);
  EXPECT_EQ(data.v(5), 800);
}

TEST(MatrixRuns, TheCurvatureMovesTheSuperelevationAtEachPoint) {
  DataSet data;
  data.v(3) = 1;  // paved: V(9) = 0.00012 V(8)
  data.v(9) = 123;
  SensitivityMatrix m = matrix_grid({8, 0, 70}, {4, 2, 9});
  compute_matrix(m, data, [](const InputVector& v, ResultVector& r) { r(2) = v(9); });
  for (int j = 1; j <= kGridSteps; ++j) {
    EXPECT_FLOAT_EQ(m.store.at(j, 3, 2), 0.00012f * float(10 * (j - 1)));
  }
  // Neither input the curvature: V(9) stays.
  data.v(9) = 123;
  SensitivityMatrix other = matrix_grid({4, 0, 70}, {5, 2, 9});
  compute_matrix(other, data, [](const InputVector& v, ResultVector& r) { r(2) = v(9); });
  EXPECT_EQ(other.store.at(5, 5, 2), 123);
}

TEST(MatrixRuns, AFailedRunPutsInputsAndResultsBackExactly) {
  DataSet data;
  data.v(4) = 3.25f;
  data.v(5) = -7;
  data.v(9) = 0.5f;
  data.r(13) = 1234.5f;
  const DataSet before = data;
  static int runs;
  runs = 0;
  SensitivityMatrix m = matrix_grid({4, 0, 70}, {8, 0, 700});
  auto failing = [](const InputVector& v, ResultVector& r) {
    r(13) = v(4);
    if (++runs == 20) throw Failure(failure_code::kDivisionByZero);
  };
  EXPECT_THROW(compute_matrix(m, data, failing), Failure);
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(MatrixRuns, LeavingPutsTheUsersInputsBackWithTheRefreshAndTheModelRun) {
  DataSet data = testing::complete_data_set();
  const int vehicle_class = int(data.chosen_class);
  run_cost_model(data.v, data.r);
  const DataSet before = data;
  data.v(31) += 5;  // typed over the class default; the refresh sets it again
  {
    InputsKeeper keeper(data, {8, 4});
    SensitivityMatrix m = matrix_grid({8, 0, 300}, {4, 2, 9});
    compute_matrix(m, data);
    EXPECT_NE(data.v(8), before.v(8));
    keeper.put_back();
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
  EXPECT_EQ(data.chosen_class, float(vehicle_class));
}

// R(k) = (k - 13) + V(4) / 10 + 2 V(5): over columns 100 to 800 and rows 0 to 70 the cell
// (j, i) of matrix 12, R(13), is 10 j + 20 (i - 1), and its percentage against the cell in
// row 2, column 3 (50) is 20 j + 40 (i - 1) - 100, all exact in single precision.
void grid_model(const InputVector& v, ResultVector& r) {
  for (int k = 1; k <= kKeptResults; ++k) r(k) = float(k - 13) + v(4) / 10 + 2 * v(5);
}

SensitivityMatrix hand_matrix() {
  DataSet data;
  SensitivityMatrix m = matrix_grid({4, 100, 800}, {5, 0, 70});
  compute_matrix(m, data, grid_model);
  return m;
}

TEST(MatrixView, ShowsTheKeptValueOrItsPercentageOfTheComparisonCell) {
  const SensitivityMatrix m = hand_matrix();
  MatrixView view;
  EXPECT_EQ(shown_cell(m, view, 3, 2), 50);
  EXPECT_EQ(shown_cell(m, view, 8, 8), 220);
  view.comparison = true;
  view.row = 2;
  view.column = 3;
  EXPECT_EQ(shown_cell(m, view, 3, 2), 0);
  EXPECT_EQ(shown_cell(m, view, 8, 8), 340);
  EXPECT_EQ(shown_cell(m, view, 1, 1), -80);
  // A comparison cell of 0 divides by 0.0000001: matrix 13 (R(14) = 1 + 10 j + 20 (i - 1))
  // is never 0, but matrix 2 (R(3) = -10 + ...) is 0 in row 1, column 1.
  view.matrix = 2;
  view.row = 1;
  view.column = 1;
  EXPECT_EQ(shown_cell(m, view, 1, 1), 0);
  EXPECT_FLOAT_EQ(shown_cell(m, view, 2, 1), 10 * 100 / 0.0000001f);
}

TEST(MatrixView, GoTakesWholeNumbersFromOneToSixtyNineRoundedHalfToEven) {
  const std::pair<float, int> cases[] = {{5, 5},     {0, 12},     {70, 12},    {-5, 12},
                                         {69, 69},   {1, 1},      {4.5f, 4},   {5.5f, 6},
                                         {0.3f, 12}, {69.6f, 12}, {69.4f, 69}, {1e9f, 12}};
  for (const auto& [typed, m] : cases) EXPECT_EQ(go_to_number(typed, 12), m) << typed;
}

// --- The files, byte for byte ----------------------------------------------------------
//
// The expected lines are laid out from the file layouts by hand, with the hand matrix
// above: the column values 100 to 800 each as ", " and 9 positions with 1 decimal; each
// row value in 6 positions with 1 decimal, then the cells as ", " and 8 positions with 2
// decimals, from 99999.99 on as ", " and the exponent form (sign position, point, two
// digits, E, sign, two digits: 100000 is " .10E+06"). Labels are set so that the pieces
// each line takes are plain to see.

class MatrixFiles : public ::testing::Test {
 protected:
  MatrixFiles() : matrix(hand_matrix()) {
    labels.input[4 - 1] = "I  Roughness of the road surface in IRI units, m/km";
    labels.input[5 - 1] = "I  Rise and fall (m/km)";
    labels.result[2 - 1] = " Speed uphill (km/h)";
    labels.result[13 - 1] = " Total cost per 1000 vehicle-km";
  }

  std::string written(void (*write)(TextChannel&, const MatrixPage&)) {
    StringSink sink;
    TextChannel out(sink, 132);
    write(out, {title, labels, matrix, view});
    return sink.bytes();
  }
  std::string written(void (*write)(TextChannel&, const MatrixPage&, float), float multiplier) {
    StringSink sink;
    TextChannel out(sink, 132);
    write(out, {title, labels, matrix, view}, multiplier);
    return sink.bytes();
  }

  static std::string lines(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& t : texts) bytes += t + "\r\n";
    return bytes;
  }

  std::string title = "Test road   ";  // trailing blanks, as the title editor leaves them
  LabelTables labels;
  SensitivityMatrix matrix;
  MatrixView view;
};

TEST_F(MatrixFiles, DelimitedFileWithTheComparisonCaption) {
  view.comparison = true;
  view.row = 2;
  view.column = 3;
  EXPECT_EQ(
      written(write_delimited_matrix_file),
      lines({
          R"L("Sensitivity Matrix")L",
          R"L("")L",
          R"L("Test road")L",
          "",
          "",
          R"L("Matrix 12 : Total cost per 1000 vehicle-km")L",
          "",
          // row value 10 and column value 300, plain number strings with their blank
          R"L(" "," ","Comparison in Percentage with Cell ( 10 ,  300 )")L",
          "",
          R"L("",     100.0,     200.0,     300.0,     400.0,     500.0,     600.0,     700.0,     800.0)L",
          R"L(   0.0,   -80.00,   -60.00,   -40.00,   -20.00,     0.00,    20.00,    40.00,    60.00)L",
          R"L(  10.0,   -40.00,   -20.00,     0.00,    20.00,    40.00,    60.00,    80.00,   100.00)L",
          R"L(  20.0,     0.00,    20.00,    40.00,    60.00,    80.00,   100.00,   120.00,   140.00)L",
          R"L(  30.0,    40.00,    60.00,    80.00,   100.00,   120.00,   140.00,   160.00,   180.00)L",
          R"L(  40.0,    80.00,   100.00,   120.00,   140.00,   160.00,   180.00,   200.00,   220.00)L",
          R"L(  50.0,   120.00,   140.00,   160.00,   180.00,   200.00,   220.00,   240.00,   260.00)L",
          R"L(  60.0,   160.00,   180.00,   200.00,   220.00,   240.00,   260.00,   280.00,   300.00)L",
          R"L(  70.0,   200.00,   220.00,   240.00,   260.00,   280.00,   300.00,   320.00,   340.00)L",
          "",
          R"L("Columns : Roughness of the road surface in IRI units, m/km")L",
          R"L("Rows    : Rise and fall (m/km)")L",
      }));
}

TEST_F(MatrixFiles, DelimitedFileCaptionRoundsTheCellValuesToOneDecimal) {
  matrix = matrix_grid({4, 0, 1}, {5, 0.25f, 1});  // c(2) = 1/7, r(1) = 0.25
  view.comparison = true;
  view.row = 1;
  view.column = 2;
  EXPECT_EQ(matrix_comparison_caption(matrix, view),
            "Comparison in Percentage with Cell ( .2 ,  .1 )");  // .25 rounds to even
  view.comparison = false;
  EXPECT_EQ(matrix_comparison_caption(matrix, view), "Predicted Values");
}

TEST_F(MatrixFiles, GraphFileScalesTheCellsByTheMultiplier) {
  // Cells 10 j + 20 (i - 1) times 1000: from 100000 on in the exponent form.
  EXPECT_EQ(
      written(write_graph_matrix_file, 1000),
      lines({
          R"L("Title :","Test road")L",
          R"L("Matrix :","Total cost per 1000 vehicle-km")L",
          // characters 4 to 36, then without the trailing blank
          R"L("Columns :","Roughness of the road surface in")L",
          R"L("Rows  :","Rise and fall (m/km)")L",
          R"L("Predicted Values")L",
          R"L("",     100.0,     200.0,     300.0,     400.0,     500.0,     600.0,     700.0,     800.0)L",
          R"L(   0.0, 10000.00, 20000.00, 30000.00, 40000.00, 50000.00, 60000.00, 70000.00, 80000.00)L",
          R"L(  10.0, 30000.00, 40000.00, 50000.00, 60000.00, 70000.00, 80000.00, 90000.00,  .10E+06)L",
          R"L(  20.0, 50000.00, 60000.00, 70000.00, 80000.00, 90000.00,  .10E+06,  .11E+06,  .12E+06)L",
          R"L(  30.0, 70000.00, 80000.00, 90000.00,  .10E+06,  .11E+06,  .12E+06,  .13E+06,  .14E+06)L",
          R"L(  40.0, 90000.00,  .10E+06,  .11E+06,  .12E+06,  .13E+06,  .14E+06,  .15E+06,  .16E+06)L",
          R"L(  50.0,  .11E+06,  .12E+06,  .13E+06,  .14E+06,  .15E+06,  .16E+06,  .17E+06,  .18E+06)L",
          R"L(  60.0,  .13E+06,  .14E+06,  .15E+06,  .16E+06,  .17E+06,  .18E+06,  .19E+06,  .20E+06)L",
          R"L(  70.0,  .15E+06,  .16E+06,  .17E+06,  .18E+06,  .19E+06,  .20E+06,  .21E+06,  .22E+06)L",
          R"L("%%Upper_Top_Left: 7, 2, 1 %%")L",
          R"L("%%Lower_Bottom_Right: 14, 9, 1 %%")L",
          R"L("%%Title: 1, 2 %%")L",
          R"L("%%Subtitle: 2, 2 %%")L",
          R"L("%%Row_Title: 4, 2 %%")L",
          R"L("%%Column_Title: 3, 2 %%")L",
          R"L("%%Row_Headers: 7, 1 %%")L",
          R"L("%%Column_Headers: 6, 2 %%")L",
      }));
}

TEST_F(MatrixFiles, PlainFileIsTheColumnValuesAndTheEightRows) {
  view.matrix = 1;  // R(2) = -11 + 10 j + 20 (i - 1); a multiplier of 0 writes them as shown
  EXPECT_EQ(
      written(write_plain_matrix_file, 0),
      lines({
          R"L("",     100.0,     200.0,     300.0,     400.0,     500.0,     600.0,     700.0,     800.0)L",
          R"L(   0.0,    -1.00,     9.00,    19.00,    29.00,    39.00,    49.00,    59.00,    69.00)L",
          R"L(  10.0,    19.00,    29.00,    39.00,    49.00,    59.00,    69.00,    79.00,    89.00)L",
          R"L(  20.0,    39.00,    49.00,    59.00,    69.00,    79.00,    89.00,    99.00,   109.00)L",
          R"L(  30.0,    59.00,    69.00,    79.00,    89.00,    99.00,   109.00,   119.00,   129.00)L",
          R"L(  40.0,    79.00,    89.00,    99.00,   109.00,   119.00,   129.00,   139.00,   149.00)L",
          R"L(  50.0,    99.00,   109.00,   119.00,   129.00,   139.00,   149.00,   159.00,   169.00)L",
          R"L(  60.0,   119.00,   129.00,   139.00,   149.00,   159.00,   169.00,   179.00,   189.00)L",
          R"L(  70.0,   139.00,   149.00,   159.00,   169.00,   179.00,   189.00,   199.00,   209.00)L",
      }));
}

TEST_F(MatrixFiles, GraphFileNameDropsTrailingBlanksAndAddsDat) {
  EXPECT_EQ(graph_matrix_file_name("SURF"), "SURF.DAT");
  EXPECT_EQ(graph_matrix_file_name("SURF.PRN"), "SURF.PRN.DAT");
  EXPECT_EQ(graph_matrix_file_name("a b  "), "a b.DAT");
}

TEST_F(MatrixFiles, CellsPastTheirPictureShowThePercentSign) {
  // -10000 needs 9 positions of the 8: the overflow rule writes it whole after a '%'.
  view.comparison = true;
  matrix.store.at(2, 1, 13) = -10000;
  matrix.store.at(1, 1, 13) = 1;
  const std::string bytes = written(write_plain_matrix_file, 0);
  EXPECT_NE(bytes.find("\r\n   0.0,     0.00, %-1000100.00,"), std::string::npos) << bytes;
}

TEST_F(MatrixFiles, PrintoutFromColumnTwelveWithAFormFeed) {
  view.comparison = true;
  view.row = 2;
  view.column = 3;
  const std::string at12(11, ' ');
  EXPECT_EQ(
      written(write_matrix_printout),
      lines({
          at12 + std::string(20, ' ') + kProgramBanner,
          at12,
          at12 + "Test road   ",
          at12,
          at12 + "__ Sensitivity Matrix " + std::string(58, '_'),
          "",
          "",
          at12 + "Matrix 12: Total cost per 1000 vehicle-km",
          "",
          std::string(29, ' ') + " Comparison in Percentage with Cell (  10.0 ,   300.0 ) ",
          "",
          R"L(                       100.0    200.0    300.0    400.0    500.0    600.0    700.0    800.0)L",
          R"L(                     -------  -------  -------  -------  -------  -------  -------  -------)L",
          R"L(              0.0 |   -80.00   -60.00   -40.00   -20.00     0.00    20.00    40.00    60.00)L",
          R"L(             10.0 |   -40.00   -20.00     0.00    20.00    40.00    60.00    80.00   100.00)L",
          R"L(             20.0 |     0.00    20.00    40.00    60.00    80.00   100.00   120.00   140.00)L",
          R"L(             30.0 |    40.00    60.00    80.00   100.00   120.00   140.00   160.00   180.00)L",
          R"L(             40.0 |    80.00   100.00   120.00   140.00   160.00   180.00   200.00   220.00)L",
          R"L(             50.0 |   120.00   140.00   160.00   180.00   200.00   220.00   240.00   260.00)L",
          R"L(             60.0 |   160.00   180.00   200.00   220.00   240.00   260.00   280.00   300.00)L",
          R"L(             70.0 |   200.00   220.00   240.00   260.00   280.00   300.00   320.00   340.00)L",
          "",
          at12 + " Columns : Roughness of the road surface in IRI units, m/km",
          at12 + " Rows    : Rise and fall (m/km)",
          "",
          "\f",
      }));
  view.comparison = false;
  const std::string off = written(write_matrix_printout);
  EXPECT_NE(off.find("\r\n" + std::string(46, ' ') + " Predicted Values \r\n"), std::string::npos);
}

}  // namespace
}  // namespace gux
