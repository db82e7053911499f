// What the help pages claim, tried on the program: each case names a help page and the
// words it says, the keys a user types at the main screen of gux (every command
// registered, on the in-memory terminal), and what must then be true of the screens,
// the files or the data set. The page must say the words, and the program must do them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/gux/gux_commands.h"
#include "core/defaults_table.h"
#include "core/failure_messages.h"
#include "core/help_file_format.h"
#include "core/item_table.h"
#include "help/help_commands.h"
#include "help/help_file.h"
#include "model/cost_model.h"
#include "platform/key.h"
#include "shell/main_loop.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

// The words of help page `page` of the built help file, its runs of blanks and line
// breaks made single blanks.
std::string help_page_words(int page) {
  // Binary mode keeps byte offsets exact, because pages are found by position: page 1 starts at
  // byte 0, page 12 at 11 * kPageBytes. When the file cannot be opened `bytes` is empty, and
  // substr throws std::out_of_range for a page above 1, which fails the case.
  std::ifstream in(fs::path(GUX_BINARY_DIR) / "gux.hlp", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  const std::string text = bytes.substr(size_t(page - 1) * help::kPageBytes, help::kPageBytes);
  std::string words;
  for (char c : text) {
    // Claims quote the page with single blanks even where it breaks a line, so a run such as
    // blank, CR, LF, blank has to become one blank. Blanks before the first word are dropped; one
    // may stay at the end, which does not disturb a search.
    if (c == ' ' || c == '\n' || c == '\r') {
      if (!words.empty() && words.back() != ' ') words += ' ';
    } else {
      words += c;
    }
  }
  return words;
}

// A run of gux: the data set, the keys, then Quit.
struct GuxRun {
  // `t` must stay declared before `app`: members are initialized in that order, and `app` is bound
  // to a part of `t`.
  testing::TestApp t;
  App& app = t.app;

  // True when some screen shown while a key was read has `text` at `row` from `col`.
  bool shown(int row, int col, const std::string& text) const {
    // Frames are counted by key read, from 0, and hold the screen as it stood when that key was
    // taken. Something drawn and wiped between two keys is therefore not found here.
    for (size_t k = 0; k < t.term.keys_read(); ++k) {
      if (t.term.frame_at_key(k).text(row, col, int(text.size())) == text) return true;
    }
    return false;
  }
  // The same anywhere on a row.
  bool shown_anywhere(const std::string& text) const {
    for (size_t k = 0; k < t.term.keys_read(); ++k) {
      // Rows count from 1 and are searched one at a time, so words that the screen breaks over two
      // rows are not found.
      for (int row = 1; row <= kScreenRows; ++row) {
        if (t.term.frame_at_key(k).text(row).find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
};

struct Claim {
  // Becomes part of the GoogleTest case name, so it must be unique in the table and made of
  // characters that GoogleTest accepts there.
  const char* name;
  int page;           // the help page that says it
  const char* words;  // what the page says
  // May be null. It runs before `keys` are typed, so keys it presses itself come first; that is
  // how function keys get in, which a plain string of characters cannot carry.
  std::function<void(GuxRun&)> setup;
  // Must bring the program back to the main screen, since the test types the answers for Quit
  // straight after them.
  std::string keys;  // typed at the main screen, before Q and Y
  // Runs after the main loop has ended, on the recorded screens, the files and the final data set.
  std::function<void(GuxRun&)> check;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Claim& c, std::ostream* os) {
  *os << c.name;
}

// Builds a fresh copy at each call, so a check can compare the program's data with inputs that the
// run has not touched.
DataSet complete() {
  DataSet data = testing::complete_data_set();
  data.title = "Claims";
  return data;
}

void use_complete(GuxRun& r) {
  r.app.data = complete();
}

// A claim of the list of error numbers: the keys end at the error screen of `code`, which
// shows the message the list gives, and Enter leaves it.
Claim error_claim(const char* name, int page, const char* words, std::function<void(GuxRun&)> setup,
                  std::string keys, int code) {
  // The Enter added here leaves the error screen, so callers give just the keys that lead to it.
  // The number is right-aligned in five places: 53 becomes "   53", which puts four blanks after
  // "number" on the screen.
  return {name, page, words, std::move(setup), std::move(keys) + "\r", [code](GuxRun& r) {
            char number[8];
            std::snprintf(number, sizeof number, "%5d", code);
            EXPECT_TRUE(r.shown(
                21, 3, std::string(failure_message_text(code)) + ".   Error number " + number))
                << "no error screen of " << code;
          }};
}

// Splits at LF and drops one CR from the end of a line. A line break at the end of the file adds
// no empty line, and a form feed after the last break comes out as a line of its own.
std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The items of a comma-separated line, quotes kept.
std::vector<std::string> items_of(const std::string& line) {
  std::vector<std::string> items;
  std::string item;
  bool quoted = false;
  for (char c : line) {
    // A quote flips the state and is still copied, so a comma between quotes does not split:
    // "a,b",3 gives the two items "a,b" and 3. An empty line gives one empty item.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  items.push_back(item);
  return items;
}

// Counts the characters after the point: ".25" has size 3 and its point at 0, so 3 - 0 - 1 = 2. A
// blank or an exponent after the digits would be counted too, so the item must be a bare number.
int decimals_of(const std::string& number) {
  const size_t point = number.find('.');
  return point == std::string::npos ? 0 : int(number.size() - point - 1);
}

// A printer job of the input data print-out for the destination answer `answer`.
Claim printout_claim(const char* name, const char* words, const char* answer, bool form_feed) {
  // Page 21 makes these claims. The keys choose report 4, give the destination answer and leave
  // the menu with 0; the job is then read back from the file that GUX_PRINTER names. TearDown
  // removes the variable again.
  return {name,
          21,
          words,
          [](GuxRun& r) {
            use_complete(r);
            ::setenv("GUX_PRINTER", "spool.prn", 1);
          },
          std::string("r4\r") + answer + "\r0\r",
          [form_feed](GuxRun&) {
            const std::string job = testing::read_bytes("spool.prn");
            // Stops the check here, because an empty job would pass the test for no form feed and
            // the loop below would examine nothing.
            ASSERT_FALSE(job.empty());
            EXPECT_EQ(job.find('\f') != std::string::npos, form_feed);
            int at_column_1 = 0;
            for (const std::string& line : crlf_lines(job)) {
              // The form feed is not printed text and has no left margin to test.
              if (line == "\f") continue;
              // Has to come before the skip of blank lines below, which would otherwise pass over
              // the very lines counted here.
              if (line == " ") ++at_column_1;  // a blank line between the parts
              if (line.find_first_not_of(' ') == std::string::npos) continue;
              // Eleven blanks fill columns 1 to 11, so the text can begin at column 12 at the
              // earliest.
              EXPECT_EQ(line.substr(0, 11), std::string(11, ' ')) << line;  // from column 12
            }
            // Proves that the print-out really holds such separating lines; a job without them
            // would pass the margin test alone.
            EXPECT_GT(at_column_1, 0);
          }};
}

// A number typed with a comma at a prompt that reads numbers as value entry does: `keys`
// reach the prompt and type 4,5 (or 2,5 ...) and Enter; the field at `row`, `col` must show
// `field` for the Enter and the key after it, with one beep; `mend` corrects it.
Claim comma_claim(const char* name, const std::string& keys, int row, int col,
                  const std::string& field, const std::string& mend,
                  std::function<void(GuxRun&)> check) {
  return {name,
          12,
          "Decimals take a point in every language (0.25 or .25, exponents 2E+11): a comma, as in "
          "4,5, beeps at Enter and stays to be mended.",
          use_complete,
          keys + mend,
          [row, col, field, check = std::move(check)](GuxRun& r) {
            // Exactly one beep over the whole run, so neither the corrected answer nor the keys
            // that follow may beep.
            EXPECT_EQ(r.t.term.beeps, 1);
            int frames = 0;
            for (size_t k = 0; k < r.t.term.keys_read(); ++k) {
              // One column more than the field is read and must be blank, so that 4,5 does not
              // match a longer entry such as 4,55.
              if (r.t.term.frame_at_key(k).text(row, col, int(field.size()) + 1) == field + " ") {
                ++frames;
              }
            }
            // The two frames are the one in which Enter is read, with 4,5 just typed, and the one
            // in which the first backspace is read, with 4,5 still there. A field cleared at Enter
            // would give 1. After the first backspace the comma field is shorter and no longer
            // matches.
            EXPECT_EQ(frames, 2) << "the field did not keep \"" << field << "\" after Enter";
            check(r);
          }};
}

// Complete data, then `before`, the function key `scan_code`, Enter to leave the help and
// `after`, pressed before the claim's typed keys.
std::function<void(GuxRun&)> with_function_key(std::string before, int scan_code,
                                               std::string after) {
  // Queues the keys in playing order: `before`, the function key, the Enter that closes the help,
  // `after`. The test adds the claim's own `keys` and the Quit answers behind them.
  return [before = std::move(before), scan_code, after = std::move(after)](GuxRun& r) {
    use_complete(r);
    r.t.term.type(before).press_ext(scan_code).enter().type(after);
  };
}

// The table of claims, one test case for each entry. Frame numbers in the checks are positions in
// the key sequence, counted from 0 and including the keys that setup pressed, so a change to an
// entry's keys means recounting them.
const Claim kClaims[] = {
    // The help keys.
    {"F1OnTheTablesMenuShowsItsHelp", 7, "at a question or on another screen F1 shows its help",
     with_function_key("t", scan::kF1, "0\r"), "",
     [](GuxRun& r) {
       // Keys are t (0), F1 (1), Enter (2) and 0 (3). Frame 2 is thus the help page waiting for
       // Enter, and frame 3 the tables menu that came back behind it.
       EXPECT_EQ(r.t.term.frame_at_key(2).text(1, 1, 29), " Tables (T) \xC4 The tables menu");
       EXPECT_EQ(r.t.term.frame_at_key(3).text(15, 1, 22), "Enter your selection: ");
     }},
    {"F1AtAQuestionShowsThePagesHelp", 59,
     "F1 the main screen in short; on any other screen, and at a question, its help",
     with_function_key("3m", scan::kF1, "\r"), "",
     [](GuxRun& r) {
       // Here 3, m and F1 are keys 0 to 2, so the help page is the screen on which key 3, the
       // Enter, is read.
       EXPECT_EQ(r.t.term.frame_at_key(3).text(1, 1, 39),
                 " Vehicle Characteristics (input page 3)");
     }},
    {"F7OnResultPages4To6ShowsTheirOwnPage", 7,
     "F7 the page shown (result pages 4 to 6 on their own page)",
     with_function_key("g5", scan::kF7, ""), "",
     [](GuxRun& r) {
       // Keys g, 5 and F7 come first, and the page is seen as Enter, key 3, is read.
       EXPECT_EQ(r.t.term.frame_at_key(3).text(1, 1, 34), " The Results \xC4 Result pages 4 to 6");
     }},
    // Answering the program.
    comma_claim("ValueEntryKeepsADecimalComma", "1m2\r4,5\r", 22, 3,
                "Enter new value (<Enter> to use same value): 4,5", "\b\b\b4.5\r",
                [](GuxRun& r) { EXPECT_EQ(r.app.data.v(4), 4.5f); }),
    comma_claim("ModifyKeepsADecimalComma", "1m2,5\r", 21, 3,
                "Enter the number of the item you wish to modify: 2,5", "\b\b\r7\r",
                [](GuxRun& r) { EXPECT_EQ(r.app.data.v(4), 7); }),
    comma_claim("VehicleSelectionKeepsADecimalComma", "2m3,5\r", 21, 3,
                "Enter the number of the vehicle you wish to select: 3,5", "\b\b\rn\r",
                [](GuxRun& r) { EXPECT_TRUE(r.shown_anywhere("Continue with this procedure?")); }),
    comma_claim("TablesMenuKeepsADecimalComma", "t0,5\r", 15, 1, "Enter your selection: 0,5",
                "\b\b\r", [](GuxRun& r) { EXPECT_EQ(r.app.data.v, complete().v); }),
    comma_claim("FleetTrafficKeepsADecimalComma", "t5\r1\r\t4,5\r", 5, 55, "4,5",
                "\b\b\b450\x1b"
                "0\r0\r",
                [](GuxRun& r) { EXPECT_EQ(r.app.shell.fleet[0].adt.substr(0, 4), "450 "); }),
    {"ClearTakesAnyAnswerBeginningWithY", 12,
     "at Quit, Clear and the collecting of the class defaults any answer beginning with Y or y "
     "means yes",
     use_complete, "cyes\r", [](GuxRun& r) { EXPECT_EQ(r.app.data.v, InputVector{}); }},
    {"ReplaceTakesOnlyYAlone", 12,
     "The Replace questions take only Y or y alone: \"yes\", like every other answer, keeps the "
     "file",
     [](GuxRun& r) {
       use_complete(r);
       // The name typed is "keep" and the program adds .GUX, so this file must exist beforehand
       // for the Replace question to come up. Its content is a marker: a save that went through
       // would overwrite "old".
       testing::write_bytes("keep.GUX", "old");
     },
     "skeep\ryes\r", [](GuxRun&) { EXPECT_EQ(testing::read_bytes("keep.GUX"), "old"); }},
    {"TheErrorScreenWaitsForEnter", 12,
     "waits for Enter (other keys are typed on its line); then the main screen comes back", nullptr,
     "lnothere\rx\r",
     [](GuxRun& r) {
       // The key after the x is read with the error screen still shown, the x on its line.
       const Framebuffer& f = r.t.term.frame_at_key(10);
       // The l and the eight other keys up to Enter are keys 0 to 8, the x is key 9 and the second
       // Enter key 10. Frame 10 therefore shows what the x did, and frame 11, where q is read,
       // what Enter did.
       EXPECT_EQ(f.text(21, 3, 26), "  Error --> File not found");
       EXPECT_NE(f.text(22).find('x'), std::string::npos) << f.text(22);
       EXPECT_NE(r.t.term.frame_at_key(11).text(21, 3, 26), "  Error --> File not found");
     }},
    {"MostPromptsReadTheNumberAtTheStart", 12, "so 12abc gives 12", use_complete, "1m2\r12abc\r",
     [](GuxRun& r) { EXPECT_EQ(r.app.data.v(4), 12); }},
    {"RangePromptsWantOneNumber", 12,
     "The tables' range prompts and the chart and matrix prompts want one number: 12abc gives "
     "\"Redo from start\"",
     use_complete, "t2\r1\r12abc\r2\r4\r2\r2\r0\r0\r",
     [](GuxRun& r) { EXPECT_TRUE(r.shown_anywhere("Redo from start")); }},
    {"SixtyFiveInputsCanBeVaried", 27,
     "shows the 65 inputs that can be varied (the entry 66 holds only its number)", use_complete,
     "t2\r66\r0\r",
     [](GuxRun& r) {
       // On the list, 65 has its label after it and 66 nothing; 66 then ends the table.
       bool label_65 = false, bare_66 = false;
       for (size_t k = 0; k < r.t.term.keys_read(); ++k) {
         const Framebuffer& f = r.t.term.frame_at_key(k);
         for (int row = 1; row <= kScreenRows; ++row) {
           const std::string text = f.text(row);
           // The search starts at index 55, column 56, to keep to the right-hand part of the row.
           // " 65 " wants a blank behind the number because a label follows; " 66" does not, as
           // the number may end the row.
           const std::size_t at65 = text.find(" 65 ", 55), at66 = text.find(" 66", 55);
           if (at65 != std::string::npos &&
               text.find_first_not_of(' ', at65 + 4) != std::string::npos) {
             label_65 = true;
           }
           if (at66 != std::string::npos &&
               text.find_first_not_of(' ', at66 + 3) == std::string::npos) {
             bare_66 = true;
           }
         }
       }
       EXPECT_TRUE(label_65);
       EXPECT_TRUE(bare_66);
       // The range questions must not come up at all, which shows that 66 was not taken for an
       // input to vary.
       EXPECT_FALSE(r.shown_anywhere("Enter minimum value:"));
     }},
    {"ChartPromptAsksAgainInFull", 12, "12abc gives \"Redo from start\"", use_complete,
     "t3\r12abc\r1\r2\r4\r\x1b"
     "0\r",
     [](GuxRun& r) {
       // The prompt's words again on the row after "Redo from start".
       bool again = false;
       for (size_t k = 0; k < r.t.term.keys_read(); ++k) {
         const Framebuffer& f = r.t.term.frame_at_key(k);
         // Stops one row short of the last, because the row below is read as well.
         for (int row = 1; row < kScreenRows; ++row) {
           if (f.text(row, 1, 15) == "Redo from start" &&
               f.text(row + 1, 1, 23) == "Enter variable number: ") {
             again = true;
           }
         }
       }
       EXPECT_TRUE(again);
     }},
    // The first job: page 5 asks seven items, the third the utilization weight.
    {"PageFiveAsksSevenItems", 11,
     "page 5, its seven items: 20000 km, 500 hours, Enter for the "
     "utilization weight, life 10, life switch 1, 100000 km, 1.5",
     use_complete, "5i20000\r500\r\r10\r1\r100000\r1.5\r",
     [](GuxRun& r) {
       // These two checks guard the key sequence: with another number of items, or another third
       // item, the typed answers would land on the wrong inputs.
       EXPECT_EQ(item_count(5), 7);
       EXPECT_EQ(item_index(5, 3), 54);  // the utilization weight
       // The third entry is the untouched value of the complete data, since Enter alone was typed
       // there.
       const float want[] = {20000, 500, complete().v(54), 10, 1, 100000, 1.5f};
       for (int k = 1; k <= 7; ++k) EXPECT_EQ(r.app.data.v(item_index(5, k)), want[k - 1]) << k;
     }},
    // Tires: the retread cost of the light classes is not read.
    {"LightClassesIgnoreTheRetreadCost", 43, "the retread cost changes none of their results",
     [](GuxRun& r) {
       r.app.data = testing::vehicle_on_road(3, {});
       // A value far from the 0.15 used in the check, so a model that read this input would give
       // different results in the two runs.
       r.app.data.v(42) = 0.9f;
     },
     "g",
     [](GuxRun& r) {
       DataSet other = r.app.data;
       other.v(42) = 0.15f;
       run_cost_model(other.v, other.r);
       // Guards the comparison below, which would also hold between two sets of results that are
       // both zero.
       EXPECT_GT(r.app.data.r(13), 0);
       EXPECT_EQ(r.app.data.r, other.r);
     }},
    // Reports.
    {"ReportsCheckOnlyCompleteness", 20,
     "G's note on a fixed speed of zero is not shown: the computation fails with \"Division by "
     "zero\" (11)",
     [](GuxRun& r) {
       use_complete(r);
       r.app.data.v(102) = 1;
       r.app.data.v(103) = 0;
     },
     "r2\r\r",
     [](GuxRun& r) {
       EXPECT_TRUE(r.shown(21, 3, " Error --> Division by zero.   Error number    11"));
       // The division by zero must come from the computation itself: had the note that G gives
       // been shown, the report would have checked more than completeness.
       EXPECT_FALSE(r.shown_anywhere("vehicle speed (Page 9, Item 5)"));
     }},
    {"ReportsOfResultsCheckTheInputsAreComplete", 20,
     "they check only that the inputs are complete (G's note appears when they are not)",
     [](GuxRun& r) {
       use_complete(r);
       // One input emptied by setting it to zero is enough to make the data set incomplete.
       r.app.data.v(63) = 0;
     },
     "r2\r\r",
     [](GuxRun& r) {
       EXPECT_TRUE(r.shown_anywhere("The vehicle operating costs cannot be computed"));
       // The note has to come in place of the destination menu, so its heading must not appear on
       // any screen.
       EXPECT_FALSE(r.shown(1, 3, "\xB3 Destination \xB3"));
     }},
    printout_claim("TheAnswerOneEndsAPrintoutWithAFormFeed", "Only the answer 1 ends each report",
                   "1", true),
    printout_claim("OnePointFiveAndZeroPointFivePrintWithoutOne",
                   "1.5 or 0.5 prints the same lines without one", "1.5", false),
    printout_claim("ZeroPointFivePrintsWithoutOne",
                   "Its lines start at column 12, the blank "
                   "lines between its parts at column 1",
                   "0.5", false),
    {"ReportNameEnterAloneShowsTheMenuAgain", 21, "Enter alone shows the destination menu again",
     use_complete, "r1\r2\r\r0\r",
     [](GuxRun& r) {
       EXPECT_FALSE(r.shown_anywhere("Error -->"));
       // Going back from the name prompt must also put the error policy back to the main screen's.
       EXPECT_EQ(r.app.shell.error_policy, ErrorPolicy::kMain);
     }},
    // Files.
    {"DriveNamesFindNothing", 35,
     "The drive names of the prompt's other examples (a:\\, c:\\gux\\, b:\\*.*) mean nothing here "
     "and give \"File not found\"",
     [](GuxRun&) { testing::write_bytes("road.GUX", "x"); }, "fa:\\\r\rfc:\\gux\\\r\rfb:\\*.*\r\r",
     [](GuxRun& r) {
       // Each listing waits for its key showing only the message under its heading.
       int not_found = 0;
       // One key closes each listing, so a listing counts once and the three names typed give 3.
       for (size_t k = 0; k < r.t.term.keys_read(); ++k) {
         if (r.t.term.frame_at_key(k).text(3, 1, 15) == "File not found ") ++not_found;
       }
       EXPECT_EQ(not_found, 3);
       // road.GUX lies in the current directory, so it would show up if a drive name were ignored
       // and the directory itself listed.
       EXPECT_FALSE(r.shown_anywhere("road.GUX"));
     }},
    {"ABackslashCountsAsASlash", 35, "a backslash counts as a slash (data\\ is data/)",
     [](GuxRun&) {
       fs::create_directory("data");
       testing::write_bytes("data/inner.GUX", "x");
     },
     "fdata\\\r\r", [](GuxRun& r) { EXPECT_TRUE(r.shown(3, 1, "inner.GUX")); }},
    // Tables.
    {"DelimitedCoefficientsCostHasFourDecimals", 24,
     "(the coefficients table's cost per vehicle-km to 4)", use_complete, "t6\r4\rc.csv\r0\r0\r",
     [](GuxRun&) {
       int four = 0, rows = 0;
       for (const std::string& line : crlf_lines(testing::read_bytes("c.csv"))) {
         const std::vector<std::string> items = items_of(line);
         // Rows of figures are told from titles and headings by having 16 items with the quoted
         // bar as the second.
         if (items.size() != 16 || items[1] != "\"  |\"") continue;
         ++rows;
         // Four is tested as an upper limit, as a cost may come out with fewer decimals; the count
         // below then proves that some cost does use all four.
         EXPECT_LE(decimals_of(items[13]), 4) << line;
         EXPECT_LE(decimals_of(items[15]), 1) << line;  // the speed
         if (decimals_of(items[13]) == 4) ++four;
       }
       EXPECT_EQ(rows, 19);
       EXPECT_GT(four, 0);
     }},
    {"TableNameEnterAloneShowsTheMenuAgain", 23, "Enter alone shows this menu again", use_complete,
     "t1\r3\r\r0\r0\r",
     [](GuxRun& r) {
       EXPECT_FALSE(r.shown_anywhere("Error -->"));
       EXPECT_EQ(r.app.shell.error_policy, ErrorPolicy::kMain);
       // No file may be left behind by a name prompt that was answered with Enter alone.
       EXPECT_TRUE(fs::is_empty("."));
     }},
    {"TablesAskAboutTheExactName", 23,
     "When a file of exactly that name exists, the program beeps and asks",
     [](GuxRun& r) {
       use_complete(r);
       // Differs from the typed T.TXT in case alone. The claim needs a file system that tells the
       // two apart; on one that does not, they would be the same file and the program would have
       // to ask.
       testing::write_bytes("t.txt", "keep");
     },
     "t1\r3\rT.TXT\r0\r0\r",
     [](GuxRun& r) {
       EXPECT_EQ(r.t.term.beeps, 0);
       EXPECT_EQ(testing::read_bytes("t.txt"), "keep");
       EXPECT_FALSE(testing::read_bytes("T.TXT").empty());
     }},
    {"ScreenLinesStopAtRow22", 23,
     "On the screen the lines stop at row 22 and \"Press <Enter> to continue\" waits for a key; "
     "a table longer than a screen goes on at the top under its column headings",
     use_complete, "t6\r1\r    0\r0\r",
     [](GuxRun& r) {
       bool continued = false;
       for (size_t k = 0; k < r.t.term.keys_read(); ++k) {
         const Framebuffer& f = r.t.term.frame_at_key(k);
         if (f.text(23, 25, 29) != "  Press <Enter> to continue  ") continue;
         // The prompt takes 29 columns, 25 to 53. With 24 blank columns before it and 27 after,
         // the whole row of 80 is checked, so no table line has run into row 23.
         EXPECT_EQ(f.text(23, 1, 24), std::string(24, ' ')) << "key " << k;
         EXPECT_EQ(f.text(23, 54), std::string(27, ' ')) << "key " << k;
         // Column headings already on row 1 mark a screen that continues the table.
         if (f.text(1, 1, 8) == "IRI FUEL") continued = true;
       }
       EXPECT_TRUE(continued);
     }},
    {"TablesPutEveryInputBack", 22,
     "The tables put every input back as it was, except the fleet table",
     [](GuxRun& r) {
       use_complete(r);
       // Two inputs are set to values the program would not work out itself, so inputs
       // recalculated after the table, rather than put back, would show up as a difference.
       r.app.data.v(9) = 0.05f;  // not what the curvature would give
       r.app.data.v(31) = 70;    // a desired speed of the user's own
     },
     "t1\r1\r    0\r0\r",
     [](GuxRun& r) {
       DataSet typed = complete();
       typed.v(9) = 0.05f;
       typed.v(31) = 70;
       EXPECT_EQ(r.app.data.v, typed.v);
       // The results must match too: they have to be those of the typed inputs, not of the last
       // row of the table.
       run_cost_model(typed.v, typed.r);
       EXPECT_EQ(r.app.data.r, typed.r);
     }},
    // The speed model.
    {"TheLimitsCombineAsThePageSays", 53,
     "the terms are added, and the speed is the bias factor divided by that sum raised to the "
     "power b",
     use_complete, "g",
     [](GuxRun& r) {
       const ResultVector& res = r.app.data.r;
       const double b = r.app.data.v(86), bias = r.app.data.v(87);
       // Each limit adds (1/limit)^(1/b), and the sum raised to b divides the bias factor. With b
       // = 0.5 and two limits of 100, the terms are 0.0001 each, the sum 0.0002, its root 0.01414,
       // and the speed 70.7 times the bias. The second value returned is the bias times the lowest
       // limit, here 100 times the bias.
       auto speed = [&](std::initializer_list<int> limits) {
         double sum = 0, lowest = 1e300;
         for (int k : limits) {
           sum += std::pow(1 / double(res(k)), 1 / b);
           lowest = std::min(lowest, double(res(k)));
         }
         return std::pair{bias / std::pow(sum, b), bias * lowest};
       };
       // Uphill and downhill share limits 40, 41 and 42. Result 37 belongs to the first alone, 38
       // and 39 to the second.
       const auto [up, up_bound] = speed({37, 40, 41, 42});
       const auto [down, down_bound] = speed({38, 39, 40, 41, 42});
       // The tolerance is relative, one part in ten thousand: 0.008 for a speed of 80.
       EXPECT_NEAR(res(43), up, up * 1e-4);
       EXPECT_NEAR(res(44), down, down * 1e-4);
       // Added terms can only make the sum larger, so the combined speed cannot exceed what the
       // lowest limit alone would give.
       EXPECT_LE(res(43), up_bound);
       EXPECT_LE(res(44), down_bound);
     }},
    // The road refresh.
    {"TheRefreshResetsTheFrictionLossPerLoad", 14,
     "the side friction and friction loss per load (page 7, items 9 and 10)",
     [](GuxRun& r) {
       use_complete(r);
       r.app.data.v(83) = 0.5f;
     },
     "1m1\r0\r",
     [](GuxRun& r) {
       DataSet expected = complete();
       // Item 1 of page 1 is input 3, so this repeats by hand what the typed keys do, and the
       // refresh then gives the value to expect.
       expected.v(3) = 0;
       road_dependent_refresh(expected);
       EXPECT_EQ(r.app.data.v(83), expected.v(83));
       // Rules out that the refresh happens to give 0.5 itself, in which case the check above
       // would prove nothing.
       EXPECT_NE(r.app.data.v(83), 0.5f);
     }},
    // What value entry and the file prompts leave of what was typed.
    {"EnterAloneChangesNothing", 13,
     "Enter alone to keep the present value and change nothing else",
     [](GuxRun& r) {
       use_complete(r);
       r.app.data.v(9) = 0.05f;  // not what the curvature would give
     },
     "1i\r\r\r\r\r\r\r\r\r",
     [](GuxRun& r) {
       // The keys hold nine Enters, one for each item of page 1; another item count would leave
       // too many or too few.
       EXPECT_EQ(item_count(1), 9);
       DataSet typed = complete();
       typed.v(9) = 0.05f;
       EXPECT_EQ(r.app.data.v, typed.v);
     }},
    {"ModifyWithEnterAloneChangesNothing", 14, "Enter alone changes nothing",
     [](GuxRun& r) {
       use_complete(r);
       r.app.data.v(31) = 70;  // a desired speed of the user's own
     },
     "1m9\r\r", [](GuxRun& r) { EXPECT_EQ(r.app.data.v(31), 70); }},
    {"SaveWritesTheExactName", 15, "that very name (road1.gux is another file)",
     [](GuxRun& r) {
       use_complete(r);
       testing::write_bytes("case1.GUX", "keep");
     },
     "sCASE1\r",
     [](GuxRun& r) {
       // A beep would mean that the program took case1.GUX for the name typed and asked whether to
       // replace it. As with T.TXT above, the file system must distinguish case.
       EXPECT_EQ(r.t.term.beeps, 0);
       EXPECT_EQ(testing::read_bytes("case1.GUX"), "keep");
       EXPECT_TRUE(fs::exists("CASE1.GUX"));
     }},
    {"SaveDropsBlanksAfterTheName", 15, "blanks after it are dropped", use_complete, "shp  \r",
     [](GuxRun&) { EXPECT_EQ(testing::names_in(), (std::set<std::string>{"hp.GUX"})); }},
    // The error numbers.
    error_claim("ErrorPageNamesAMissingFolder", 56,
                "53 File not found The file, or a folder on its way, is not there.", nullptr,
                "lnofolder/road\r", 53),
    error_claim(
        "ErrorPageNamesTextForANumber", 56,
        "13 Type mismatch A data file holds text where a number belongs.",
        [](GuxRun&) { testing::write_bytes("WORD.GUX", "\"Word\"\r\n1\r\nabc\r\n"); }, "lword\r",
        13),
    error_claim(
        "ErrorPageNamesAFileCutShort", 56,
        "62 Input past end of file A data or language file ends before its last value.",
        [](GuxRun&) { testing::write_bytes("SHORT.GUX", "\"Short\"\r\n1\r\n2\r\n"); }, "lshort\r",
        62),
    error_claim(
        "ErrorPageNamesADivisorOfZero", 56,
        "11 Division by zero A formula divides by an input that is zero.",
        [](GuxRun& r) {
          use_complete(r);
          r.app.data.v(102) = 1;  // a fixed speed of zero
          r.app.data.v(103) = 0;
        },
        "r2\r", 11),
    error_claim("ErrorPageNamesANumberTooLarge", 56,
                "6 Overflow A result or a typed number too large to hold.", use_complete,
                "1m2\r1E+40\r", 6),
    error_claim("ErrorPageNamesAFolderAsABadName", 57,
                "64 Bad file name The name is a folder, too long, or cannot be used. Type a "
                "file's name; a name ending in / is a folder.",
                use_complete, "sdata/\r", 64),
    {"SaveRefusesANameTooLong", 15,
     "a name too long for the system is refused as a bad file name (64)", use_complete,
     "s" + std::string(300, 'a') + ".txt\r\r",
     [](GuxRun& r) {
       // The name typed has 304 characters, more than the 255 that common file systems allow. The
       // first Enter ends the name and the second leaves this error screen.
       EXPECT_TRUE(r.shown(21, 3, "  Error --> Bad file name.   Error number    64"));
       EXPECT_TRUE(fs::is_empty("."));
     }},
};

// The claims use bare file names, and some expect the current directory to be empty at the end, so
// they depend on ScratchDir giving them a directory of their own.
class HelpClaim : public testing::ScratchDir, public ::testing::WithParamInterface<Claim> {
 protected:
  // The environment belongs to the whole process, so a printer set by one claim would carry over
  // into the next. Unsetting a variable that is not set does no harm.
  void TearDown() override { ::unsetenv("GUX_PRINTER"); }
};

// Tests both halves of a claim: the page's words first, then the program, run from setup through
// the typed keys to Quit.
TEST_P(HelpClaim, ThePageSaysItAndTheProgramDoesIt) {
  const Claim& c = GetParam();
  // EXPECT rather than ASSERT, so that the program is still tried when the page's wording has
  // changed.
  EXPECT_NE(help_page_words(c.page).find(c.words), std::string::npos)
      << "help page " << c.page << " does not say: " << c.words;
  GuxRun r;
  // A null setup is an empty std::function, and calling one throws std::bad_function_call.
  if (c.setup) c.setup(r);
  r.app.screen.cls();
  // q asks to quit and y with Enter confirms it, which ends the main loop. These keys work as
  // meant only if the claim's own keys have led back to the main screen.
  r.t.term.type(c.keys).type("qy\r");
  run_main_loop(r.app, gux_commands());
  // Keys left over mean that the loop ended early, and the frame numbers used by the check would
  // then point at the wrong screens; hence the stop here.
  ASSERT_EQ(r.t.term.keys_left(), 0u) << "the keys did not end at the main screen";
  c.check(r);
}

// The name function makes a failing case show its claim's name in place of a bare index, so one
// claim can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Help, HelpClaim, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.name); });

// Page 3: without a help file, each help page says so and names the folders searched.
TEST(HelpClaimWithoutHelpFile, EachPageSaysTheFileIsMissingAndWhereItWasLookedFor) {
  EXPECT_NE(help_page_words(3).find("Without a help file each help page says \"Help file gux.hlp "
                                    "not found.\" and the folders searched."),
            std::string::npos);
  testing::TestApp t;
  // The key is queued before the call, since the help page waits for one before it returns.
  t.term.press(Key::chr('\r'));
  // The finder passed in returns no path, which stands for a missing help file even though the
  // built one exists.
  help::help_on_key(t.app, {1}, [] { return std::optional<fs::path>(); });
  const Framebuffer& shown = t.term.frame_at_key(0);
  EXPECT_EQ(shown.text(3, 1, 28), "Help file gux.hlp not found.");
  EXPECT_EQ(shown.text(4, 1, 11), "Looked in: ");
  int row = 4;
  // The first directory stands beside "Looked in: ", which takes 11 columns, so it begins at
  // column 12 of row 4; the others follow in the same column, one row down each.
  for (const fs::path& dir : help::help_file_directories()) {
    // Directories beyond the last row of a help page have no place on the screen and are not
    // compared.
    if (row > help::kRowsPerPage) break;
    EXPECT_EQ(shown.text(row++, 12, int(dir.string().size())), dir.string());
  }
}

}  // namespace
}  // namespace gux
