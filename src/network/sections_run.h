// The network run: every section of a sections file costed for every vehicle, by a
// reader, workers and a writer that overlap (ordered_pipeline.h), the lines written in
// the file's order; optionally against the sections of a baseline file, with the
// network's totals.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "network/section_costing.h"
#include "network/sections_csv.h"

namespace gux {

// The appraisal a run adds: savings against a baseline, their present value.
struct SectionsAppraisal {
  std::istream* baseline = nullptr;  // the baseline's sections file, read twice too
  bool present_value = false;
  double discount_rate = 0;  // a fraction (0.08), real
  int years = 0;
  double traffic_growth = 0;  // a fraction a year
};

struct SectionsRunOptions {
  int jobs = 0;  // threads; 0 takes every core
  // Runs (sections times vehicles) of a batch, at least one section, and the output
  // bytes it may make: few enough to keep memory small whatever the lines, many enough
  // that the threads seldom wait on one another.
  size_t batch_runs = 4096;
  size_t batch_bytes = size_t(1) << 20;
  // Bytes read from the file at a time (see CsvRecordReader).
  size_t read_size = kSectionsReadSize;
  SectionsAppraisal appraisal;
  // The totals are wanted: the file must then give a length and each vehicle's traffic.
  bool totals = false;
  // Receives the output in order, header first.
  std::function<void(std::string_view)> write;
  // Told after each batch how many sections are done; may be empty.
  std::function<void(long done, long total)> progress;
};

// The network's totals for one vehicle, or for all: the failed runs are counted and left
// out of the sums.
struct NetworkTotals {
  double vehicle_km = 0;  // a year
  double annual_cost = 0;
  double annual_saving = 0;
  double pv_saving = 0;
  long costed = 0;
  long failed = 0;

  void add(const NetworkTotals& other);
};

struct SectionsRunSummary {
  long sections = 0;
  long runs = 0;                      // sections times vehicles
  long failed_runs = 0;               // runs whose line carries an error
  std::vector<NetworkTotals> totals;  // one a vehicle, when the file has traffic
};

// A refusal of the baseline file (its line and column), rather than of the sections'.
class BaselineInputError : public SectionsInputError {
 public:
  explicit BaselineInputError(const SectionsInputError& error) : SectionsInputError(error) {}
};

// A file that read otherwise the second time than the first (cut short, grown, rewritten).
class SectionsChangedError : public std::runtime_error {
 public:
  explicit SectionsChangedError(bool baseline)
      : std::runtime_error("changed while it was read"), baseline_(baseline) {}
  bool baseline() const { return baseline_; }

 private:
  bool baseline_;
};

// Sets the columns after the results that `columns` and the options call for (annual
// cost, baseline, savings, present value) in `output`. A SectionsInputError (line 1) when
// the header lacks what the options need: the totals need a length and every vehicle's
// traffic, a baseline an id, a present value a length and a traffic.
void plan_sections_output(const SectionColumns& columns, const SectionsRunOptions& options,
                          SectionsOutput& output);

// Reads the whole file once to check it (a SectionsInputError before any output when a
// line is wrong; with a baseline, the baseline is checked and costed too), then rewinds
// `in` and costs it. `output` gives the format and the results; the columns after them
// follow from the header (plan_sections_output). The output is the same for any number
// of jobs. A file read otherwise the second time is a SectionsChangedError.
SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                SectionsOutput output, const SectionsRunOptions& options);

// The threads `jobs` stands for: itself when positive, else every core.
int sections_threads(int jobs);

// The name a vehicle is known by in aadt.NAME columns, for each vehicle.
std::vector<std::string> vehicle_short_names(const std::vector<SectionVehicle>& vehicles);

}  // namespace gux
