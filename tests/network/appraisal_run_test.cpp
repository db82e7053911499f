// The appraisal's reading of its files: an alternative in another order than the base's is
// read back record by record from where each stands, giving the bytes of one in the base's
// order, and a change to it between its two readings is reported.
#include "network/appraisal_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "support/data_sets.h"

namespace gux {
namespace {

std::vector<SectionVehicle> car_and_truck() {
  return {{"CAR.GUX", testing::vehicle_on_road(2, {.paved = 1, .curvature = 100})},
          {"TRUCK.GUX", testing::vehicle_on_road(8, {.paved = 1, .curvature = 100})}};
}

AppraisalOptions overlay_over_five_years() {
  AppraisalOptions options;
  options.sections.discount_rate = 0.1;
  options.sections.years = 5;
  options.alternatives = {"overlay"};
  options.programme = true;
  options.budget = 1e6;
  return options;
}

constexpr int kSections = 300;

std::string base_file() {
  std::string out = "id,length,aadt.car,aadt.truck,V4,iri_growth\n";
  for (int k = 0; k < kSections; ++k) {
    out += "s" + std::to_string(k) + "," + std::to_string(1 + k % 3) + ",900,120," +
           std::to_string(4 + k % 7) + ",0.05\n";
  }
  return out;
}

// The overlay's line for section k: some ids quoted, some cells long, so that records
// differ in length and quoting.
std::string overlay_line(int k) {
  const std::string id = k % 5 == 0 ? "\"s" + std::to_string(k) + "\"" : "s" + std::to_string(k);
  const std::string capital =
      k % 11 == 0 ? "000000000000000" + std::to_string(20000 + k) : std::to_string(20000 + k);
  return id + "," + std::to_string(2 + k % 3) + "," + capital + ",0.03";
}

// The overlay's lines in the order given, with `end` after each, a byte-order mark and an
// empty line or two.
std::string overlay_file(const std::vector<int>& order, const std::string& end) {
  std::string out = "\xEF\xBB\xBFid,V4,capital,iri_growth" + end;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k % 97 == 3) out += end;
    out += overlay_line(order[k]) + end;
  }
  return out;
}

struct Output {
  std::string lines, flows;
  bool operator==(const Output&) const = default;
};

Output appraise(std::istream& base, std::istream& overlay, int jobs) {
  Output out;
  AppraisalRunOptions run;
  run.jobs = jobs;
  run.batch_sections = 7;
  run.batch_bytes = 200;
  run.read_size = 333;
  run.write = [&out](std::string_view bytes) { out.lines += bytes; };
  run.write_cash_flows = [&out](std::string_view bytes) { out.flows += bytes; };
  run_appraisal({&base, {&overlay}}, car_and_truck(), overlay_over_five_years(), run);
  return out;
}

TEST(AppraisalRun, AnAlternativeInAnotherOrderGivesTheBytesOfOneInTheBasesOrder) {
  std::vector<int> in_order(kSections);
  for (int k = 0; k < kSections; ++k) in_order[size_t(k)] = k;
  std::vector<int> reversed(in_order.rbegin(), in_order.rend());
  std::vector<int> shuffled = in_order;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::istringstream base(base_file());
  std::istringstream overlay(overlay_file(in_order, "\n"));
  const Output expected = appraise(base, overlay, 1);
  ASSERT_EQ(std::count(expected.lines.begin(), expected.lines.end(), '\n'), kSections + 1);
  for (const std::vector<int>* order : {&in_order, &reversed, &shuffled}) {
    for (const char* end : {"\n", "\r\n"}) {
      for (int jobs : {1, 4}) {
        SCOPED_TRACE("order " +
                     std::to_string(order == &in_order   ? 0
                                    : order == &reversed ? 1
                                                         : 2) +
                     ", jobs " + std::to_string(jobs) + (end[0] == '\r' ? ", CR LF" : ""));
        std::istringstream base_again(base_file());
        std::istringstream other(overlay_file(*order, end));
        EXPECT_TRUE(appraise(base_again, other, jobs) == expected);
      }
    }
  }
}

// A stream whose bytes are `first` until it is rewound for the second time (the costing
// pass), then `second`, seekable anywhere: a file changed between the check and the costing.
class ChangingFile : public std::streambuf {
 public:
  ChangingFile(std::string first, std::string second)
      : texts_{std::move(first), std::move(second)} {
    show(0);
  }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    const std::string& text = texts_[shown_];
    const off_type from = dir == std::ios_base::beg   ? 0
                          : dir == std::ios_base::cur ? off_type(gptr() - eback())
                                                      : off_type(text.size());
    const off_type to = from + offset;
    if (to < 0 || to > off_type(text.size())) return pos_type(off_type(-1));
    if (to == 0 && dir == std::ios_base::beg && ++rewinds_ == 2) show(1);
    setg(eback(), eback() + to, egptr());
    return pos_type(to);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override {
    return seekoff(off_type(position), std::ios_base::beg, mode);
  }

 private:
  void show(size_t k) {
    shown_ = k;
    char* text = texts_[k].data();
    setg(text, text, text + texts_[k].size());
  }
  std::string texts_[2];
  size_t shown_ = 0;
  int rewinds_ = 0;
};

TEST(AppraisalRun, AnAlternativeInAnotherOrderThatChangesBetweenItsReadingsIsReported) {
  std::vector<int> reversed(kSections);
  for (int k = 0; k < kSections; ++k) reversed[size_t(k)] = kSections - 1 - k;
  const std::string file = overlay_file(reversed, "\n");
  std::string rewritten = file;
  const size_t cell = file.find(",0.03\n", file.size() / 2) + 4;
  rewritten[cell] = '4';  // one growth of 0.03 made 0.04
  std::string header = file;
  header.replace(header.find("capital"), 7, "residu.");
  struct Change {
    const char* name;
    std::string second;
  };
  for (const Change& change :
       {Change{"a cell rewritten", rewritten}, Change{"the header rewritten", header},
        Change{"grown", file + overlay_line(3) + "\n"}, Change{"cut short", file.substr(0, 900)}}) {
    for (int jobs : {1, 4}) {
      SCOPED_TRACE(std::string(change.name) + ", jobs " + std::to_string(jobs));
      std::istringstream base(base_file());
      ChangingFile buffer(file, change.second);
      std::istream overlay(&buffer);
      try {
        appraise(base, overlay, jobs);
        ADD_FAILURE() << "no error";
      } catch (const AppraisalChangedError& e) {
        EXPECT_EQ(e.file(), 0);
      }
    }
  }
  // Unchanged, the same run passes.
  std::istringstream base(base_file());
  ChangingFile buffer(file, file);
  std::istream overlay(&buffer);
  EXPECT_NO_THROW(appraise(base, overlay, 4));
}

}  // namespace
}  // namespace gux
