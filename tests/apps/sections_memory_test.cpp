// gux-calc sections' and appraise's memory is bounded by the bytes of the batches in
// flight, not by the number of jobs: sections with 1 MB ids, each written for ten
// vehicles, peak within twice as much at 1024 jobs as at 15; and the rows the check keeps
// for the costing by their own bound (guards against a fault, not speed targets).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"

namespace gux::network_test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// The peak resident memory of gux-calc run with `args`, its output thrown away, in KiB.
long peak_kib(const std::vector<std::string>& args, const std::string& cwd) {
  if (kAddressSanitizer) {
    // AddressSanitizer holds freed memory back in quarantine, which would count in the
    // peak as if the program kept it.
    static const bool unquarantined = [] {
      const char* options = std::getenv("ASAN_OPTIONS");
      const std::string joined =
          std::string(options != nullptr ? options : "") + ":quarantine_size_mb=0";
      return setenv("ASAN_OPTIONS", joined.c_str(), 1) == 0;
    }();
    EXPECT_TRUE(unquarantined);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    std::vector<char*> argv{const_cast<char*>(kCalc.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (null < 0 || dup2(null, 1) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    execv(kCalc.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return usage.ru_maxrss;
}

TEST(SectionsMemory, LongIdsForManyVehiclesPeakAlikeAtFifteenJobsAndAtATousand) {
  testing::ScratchDirectory dir;
  const std::string truck = truck_file();
  std::vector<std::string> args{"sections", "--results", "13", "roads.csv"};
  for (int v = 0; v < 10; ++v) {
    const std::string name = "v" + std::to_string(v) + ".GUX";
    testing::write_bytes(dir / name, truck);
    args.push_back(name);
  }
  std::string roads = "id,V4\n";
  const std::string id(1000000, 'x');  // within the longest record, 1 MiB
  for (int k = 0; k < 100; ++k) roads += id + std::to_string(k) + ",3\n";
  testing::write_bytes(dir / "roads.csv", roads);

  std::vector<std::string> few = args, many = args;
  few.insert(few.begin() + 1, {"--jobs", "15"});
  many.insert(many.begin() + 1, {"--jobs", "1024"});
  const long at_few = peak_kib(few, dir.path());
  const long at_many = peak_kib(many, dir.path());
  EXPECT_LE(at_many, 2 * at_few) << at_few << " KiB at 15 jobs, " << at_many << " at 1024";
}

TEST(SectionsMemory, TheRowsTheCheckKeepsForTheCostingStayWithinTheirBound) {
  // 80 and 160 sections of 1 MB ids: both more than the rows kept may hold, so that twice
  // the sections keep no more, and the rest are parsed again.
  testing::ScratchDirectory dir;
  testing::write_bytes(dir / "v.GUX",
                       format_data_file("Truck", testing::vehicle_on_road(8, {.paved = 1}).v));
  const std::string id(1000000, 'x');
  long peaks[2];
  for (int sections : {80, 160}) {
    {
      // Gone before the fork, whose copy of this process counts in the peak.
      std::string roads = "id,V4\n";
      for (int k = 0; k < sections; ++k) roads += id + std::to_string(k) + ",3\n";
      testing::write_bytes(dir / "roads.csv", roads);
    }
    peaks[sections / 160] =
        peak_kib({"sections", "--jobs", "1", "--results", "13", "roads.csv", "v.GUX"}, dir.path());
  }
  EXPECT_LE(peaks[1], peaks[0] + 16 * 1024)
      << peaks[0] << " KiB for 80 MB of ids, " << peaks[1] << " for 160";
}

TEST(SectionsMemory, AnAppraisalOfLongIdsPeaksAsTheirCostingDoesAndAlikeAtFifteenAndATousandJobs) {
  testing::ScratchDirectory dir;
  const std::string truck = truck_file();
  std::vector<std::string> args{
      "appraise", "--base", "base.csv",        "--alternative", "works=works.csv",
      "--years",  "3",      "--discount-rate", "0.08"};
  std::string header = "id,length,V4";
  for (int v = 0; v < 10; ++v) {
    const std::string name = "v" + std::to_string(v);
    testing::write_bytes(dir / (name + ".GUX"), truck);
    args.push_back(name + ".GUX");
    header += ",aadt." + name;
  }
  std::string base = header + "\n", works = header + "\n";
  const std::string id(1000000, 'x');  // within the longest record, 1 MiB
  for (int k = 0; k < 100; ++k) {
    base += id + std::to_string(k) + ",1,3,100,100,100,100,100,100,100,100,100,100\n";
    works += id + std::to_string(k) + ",1,2,100,100,100,100,100,100,100,100,100,100\n";
  }
  testing::write_bytes(dir / "base.csv", base);
  testing::write_bytes(dir / "works.csv", works);

  std::vector<std::string> few = args, many = args;
  few.insert(few.begin() + 1, {"--jobs", "15"});
  many.insert(many.begin() + 1, {"--jobs", "1024"});
  const long at_few = peak_kib(few, dir.path());
  const long at_many = peak_kib(many, dir.path());
  EXPECT_LE(at_many, 2 * at_few) << at_few << " KiB at 15 jobs, " << at_many << " at 1024";
  // The same budget as the sections job's: within twice its peak on the base alone.
  std::vector<std::string> sections{"sections", "--jobs", "15", "--results", "13", "base.csv"};
  sections.insert(sections.end(), args.end() - 10, args.end());
  const long costing = peak_kib(sections, dir.path());
  EXPECT_LE(at_many, 2 * costing) << costing << " KiB costing the base, " << at_many
                                  << " appraising it at 1024 jobs";
}

TEST(SectionsMemory, AnAlternativeInAnotherOrderPeaksAsOneInTheBasesOrder) {
  // Many short sections: their rows held for the whole network would take about 60 MB.
  testing::ScratchDirectory dir;
  testing::write_bytes(dir / "truck.GUX", truck_file());
  constexpr int kSections = 200000;
  std::string base = "id,length,aadt.truck,V4\n", in_order = "id,V4\n", reversed = in_order;
  for (int k = 0; k < kSections; ++k) {
    base += "s" + std::to_string(k) + ",1,100,3\n";
    in_order += "s" + std::to_string(k) + ",2\n";
    reversed += "s" + std::to_string(kSections - 1 - k) + ",2\n";
  }
  testing::write_bytes(dir / "base.csv", base);
  testing::write_bytes(dir / "in_order.csv", in_order);
  testing::write_bytes(dir / "reversed.csv", reversed);
  const auto peak = [&](const std::string& works) {
    return peak_kib({"appraise", "--jobs", "1", "--base", "base.csv", "--alternative",
                     "works=" + works, "--years", "1", "--discount-rate", "0.08", "truck.GUX"},
                    dir.path());
  };
  const long beside = peak("in_order.csv");
  const long placed = peak("reversed.csv");
  EXPECT_LE(placed, beside + 24 * 1024)
      << beside << " KiB in the base's order, " << placed << " in another";
}

}  // namespace
}  // namespace gux::network_test
