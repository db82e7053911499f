/*
 * Drives the matrix browser with queued keys on an in-memory terminal and checks its frames, the
 * view it leaves, and the files and print-outs it writes. The first fixture uses a matrix filled
 * by hand, whose cells tell their own row and column; the second runs the whole command with the
 * cost model, from the range questions to putting the user's data back. Two states decide many
 * results: the error policy, which settles whether a failure is shown or thrown, and the
 * terminal's running count of keys and beeps, which goes on across the browses of one test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analyses/sensitivity_matrix.h"
#include "core/defaults_table.h"
#include "core/string_sink.h"
#include "layouts/matrix_files.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "sensitivity/matrix_browser.h"
#include "sensitivity/sensitivity_matrix_command.h"
#include "shell/error_handling.h"
#include "support/data_sets.h"
#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"
#include "support/typed_keys.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::typed;

constexpr Key kEsc = Key::chr(27);

// A matrix laid out by hand: columns V(4) from 0 to 70, rows V(5) from 1 to 8, and in
// matrix 12 (R(13)) the cell (j, i) holds 100 i + j; matrix 5 (R(6)) holds -j.
SensitivityMatrix hand_matrix() {
  // Eight steps on either axis: the columns lie 10 apart, the rows 1 apart.
  SensitivityMatrix m = matrix_grid({4, 0, 70}, {5, 1, 8});
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) {
      // The store takes the column before the row, so the cell in column 2 of row 3 holds 302.
      // Swapped indexes would show up as 203.
      m.store.at(j, i, 13) = float(100 * i + j);
      m.store.at(j, i, 6) = float(-j);
    }
  }
  return m;
}

// Browses one hand-made matrix. What a test changes in the matrix, the error policy or the
// directory carries over to its later browses, while the view does not.
class MatrixScreen : public ::testing::Test {
 protected:
  MatrixScreen() {
    app.data.title = "Screen road";
    ::unsetenv("GUX_PRINTER");
  }

  // Browses with the keys given, then Esc; the view as the keys left it.
  MatrixView browse(const std::vector<Key>& keys) {
    for (Key k : keys) term.press(k);
    term.press(kEsc);
    // A fresh view for every browse: matrix 12, row 1, column 1, comparison off.
    MatrixView view;
    browse_matrix(app, matrix, view);
    // Keys left over would mean that the browser closed before Esc or that a dialog asked for less
    // than the test typed.
    EXPECT_EQ(term.keys_left(), 0u);
    return view;
  }
  // The screen when the final Esc was read.
  const Framebuffer& last_frame() const { return term.frame_at_key(term.keys_read() - 1); }

  // The labels are cut from the application's own table, so the expected screens follow a change
  // of its wording.
  std::string label_r(int k) const { return label_piece(app.labels.result_label(k), 2, 61); }
  std::string label_v(int i) const { return label_piece(app.labels.input_label(i), 4, 63); }

  std::string written(const MatrixView& view, void (*write)(TextChannel&, const MatrixPage&)) {
    StringSink sink;
    TextChannel out(sink, 132);
    // The same writer that the browser is expected to call makes the reference bytes. A test that
    // compares them checks the choice of matrix, view and format, not the format itself.
    write(out, {app.data.title, app.labels, matrix, view});
    return sink.bytes();
  }

  testing::TestApp t;
  // Bound to members of t, which therefore has to stay declared ahead of them.
  App& app = t.app;
  MemoryTerminal& term = t.term;
  SensitivityMatrix matrix = hand_matrix();
  // Files typed by bare name are looked up here, and an empty directory at the end shows that
  // nothing was written.
  testing::ScratchDirectory dir;
};

TEST_F(MatrixScreen, OnEntryShowsMatrixTwelveCellByCell) {
  browse({});
  ExpectedScreen e(testing::kWhiteOnBlack);
  e.put(1, 1, std::string(80, '\xC4'), 4, 0).put(1, 3, "\xB3 Sensitivity Matrix \xB3", 15, 0);
  // Blank the area first; the puts below then lay the matrix over it, and the other order would
  // wipe them out.
  for (int row = 3; row <= 20; ++row) e.put(row, 1, std::string(80, ' '), 0, 0);
  e.put(23, 1, std::string(80, ' '), 0, 0);
  e.put(21, 1, " Press:    Esc - Return to main menu  P - Print  PgUp - Display previous chart  ",
        0, 15);
  e.put(22, 1, " L - List  G - Go  C  - Comparison switch  S - Save  PgDn - Display next chart  ",
        0, 15);
  e.put(3, 1, "Matrix 12: " + label_r(13), 14, 0);
  e.put(5, 1, std::string(10, ' ') + std::string(70, '\xC4'), 14, 0);
  // The heading replaces 18 characters of the rule drawn just before, columns 35 to 52.
  e.put(5, 35, " Predicted Values ", 14, 0);
  // Eight blanks stand over the row captions, then each value is set to the right of 9 columns, so
  // column j ends at 8 + 9 j: 17 for the first, 80 for the last.
  std::string header(8, ' ');
  for (int j = 1; j <= 8; ++j) {
    const std::string value = std::to_string(10 * (j - 1)) + ".0";
    header += std::string(9 - value.size(), ' ') + value;
  }
  e.put(7, 1, header, 2, 0);
  e.put(8, 1, "          -------  -------  -------  -------  -------  -------  -------  -------", 2,
        0);
  for (int i = 1; i <= 8; ++i) {
    // The row caption takes the 8 columns before the cells, and row i stands on screen row 8 + i.
    e.put(8 + i, 1, "   " + std::to_string(i) + ".0 |", 14, 0);
    std::string cells;
    for (int j = 1; j <= 8; ++j) cells += "   " + std::to_string(100 * i + j) + ".00";
    e.put(8 + i, 9, cells, 15, 0);
  }
  // The two axis labels use the colours of the captions they explain: 2 for the columns, 14 for
  // the rows.
  e.put(18, 1, " Columns : " + label_v(4), 2, 0);
  e.put(19, 1, " Rows    : " + label_v(5), 14, 0);
  EXPECT_TRUE(testing::same_screen(e.frame, last_frame()));
}

TEST_F(MatrixScreen, KeysMoveWithinTheirLimits) {
  using namespace scan;
  struct Case {
    std::vector<Key> keys;
    int matrix, row, column;
    bool comparison;
  };
  // Every case starts from matrix 12, row 1, column 1. Nine Downs would lead to row 10 but stop at
  // 8. A number outside 1 to 69 ends the question with the matrix unchanged, whereas text that is
  // no number brings the question back and needs a second answer.
  const std::vector<Case> cases = {
      {{Key::ext(kPgUp)}, 11, 1, 1, false},
      {{Key::ext(kHome), Key::ext(kPgUp)}, 1, 1, 1, false},
      {{Key::ext(kEnd), Key::ext(kPgDn)}, 69, 1, 1, false},
      {{Key::ext(kPgDn)}, 13, 1, 1, false},
      {typed("G0\r"), 12, 1, 1, false},
      {typed("G70\r"), 12, 1, 1, false},
      {typed("G-5\r"), 12, 1, 1, false},
      {typed("G5\r"), 5, 1, 1, false},
      {typed("g4.5\r"), 4, 1, 1, false},     // rounded half to even
      {typed("Gabc\r7\r"), 7, 1, 1, false},  // asked again
      {std::vector<Key>(9, Key::ext(kDown)), 12, 8, 1, false},
      {{Key::ext(kUp), Key::ext(kLeft)}, 12, 1, 1, false},
      {std::vector<Key>(9, Key::ext(kRight)), 12, 1, 8, false},
      {{Key::ext(kDown), Key::ext(kDown), Key::chr('C')}, 12, 3, 1, true},
      {typed("cC"), 12, 1, 1, false},
      {typed("xZ\r"), 12, 1, 1, false},  // other keys change nothing
  };
  for (const Case& c : cases) {
    const MatrixView view = browse(c.keys);
    EXPECT_EQ(view.matrix, c.matrix) << c.keys.size();
    EXPECT_EQ(view.row, c.row) << c.keys.size();
    EXPECT_EQ(view.column, c.column) << c.keys.size();
    EXPECT_EQ(view.comparison, c.comparison) << c.keys.size();
  }
}

TEST_F(MatrixScreen, GoAsksOnRowTenAndShowsTheChosenMatrix) {
  browse(typed("G5\r"));
  // Key 0 is the G, so key 1, the 5, sees the question with the matrix cleared from around it.
  const Framebuffer& asking = term.frame_at_key(1);
  EXPECT_EQ(asking.text(10), "    Enter matrix number to go (1-69): " + std::string(42, ' '));
  EXPECT_EQ(asking.text(3), std::string(80, ' '));
  EXPECT_EQ(asking.text(18), std::string(80, ' '));
  EXPECT_EQ(last_frame().text(3, 1, 11), "Matrix  5: ");
  // Matrix 5 holds minus the column number, so these two cells also show that the numbers changed
  // along with the title.
  EXPECT_EQ(last_frame().text(9, 9, 18), "    -1.00    -2.00");
}

TEST_F(MatrixScreen, TheComparisonCellShowsZeroHighlightedAndTheOthersTheirPercentages) {
  browse({Key::ext(scan::kDown), Key::ext(scan::kDown), Key::chr('C')});
  const Framebuffer& f = last_frame();
  // Row 3 (screen row 11), column 1 holds 301: 0 there, (302 - 301) x 100 / 301 beside it.
  for (int col = 9; col <= 17; ++col) {
    // Colours alone are checked here, black on bright white over the 9 columns of the cell; its
    // text follows.
    EXPECT_EQ(f.at(11, col).fg, 0) << col;
    EXPECT_EQ(f.at(11, col).bg, 15) << col;
  }
  EXPECT_EQ(f.text(11, 9, 9), "     0.00");
  EXPECT_EQ(f.text(11, 18, 9), "     0.33");
  EXPECT_EQ(f.at(11, 18), (Cell{' ', 15, 0, false}));
  EXPECT_EQ(f.text(9, 9, 9), "   -66.45");  // (101 - 301) x 100 / 301
  // The row value comes first and the column value second: row 3 of V(5) is 1 + 2 = 3.0, and
  // column 1 of V(4) is 0.0.
  EXPECT_EQ(f.text(5, 18),
            " Comparison in Percentage with Cell (   3.0 ,     0.0 ) " + std::string(7, '\xC4'));
  EXPECT_EQ(f.at(5, 18).fg, 14);
  std::string legend = " Up, Down, Left, and Right arrows - Change comparison cell";
  legend.resize(80, ' ');
  EXPECT_EQ(f.text(23), legend);
  EXPECT_EQ(f.at(23, 1), (Cell{' ', 0, 15, false}));
  // Switched off again: row 23 cleared.
  browse({Key::chr('C'), Key::chr('C')});
  // The second browse began with a fresh view, so its first C switched the comparison on and its
  // second switched it off.
  EXPECT_EQ(last_frame().at(23, 1), (Cell{' ', 0, 0, false}));
}

TEST_F(MatrixScreen, LargeValuesShowInTheExponentForm) {
  // Column 8 and column 7 of the last row, changed before the browse so that the first drawing
  // already has them.
  matrix.store.at(8, 8, 13) = 1000000;
  matrix.store.at(7, 8, 13) = 99999.99f;
  browse({});
  // Two digits are kept in this form, so 99999.99 rounds up to .10E+06. Columns 7 and 8 start at
  // 63 and 72.
  EXPECT_EQ(last_frame().text(16, 63, 18), "  .10E+06  .10E+07");
}

TEST_F(MatrixScreen, TheListShowsSixPagesOfTheSixtyNineMatrices) {
  browse({Key::chr('l'), Key::chr(13), Key::chr(13), Key::chr(13), Key::chr(13), Key::chr(13),
          Key::chr(13)});
  // Key 0 is the l, and keys 1 to 6 are the Enters that leave the pages, so frame k shows page k.
  const Framebuffer& first = term.frame_at_key(1);
  EXPECT_EQ(first.text(3, 1, 29), " The available matrixes are: ");
  EXPECT_EQ(first.text(5), std::string(80, ' '));  // R(1) is not a matrix
  EXPECT_EQ(first.text(6, 1, 14), " 1            ");
  EXPECT_EQ(first.text(6, 15, int(label_r(2).size())), label_r(2));
  // A page has twelve rows, 5 to 16. Page 1 spends its first on the blank entry and ends with 11;
  // the sixth starts at 60 and ends with 69 on row 14.
  EXPECT_EQ(first.text(16, 1, 4), " 11 ");
  EXPECT_EQ(first.text(19, 50, 27), " Press <Enter> to continue ");
  EXPECT_EQ(first.at(19, 50), (Cell{' ', 15, 0, true}));
  const Framebuffer& second = term.frame_at_key(2);
  EXPECT_EQ(second.text(5, 1, 4), " 12 ");
  const Framebuffer& last = term.frame_at_key(6);
  EXPECT_EQ(last.text(5, 1, 4), " 60 ");
  EXPECT_EQ(last.text(14, 1, 4), " 69 ");
  EXPECT_EQ(last.text(15), std::string(80, ' '));
  // Back on the matrix afterwards.
  EXPECT_EQ(last_frame().text(3, 1, 11), "Matrix 12: ");
}

TEST_F(MatrixScreen, SWritesTheDelimitedFileAndAsksBeforeReplacing) {
  browse(typed("SM.CSV\r"));
  // The frame on which the M of the name is typed, right after the S that opened the dialog.
  EXPECT_EQ(term.frame_at_key(1).text(10, 1, 45), "Matrix to be saved (delimited ASCII format): ");
  EXPECT_EQ(testing::read_bytes(dir / "M.CSV"), written({}, write_delimited_matrix_file));
  EXPECT_EQ(term.beeps, 0);

  // It exists now: n keeps it, y replaces it with the matrix shown (matrix 5 here).
  testing::write_bytes(dir / "M.CSV", "keep");
  // Going to matrix 5 first makes the new contents differ from those of the first save, so the
  // last comparison can tell a real replacement.
  browse(typed("G5\rSM.CSV\rn\r"));
  EXPECT_EQ(testing::read_bytes(dir / "M.CSV"), "keep");
  // Beeps add up over the test: none for the new file, one for this question.
  EXPECT_EQ(term.beeps, 1);
  const size_t asked = term.keys_read() - 2;  // the Enter after n
  EXPECT_EQ(term.frame_at_key(asked).text(12, 1, 25), "Replace M.CSV? (Y/N)  n  ");
  browse(typed("G5\rSM.CSV\rY\r"));
  // The view differs from the default in its matrix number alone, just as G5 leaves it.
  MatrixView five;
  five.matrix = 5;
  EXPECT_EQ(testing::read_bytes(dir / "M.CSV"), written(five, write_delimited_matrix_file));
  // Saving has armed the continuing handling, and it stays armed after the browser closes.
  EXPECT_EQ(app.shell.error_policy, ErrorPolicy::kContinuing);
}

TEST_F(MatrixScreen, TAddsDatAndReplacesWithoutAskingHWritesNineLines) {
  testing::write_bytes(dir / "SURF.DAT", "old");
  // T asks for a name and then a multiplier. SURF becomes SURF.DAT, and the old file of that name
  // is overwritten without a question, hence no beep.
  browse(typed("TSURF\r2\r"));
  EXPECT_EQ(term.frame_at_key(1).text(10, 1, 62),
            "Save the matrix (Perspective 3D Junior Delimited ASCII format)");
  EXPECT_EQ(term.frame_at_key(1).text(12, 1, 16), "Enter filename: ");
  {
    StringSink sink;
    TextChannel out(sink, 132);
    MatrixView view;
    write_graph_matrix_file(out, {app.data.title, app.labels, matrix, view}, 2);
    EXPECT_EQ(testing::read_bytes(dir / "SURF.DAT"), sink.bytes());
  }
  EXPECT_EQ(term.beeps, 0);
  // The ending is added even to a name that already has one, and an empty multiplier still writes
  // the file.
  browse(typed("tSURF.PRN\r\r"));
  EXPECT_TRUE(fs::exists(dir / "SURF.PRN.DAT"));
  EXPECT_FALSE(fs::exists(dir / "SURF.PRN"));

  // H takes the name as typed, with no ending added.
  browse(typed("HPLAIN.TXT\r0\r"));
  // Counting back over Esc, Enter and the 0, this is the Enter that ended the file name, with the
  // name prompt still showing.
  EXPECT_EQ(term.frame_at_key(term.keys_read() - 4).text(10, 1, 58),
            "Save the matrix (Hardvard Graphics Delimited ASCII format)");
  const std::string plain = testing::read_bytes(dir / "PLAIN.TXT");
  // One line of column values and one for each of the eight rows.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 9);
  // The column values 0.0 and 10.0 stand as they are although the multiplier was 0, so it does not
  // apply to the heading.
  EXPECT_TRUE(plain.starts_with("\"\",       0.0,      10.0,"));
}

// Cells of 100 and more times 1E38 lie past single precision: the file is written whole, in the
// exponent form, and the matrix stays on the screen for the next key.
TEST_F(MatrixScreen, AMultiplierThatScalesPastSinglePrecisionStillWritesTheFile) {
  app.shell.error_policy = ErrorPolicy::kContinuing;
  const MatrixView view = browse(typed("TBIG\r1E38\rHBIG.TXT\r1E38\r"));
  const std::string graph = testing::read_bytes(dir / "BIG.DAT");
  // The first cell is 101 x 1E38 = 1.01E+40, written .10E+41; single precision ends near 3.4E+38.
  EXPECT_NE(graph.find("\r\n   1.0,  .10E+41,  .10E+41,"), std::string::npos) << graph;
  EXPECT_NE(graph.find("\"%%Column_Headers: 6, 2 %%\"\r\n"), std::string::npos) << graph;
  EXPECT_EQ(std::count(graph.begin(), graph.end(), '\n'), 22);
  const std::string plain = testing::read_bytes(dir / "BIG.TXT");
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 9);
  // Neither save sounded a beep, so no question or error screen came between them.
  EXPECT_EQ(term.beeps, 0);
  EXPECT_EQ(view.matrix, 12);
  EXPECT_EQ(last_frame().text(3, 1, 11), "Matrix 12: ");
}

// Blanks typed after a name are not part of it, in every save; a name in other letter case
// than a file on disk is another file, written without a question.
TEST_F(MatrixScreen, TheNameTypedIsTheFileWrittenWithoutBlanksAfterIt) {
  // For T the blanks go before the ending is added, giving SURF.DAT and not a name with blanks in
  // the middle.
  browse(typed("SM.CSV  \rTSURF  \r2\rHPLAIN.TXT  \r0\r"));
  EXPECT_EQ(testing::names_in(dir), (std::set<std::string>{"M.CSV", "PLAIN.TXT", "SURF.DAT"}));
  browse(typed("Sm.csv\r"));
  EXPECT_EQ(term.beeps, 0);
  // Both saves took the same matrix in the default view, so equal bytes show that m.csv was
  // written in full.
  EXPECT_EQ(testing::read_bytes(dir / "m.csv"), testing::read_bytes(dir / "M.CSV"));
}

// Enter alone at a file prompt: back on the matrix screen, nothing tried or armed, and the
// graph dialogs ask no multiplier.
TEST_F(MatrixScreen, AnEmptyNameWritesNothingAndReturnsToTheMatrix) {
  // Keys 0 and 1 are S and its Enter, 2 and 3 T and its Enter, 4 to 7 H, two blanks and Enter, and
  // 8 is Esc. A name of blanks counts as empty.
  browse(typed("S\rT\rH  \r"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(app.shell.error_policy, ErrorPolicy::kMain);
  EXPECT_EQ(term.beeps, 0);
  // Every frame is searched, since a multiplier question at any moment would mean that a graph
  // dialog went on without a name.
  for (size_t k = 0; k < term.keys_read(); ++k) {
    EXPECT_NE(term.frame_at_key(k).text(13, 1, 12), "Multiplier: ") << "key " << k;
  }
  // After each answer the matrix again: the key read after the Enter sees it.
  for (size_t k : {2u, 4u, 8u}) EXPECT_EQ(term.frame_at_key(k).text(3, 1, 11), "Matrix 12: ");
}

TEST_F(MatrixScreen, PPrintsThePrintLayoutAsOneJob) {
  browse(typed("P"));
  EXPECT_EQ(last_frame().text(3, 1, 11), "Matrix 12: ");
  // With GUX_PRINTER cleared by the fixture, the print-out goes to GUX.PRN in the scratch
  // directory.
  EXPECT_EQ(testing::read_bytes(dir / "GUX.PRN"), written({}, write_matrix_printout));
}

TEST_F(MatrixScreen, APrinterFailureOnceArmedShowsTheErrorScreenAndTheMatrixStaysOpen) {
  app.shell.error_policy = ErrorPolicy::kContinuing;
  ::setenv("GUX_PRINTER", "/dev/full", 1);  // every write fails: no space
  // The Enter dismisses the error screen, and PgDn then proves that the browser still obeys keys
  // by moving on to matrix 13.
  const MatrixView view = browse({Key::chr('P'), Key::chr(13), Key::ext(scan::kPgDn)});
  ::unsetenv("GUX_PRINTER");
  const Framebuffer& error = term.frame_at_key(1);
  EXPECT_NE(error.text(21).find("Error --> Printer not ready"), std::string::npos)
      << error.text(21);
  EXPECT_EQ(view.matrix, 13);
  EXPECT_EQ(last_frame().text(3, 1, 11), "Matrix 13: ");
  // The key legend is drawn again over the rows the error screen took.
  const std::string legend1 =
      " Press:    Esc - Return to main menu  P - Print  PgUp - Display previous chart  ";
  const std::string legend2 =
      " L - List  G - Go  C  - Comparison switch  S - Save  PgDn - Display next chart  ";
  // Key 2 is the PgDn, read just after the error was dismissed, and key 3 the Esc after paging:
  // the legend has to be back at once and stay.
  for (size_t k : {2u, 3u}) {
    EXPECT_EQ(term.frame_at_key(k).text(21), legend1) << "key " << k;
    EXPECT_EQ(term.frame_at_key(k).text(22), legend2) << "key " << k;
    EXPECT_EQ(term.frame_at_key(k).at(22, 1), (Cell{' ', 0, 15, false})) << "key " << k;
  }
}

TEST_F(MatrixScreen, APrinterFailureBeforeArmingLeavesTheMatrix) {
  ::setenv("GUX_PRINTER", "/dev/full", 1);
  // No Esc is queued and browse() is not used, because the failure leaves the browser while it
  // handles the P.
  term.press(Key::chr('P'));
  MatrixView view;
  // The error policy is still the default one here, which passes the failure to the caller instead
  // of showing it.
  EXPECT_THROW(browse_matrix(app, matrix, view), Failure);
  ::unsetenv("GUX_PRINTER");
}

// --- The whole command with the cost model -------------------------------------------------

class MatrixCommand : public ::testing::Test {
 protected:
  // Starts from a data set the model has already run on, so that inputs and results agree before
  // the command changes them.
  MatrixCommand() {
    testing::Road road;
    road.curvature = 100;
    app.data = testing::vehicle_on_road(5, road);
    app.data.title = "Matrix road";
    run_cost_model(app.data.v, app.data.r);
    // The state that each test expects to find again once the command is over.
    before = app.data;
  }
  void answers(std::initializer_list<std::string> list) {
    // One answer to each question, ended by Enter. A test lists as many as the command will ask
    // for, which keys_left confirms in the tests that check it.
    for (const std::string& a : list) term.type(a).enter();
  }

  testing::TestApp t;
  App& app = t.app;
  MemoryTerminal& term = t.term;
  DataSet before;
  testing::ScratchDirectory dir;
};

TEST_F(MatrixCommand, RunsTheGridUnderTheWorkingNoticeAndEscPutsEverythingBack) {
  // First V(8) (list 5) from 0 to 350, then V(4) (list 1) from 2 to 9; V(31) typed over
  // its class default, which leaving keeps.
  app.data.v(31) += 1;
  // V(31) has changed, so the results and the reference copy are both made again; the copy from
  // the constructor would no longer match.
  run_cost_model(app.data.v, app.data.r);
  before = app.data;
  // Each group is a list number and the ends of its range: 0 to 350 in steps of 50, then 2 to 9 in
  // steps of 1.
  answers({"5", "0", "350", "1", "2", "9"});
  term.type("S").type("GRID.CSV").enter();
  term.press(kEsc);
  sensitivity_matrix(app);
  EXPECT_EQ(term.keys_left(), 0u);
  // The grid ran through V(8) and V(4), so equal inputs here mean that both were put back and that
  // the typed V(31) was kept.
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);

  // The last run's notice: the two labels and the values of the last grid point.
  bool seen = false;
  // The notice stands while no key is being read, so the presented frames are searched. 350.00
  // with 9.00 is the last of the 8 x 8 points.
  for (const Framebuffer& f : term.presented) {
    if (f.text(11, 20, 36) == "  Working... Just a moment, please. " &&
        f.text(20, 70, 8) == "  350.00" && f.text(21, 70, 8) == "    9.00") {
      seen = true;
      const std::string v8 = label_piece(app.labels.input_label(8), 4, 63);
      EXPECT_EQ(f.text(20, 1, int(v8.size())), v8);
    }
  }
  EXPECT_TRUE(seen);

  // The file holds what gux-calc writes for the same choices: the grid on the user's data.
  DataSet data = before;
  // The first choice makes the columns and the second the rows; the other order would give a
  // different file.
  SensitivityMatrix m = matrix_grid({8, 0, 350}, {4, 2, 9});
  compute_matrix(m, data);
  StringSink sink;
  TextChannel out(sink, 132);
  MatrixView view;
  write_delimited_matrix_file(out, {data.title, app.labels, m, view});
  EXPECT_EQ(testing::read_bytes(dir / "GRID.CSV"), sink.bytes());
}

TEST_F(MatrixCommand, EqualNumbersEndItBeforeTheSecondRangeDialog) {
  // The second list number repeats the first, so no range is asked for it and no Esc is needed to
  // leave.
  answers({"5", "0", "350", "5"});
  sensitivity_matrix(app);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

TEST_F(MatrixCommand, AModelFailureAtAGridPointPutsInputsAndResultsBackExactly) {
  // The annual kilometres (list number 24, V(52)) from 0: the model cannot run on 0 km.
  answers({"24", "0", "70000", "1", "2", "9"});
  // The first point already has 0 km, so the model fails before any matrix is shown. The failure
  // reaches the caller, and the two checks after it show that the data was put back on the way
  // out.
  EXPECT_THROW(sensitivity_matrix(app), ModelFailure);
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

}  // namespace
}  // namespace gux
