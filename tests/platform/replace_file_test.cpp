// Saving a file's whole contents: the atomic replacement, and the writing in place where a
// rename could not keep the file what it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/failure.h"
#include "platform/os_file.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using namespace gux::testing;

using ReplaceFile = ScratchDir;

TEST_F(ReplaceFile, CreatesANewFileWithTheDefaultPermissions) {
  const mode_t mask = umask(0);
  umask(mask);

  replace_file_contents(dir_ / "NEW.GUX", "abc\r\n");

  EXPECT_EQ(read_bytes(dir_ / "NEW.GUX"), "abc\r\n");
  struct stat st;
  ASSERT_EQ(stat((dir_ / "NEW.GUX").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"NEW.GUX"});
}

TEST_F(ReplaceFile, ReplacesAFileAndKeepsItsPermissions) {
  write_bytes(dir_ / "OLD.GUX", "a much longer old content that must vanish entirely\r\n");
  ASSERT_EQ(chmod((dir_ / "OLD.GUX").c_str(), 0640), 0);

  replace_file_contents(dir_ / "OLD.GUX", "new\r\n");

  EXPECT_EQ(read_bytes(dir_ / "OLD.GUX"), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat((dir_ / "OLD.GUX").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"OLD.GUX"});
}

TEST_F(ReplaceFile, OfABareNameGoesToTheCurrentDirectory) {
  replace_file_contents("HERE.GUX", "here\r\n");

  EXPECT_EQ(read_bytes(dir_ / "HERE.GUX"), "here\r\n");
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"HERE.GUX"});
}

TEST_F(ReplaceFile, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
  write_bytes(dir_ / "REAL.GUX", "old\r\n");
  fs::create_symlink("REAL.GUX", dir_ / "LINK.GUX");

  replace_file_contents(dir_ / "LINK.GUX", "new\r\n");

  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.GUX"));
  EXPECT_EQ(read_bytes(dir_ / "REAL.GUX"), "new\r\n");
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"LINK.GUX", "REAL.GUX"}));
}

TEST_F(ReplaceFile, IntoAMissingDirectoryIsFileNotFoundAndLeavesNothing) {
  EXPECT_EQ(failure_code_of([&] { replace_file_contents(dir_ / "nodir" / "X.GUX", "x"); }), 53);
  EXPECT_TRUE(names_in(dir_).empty());
}

TEST_F(ReplaceFile, ToANameEndingInASlashIsABadFileName) {
  EXPECT_EQ(failure_code_of([&] { replace_file_contents(dir_.string() + "/", "x"); }), 64);
  EXPECT_TRUE(names_in(dir_).empty());
}

TEST_F(ReplaceFile, OverADirectoryFailsAndRemovesItsTemporaryFile) {
  fs::create_directory(dir_ / "SUB.GUX");
  write_bytes(dir_ / "SUB.GUX" / "inside", "keep");

  EXPECT_NE(failure_code_of([&] { replace_file_contents(dir_ / "SUB.GUX", "x"); }), 0);

  EXPECT_EQ(names_in(dir_), std::set<std::string>{"SUB.GUX"});
  EXPECT_EQ(read_bytes(dir_ / "SUB.GUX" / "inside"), "keep");
}

// Runs the save in a child process under a file-size limit, which cuts writes short as a
// full disk does (the limit and the ignored signal stay in the child).
int replace_under_size_limit(const fs::path& path, const std::string& bytes, rlim_t limit,
                             bool as_ordinary_user = false) {
  return failure_code_in_child(
      [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit lowered = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        replace_file_contents(path, bytes);
      },
      as_ordinary_user);
}

TEST_F(ReplaceFile, CutShortKeepsTheOldFileWholeAsDiskFull) {
  const std::string old_bytes = "\"Old road\"\r\n0\r\n";
  write_bytes(dir_ / "ROAD.GUX", old_bytes);

  EXPECT_EQ(replace_under_size_limit(dir_ / "ROAD.GUX", std::string(20000, 'x'), 4096), 61);

  EXPECT_EQ(read_bytes(dir_ / "ROAD.GUX"), old_bytes);
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"ROAD.GUX"});
}

// A file that may not be written is not replaced either: the rename that replaces a file
// needs only the directory's permission, the file's own must be asked too. The writer runs
// as an ordinary user (root may write anything).
TEST_F(ReplaceFile, LeavesAFileThatMayNotBeWrittenAsDiskWriteProtect) {
  const std::string old_bytes = "\"Kept road\"\r\n0\r\n";
  write_bytes(dir_ / "KEPT.GUX", old_bytes);
  ASSERT_EQ(::chmod((dir_ / "KEPT.GUX").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);

  EXPECT_EQ(
      failure_code_in_child([&] { replace_file_contents(dir_ / "KEPT.GUX", "new\r\n"); }, true),
      70);

  EXPECT_EQ(read_bytes(dir_ / "KEPT.GUX"), old_bytes);
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"KEPT.GUX"});
}

// A device or a named pipe is written where it stands and stays what it is.
TEST_F(ReplaceFile, ToANamedPipeWritesIntoThePipe) {
  const fs::path pipe = dir_ / "PIPE.GUX";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  replace_file_contents(pipe, "through\r\n");

  char buffer[32] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 9);
  EXPECT_EQ(std::string(buffer), "through\r\n");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"PIPE.GUX"});
}

// /dev/stdout and /dev/fd/N of a pipe are links to "pipe:[N]", which names no file: the
// pipe is written through the link (it was "File not found"), and a reader that goes away
// part-way is a failure that says so.
TEST_F(ReplaceFile, ThroughTheLinkOfADescriptorWritesIntoItsPipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const fs::path link = "/dev/fd/" + std::to_string(ends[1]);
  replace_file_contents(link, "through\r\n");
  char buffer[32] = {};
  EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 9);
  EXPECT_EQ(std::string(buffer), "through\r\n");

  // More than the pipe holds, to a reader that reads a little and goes.
  ::signal(SIGPIPE, SIG_IGN);
  std::thread reader([fd = ends[0]] {
    pollfd ready{fd, POLLIN, 0};
    char some[100];
    if (::poll(&ready, 1, 10'000) == 1) {
      [[maybe_unused]] const ssize_t got = read(fd, some, sizeof some);
    }
    close(fd);
  });
  int error = 0;
  try {
    replace_file_contents(link, std::string(1 << 20, 'x'));
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), 68);
    error = failure.os_error();
  }
  reader.join();
  close(ends[1]);
  EXPECT_EQ(error, EPIPE);
}

// A symbolic link to nothing is written through, by a save and by a table alike: the file
// it names is made and the link stays; where the link names a folder that does not exist,
// 53 and nothing is made. Before, a save put a plain file in the link's place.
TEST_F(ReplaceFile, ALinkToNothingIsWrittenThroughAndStaysALink) {
  struct Writer {
    const char* name;
    std::function<void(const fs::path&)> write;
  };
  const Writer writers[] = {
      {"Save", [](const fs::path& p) { replace_file_contents(p, "new\r\n"); }},
      {"Table",
       [](const fs::path& p) {
         OutputFile file(p);
         file.write("new\r\n");
         file.close();
       }},
  };
  for (const Writer& w : writers) {
    fs::create_symlink("GONE.GUX", dir_ / "LINK.GUX");
    fs::create_symlink("nodir/GONE.GUX", dir_ / "FAR.GUX");

    w.write(dir_ / "LINK.GUX");
    EXPECT_EQ(failure_code_of([&] { w.write(dir_ / "FAR.GUX"); }), 53) << w.name;

    EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.GUX")) << w.name;
    EXPECT_TRUE(fs::is_symlink(dir_ / "FAR.GUX")) << w.name;
    EXPECT_EQ(read_bytes(dir_ / "GONE.GUX"), "new\r\n") << w.name;
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"LINK.GUX", "FAR.GUX", "GONE.GUX"})) << w.name;
    for (const char* name : {"LINK.GUX", "FAR.GUX", "GONE.GUX"}) fs::remove(dir_ / name);
  }
}

// The id of a process that has ended.
pid_t ended_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// A temporary file that a process ended by kill -9 left behind carries its process id, and
// the next save of that name removes it; one of a process still running, one of another
// name and one not of that form stay. Before, they stayed for good.
TEST_F(ReplaceFile, RemovesTheTemporaryFilesOfItsNameThatAGoneProcessLeft) {
  const std::string gone = ".ROAD.GUX.tmp-" + std::to_string(ended_process()) + "-a1B2c3";
  const std::string running = ".ROAD.GUX.tmp-" + std::to_string(::getppid()) + "-a1B2c3";
  const std::string other_name = ".OTHER.GUX.tmp-" + std::to_string(ended_process()) + "-a1B2c3";
  const std::string other_form = ".ROAD.GUX.tmp-a1B2c3";
  for (const std::string& name : {gone, running, other_name, other_form}) {
    write_bytes(dir_ / name, "left");
  }

  replace_file_contents(dir_ / "ROAD.GUX", "new\r\n");

  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"ROAD.GUX", running, other_name, other_form}));
}

// --- Where a rename could not keep the file what it was, it is written in place ----------

struct InPlaceCase {
  const char* name;
  std::string old_bytes;
  std::string new_bytes;
};

// A file the user may write in a directory the user may not: a temporary file cannot be made
// beside it, so the file itself takes the new bytes, cut to their length only at the end.
TEST_F(ReplaceFile, WritesInPlaceInADirectoryThatMayNotBeWritten) {
  const InPlaceCase cases[] = {
      {"Shorter", "\"a long old title\"\r\n1\r\n2\r\n3\r\n", "\"new\"\r\n"},
      {"Longer", "\"old\"\r\n", std::string(300, 'n') + "\r\n"},
      {"SameLength", "\"old\"\r\n", "\"new\"\r\n"},
      {"Empty", "\"old\"\r\n", ""},
  };
  for (const InPlaceCase& c : cases) {
    const fs::path file = dir_ / "ROAD.GUX";
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    write_bytes(file, c.old_bytes);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const ino_t inode = stat_of(file).st_ino;

    EXPECT_EQ(failure_code_in_child([&] { replace_file_contents(file, c.new_bytes); }, true), 0)
        << c.name;

    EXPECT_EQ(read_bytes(file), c.new_bytes) << c.name;
    EXPECT_EQ(stat_of(file).st_ino, inode) << c.name;
    EXPECT_EQ(stat_of(file).st_mode & 07777, 0666u) << c.name;
    EXPECT_EQ(names_in(dir_), std::set<std::string>{"ROAD.GUX"}) << c.name;
  }
}

// Longer new contents that a full disk (here the file-size limit) stops from growing the file
// leave the old file whole.
TEST_F(ReplaceFile, InPlaceWriteThatCannotGrowKeepsTheOldFileWholeAsDiskFull) {
  const std::string old_bytes = "\"Old road\"\r\n0\r\n";
  write_bytes(dir_ / "ROAD.GUX", old_bytes);
  ASSERT_EQ(::chmod((dir_ / "ROAD.GUX").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);

  EXPECT_EQ(replace_under_size_limit(dir_ / "ROAD.GUX", std::string(20000, 'x'), 4096, true), 61);

  EXPECT_EQ(read_bytes(dir_ / "ROAD.GUX"), old_bytes);
}

// What a save under a file-size limit ended with, in a child process: the failure code, and
// 100 more when the failure says the old contents could not be restored.
int outcome_under_size_limit(const fs::path& path, const std::string& bytes, rlim_t limit,
                             bool as_ordinary_user) {
  return run_in_child(
      [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit lowered = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        try {
          replace_file_contents(path, bytes);
        } catch (const Failure& f) {
          return f.code() + (f.note() == FailureNote::kFileNotRestored ? 100 : 0);
        }
        return 0;
      },
      as_ordinary_user);
}

// A write in place that the file-size limit cuts short part-way, with new contents no longer
// than the old (so nothing is reserved first): the old bytes are put back, byte for byte.
// Before, the file kept the new contents' first 4096 bytes and the rest of the old.
TEST_F(ReplaceFile, InPlaceWriteCutShortPartWayPutsTheOldBytesBack) {
  std::string old_bytes;
  for (int i = 0; old_bytes.size() < 10000; ++i) old_bytes += std::to_string(i) + "\r\n";
  struct Case {
    const char* name;
    std::size_t new_size;
    bool hard_link;  // else a directory that may not be written, as an ordinary user
  };
  const Case cases[] = {
      {"ShorterWithAHardLink", 8000, true},
      {"SameLengthWithAHardLink", old_bytes.size(), true},
      {"ShorterInAReadOnlyDirectory", 8000, false},
      {"SameLengthInAReadOnlyDirectory", old_bytes.size(), false},
  };
  for (const Case& c : cases) {
    const fs::path file = dir_ / "ROAD.GUX";
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    fs::remove(dir_ / "COPY.GUX");
    write_bytes(file, old_bytes);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    if (c.hard_link) {
      ASSERT_EQ(::link(file.c_str(), (dir_ / "COPY.GUX").c_str()), 0);
    } else {
      ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    }
    const ino_t inode = stat_of(file).st_ino;

    EXPECT_EQ(outcome_under_size_limit(file, std::string(c.new_size, 'n'), 4096, !c.hard_link), 61)
        << c.name;

    EXPECT_EQ(read_bytes(file), old_bytes) << c.name;
    EXPECT_EQ(stat_of(file).st_ino, inode) << c.name;
  }
}

// A file the user may write but not read, in a directory the user may not write: its old
// bytes cannot be kept, so a write cut short part-way says that the file was not restored.
TEST_F(ReplaceFile, InPlaceWriteThatCannotPutTheOldBytesBackSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the save as another user";
  const fs::path file = dir_ / "ROAD.GUX";
  write_bytes(file, std::string(10000, 'o'));
  ASSERT_EQ(::chmod(file.c_str(), 0222), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);

  EXPECT_EQ(outcome_under_size_limit(file, std::string(8000, 'n'), 4096, true), 161);

  EXPECT_EQ(read_bytes(file), std::string(4096, 'n') + std::string(10000 - 4096, 'o'));
}

TEST_F(ReplaceFile, KeepsTheHardLinksOfAFile) {
  write_bytes(dir_ / "ROAD.GUX", "\"a longer old title\"\r\n");
  ASSERT_EQ(::link((dir_ / "ROAD.GUX").c_str(), (dir_ / "COPY.GUX").c_str()), 0);

  replace_file_contents(dir_ / "ROAD.GUX", "\"new\"\r\n");

  EXPECT_EQ(read_bytes(dir_ / "COPY.GUX"), "\"new\"\r\n");
  EXPECT_EQ(stat_of(dir_ / "ROAD.GUX").st_ino, stat_of(dir_ / "COPY.GUX").st_ino);
  EXPECT_EQ(stat_of(dir_ / "ROAD.GUX").st_nlink, 2u);
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"COPY.GUX", "ROAD.GUX"}));
}

// Root saving another user's file gives the replacement that user's owner and group.
TEST_F(ReplaceFile, KeepsTheOwnerAndGroupOfAFileSavedByRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path file = dir_ / "ROAD.GUX";
  write_bytes(file, "\"old\"\r\n");
  ASSERT_EQ(::chown(file.c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

  replace_file_contents(file, "\"new\"\r\n");

  const struct stat st = stat_of(file);
  EXPECT_EQ(st.st_uid, kOrdinaryUser);
  EXPECT_EQ(st.st_gid, kOrdinaryGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_bytes(file), "\"new\"\r\n");
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"ROAD.GUX"});
}

// An ordinary user may write a file of another owner or group but cannot give a new file
// that owner or group: the file is written in place and stays whose it was.
TEST_F(ReplaceFile, WritesInPlaceAFileWhoseOwnerOrGroupTheUserCannotGive) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can set up a file of another user";
  struct OwnerCase {
    const char* name;
    uid_t uid;
    gid_t gid;
  };
  const OwnerCase cases[] = {
      {"AnotherOwner", 0, 0},
      {"AnotherGroup", kOrdinaryUser, 0},
  };
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  for (const OwnerCase& c : cases) {
    const fs::path file = dir_ / "ROAD.GUX";
    write_bytes(file, "\"a longer old title\"\r\n");
    ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const ino_t inode = stat_of(file).st_ino;

    EXPECT_EQ(failure_code_in_child([&] { replace_file_contents(file, "\"new\"\r\n"); }, true), 0)
        << c.name;

    const struct stat st = stat_of(file);
    EXPECT_EQ(st.st_uid, c.uid) << c.name;
    EXPECT_EQ(st.st_gid, c.gid) << c.name;
    EXPECT_EQ(st.st_ino, inode) << c.name;
    EXPECT_EQ(read_bytes(file), "\"new\"\r\n") << c.name;
    EXPECT_EQ(names_in(dir_), std::set<std::string>{"ROAD.GUX"}) << c.name;
  }
}

}  // namespace
}  // namespace gux
