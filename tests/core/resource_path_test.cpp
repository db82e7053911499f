#include "core/resource_path.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gux {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh, empty current directory and restores the old one after.
class ResourceLookup : public ::testing::Test {
 protected:
  void make_file(const std::string& name) { std::ofstream(dir / name) << "x\r\n"; }

  static bool is(const std::optional<fs::path>& found, const fs::path& expected) {
    std::error_code ec;
    return found && fs::equivalent(*found, expected, ec);
  }

  testing::ScratchDirectory dir;
};

TEST_F(ResourceLookup, FindsTheFileInTheCurrentDirectoryFirst) {
  make_file("GUX.EN");
  EXPECT_TRUE(is(find_resource("GUX.EN"), dir / "GUX.EN"));
}

// Names that no other directory has, so that no exact name elsewhere comes first.
TEST_F(ResourceLookup, MatchesANameInTheCurrentDirectoryWhateverItsLetterCase) {
  make_file("gux.qq");
  EXPECT_TRUE(is(find_resource("GUX.QQ"), dir / "gux.qq"));
  make_file("Gux.Zz");
  EXPECT_TRUE(is(find_resource("gux.zz"), dir / "Gux.Zz"));
}

// Scanning a large current directory for another letter case is slow, so every directory
// is first asked for the exact name: the shipped file beside the program wins.
TEST_F(ResourceLookup, TheExactNameBesideTheProgramComesBeforeAnotherCaseInTheCurrentDirectory) {
  make_file("gux.en");
  EXPECT_TRUE(is(find_resource("GUX.EN"), fs::path(GUX_BINARY_DIR) / "GUX.EN"));
}

TEST_F(ResourceLookup, PrefersTheExactNameToOneInAnotherCase) {
  make_file("gux.fr");
  make_file("GUX.FR");
  EXPECT_TRUE(is(find_resource("GUX.FR"), dir / "GUX.FR"));
}

TEST_F(ResourceLookup, FallsBackToTheFilesBesideTheProgram) {
  // The build copies the shipped resources beside its executables, this test's included.
  EXPECT_TRUE(is(find_resource("GUX.EN"), fs::path(GUX_BINARY_DIR) / "GUX.EN"));
}

TEST_F(ResourceLookup, PassesOverADirectoryOfTheSameName) {
  fs::create_directory(dir / "GUX.EN");
  fs::create_directory(dir / "gux.en");
  EXPECT_TRUE(is(find_resource("GUX.EN"), fs::path(GUX_BINARY_DIR) / "GUX.EN"));
}

TEST_F(ResourceLookup, FindsNothingForANameNoPlaceHas) {
  EXPECT_EQ(find_resource("GUX.QQ-NOT-SHIPPED"), std::nullopt);
  EXPECT_EQ(find_resource(""), std::nullopt);
}

}  // namespace
}  // namespace gux
