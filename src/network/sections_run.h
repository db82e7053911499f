// The network job on the file reader: every section of a sections file costed for every
// vehicle, optionally against the sections of a baseline file, with the network's totals.
// Reading, costing and writing overlap on every core (ordered_pipeline.h): each thread reads
// the next chunk of whole records, splits, checks and costs it, and the lines are written
// in the file's order by whichever thread finds the next batches done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/labels.h"
#include "network/kept_sections.h"
#include "network/network_totals.h"
#include "network/ordered_pipeline.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"
#include "network/sections_plan.h"

namespace gux {

struct SectionsRunOptions {
  int jobs = 0;  // threads; 0 takes every core
  // Runs (sections times vehicles) of a batch, at least one section, and the output
  // bytes it may make: few enough to keep memory small whatever the lines, many enough
  // that the threads seldom wait on one another.
  size_t batch_runs = 4096;
  size_t batch_bytes = size_t(1) << 20;
  // The bytes the batches in flight may hold at once, input and output together, whatever
  // the jobs: a batch of one long record makes more than batch_bytes.
  size_t bytes_in_flight = kBytesInFlight;
  // Bytes read from the file at a time (see CsvRecordReader).
  size_t read_size = kSectionsReadSize;
  // The bytes the rows the check parsed may hold, kept for the costing so that it parses
  // none of them again (KeptSections); 0 keeps none.
  size_t kept_bytes = kKeptSectionBytes;
  // The baseline's sections file, read twice too, when the job has a baseline.
  std::istream* baseline = nullptr;
  // Receives the output in order, header first.
  std::function<void(std::string_view)> write;
  // When set, the output goes to a file through these instead of `write`, each batch at
  // its own offset from the output's start, in order, by whichever thread has the next
  // batches done (one at a time: the file's writes are one at a time in the system anyway,
  // and a thread that waited on another's write would burn its core). After a failed
  // write_at, cut(size) cuts the output back to the batches before it, so that no part of a
  // batch is left, and the failure is rethrown.
  std::function<void(std::string_view bytes, uint64_t offset)> write_at;
  std::function<void(uint64_t size)> cut;
  // Told after each batch how many sections are done; may be empty.
  std::function<void(long done, long total)> progress;
};

struct SectionsRunSummary {
  SectionsPlan plan;
  long sections = 0;
  long runs = 0;         // sections times vehicles
  long failed_runs = 0;  // runs whose line carries an error
  TotalsByVehicle totals{0};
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

// Reads the whole file once to check it (a SectionsInputError before any output when a
// line is wrong; with a baseline, the baseline is checked and costed too), then rewinds
// `in` and costs it by the plan of `options` (plan_sections; `labels` head the results).
// The output is the same for any number of jobs. A file read otherwise the second time is
// a SectionsChangedError.
SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                const SectionsOptions& options, const LabelTables* labels,
                                const SectionsRunOptions& run);

// The threads `jobs` stands for: itself when positive, else every core.
int sections_threads(int jobs);

// The name a vehicle is known by in aadt.NAME columns, for each vehicle.
std::vector<std::string> vehicle_short_names(const std::vector<SectionVehicle>& vehicles);

}  // namespace gux
