/*
 * Compares the bytes of the delimited, graph, plain and printed forms of a sensitivity matrix with
 * lines laid out by hand. The fixture holds the title, labels, cells and view; a test adjusts
 * these, then written() gathers them into a page and runs one writer into a fresh sink. Since the
 * page is built anew on each call, a test can change the view and write again. The caption and the
 * graph file's name are checked directly, without a sink.
 */
#include "layouts/matrix_files.h"

#include <gtest/gtest.h>

#include <string>

#include "analyses/hand_runs.h"
#include "core/program_version.h"
#include "core/string_sink.h"

namespace gux {
namespace {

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
    // Labels are numbered from 1 but stored from 0, hence the "- 1". The writers drop the first
    // three characters of an input label, here "I  ", and the leading blank of a result label, so
    // both are included to show that they go.
    labels.input[4 - 1] = "I  Roughness of the road surface in IRI units, m/km";
    labels.input[5 - 1] = "I  Rise and fall (m/km)";
    labels.result[2 - 1] = " Speed uphill (km/h)";
    labels.result[13 - 1] = " Total cost per 1000 vehicle-km";
  }

  // The writer's signature picks the overload: the delimited file and the printout take no
  // multiplier, the graph and plain files do.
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

  // Ends each text with CR LF, the last one included, so "" stands for an empty line and a form
  // feed is followed by a line end as well.
  static std::string lines(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& t : texts) bytes += t + "\r\n";
    return bytes;
  }

  std::string title = "Test road   ";  // trailing blanks, as the title editor leaves them
  LabelTables labels;
  // Cells are addressed as store.at(column, row, result), column first, while the view names its
  // row before its column. Matrix n shows result n + 1: matrix 12 is R(13), matrix 1 is R(2).
  SensitivityMatrix matrix;
  // Left as it is, it selects matrix 12 with predicted values, and cell (1, 1) is the one compared
  // with once comparison is switched on.
  MatrixView view;
};

// The cell compared with, column 3 of row 2, holds 10 x 3 + 20 = 50. Cell (1, 1) holds 10, so it
// shows (10 - 50) / 50 = -80 %, and cell (8, 8) holds 220, which gives 340 %. The title loses its
// trailing blanks here. The raw strings need their L delimiter because the caption itself contains
// a parenthesis followed by a quote, which would end a plain raw string.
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
  // Eight steps from 0 to 1 are 1/7 apart, so the second column value is 0.1428..., shown as ".1"
  // without a leading zero. The caption needs only the row and column values, so the cells of this
  // new grid do not matter.
  matrix = matrix_grid({4, 0, 1}, {5, 0.25f, 1});  // c(2) = 1/7, r(1) = 0.25
  view.comparison = true;
  view.row = 1;
  view.column = 2;
  EXPECT_EQ(matrix_comparison_caption(matrix, view),
            "Comparison in Percentage with Cell ( .2 ,  .1 )");  // .25 rounds to even
  view.comparison = false;
  EXPECT_EQ(matrix_comparison_caption(matrix, view), "Predicted Values");
}

// Only the cells are scaled; the row and column values stay as they are. Cell (7, 2) is 90 x 1000
// = 90000.00 and still fits, while cell (8, 2) is 100 x 1000 and becomes " .10E+06". The columns
// label is cut to 33 characters, the last of which is a blank that is then dropped.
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

// This form has no title, caption or labels. A multiplier of 0 must not be used as a factor, or
// every cell would read 0.00; cell (1, 1) is -11 + 10 = -1.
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

// A braking-limited vehicle's matrix 38: every cell .36E+36; here the rows from 40 on hold
// its negative.
void braking_limited_model(const InputVector& v, ResultVector& r) {
  // Every result gets the same value, so the outcome does not depend on which one matrix 38 shows.
  // V(5) is the row variable with steps of 10: row value 30 is below 35 and positive, 40 is the
  // first negative one.
  for (int k = 1; k <= kKeptResults; ++k) r(k) = v(5) < 35 ? 3.6e35f : -3.6e35f;
}

TEST_F(MatrixFiles, ACellScaledBeyondSinglePrecisionIsWrittenInTheExponentForm) {
  DataSet data;
  matrix = matrix_grid({4, 100, 800}, {5, 0, 70});
  // The grid must be set before this call, since the model is run for its row and column values.
  // The default data set is enough because the model reads nothing but V(5).
  compute_matrix(matrix, data, braking_limited_model);
  view.matrix = 38;
  auto row = [](const std::string& value, const std::string& cell) {
    std::string line = value;
    for (int j = 0; j < 8; ++j) line += cell;
    return line;
  };
  // .36E+36 times 1000 is .36E+39, past the largest single-precision value.
  EXPECT_EQ(
      written(write_plain_matrix_file, 1000),
      lines({
          R"L("",     100.0,     200.0,     300.0,     400.0,     500.0,     600.0,     700.0,     800.0)L",
          row("   0.0", ",  .36E+39"),
          row("  10.0", ",  .36E+39"),
          row("  20.0", ",  .36E+39"),
          row("  30.0", ",  .36E+39"),
          row("  40.0", ", -.36E+39"),
          row("  50.0", ", -.36E+39"),
          row("  60.0", ", -.36E+39"),
          row("  70.0", ", -.36E+39"),
      }));
  // The largest multiplier on the largest cells: still two digits of exponent.
  matrix.store.at(1, 1, 39) = 3.4e38f;
  // Both products lie far beyond single precision, so scaling has to be done in a wider type:
  // 3.4e38 x 3.4e38 is about 1.16e77, written .12E+78, and the next cell, 3.6e35 x 3.4e38, is
  // about 1.22e74, written .12E+75.
  const std::string graph = written(write_graph_matrix_file, 3.4e38f);
  EXPECT_NE(graph.find("\r\n   0.0,  .12E+78,  .12E+75,"), std::string::npos) << graph;
}

// An extension already present is kept and .DAT is added after it; only blanks at the end go, so
// the one inside "a b" stays.
TEST_F(MatrixFiles, GraphFileNameDropsTrailingBlanksAndAddsDat) {
  EXPECT_EQ(graph_matrix_file_name("SURF"), "SURF.DAT");
  EXPECT_EQ(graph_matrix_file_name("SURF.PRN"), "SURF.PRN.DAT");
  EXPECT_EQ(graph_matrix_file_name("a b  "), "a b.DAT");
}

TEST_F(MatrixFiles, CellsPastTheirPictureShowThePercentSign) {
  // -10000 needs 9 positions of the 8: the overflow rule writes it whole after a '%'.
  view.comparison = true;
  // Column 2 of row 1. Compared with the 1 in cell (1, 1), it gives (-10000 - 1) / 1 x 100 =
  // -1000100.00, 11 characters for a picture of 8. The multiplier of 0 leaves the percentages
  // unscaled.
  matrix.store.at(2, 1, 13) = -10000;
  matrix.store.at(1, 1, 13) = 1;
  const std::string bytes = written(write_plain_matrix_file, 0);
  EXPECT_NE(bytes.find("\r\n   0.0,     0.00, %-1000100.00,"), std::string::npos) << bytes;
}

TEST_F(MatrixFiles, PrintoutFromColumnTwelveWithAFormFeed) {
  view.comparison = true;
  view.row = 2;
  view.column = 3;
  // Eleven blanks put the text that follows in column 12. Some of the empty lines below carry this
  // margin and others have no characters at all, a difference that counts in a byte comparison.
  // Unlike the delimited file, the printout keeps the title's trailing blanks and gives the
  // caption's row and column values one decimal, 10.0 and 300.0.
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
  // The shorter caption starts further right, after 46 blanks instead of 29. The line ends on both
  // sides of the searched text prove that it stands alone on its line, with its own leading and
  // trailing blank.
  const std::string off = written(write_matrix_printout);
  EXPECT_NE(off.find("\r\n" + std::string(46, ' ') + " Predicted Values \r\n"), std::string::npos);
}

}  // namespace
}  // namespace gux
