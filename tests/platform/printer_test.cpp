#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;

// Each test in an empty directory, with GUX_PRINTER unset unless the test sets it.
class Printer : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("GUX_PRINTER"); }
  void TearDown() override { ::unsetenv("GUX_PRINTER"); }

  static void print(const std::string& text) {
    PrintJob job(printer_destination());
    job.write(text);
    job.finish();
  }

  static int failure_of(const std::string& destination) {
    try {
      PrintJob job(destination);
      job.write("line\r\n");
      job.finish();
    } catch (const Failure& f) {
      return f.code();
    }
    return 0;
  }

  testing::ScratchDirectory dir_;
};

TEST_F(Printer, EachJobIsAppendedToTheSpoolFileInTheCurrentDirectory) {
  EXPECT_EQ(printer_destination(), "GUX.PRN");
  print("first\r\n\f\r\n");
  print("second\r\n\f\r\n");
  EXPECT_EQ(read_bytes("GUX.PRN"), "first\r\n\f\r\nsecond\r\n\f\r\n");
}

TEST_F(Printer, APathInGuxPrinterIsAppendedTo) {
  { std::ofstream("printed.txt") << "old\n"; }
  ::setenv("GUX_PRINTER", "printed.txt", 1);
  print("job\r\n");
  EXPECT_EQ(read_bytes("printed.txt"), "old\njob\r\n");
  EXPECT_FALSE(fs::exists("GUX.PRN"));
}

TEST_F(Printer, ACommandGetsTheJobOnItsInputWithoutAShell) {
  // The words go to the command as they are: "$HOME;" would mean something to a shell.
  ::setenv("GUX_PRINTER", "|tee out.txt $HOME;", 1);
  print("to the command\r\n");
  EXPECT_EQ(read_bytes("out.txt"), "to the command\r\n");
  EXPECT_EQ(read_bytes("$HOME;"), "to the command\r\n");
}

TEST_F(Printer, AnythingThatFailsIsPrinterNotReady) {
  fs::create_directory("adir");
  EXPECT_EQ(failure_of("|false"), 27);                   // the command exits non-zero
  EXPECT_EQ(failure_of("|no-such-command-of-gux"), 27);  // cannot be started
  EXPECT_EQ(failure_of("|"), 27);                        // no command at all
  EXPECT_EQ(failure_of("adir"), 27);                     // a directory
  EXPECT_EQ(failure_of("missing/dir/printer"), 27);      // no such directory
}

// A job that fails part-way on the spool file (a full disk: here the file-size limit, in a
// child) cuts the spool back to its length before the job, so the next job does not follow
// half a row; where another program appended to it meanwhile, the spool is left as it is.
// Before, the spool kept the job's first bytes.
TEST_F(Printer, AJobThatFailsPartWayCutsTheSpoolBack) {
  const std::string before = "an earlier job\r\n\f";
  const std::string job_start = "first row\r\n";
  const bool other_writer[] = {false, true};
  for (const bool other : other_writer) {
    testing::write_bytes("GUX.PRN", before);
    const int code = testing::failure_code_in_child(
        [&] {
          ::signal(SIGXFSZ, SIG_IGN);
          PrintJob job("GUX.PRN");
          job.write(job_start);
          if (other) std::ofstream("GUX.PRN", std::ios::app) << "another program\r\n";
          const struct rlimit lowered = {4096, 4096};
          ::setrlimit(RLIMIT_FSIZE, &lowered);
          job.write(std::string(20000, 'x'));
          job.finish();
        },
        false);
    EXPECT_EQ(code, 27) << other;
    const std::string spool = read_bytes("GUX.PRN");
    if (other) {
      EXPECT_EQ(spool.size(), 4096u);
      EXPECT_TRUE(spool.starts_with(before + job_start + "another program\r\n"));
    } else {
      EXPECT_EQ(spool, before);
    }
  }
}

// A wait that stops the job the first time it is asked, and counts how often it was.
class StoppingWait : public PrintWait {
 public:
  bool stop_requested(int) override {
    ++asked;
    return true;
  }
  int asked = 0;
};

// True when this process has no child left, running or unreaped.
bool no_child_left() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// A command that never ends, and one that never reads its input, keep the job waiting:
// the job asks its wait, which stops it, and the job fails with 27, the command ended.
// Before, the job waited for the command as long as it ran.
TEST_F(Printer, ACommandThatKeepsTheJobWaitingIsStoppedWhenTheWaitSaysSo) {
  struct Case {
    const char* name;
    std::size_t bytes;  // a job larger than a pipe holds waits at writing, a small one at the end
  };
  const Case cases[] = {{"NeverEnds", 100}, {"NeverReads", 1 << 20}};
  for (const Case& c : cases) {
    StoppingWait wait;
    int code = 0;
    try {
      PrintJob job("|sleep 600", &wait);
      job.write(std::string(c.bytes, 'x'));
      job.finish();
    } catch (const Failure& f) {
      code = f.code();
    }
    EXPECT_EQ(code, 27) << c.name;
    EXPECT_EQ(wait.asked, 1) << c.name;
    EXPECT_TRUE(no_child_left()) << c.name;
  }
}

// A job left without finish() (a failure unwinding past it) waits the same way, and ends
// its command when the wait is stopped.
TEST_F(Printer, AJobLeftUnfinishedEndsItsCommandWhenTheWaitIsStopped) {
  StoppingWait wait;
  {
    PrintJob job("|sleep 600", &wait);
    job.write("line\r\n");
  }
  EXPECT_EQ(wait.asked, 1);
  EXPECT_TRUE(no_child_left());
}

// The program ending while a command runs (as a signal ends it, through exit()) ends the
// command too: here a child process ends in the middle of the wait, and the command it
// started has gone with it.
TEST_F(Printer, ACommandStillRunningWhenTheProgramEndsIsEnded) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t program = ::fork();
  if (program == 0) {
    ::close(report[0]);
    class ExitingWait : public PrintWait {
     public:
      explicit ExitingWait(int fd) : fd_(fd) {}
      bool stop_requested(int) override {
        // The command is this process's only child: its pid goes to the test, then the end.
        const std::string children =
            read_bytes("/proc/self/task/" + std::to_string(::getpid()) + "/children");
        [[maybe_unused]] const ssize_t n = ::write(fd_, children.data(), children.size());
        std::exit(3);
      }

     private:
      int fd_;
    } wait(report[1]);
    PrintJob job("|sleep 600", &wait);
    job.finish();
    ::_exit(0);
  }
  ::close(report[1]);
  char buffer[64] = {};
  const ssize_t got = ::read(report[0], buffer, sizeof buffer - 1);
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  ASSERT_GT(got, 0);
  const pid_t command = pid_t(std::atoi(buffer));
  ASSERT_GT(command, 0);
  EXPECT_EQ(::kill(command, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// A command that reads everything and ends is never stopped by a wait that would not stop
// it, however long it takes.
TEST_F(Printer, ACommandThatTakesItsTimeEndsNormallyWhenNotStopped) {
  class PatientWait : public PrintWait {
   public:
    bool stop_requested(int) override {
      ++asked;
      return false;
    }
    int asked = 0;
  } wait;
  testing::write_bytes("slow-printer", "#!/bin/sh\nsleep 0.3\nexec cat >out.txt\n");
  ASSERT_EQ(::chmod("slow-printer", 0755), 0);
  PrintJob job("|./slow-printer", &wait);
  job.write("slow\r\n");
  job.finish();
  EXPECT_GT(wait.asked, 0);
  EXPECT_EQ(read_bytes("out.txt"), "slow\r\n");
}

}  // namespace
}  // namespace gux
