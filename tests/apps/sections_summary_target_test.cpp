// gux-calc sections --summary checked before the costing: a target that is a file the job
// reads or the file standard output goes to is refused with every file as it was, a
// device is written, and a summary that cannot be made is reported before any line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"

namespace gux::network_test {
namespace {

// The two tables share ids, lengths and traffic and differ in V4 alone: 3 against 6 for a, 5
// against 8 for b. Tests compare the files on disk with these same strings, so an overwrite of
// either one shows.
const std::string kRoads = "id,V4,length,aadt.truck\na,3,2,500\nb,5,1,300\n";
const std::string kBase = "id,V4,length,aadt.truck\na,6,2,500\nb,8,1,300\n";

// Each test starts from a folder holding just a vehicle, a roads file and a baseline, so names()
// can be compared with a complete list after a run.
class SectionsSummaryTarget : public NetworkCommand {
 protected:
  void SetUp() override {
    write_bytes(dir_ / "TRUCK.GUX", truck_file());
    write_bytes(dir_ / "roads.csv", kRoads);
    write_bytes(dir_ / "base.csv", kBase);
  }

  // The names in the folder, that no temporary file is left.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      found.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order. Sorting is by byte, so capitals come first and the
    // expected lists put TRUCK.GUX before base.csv.
    std::sort(found.begin(), found.end());
    return found;
  }
};

// A hard link and a leading ./ give paths whose text differs from the argument though the file is
// the same, so comparing names alone would miss them. TRUCK is also given without its extension
// while the target says TRUCK.GUX. The list of names at the end shows both that the link was made
// and that no run left a file behind.
TEST_F(SectionsSummaryTarget, ATargetThatIsAFileTheJobReadsIsRefusedBeforeAnyCosting) {
  ::link((dir_ / "roads.csv").c_str(), (dir_ / "linked.csv").c_str());
  struct Case {
    std::string summary;
    std::string what;
  } cases[] = {
      {"roads.csv", "the sections file roads.csv"},
      {"linked.csv", "the sections file roads.csv"},  // another name of the same file
      {"./base.csv", "the baseline base.csv"},
      {"TRUCK.GUX", "the vehicle file TRUCK.GUX"},
  };
  for (const Case& c : cases) {
    const RunResult run =
        calc({"sections", "--summary", c.summary, "--baseline", "base.csv", "roads.csv", "TRUCK"});
    EXPECT_EQ(run.status, 1) << c.summary;
    EXPECT_EQ(run.out, "") << c.summary;
    EXPECT_EQ(run.err, "gux-calc: --summary " + c.summary + " is the same file as " + c.what +
                           ": it would be replaced\n")
        << c.summary;
    EXPECT_EQ(read_bytes(dir_ / "roads.csv"), kRoads);
    EXPECT_EQ(read_bytes(dir_ / "base.csv"), kBase);
    EXPECT_EQ(read_bytes(dir_ / "TRUCK.GUX"), truck_file());
  }
  EXPECT_EQ(names(),
            (std::vector<std::string>{"TRUCK.GUX", "base.csv", "linked.csv", "roads.csv"}));
}

TEST_F(SectionsSummaryTarget, TheFileStandardOutputGoesToIsRefusedAndADeviceIsWritten) {
  const std::string out = (dir_ / "out.csv").string();
  write_bytes(out, "");
  // Both targets lead to out.csv, one through the process's own descriptor and one by path.
  for (const std::string& target : std::vector<std::string>{"/dev/stdout", out}) {
    const RunResult run =
        calc({"sections", "--summary", target, "roads.csv", "TRUCK"}, "", out.c_str());
    EXPECT_EQ(run.status, 1) << target;
    EXPECT_EQ(run.err, "gux-calc: --summary " + target +
                           " is the same file as standard output: it would be replaced\n");
    EXPECT_EQ(read_bytes(out), "") << target;
  }
  // Standard output still goes to out.csv here, so the lines are read from that file and not from
  // run.out.
  const RunResult run =
      calc({"sections", "--summary", "/dev/null", "roads.csv", "TRUCK"}, "", out.c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_bytes(out).substr(0, 4), "\"id\"");
}

TEST_F(SectionsSummaryTarget, ASummaryThatCannotBeMadeIsReportedBeforeAnyLine) {
  const RunResult run =
      calc({"sections", "--summary", "no/such/folder/s.csv", "roads.csv", "TRUCK"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");  // no costing was done
  EXPECT_NE(run.err.find("no/such/folder/s.csv"), std::string::npos) << run.err;
}

TEST_F(SectionsSummaryTarget, ARunRefusedAfterTheCheckLeavesTheOldSummaryAndNoOtherFile) {
  write_bytes(dir_ / "summary.csv", "old\n");
  // The x in V4 of row b is what gets the run refused, while the summary's path is acceptable.
  // new.csv must therefore be missing from the names below, and summary.csv must keep its old
  // line.
  write_bytes(dir_ / "bad.csv", "id,V4\na,3\nb,x\n");
  const RunResult run = calc({"sections", "--summary", "summary.csv", "bad.csv", "TRUCK"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(read_bytes(dir_ / "summary.csv"), "old\n");
  const RunResult fresh = calc({"sections", "--summary", "new.csv", "bad.csv", "TRUCK"});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"TRUCK.GUX", "bad.csv", "base.csv", "roads.csv",
                                               "summary.csv"}));
}

}  // namespace
}  // namespace gux::network_test
