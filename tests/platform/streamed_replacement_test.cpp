// A replaced file written in pieces: the bytes reach the disk as they come (the temporary
// file, or the file itself where it is written in place), never all gathered in memory,
// and a failure part-way or a replacement given up leaves the old file byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/os_file.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using namespace gux::testing;

using StreamedReplacement = ScratchDir;

// Contents are compared with EXPECT_TRUE: a failure printing a megabyte of bytes helps no one.

// How the file is replaced: through a temporary file and a rename, or in place (kept for
// its hard link, or for a directory the ordinary user may not write).
enum class Way { kRename, kInPlaceForAHardLink, kInPlaceInAReadOnlyDirectory };

struct WayCase {
  const char* name;
  Way way;
};

const WayCase kWays[] = {
    {"Rename", Way::kRename},
    {"InPlaceForAHardLink", Way::kInPlaceForAHardLink},
    {"InPlaceInAReadOnlyDirectory", Way::kInPlaceInAReadOnlyDirectory},
};

// Old contents of recognisable lines, shorter than what replaces them.
std::string old_contents() {
  std::string bytes;
  for (int i = 0; bytes.size() < 10000; ++i) bytes += "old " + std::to_string(i) + "\r\n";
  return bytes;
}

// The new contents' piece number `i`, each one different.
std::string piece(int i) {
  return std::to_string(i) + std::string(990, 'n') + "\r\n";
}

// The first `count` pieces, one after another.
std::string pieces(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += piece(i);
  return bytes;
}

class OldFile {
 public:
  OldFile(const fs::path& dir, Way way) : dir_(dir), file_(dir / "TABLE.TXT") {
    ::chmod(dir_.c_str(), 0700);
    fs::remove(dir_ / "LINK.TXT");
    write_bytes(file_, old_contents());
    ::chmod(file_.c_str(), 0666);
    if (way == Way::kInPlaceForAHardLink) ::link(file_.c_str(), (dir_ / "LINK.TXT").c_str());
    if (way == Way::kInPlaceInAReadOnlyDirectory) ::chmod(dir_.c_str(), 0555);
    names_ = names_in(dir_);
    inode_ = stat_of(file_).st_ino;
  }
  const fs::path& file() const { return file_; }
  // The size of the file the new bytes go to now: the temporary file beside the target,
  // or the target itself when there is none.
  std::uintmax_t size_written() const {
    for (const std::string& name : names_in(dir_)) {
      if (!names_.contains(name)) return fs::file_size(dir_ / name);
    }
    return fs::file_size(file_);
  }
  // The file is the old one, byte for byte, and nothing is left beside it.
  void expect_old_file(const char* name) const {
    EXPECT_TRUE(read_bytes(file_) == old_contents()) << name;
    EXPECT_EQ(stat_of(file_).st_ino, inode_) << name;
    EXPECT_EQ(names_in(dir_), names_) << name;
  }

 private:
  fs::path dir_;
  fs::path file_;
  std::set<std::string> names_;
  ino_t inode_ = 0;
};

bool as_ordinary_user(Way way) {
  return way == Way::kInPlaceInAReadOnlyDirectory;
}

// Before the commit the bytes written are on disk already; the commit makes them the
// whole file. Before, they were gathered in memory and nothing was written until then.
TEST_F(StreamedReplacement, BytesReachTheDiskAsTheyAreWritten) {
  constexpr int kPieces = 1000;
  for (const WayCase& c : kWays) {
    const OldFile old(dir_, c.way);
    const int outcome = run_in_child(
        [&] {
          FileReplacement replacement(old.file());
          for (int i = 0; i < kPieces; ++i) replacement.write(piece(i));
          if (old.size_written() < pieces(kPieces).size()) return 1;
          replacement.commit();
          return 0;
        },
        as_ordinary_user(c.way));
    EXPECT_EQ(outcome, 0) << c.name;
    EXPECT_TRUE(read_bytes(old.file()) == pieces(kPieces)) << c.name;
  }
}

// A table written through an output file goes out in blocks as well, not at close().
TEST_F(StreamedReplacement, AnOutputFileSendsItsBytesBeforeItCloses) {
  for (const WayCase& c : kWays) {
    const OldFile old(dir_, c.way);
    const int outcome = run_in_child(
        [&] {
          OutputFile file(old.file());
          for (int i = 0; i < 1000; ++i) file.write(piece(i));
          // At most the last block may be waiting in memory.
          if (old.size_written() + 8192 < pieces(1000).size()) return 1;
          file.close();
          return 0;
        },
        as_ordinary_user(c.way));
    EXPECT_EQ(outcome, 0) << c.name;
    EXPECT_TRUE(read_bytes(old.file()) == pieces(1000)) << c.name;
  }
}

// A replacement given up before its commit (an error elsewhere ended the table) leaves
// the old file: the temporary file is removed, a file written in place gets its old bytes.
TEST_F(StreamedReplacement, GivenUpBeforeTheCommitLeavesTheOldFile) {
  for (const WayCase& c : kWays) {
    const OldFile old(dir_, c.way);
    const int outcome = run_in_child(
        [&] {
          FileReplacement replacement(old.file());
          for (int i = 0; i < 30; ++i) replacement.write(piece(i));
          return 0;
        },
        as_ordinary_user(c.way));
    EXPECT_EQ(outcome, 0) << c.name;
    old.expect_old_file(c.name);
  }
}

// A file-size limit (as a full disk) cuts the writing short part-way through the pieces:
// the write fails with 61, the commit after it fails the same without writing, and the old
// file is there byte for byte. 200 more tells that the commit did not fail.
TEST_F(StreamedReplacement, AWriteCutShortPartWayLeavesTheOldFile) {
  for (const WayCase& c : kWays) {
    const OldFile old(dir_, c.way);
    const int outcome = run_in_child(
        [&] {
          ::signal(SIGXFSZ, SIG_IGN);
          const struct rlimit lowered = {20000, 20000};
          ::setrlimit(RLIMIT_FSIZE, &lowered);
          FileReplacement replacement(old.file());
          const int code = failure_code_of([&] {
            for (int i = 0; i < 100; ++i) replacement.write(piece(i));
          });
          const int again = failure_code_of([&] { replacement.commit(); });
          return code + (again == code ? 0 : 200);
        },
        as_ordinary_user(c.way));
    EXPECT_EQ(outcome, 61) << c.name;
    old.expect_old_file(c.name);
  }
}

}  // namespace
}  // namespace gux
