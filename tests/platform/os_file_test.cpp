// Files written from the start and read whole, and the test of whether one can be read.
#include "platform/os_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using namespace gux::testing;

using OutputFileTest = ScratchDir;

// The 3000 rows come to 28890 bytes, from "row 0" to "row 2999" with their line ends, so the data
// has to survive being written out in several pieces.
TEST_F(OutputFileTest, CreatesTheFileWithExactlyTheBytesWrittenBeyondOneBlock) {
  std::string expected;
  {
    OutputFile file(dir_ / "TABLE.TXT");
    for (int i = 0; i < 3000; ++i) {
      const std::string row = "row " + std::to_string(i) + "\r\n";
      file.write(row);
      expected += row;
    }
    file.close();
  }
  EXPECT_EQ(read_bytes(dir_ / "TABLE.TXT"), expected);
}

// The old text is longer than the new one, so any part of it that was not cut off would show after
// "new".
TEST_F(OutputFileTest, EmptiesAFileThatExists) {
  write_bytes(dir_ / "OLD.TXT", "a much longer text than the new one\r\n");
  OutputFile file(dir_ / "OLD.TXT");
  file.write("new");
  file.close();
  EXPECT_EQ(read_bytes(dir_ / "OLD.TXT"), "new");
}

TEST_F(OutputFileTest, AppendsToAFileThatExistsInAppendMode) {
  write_bytes(dir_ / "GUX.PRN", "first job\f");
  OutputFile file(dir_ / "GUX.PRN", OutputFile::Mode::kAppend);
  file.write("second job\f");
  file.close();
  EXPECT_EQ(read_bytes(dir_ / "GUX.PRN"), "first job\fsecond job\f");
}

// The inner braces matter: the file object must be destroyed before the bytes are read back, as
// nothing calls close here.
TEST_F(OutputFileTest, GoingOutOfScopeWritesWhatIsLeftAndCloses) {
  {
    OutputFile file(dir_ / "SHORT.TXT");
    file.write("kept\r\n");
  }
  EXPECT_EQ(read_bytes(dir_ / "SHORT.TXT"), "kept\r\n");
}

TEST_F(OutputFileTest, OpeningWhatCannotBeWrittenIsTheMappedFailure) {
  ASSERT_EQ(::mkfifo((dir_ / "PIPE").c_str(), 0666), 0);
  // The umask can take bits away from the mode given to mkfifo, so it is set again. Otherwise the
  // pipe could fail for lack of permission and not for lack of a reader.
  ASSERT_EQ(::chmod((dir_ / "PIPE").c_str(), 0666), 0);
  write_bytes(dir_ / "LOCKED.TXT", "locked");
  ASSERT_EQ(::chmod((dir_ / "LOCKED.TXT").c_str(), 0444), 0);
  // The child process needs search permission on the directory to reach the files in it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  struct Case {
    fs::path path;
    int code;
  };
  // The codes follow the errno mapping: a missing directory or an empty path is 53, a directory
  // opened for writing is 64, and so is a name of 300 characters, above the usual limit of 255. A
  // pipe without a reader is 68 and a read-only file 70.
  const Case cases[] = {
      {dir_ / "no such dir" / "T.TXT", 53},
      {"", 53},
      {dir_, 64},
      {dir_ / std::string(300, 'a'), 64},
      {dir_ / "PIPE", 68},  // nobody reads it: answered at once instead of waiting
      {dir_ / "LOCKED.TXT", 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure_code_in_child([&] { OutputFile file(c.path); }, true), c.code)
        << c.path.string().substr(0, 60);
  }
  // An open that fails must not have emptied the file first.
  EXPECT_EQ(read_bytes(dir_ / "LOCKED.TXT"), "locked");
}

TEST_F(OutputFileTest, FullDiskIsDiskFullOnWriteOrClose) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // A short row may stay in a buffer, so the failure is allowed to come from either write or
  // close.
  EXPECT_EQ(failure_code_of([] {
              OutputFile file("/dev/full");
              file.write("a row of the table\r\n");
              file.close();
            }),
            61);
  // With 20000 bytes and no call to close, the failure has to come from write itself.
  EXPECT_EQ(failure_code_of([] {
              OutputFile file("/dev/full");
              file.write(std::string(20000, 'x'));
            }),
            61);
}

// Closing twice is allowed, but a later write must fail and not lose its text silently. Which code
// it gives is left open. The file exists and is empty, because opening alone creates it.
TEST_F(OutputFileTest, WritingAfterCloseIsAFailure) {
  OutputFile file(dir_ / "T.TXT");
  file.close();
  file.close();
  EXPECT_NE(failure_code_of([&] { file.write("late"); }), 0);
  EXPECT_EQ(read_bytes(dir_ / "T.TXT"), "");
}

// A table to a file, cut short by a full disk (here the file-size limit, in a child): 61,
// and the old file is as it was, whether it is replaced through a temporary file or, for a
// file with another hard link, in place. Before, it was emptied on opening and left with
// the first 4096 bytes of the new table.
TEST_F(OutputFileTest, AFullDiskLeavesTheOldFileAsItWas) {
  const std::string old_bytes = "the old table\r\n";
  const bool hard_link[] = {false, true};
  for (const bool linked : hard_link) {
    write_bytes(dir_ / "ROUGH.TXT", old_bytes);
    if (linked) fs::create_hard_link(dir_ / "ROUGH.TXT", dir_ / "OTHER.TXT");
    EXPECT_EQ(failure_code_in_child(
                  [&] {
                    ::signal(SIGXFSZ, SIG_IGN);
                    OutputFile file(dir_ / "ROUGH.TXT");
                    const struct rlimit lowered = {4096, 4096};
                    ::setrlimit(RLIMIT_FSIZE, &lowered);
                    for (int row = 0; row < 1000; ++row) file.write("a row of the new table\r\n");
                    file.close();
                  },
                  false),
              61)
        << linked;
    EXPECT_EQ(read_bytes(dir_ / "ROUGH.TXT"), old_bytes) << linked;
    const std::set<std::string> names = linked ? std::set<std::string>{"ROUGH.TXT", "OTHER.TXT"}
                                               : std::set<std::string>{"ROUGH.TXT"};
    EXPECT_EQ(names_in(dir_), names) << linked;
    fs::remove(dir_ / "OTHER.TXT");
  }
}

// A wait that stops the output the first time it is asked, and counts how often it was.
class StoppingWait : public PrintWait {
 public:
  bool stop_requested(int) override {
    ++asked;
    return true;
  }
  void wait_over() override { ++over; }
  int asked = 0;
  int over = 0;
};

// A named pipe whose reader goes away, and one whose reader never reads: the program is
// neither ended by SIGPIPE (the child keeps its default) nor kept waiting. The first is 68
// at once; the second waits through its PrintWait, which stops it: 68 again. Before, the
// first ended the process and the second blocked it for good.
TEST_F(OutputFileTest, ANamedPipeThatTakesNothingMoreIsDeviceUnavailable) {
  ASSERT_EQ(::mkfifo((dir_ / "PIPE").c_str(), 0644), 0);
  for (const bool reader_stays : {false, true}) {
    const int outcome = run_in_child(
        [&] {
          ::signal(SIGPIPE, SIG_DFL);
          const int reader = ::open((dir_ / "PIPE").c_str(), O_RDONLY | O_NONBLOCK);
          StoppingWait wait;
          const int code = failure_code_of([&] {
            OutputFile file(dir_ / "PIPE", OutputFile::Mode::kReplace, &wait);
            if (!reader_stays) ::close(reader);
            for (int row = 0; row < 20000; ++row) file.write("a row of the new table\r\n");
            file.close();
          });
          // 1xy for 68 after x questions to the wait and y ends of it; the code otherwise.
          return code == 68 ? 100 + 10 * wait.asked + wait.over : code;
        },
        false);
    EXPECT_EQ(outcome, reader_stays ? 111 : 100) << reader_stays;
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "PIPE"));
}

using ReadFileTest = ScratchDir;

// The 10005 bytes are far below the limit of 1 << 20, so the limit cuts nothing off, and the CR LF
// must come back unchanged.
TEST_F(ReadFileTest, ReadsTheWholeFile) {
  const std::string bytes = std::string(10000, 'a') + "\r\nend";
  write_bytes(dir_ / "ROAD1.GUX", bytes);
  EXPECT_EQ(read_file_up_to(dir_ / "ROAD1.GUX", 1 << 20), bytes);
}

// The device never reports an end, so only the limit stops the reading. The limit is not exact:
// 10000 may give up to 14095 bytes.
TEST_F(ReadFileTest, StopsNearTheLimitOnAnEndlessDevice) {
  const std::string bytes = read_file_up_to("/dev/zero", 10000);
  EXPECT_GE(bytes.size(), 10000u);
  EXPECT_LT(bytes.size(), 10000u + 4096u);
}

// An ordinary blocking open of a pipe waits for a writer, so this test would hang if the file were
// opened that way.
TEST_F(ReadFileTest, NamedPipeWithoutWriterReadsAsEmptyAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "PIPE").c_str(), 0644), 0);
  EXPECT_EQ(read_file_up_to(dir_ / "PIPE", 100), "");
}

// A missing file and a missing directory both give 53. A directory exists but cannot be read as a
// file, which gives 64.
TEST_F(ReadFileTest, WhatCannotBeReadIsTheMappedFailure) {
  EXPECT_EQ(failure_code_of([&] { read_file_up_to(dir_ / "NONE.GUX", 100); }), 53);
  EXPECT_EQ(failure_code_of([&] { read_file_up_to(dir_ / "nodir" / "NONE.GUX", 100); }), 53);
  EXPECT_EQ(failure_code_of([&] { read_file_up_to(dir_, 100); }), 64);
}

using FileExists = ScratchDir;

// Whether a name exists, not whether it may be read: asked as an ordinary user, a file that
// user may not read or only write exists all the same.
TEST_F(FileExists, AnswersForEveryKindOfNameWithoutFailing) {
  write_bytes(dir_ / "here.GUX", "x");
  write_bytes(dir_ / "secret.GUX", "x");
  write_bytes(dir_ / "writeonly.GUX", "x");
  // These modes would not stop the superuser from reading, so the question is put from a child
  // process below.
  ASSERT_EQ(::chmod((dir_ / "secret.GUX").c_str(), 0), 0);
  ASSERT_EQ(::chmod((dir_ / "writeonly.GUX").c_str(), 0222), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe.GUX").c_str(), 0644), 0);
  fs::create_directory(dir_ / "adir");
  // Both link targets are relative and are looked up from the directory of the link. The first
  // leads to a file and counts as existing; the second leads nowhere and does not.
  fs::create_symlink("here.GUX", dir_ / "link.GUX");
  fs::create_symlink("gone.GUX", dir_ / "dangling.GUX");
  struct Case {
    fs::path path;
    bool exists;
  };
  const Case cases[] = {
      {dir_ / "here.GUX", true},
      {dir_ / "secret.GUX", true},
      {dir_ / "writeonly.GUX", true},
      {dir_ / "pipe.GUX", true},  // answered at once, without waiting for a writer
      {dir_ / "link.GUX", true},
      {dir_ / "HERE.GUX", false},  // another name: only the exact one is looked at
      {dir_ / "gone.GUX", false},
      {dir_ / "dangling.GUX", false},
      {dir_ / "adir", false},
      {dir_ / "nodir" / "x.GUX", false},
      {dir_ / std::string(5000, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The answer comes back from the child as a number, so true and false are turned into 1 and 0
    // on both sides.
    EXPECT_EQ(run_in_child([&] { return file_exists(c.path) ? 1 : 0; }, true), c.exists ? 1 : 0)
        << c.path.string().substr(0, 60);
  }
}

}  // namespace
}  // namespace gux
