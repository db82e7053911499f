// The help file as the build makes it from resources/help/: its size, the pages where
// the topic table puts them, and the faults in a topic source that fail the build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/make-help-file/help_source.h"
#include "help/help_topics.h"
#include "platform/cp437_unicode.h"
#include "support/scratch_directory.h"

namespace gux::help {
namespace {

// Checks the built help file and the generator behind it from both ends: the finished gux.hlp is
// read whole and cut into rows by position, while small topic sources made up in memory go through
// topic_records to show their records or their faults. The two meet where the file is generated
// again from the source directory and compared byte for byte with the built one. Faults are
// collected in a SourceFaults that the caller passes in, so a test starts with a fresh one. A
// gux.hlp that cannot be opened reads as an empty string, which the size checks then report.
std::string built_help_file() {
  std::ifstream in(std::string(GUX_BINARY_DIR) + "/gux.hlp", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Row `row` (1-20) of help page `page` (from 1) of the file, as UTF-8.
std::string page_row(const std::string& file, int page, int row) {
  // Rows have no separators, so a row is found by arithmetic alone: page 6, row 2 starts at 5 *
  // 1600 + 80 = 8080. Past the end of the file substr throws, which is why the callers first
  // assert the file's size.
  const std::size_t at = std::size_t(page - 1) * kPageBytes + std::size_t(row - 1) * kRecordBytes;
  return cp437_to_utf8(file.substr(at, kRecordBytes));
}

// The expected numbers are written out, not computed, so that a changed page count in the topic
// table shows here. Topic 11, for example, has 13 pages: 22 to 34.
TEST(HelpTopicTable, PlacesTheTopicsOnTheFilesPagesInOrder) {
  EXPECT_EQ(first_page(1), 1);
  EXPECT_EQ(last_page(1), 5);
  EXPECT_EQ(first_page(2), 6);
  EXPECT_EQ(last_page(2), 12);
  EXPECT_EQ(first_page(11), 22);
  EXPECT_EQ(last_page(11), 34);
  EXPECT_EQ(first_page(21), 49);
  EXPECT_EQ(first_page(23), 51);
  EXPECT_EQ(last_page(23), 52);
  EXPECT_EQ(first_page(25), 55);
  EXPECT_EQ(last_page(25), 57);
  EXPECT_EQ(first_page(26), 58);
  EXPECT_EQ(last_page(26), 58);
  EXPECT_EQ(first_page(27), 59);
  EXPECT_EQ(last_page(27), 59);
  EXPECT_EQ(kPageCount, 59);
  EXPECT_EQ(kHelpFileBytes, 94400);
}

TEST(BuiltHelpFile, Holds59PagesOf20RecordsOf80Bytes) {
  EXPECT_EQ(built_help_file().size(), 94400u);
}

// Every page of the sources begins with its header, whose right end says which page of
// its topic it is: a topic source one line too long or too short would move every later
// page off its place.
TEST(BuiltHelpFile, StartsEveryPageOfEveryTopicWhereTheTopicTablePutsIt) {
  const std::string file = built_help_file();
  ASSERT_EQ(file.size(), std::size_t(kHelpFileBytes));
  std::string rule;
  // The line character takes three bytes in UTF-8, so the rule is appended 80 times as a string;
  // it must be UTF-8 because page_row returns its rows converted.
  for (int i = 0; i < kRecordBytes; ++i) rule += "─";
  for (int topic = 1; topic <= kTopicCount; ++topic) {
    const int pages = kTopicPages[topic - 1];
    for (int k = 1; k <= pages; ++k) {
      // Topics and their pages count from 1 and kTopicPages from 0: page 13 of topic 11 is help
      // page 22 + 13 - 1 = 34.
      const int page = first_page(topic) + k - 1;
      const std::string header = page_row(file, page, 1);
      // The blank at the end belongs to the header: the text stops one column short of the
      // record's end.
      const std::string tail = "Page " + std::to_string(k) + " of " + std::to_string(pages) + " ";
      EXPECT_TRUE(header.ends_with(tail)) << "help page " << page << " (topic " << topic
                                          << ", page " << k << ") begins with: " << header;
      EXPECT_EQ(page_row(file, page, 2), rule) << "help page " << page;
    }
  }
}

TEST(BuiltHelpFile, NamesTheTopicsThatTheMenusPromise) {
  const std::string file = built_help_file();
  ASSERT_EQ(file.size(), std::size_t(kHelpFileBytes));
  // The titles are compared as prefixes, leading blank included, since the same row ends in the
  // page number. They are UTF-8, like the line character in those of topics 26 and 27.
  const struct {
    int topic;
    const char* title;
  } titles[] = {{1, " Installing ZEM-GUX on Your Computer"},
                {2, " Using the Program"},
                {3, " Input (I)"},
                {7, " GUX (G)"},
                {11, " Tables (T)"},
                {14, " Quit (Q)"},
                {15, " Roadway Characteristics"},
                {22, " Additional Options"},
                {23, " The Results"},
                {24, " References"},
                {25, " Product Support"},
                {26, " Help ─ The Main Screen (F1)"},
                {27, " Help ─ Function Keys and Command-Line Tools (F9)"}};
  for (const auto& t : titles) {
    EXPECT_TRUE(page_row(file, first_page(t.topic), 1).starts_with(t.title))
        << "topic " << t.topic << ": " << page_row(file, first_page(t.topic), 1);
  }
}

// Guards against a gux.hlp left over from older sources: the records are made anew from the source
// directory and must equal the file in the build directory.
TEST(BuiltHelpFile, IsWhatTheSourcesGiveNow) {
  SourceFaults faults;
  const std::string bytes =
      help_file_bytes(std::string(GUX_SOURCE_DIR) + "/resources/help", faults);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(faults.empty()) << faults.faults.front();
  EXPECT_EQ(bytes, built_help_file());
}

// A source of one page for a one-page topic (topic 3), with `rows` lines of text.
std::string one_page(const std::vector<std::string>& rows) {
  std::string text = "%% page 1\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::vector<std::string> twenty(const std::string& first = "x") {
  std::vector<std::string> rows(20, "");
  rows[0] = first;
  return rows;
}

TEST(HelpSource, MakesEachLineARecordOf80CodePage437BytesFilledWithBlanks) {
  SourceFaults faults;
  std::vector<std::string> rows = twenty("┌─┐ Größe ½ ±");
  // Exactly 80 characters is the longest line allowed, and it fills its record with no blanks
  // added.
  rows[19] = std::string(80, 'z');
  const std::string bytes = topic_records(one_page(rows), 3, "t.txt", faults);
  ASSERT_TRUE(faults.empty()) << faults.faults.front();
  ASSERT_EQ(bytes.size(), 1600u);
  // 13 characters give 13 bytes, although the UTF-8 source is longer. The literal is split before
  // the "e" because a hex escape would otherwise take that letter as another digit.
  EXPECT_EQ(bytes.substr(0, 13),
            "\xDA\xC4\xBF Gr\x94\xE1"
            "e \xAB \xF1");
  EXPECT_EQ(bytes.substr(13, 67), std::string(67, ' '));
  EXPECT_EQ(bytes.substr(80, 80), std::string(80, ' '));
  // The last of the 20 records starts at 19 * 80 = 1520.
  EXPECT_EQ(bytes.substr(1520), std::string(80, 'z'));
}

// A carriage return kept as text would be a fifth character on each line; the record must hold
// "line" and 76 blanks.
TEST(HelpSource, ReadsCrLfLineEndsAsWell) {
  SourceFaults faults;
  std::string text = "%% page 1\r\n";
  for (int i = 0; i < 20; ++i) text += "line\r\n";
  const std::string bytes = topic_records(text, 3, "t.txt", faults);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(bytes.substr(0, 80), "line" + std::string(76, ' '));
}

// Each case pairs a source with the first fault it must report, down to the line and column. The
// topic number matters as well, because it sets how many pages are due: 3 has one page, 10 has
// two.
TEST(HelpSource, NamesEveryFaultThatMustFailTheBuild) {
  const struct {
    const char* fault;
    std::string text;
    int topic;
    const char* message;
  } cases[] = {
      {"a line of 81 characters", one_page([] {
         auto r = twenty();
         r[4] = std::string(81, 'a');
         return r;
       }()),
       3, "t.txt:6: the line has 81 characters, more than 80"},
      {"a character code page 437 lacks", one_page(twenty("price in €")), 3,
       "t.txt:2: column 10 holds a character that code page 437 does not have"},
      {"a tab", one_page(twenty("a\tb")), 3,
       "t.txt:2: column 2 holds a character that code page 437 does not have"},
      {"bytes that are not UTF-8", one_page(twenty("caf\xE9")), 3,
       "t.txt:2: column 4 is not UTF-8 text"},
      {"a page of 19 lines", one_page(std::vector<std::string>(19, "")), 3,
       "t.txt:1: page 1 has 19 lines, not 20"},
      {"a page of 21 lines", one_page(std::vector<std::string>(21, "")), 3,
       "t.txt:1: page 1 has 21 lines, not 20"},
      {"one page too few", one_page(twenty()), 10, "t.txt: topic 10 has 1 pages; it must have 2"},
      {"one page too many", one_page(twenty()) + one_page(twenty()), 3,
       "t.txt:22: expected \"%% page 2\""},
      {"text before the first page", "intro\n" + one_page(twenty()), 3,
       "t.txt:1: text before \"%% page 1\""},
      {"an error number the program does not have", one_page(twenty("%% error 99")), 3,
       "t.txt:2: error 99 is not a failure code with a message"},
      {"an error entry cut off by the end of the topic", one_page([] {
         auto r = twenty();
         r[18] = "%% error 53";
         r[19] = "the cause";
         return r;
       }()),
       3, "t.txt:20: error 53 needs two lines: its cause and what to do"},
      {"an error entry cut off by the next page",
       one_page([] {
         // Topic 10 gets its two full pages here, so the page count is right and the fault is the
         // entry itself: it may not run on from one page to the next.
         auto r = std::vector<std::string>(18, "");
         r.insert(r.end(), {"%% error 53", "the cause"});
         return r;
       }()) +
           one_page(twenty()),
       10, "t.txt:20: error 53 needs two lines: its cause and what to do"},
      {"an error text that does not fit", one_page([] {
         // The cause starts after 28 columns, which leaves 80 - 28 = 52 characters; 53 is the
         // shortest text that fails.
         auto r = twenty("%% error 53");
         r[1] = std::string(53, 'a');
         return r;
       }()),
       3, "t.txt:3: the text of error 53 has 53 characters, more than 52"},
  };
  for (const auto& c : cases) {
    SourceFaults faults;
    topic_records(c.text, c.topic, "t.txt", faults);
    // Stops the test when a case reports nothing, as front() of an empty list is undefined.
    ASSERT_FALSE(faults.empty()) << c.fault;
    EXPECT_EQ(faults.faults.front(), c.message) << c.fault;
  }
}

// "%% error N" and its two lines make two records: the number, the error screen's message
// of the program's own table, and the cause and what to do in a column of their own.
TEST(HelpSource, MakesAnErrorEntryOfTheNumberTheProgramsMessageAndTheTwoLines) {
  SourceFaults faults;
  // The 18 empty rows and the entry's three lines make 21 source lines, yet the page is full and
  // not too long: the entry yields two records, and 2 + 18 = 20.
  std::vector<std::string> rows(18, "");
  rows.insert(rows.begin(), {"%% error 62", "The file ends too soon.", "Use a whole copy."});
  const std::string bytes = topic_records(one_page(rows), 3, "t.txt", faults);
  ASSERT_TRUE(faults.empty()) << faults.faults.front();
  ASSERT_EQ(bytes.size(), 1600u);
  EXPECT_EQ(
      bytes.substr(0, 80),
      std::string("  62 Input past end of file The file ends too soon.") + std::string(29, ' '));
  // The second line is indented by 28 blanks, so that it stands under the start of the cause.
  EXPECT_EQ(bytes.substr(80, 80),
            std::string(28, ' ') + "Use a whole copy." + std::string(35, ' '));
  EXPECT_EQ(bytes.substr(160, 80), std::string(80, ' '));
  EXPECT_EQ(faults.listed_errors, std::vector<int>{62});
}

// The help lists every code of the program's table once: one left out or listed twice
// fails the build, naming it.
TEST(HelpSource, ListsEveryFailureCodeOfTheProgramOnce) {
  namespace fs = std::filesystem;
  const testing::ScratchDirectory dir;
  // The sources are altered below, so the test works on a copy. Without options, copy takes the
  // files directly in the folder and not those of subfolders.
  fs::copy(std::string(GUX_SOURCE_DIR) + "/resources/help", dir / "help");
  const fs::path support = dir / "help" / "25-support.txt";
  std::ifstream in(support, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const std::size_t at = text.find("%% error 71\n");
  ASSERT_NE(at, std::string::npos);
  // Replaces the 11 characters of the mark and leaves its line end. Error 70 then has two entries
  // and 71 none, while the number of lines stays the same, so no other fault arises.
  text.replace(at, 11, "%% error 70");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // it is read again.
  std::ofstream(support, std::ios::binary | std::ios::trunc) << text;

  SourceFaults faults;
  help_file_bytes(dir / "help", faults);
  const std::string where = (dir / "help").string();
  EXPECT_EQ(faults.faults,
            (std::vector<std::string>{
                where + ": error 70 has 2 entries (\"%% error 70\"); it must have one",
                where + ": error 71 has 0 entries (\"%% error 71\"); it must have one"}));
}

// The generator as the build runs it: exit status 0 and the help file, or 1, every
// fault on standard error and no help file left behind, so that the build stops.
int run_generator(const std::filesystem::path& sources, const std::filesystem::path& output) {
  const std::string program = std::string(GUX_BINARY_DIR) + "/make-help-file";
  std::vector<std::string> args = {program, sources.string(), output.string()};
  // argv holds pointers into the strings of args, so it is filled once args is complete, and args
  // must live until the spawn. The list has to end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error goes to /dev/null: the exit status and the output file are what the
  // test looks at.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number instead of setting errno. The -1 used here and for a child
  // that did not exit normally cannot be mistaken for status 0 or 1.
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(HelpFileGenerator, WritesTheFileFromGoodSourcesAndNoneFromFaultyOnes) {
  namespace fs = std::filesystem;
  const testing::ScratchDirectory dir;
  fs::copy(std::string(GUX_SOURCE_DIR) + "/resources/help", dir / "help");
  const fs::path output = dir / "gux.hlp";

  // This good run also prepares the faulty one: its output is still there when the generator runs
  // again, so the last check shows that an old help file is removed, not merely that no new one is
  // written.
  EXPECT_EQ(run_generator(dir / "help", output), 0);
  EXPECT_EQ(fs::file_size(output), 94400u);

  {  // a line of 81 characters on page 1 of topic 13
    std::ofstream(dir / "help" / "13-clear.txt", std::ios::app) << std::string(81, 'x') << "\n";
  }
  EXPECT_EQ(run_generator(dir / "help", output), 1);
  EXPECT_FALSE(fs::exists(output)) << "a faulty build left a help file behind";
}

}  // namespace
}  // namespace gux::help
