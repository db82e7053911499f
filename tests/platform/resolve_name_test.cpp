// The name to read a file by when its exact name is missing: the one entry of the same
// directory whose name differs only in letter case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/name_case.h"
#include "platform/os_file.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using namespace gux::testing;

TEST(SameNameIgnoringCase, ComparesAsciiLettersWithoutRegardToCase) {
  EXPECT_TRUE(same_name_ignoring_case("road1.gux", "ROAD1.GUX"));
  EXPECT_TRUE(same_name_ignoring_case("Gux.En", "GUX.EN"));
  EXPECT_TRUE(same_name_ignoring_case("", ""));
  EXPECT_FALSE(same_name_ignoring_case("road1.gux", "road1.gu"));
  EXPECT_FALSE(same_name_ignoring_case("road1.gux", "road2.gux"));
  EXPECT_FALSE(same_name_ignoring_case("a[", "A{"));  // '[' and '{' are 32 apart, not letters
  EXPECT_FALSE(same_name_ignoring_case("\xc3\xa9", "\xc3\x89"));  // only ASCII letters fold
}

using ResolveExistingName = ScratchDir;

TEST_F(ResolveExistingName, TakesTheOneNameThatDiffersOnlyInCase) {
  write_bytes(dir_ / "road1.gux", "1");
  write_bytes(dir_ / "Exact.GUX", "e");
  write_bytes(dir_ / "Two.gux", "2");
  write_bytes(dir_ / "TWO.gux", "2");
  fs::create_directory(dir_ / "adir.gux");
  fs::create_directory(dir_ / "sub");
  write_bytes(dir_ / "sub" / "inner.gux", "i");
  struct Case {
    fs::path asked;
    fs::path resolved;
  };
  const Case cases[] = {
      {dir_ / "ROAD1.GUX", dir_ / "road1.gux"},
      {dir_ / "road1.gux", dir_ / "road1.gux"},
      {dir_ / "Exact.GUX", dir_ / "Exact.GUX"},
      {dir_ / "two.GUX", dir_ / "two.GUX"},    // two candidates: the exact name holds
      {dir_ / "ADIR.GUX", dir_ / "ADIR.GUX"},  // a directory is not a file to read
      {dir_ / "none.gux", dir_ / "none.gux"},
      {dir_ / "ROAD1.GU", dir_ / "ROAD1.GU"},
      {dir_ / "nodir" / "ROAD1.GUX", dir_ / "nodir" / "ROAD1.GUX"},
      {dir_ / "SUB" / "inner.gux", dir_ / "SUB" / "inner.gux"},  // only the last name
      {dir_ / "sub" / "INNER.GUX", dir_ / "sub" / "inner.gux"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_existing_name(c.asked), c.resolved) << c.asked;
  }
}

TEST_F(ResolveExistingName, ABareNameStaysInTheCurrentDirectory) {
  write_bytes(dir_ / "road1.gux", "1");
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const fs::path resolved = resolve_existing_name("ROAD1.GUX");
  fs::current_path(before);
  EXPECT_EQ(resolved, "road1.gux");
}

}  // namespace
}  // namespace gux
