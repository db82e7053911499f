// The network run: every section of a sections file costed for every vehicle, on all
// cores, the lines written in the file's order a batch at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string_view>
#include <vector>

#include "network/section_costing.h"
#include "network/sections_csv.h"

namespace gux {

struct SectionsRunOptions {
  int jobs = 0;  // threads; 0 takes every core
  // Runs (sections times vehicles) costed and written together, at least one section: few
  // enough to keep memory small, many enough that the threads seldom wait on one another.
  size_t batch_runs = 131072;
  // Bytes read from the file at a time (see CsvRecordReader).
  size_t read_size = kSectionsReadSize;
  // Receives the output in order, header first.
  std::function<void(std::string_view)> write;
  // Told after each batch how many sections are done; may be empty.
  std::function<void(long done, long total)> progress;
};

struct SectionsRunSummary {
  long sections = 0;
  long runs = 0;         // sections times vehicles
  long failed_runs = 0;  // runs whose line carries an error
};

// Reads the whole file once to check it (a SectionsInputError before any output when a
// line is wrong), then rewinds `in` and costs it. The output is the same for any number of
// jobs.
SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                const SectionsOutput& output, const SectionsRunOptions& options);

// The threads `jobs` stands for: itself when positive, else every core (1 without OpenMP).
int sections_threads(int jobs);

}  // namespace gux
