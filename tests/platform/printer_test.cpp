#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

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

}  // namespace
}  // namespace gux
