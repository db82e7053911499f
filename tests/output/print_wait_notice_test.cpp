// A print job kept waiting by its command, on the in-memory terminal: the notice that the
// program waits, and Esc, which stops the command and fails the job with 27.
#include "shell/print_wait_notice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "output/destination_menu.h"
#include "output/output_channel.h"
#include "platform/colours.h"
#include "platform/failure.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"
#include "support/expected_screen.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

const std::string kWorking = "  Working... Just a moment, please. ";

class PrintCommandWait : public testing::ScratchDir {
 protected:
  void SetUp() override { ::setenv("GUX_PRINTER", "|sleep 600", 1); }
  void TearDown() override { ::unsetenv("GUX_PRINTER"); }

  // Prints `bytes` as one job, as a table does; the failure code that leaves it, 0 for none.
  int print(const std::string& bytes) {
    try {
      OutputChannel channel(t.app, destination::kPrinter, "lpt1:");
      channel.text().print(bytes);
      channel.close();
    } catch (const Failure& f) {
      return f.code();
    }
    return 0;
  }

  static bool no_child_left() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
  }

  testing::TestApp t;
};

// The notice the screen shows while the command keeps the job waiting: four rows under
// the Working notice, in black on white.
void expect_notice(const Framebuffer& shown) {
  EXPECT_EQ(shown.text(15, 20, 36), "  Waiting for the print command...  ");
  EXPECT_EQ(shown.text(16, 20, 36), "  Press <Esc> to stop it.           ");
  for (int row = 14; row <= 17; ++row) {
    if (row == 14 || row == 17) {
      EXPECT_EQ(shown.text(row, 20, 36), std::string(36, ' '));
    }
    EXPECT_EQ(shown.at(row, 20).fg, colour::kBlack) << row;
    EXPECT_EQ(shown.at(row, 20).bg, colour::kWhite) << row;
    EXPECT_EQ(shown.at(row, 55).bg, colour::kWhite) << row;
    EXPECT_EQ(shown.at(row, 56).bg, colour::kBlack) << row;
  }
}

// A command that never ends (the job waits at its end) and one that never reads (the job
// waits to write): the notice shows, Esc stops the command and the job fails with 27.
// Before, the program waited for the command and read no key.
TEST_F(PrintCommandWait, EscStopsACommandThatKeepsTheJobWaiting) {
  struct Case {
    const char* name;
    std::size_t bytes;
  };
  const Case cases[] = {{"NeverEnds", 100}, {"NeverReads", 1 << 20}};
  for (const Case& c : cases) {
    show_working_notice(t.screen);
    const std::size_t read_before = t.term.keys_read();
    t.term.press(Key::chr(ascii::kEsc));
    EXPECT_EQ(print(std::string(c.bytes, 'x')), 27) << c.name;
    ASSERT_EQ(t.term.keys_read(), read_before + 1) << c.name;
    const Framebuffer& shown = t.term.frame_at_key(read_before);
    expect_notice(shown);
    EXPECT_EQ(shown.text(11, 20, 36), kWorking) << c.name;
    EXPECT_TRUE(no_child_left()) << c.name;
  }
}

// With the continuing handling armed, the stopped job shows "Printer not ready" and the
// operation goes on.
TEST_F(PrintCommandWait, AStoppedJobIsPrinterNotReadyOnTheErrorScreenOnceArmed) {
  arm_continuing_handling(t.app);
  t.term.press(Key::chr(ascii::kEsc)).type("\r");
  EXPECT_EQ(print("line\r\n"), 0);
  EXPECT_EQ(t.screen.frame().text(21, 3, 29), "  Error --> Printer not ready");
  // The notice is gone from behind the error screen: the rows it covered are as before.
  for (int row = 14; row <= 17; ++row) {
    EXPECT_EQ(t.screen.frame().text(row, 20, 36), std::string(36, ' ')) << row;
    EXPECT_EQ(t.screen.frame().at(row, 20).bg, colour::kBlack) << row;
  }
  EXPECT_EQ(t.term.keys_left(), 0u);
  EXPECT_TRUE(no_child_left());
}

// Keys other than Esc do not stop the job; they are kept for what reads keys next.
TEST_F(PrintCommandWait, OtherKeysDoNotStopTheJob) {
  t.term.type("a").press(Key::chr(ascii::kEsc));
  Screen& screen = t.screen;
  PrintWaitNotice wait(screen);
  EXPECT_FALSE(wait.stop_requested(1));
  EXPECT_EQ(t.term.keys_left(), 2u);
  EXPECT_EQ(screen.read_key(), Key::chr('a'));
  EXPECT_TRUE(wait.stop_requested(1));
  EXPECT_EQ(t.term.keys_left(), 0u);
}

}  // namespace
}  // namespace gux
