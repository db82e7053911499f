// The shared test support itself: a fixture that is wrong must fail, and a scratch
// directory must leave nothing behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/expected_screen.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

TEST(ExpectedScreenHelper, TextRunningOffTheScreenFailsTheTest) {
  // From column 79, "abc" would need column 81. The macro passes only if put reports a nonfatal
  // failure containing the given text.
  EXPECT_NONFATAL_FAILURE(testing::ExpectedScreen().put(1, 79, "abc", 15, 0), "outside the screen");
  EXPECT_NONFATAL_FAILURE(testing::ExpectedScreen().put(26, 1, "a", 15, 0), "row 26, column 1");
  EXPECT_NONFATAL_FAILURE(testing::ExpectedScreen().put(3, 0, "a", 15, 0), "row 3, column 0");
}

TEST(ExpectedScreenHelper, TheLastCellIsOnTheScreen) {
  testing::ExpectedScreen e;
  // Starting at 79, "b" lands exactly in column 80, and 30 becomes a blinking 14.
  e.put(25, 79, "ab", 16 + 14, 1);
  EXPECT_EQ(e.frame.at(25, 80), (Cell{'b', 14, 1, true}));
}

TEST(ScratchDirectory, IsAnEmptyCurrentDirectoryRemovedWithWhatItHoldsAtTheEnd) {
  const fs::path before = fs::current_path();
  fs::path made;
  {
    testing::ScratchDirectory scratch;
    // Copied out because scratch is destroyed with the inner block, while the path is still needed
    // afterwards.
    made = scratch.path();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), made));
    EXPECT_TRUE(fs::is_empty(made));
    // A directory with a file in it makes the removal prove that it is recursive; the relative
    // names land in the scratch directory.
    fs::create_directory("sub");
    std::ofstream("sub/file") << "x";
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace gux
