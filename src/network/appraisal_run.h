// The appraisal on the file reader: the sections of the base file and of each
// alternative's file, matched by id one to one, checked whole before anything is written,
// then appraised section by section by a reader, workers and a writer that overlap
// (ordered_pipeline.h), the lines written in the base's order; the network's totals and
// the frontiers of the programme gathered as they go.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "network/appraisal_options.h"
#include "network/appraisal_plan.h"
#include "network/appraisal_programme.h"
#include "network/appraisal_totals.h"
#include "network/baseline_ids.h"
#include "network/ordered_pipeline.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"

namespace gux {

struct AppraisalSources {
  std::istream* base = nullptr;             // read twice: checked, then appraised
  std::vector<std::istream*> alternatives;  // one for each alternative, read twice too
                                            // (seekable: one may be read where its records stand)
};

struct AppraisalRunOptions {
  int jobs = 0;                // threads; 0 takes every core
  size_t batch_sections = 64;  // sections a worker takes at a time
  // The bytes of the base's records a worker takes at a time (one record always goes).
  size_t batch_bytes = size_t(1) << 20;
  size_t read_size = kSectionsReadSize;
  // The bytes the batches in flight may hold at once, whatever the jobs.
  size_t bytes_in_flight = kBytesInFlight;
  std::function<void(std::string_view)> write;  // the lines, in order, header first
  // The cash flows, in order, header first; empty when they are not wanted.
  std::function<void(std::string_view)> write_cash_flows;
  std::function<void(long done, long total)> progress;  // may be empty
  // Whether the network's totals are gathered (for a summary): their exact sums are a
  // good part of a section's bookkeeping.
  bool totals = true;
};

struct AppraisalRunSummary {
  AppraisalPlan plan;
  long sections = 0;
  long lines = 0;                // sections times alternatives
  long failed_lines = 0;         // lines whose alternative has no figures
  AppraisalTotals totals;        // when gathered
  ProgrammeFrontiers frontiers;  // when the programme is wanted
  BaselineIds<std::string> ids;  // the base's, in its order
};

// A refusal of a line of one of the files: `file` is -1 for the base, else the
// alternative's place.
class AppraisalInputError : public SectionsInputError {
 public:
  AppraisalInputError(int file, const SectionsInputError& error)
      : SectionsInputError(error), file_(file) {}
  int file() const { return file_; }

 private:
  int file_;
};

// A file that read otherwise the second time than the first (cut short, grown, rewritten):
// `file` is -1 for the base, else the alternative's place.
class AppraisalChangedError : public std::runtime_error {
 public:
  explicit AppraisalChangedError(int file)
      : std::runtime_error("changed while it was read"), file_(file) {}
  int file() const { return file_; }

 private:
  int file_;
};

// Checks every file, then appraises every section of the base against each alternative
// for every vehicle. The base needs an id, a length and each vehicle's traffic; an
// alternative an id. An AppraisalInputError before any output when a line of any file is
// wrong or the ids are not one to one; an AppraisalChangedError when a file reads otherwise
// the second time. Every file is read twice; an alternative whose sections come in the
// base's order is read beside the base, one in another order record by record from where
// each stands (kept from the first reading), in the base's order: memory holds a few numbers
// a section, not the rows. The output is the same for any number of jobs.
AppraisalRunSummary run_appraisal(const AppraisalSources& sources,
                                  const std::vector<SectionVehicle>& vehicles,
                                  const AppraisalOptions& options, const AppraisalRunOptions& run);

}  // namespace gux
