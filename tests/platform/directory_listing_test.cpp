/*
 * Checks how a file specification typed by the user is matched, listed and traced to a directory.
 * Pattern matching is tested alone first, then through list_directory on a small tree of real
 * files in a scratch working directory. The listing tests rely on a fixed order of names, and a
 * specification that finds nothing gives an empty list, not a failure.
 */
#include "platform/directory_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

bool matches(const char* pattern, const char* name) {
  return matches_file_pattern(pattern, name);
}

struct PatternCase {
  const char* pattern;
  const char* name;
  bool match;
};

// The patterns follow DOS habits: "*.*" also takes a name without a dot, and "road1.*" takes plain
// "road1". A question mark stands for exactly one character, so "road?.gux" refuses both
// "road.gux" and "road17.gux". The case "*a*a*a*a*" needs four letters a, and "banana" has three.
const PatternCase kPatternCases[] = {
    {"*.*", "README", true},
    {"*.*", "road1.GUX", true},
    {"*.*", ".hidden", true},
    {"*", "anything.at.all", true},
    {"*.gux", "ROAD1.GUX", true},
    {"*.GUX", "road1.gux", true},
    {"*.gux", "road1.gux.bak", false},
    {"*.gux", "road1", false},
    {"road1.*", "road1", true},
    {"road1.*", "ROAD1.DAT", true},
    {"road1.*", "road12", false},
    {"road?.gux", "road7.gux", true},
    {"road?.gux", "road.gux", false},
    {"road?.gux", "road17.gux", false},
    {"r*d*.g?x", "RxxDyy.GUX", true},
    {"*a*a*", "banana", true},
    {"*a*a*a*a*", "banana", false},
    {"road1.gux", "Road1.Gux", true},
    {"road1.gux", "road1.guxx", false},
    {"", "x", false},
};

TEST(FilePattern, MatchesWildcardsWithoutRegardToCase) {
  for (const PatternCase& c : kPatternCases)
    EXPECT_EQ(matches(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

// A temporary directory tree that the test runs in; the old working directory comes back.
class DirectoryTree : public ::testing::Test {
 protected:
  // The names are relative, so this depends on root_, built before SetUp runs, having made the
  // scratch directory the working one.
  void SetUp() override {
    write("ROAD1.GUX", 10);
    write("road2.gux", 250);
    write("notes.txt", 3);
    write("README", 7);
    fs::create_directory("sub");
    write("sub/deep.gux", 42);
    write("sub/Other.TXT", 1);
  }
  // The stream is a temporary that closes at the end of the statement, so the full size is on disk
  // when a test lists the file.
  static void write(const std::string& name, std::size_t size) {
    std::ofstream(name, std::ios::binary) << std::string(size, 'x');
  }
  // The slash added to a directory lets one comparison check both the names and the directory
  // marks.
  static std::vector<std::string> names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name + (e.is_directory ? "/" : ""));
    return out;
  }

  testing::ScratchDirectory root_;
};

using Names = std::vector<std::string>;

TEST_F(DirectoryTree, SpecificationsListWhatTheyName) {
  struct Case {
    std::string spec;
    Names expected;
  };
  // The order ignores case: by byte values "README" would come before "notes.txt".
  const Names everything = {"notes.txt", "README", "ROAD1.GUX", "road2.gux", "sub/"};
  const std::string abs_sub = (root_ / "sub").string();
  const Case cases[] = {
      {"", everything},
      {"*.*", everything},
      {"*", everything},
      {".", everything},
      {"*.gux", {"ROAD1.GUX", "road2.gux"}},
      {"*.GUX", {"ROAD1.GUX", "road2.gux"}},
      {"road?.gux", {"ROAD1.GUX", "road2.gux"}},
      {"readme", {"README"}},
      {"README.*", {"README"}},
      {"sub", {"deep.gux", "Other.TXT"}},
      {"sub/", {"deep.gux", "Other.TXT"}},
      {"sub\\", {"deep.gux", "Other.TXT"}},
      {"sub\\*.txt", {"Other.TXT"}},
      {"./sub/*.gux", {"deep.gux"}},
      {abs_sub + "/*.GUX", {"deep.gux"}},
      {"sub/../*.txt", {"notes.txt"}},
      {"*.dat", {}},
      {"missing/*.*", {}},
      {"missing", {}},
      {"notes.txt/*", {}},
  };
  // A name that is a directory lists its contents, so "sub" gives two files, while "readme" gives
  // the file itself. A missing directory, or a file used as one, gives an empty list.
  for (const Case& c : cases) EXPECT_EQ(names(list_directory(c.spec)), c.expected) << c.spec;
}

TEST_F(DirectoryTree, EntriesCarrySizeTimeAndDirectoryMark) {
  auto entries = list_directory("*");
  // Stops the test before entries[3] and entries[4] are read from a shorter list. Those positions
  // come from the case-blind order of the five names.
  ASSERT_EQ(entries.size(), 5u);
  const DirectoryEntry& road2 = entries[3];
  EXPECT_EQ(road2.name, "road2.gux");
  EXPECT_FALSE(road2.is_directory);
  EXPECT_EQ(road2.size, 250u);
  const DirectoryEntry& sub = entries[4];
  EXPECT_TRUE(sub.is_directory);
  EXPECT_EQ(sub.size, 0u);

  // The modification time is the file's, in seconds since the epoch.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  // The access and modification times are both set, to a fixed value that a newly written file
  // would not have by chance.
  ASSERT_EQ(::utimensat(AT_FDCWD, "notes.txt", times, 0), 0);
  EXPECT_EQ(list_directory("notes.txt").at(0).modified, std::time_t(1000000000));
}

TEST_F(DirectoryTree, ShellMetacharactersAreOnlyMatched) {
  // Names a shell would act on: each one is a plain name here, on disk and in the file
  // specification.
  const char* odd_names[] = {"a;b", "$(touch pwned)", "x|y", "st*r", "q`id`", "&amp"};
  for (const char* n : odd_names) write(n, 1);

  struct Case {
    const char* spec;
    Names expected;
  };
  // A specification has to match a whole name, so "*.gux; touch pwned3" finds nothing although
  // .gux files exist.
  const Case cases[] = {
      {"a;b", {"a;b"}},
      {"$(touch pwned)", {"$(touch pwned)"}},
      {"x|y", {"x|y"}},
      {"q`id`", {"q`id`"}},
      {"&amp", {"&amp"}},
      {"st*r", {"st*r"}},  // the star still matches any run
      {"*;*", {"a;b"}},
      {"*|*", {"x|y"}},
      {"; touch pwned2", {}},
      {"*.gux; touch pwned3", {}},
      {"*.gux | touch pwned4", {}},
      {"$(touch pwned5)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(list_directory(c.spec)), c.expected) << c.spec;
  // The names are relative, so this looks in the working directory, where a touch run by a shell
  // would have left its file.
  for (const char* made : {"pwned", "pwned2", "pwned3", "pwned4", "pwned5"})
    EXPECT_FALSE(fs::exists(made)) << made;
}

TEST_F(DirectoryTree, ListedDirectoryIsTheOneBeforeTheLastComponent) {
  struct Case {
    const char* spec;
    const char* directory;
  };
  // A specification that names an existing directory is that directory, as "sub" shows; otherwise
  // the last component is cut off. The rest need not exist, as in "missing/a", and a name right
  // under the root leaves "/".
  const Case cases[] = {
      {"", "."},
      {"*.gux", "."},
      {"sub", "sub"},
      {"sub\\*.txt", "sub"},
      {"/tmp/*.x", "/tmp"},
      {"/x", "/"},
      {"missing/a", "missing"},
  };
  for (const Case& c : cases) EXPECT_EQ(listed_directory(c.spec), fs::path(c.directory)) << c.spec;
}

}  // namespace
}  // namespace gux
