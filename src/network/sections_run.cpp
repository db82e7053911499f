/*
 * Costs a sections file for a set of vehicles in two passes: the first parses and checks each row,
 * the second costs and writes, so a bad row is found before any output. A baseline is checked and
 * costed in two passes of its own before the sections are checked against its ids. In each pass
 * workers fill batches on their own, and what is shared, such as totals and indexes, changes in
 * the write step, which counts on batches coming one at a time in file order. Since a stream is
 * read twice, the tallies of both readings must agree.
 */
#include "network/sections_run.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <unordered_map>

#include "network/ordered_pipeline.h"

namespace gux {

namespace {

// A batch of records on its way through a pass, with what the pass makes of it. Batches
// are used again and again, so their buffers keep their capacity.
struct Batch {
  RecordBatch records;
  std::string out;                      // the output lines
  long failed = 0;                      // runs whose line carries an error
  std::vector<NetworkTotals> totals;    // one a vehicle
  std::vector<std::string> ids;         // the baseline's check: the ids
  std::vector<BaselineCost> baselines;  // the baseline's costing: records times vehicles
  // Runs parallel to records when there is a baseline and stays empty otherwise.
  std::vector<long> ordinals;           // the sections' check: each one's baseline
};

// How much a batch takes: runs, and the output bytes they make at most.
struct BatchLimits {
  size_t records;
  // Given to read_batch as the input bytes at which it stops filling.
  size_t bytes;
};

BatchLimits batch_limits(const SectionsOutput& output, const std::vector<SectionVehicle>& vehicles,
                         const SectionsRunOptions& options) {
  // At least 1, as it divides below even when no vehicle is given.
  const size_t vehicle_count = std::max<size_t>(1, vehicles.size());
  // A line: the id (within the record's bytes), the vehicle, each value in at most 16
  // bytes, each name in json, and an error's words.
  size_t line = 160;
  for (const SectionVehicle& vehicle : vehicles) line = std::max(line, 160 + vehicle.name.size());
  // The optional columns: annual cost, baseline R(13), saving, annual saving and the saving's
  // present value.
  const size_t extras = 5;
  // With 13 results and short vehicle names a csv line is taken as 160 + 18 x 16 = 448 bytes. For
  // two vehicles and a batch_bytes of 1,000,000 that gives 1,000,000 / 896 = 1116 records.
  line += (output.results.size() + extras) * 16;
  if (output.format == SectionsFormat::kJsonLines) {
    for (const std::string& heading : output.headers) line += heading.size() + 6;
    line += extras * 20;
  }
  const size_t by_runs = options.batch_runs / vehicle_count;
  const size_t by_bytes = options.batch_bytes / (vehicle_count * line);
  // Neither may be 0: read_batch would then return no record, which reads as the end of the file.
  // The bytes are shared among the vehicles because the id, which can be long, is repeated in the
  // line of each one.
  return {std::max<size_t>(1, std::min(by_runs, by_bytes)),
          std::max<size_t>(1, options.batch_bytes / vehicle_count)};
}

// A fresh reading of `in` from its start, the header read and parsed.
struct Reading {
  CsvRecordReader reader;
  SectionColumns columns;

  Reading(std::istream& in, size_t read_size, const std::vector<std::string>& vehicle_names)
      : reader(rewound(in), read_size) {
    // Takes one record, the header; the reader stays behind it, so the next batch starts with the
    // first section.
    RecordBatch batch;
    if (!reader.read_batch(batch, 1)) throw SectionsInputError(1, 0, "no header line");
    std::vector<std::string> cells;
    const RecordBatch::Record& header = batch.records.front();
    split_cells(batch.text(header), header.line, cells);
    columns = parse_sections_header(cells, header.line, vehicle_names);
  }

  static std::istream& rewound(std::istream& in) {
    // An earlier pass ran into the end of the stream and left it failed, and seekg does nothing on
    // a failed stream. Input that cannot seek, such as a pipe, is refused below.
    in.clear();
    in.seekg(0);
    if (!in) throw std::runtime_error("the sections file cannot be read from its start again");
    return in;
  }
};

// One pass over the records of `reading` through the pipeline; the tally of the whole
// file (the header included) at its end.
template <typename Work, typename Write>
ReadTally run_pass(Reading& reading, int threads, const BatchLimits& limits, Work&& work,
                   Write&& write) {
  run_ordered_pipeline<Batch>(
      threads,
      [&](Batch& batch) {
        // The reader has no lock, so this step counts on being called by one thread at a time.
        return reading.reader.read_batch(batch.records, limits.records, limits.bytes);
      },
      work, write);
  return reading.reader.tally();
}

// The id of each section of the baseline, and what it cost for each vehicle.
struct Baseline {
  // The baseline's own columns, which may set other inputs than the sections file does.
  SectionColumns columns;
  std::unordered_map<std::string, long> ordinal;  // by id
  std::vector<long> lines;                        // by ordinal
  std::vector<char> matched;                      // by ordinal: named by the sections file
  std::vector<BaselineCost> costs;                // by ordinal, then vehicle

  // With three vehicles, ordinal 2 and vehicle 1 are at 2 x 3 + 1 = 7. The pointer holds because
  // costs no longer grows once read_baseline is done.
  const BaselineCost* cost(long at, size_t vehicle, size_t vehicle_count) const {
    return &costs[size_t(at) * vehicle_count + vehicle];
  }
};

// Needs an id column; both files are checked for one before it is called.
SectionsInputError id_error(const SectionColumns& columns, long line, const std::string& message) {
  return SectionsInputError(line, columns.id_column + 1, message, "id");
}

// The baseline file checked, its ids indexed, and costed for every vehicle.
void read_baseline(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                   const std::vector<std::string>& names, const SectionsRunOptions& options,
                   int threads, const BatchLimits& limits, Baseline& baseline) {
  ReadTally first;
  try {
    Reading reading(in, options.read_size, names);
    baseline.columns = reading.columns;
    if (baseline.columns.id_column < 0) {
      throw SectionsInputError(1, 0, "a baseline needs an id column to match its sections by");
    }
    first = run_pass(
        reading, threads, limits,
        [&](Batch& batch) {
          thread_local SectionRow row;
          batch.ids.resize(batch.records.records.size());
          for (size_t k = 0; k < batch.records.records.size(); ++k) {
            const RecordBatch::Record& record = batch.records.records[k];
            parse_section_row(baseline.columns, batch.records.text(record), record.line, row);
            // The swap hands the id over without copying and gives the row an old buffer, which
            // the next parse clears.
            batch.ids[k].swap(row.id);
          }
        },
        [&](Batch& batch) {
          for (size_t k = 0; k < batch.records.records.size(); ++k) {
            const long line = batch.records.records[k].line;
            // The ordinal is the number of sections indexed so far. Adding ids here and not in the
            // workers makes ordinals follow the file, and makes the later of two equal ids the one
            // reported.
            const auto [at, added] =
                baseline.ordinal.emplace(std::move(batch.ids[k]), long(baseline.lines.size()));
            // The message takes the id from the map, since emplace may have emptied ids[k] even
            // when it added nothing.
            if (!added) {
              throw id_error(baseline.columns, line,
                             "a second section with the id \"" + at->first + "\"");
            }
            baseline.lines.push_back(line);
          }
        });
  } catch (const SectionsInputError& e) {
    // Given another type, so that the caller can tell which of the two files is wrong.
    throw BaselineInputError(e);
  }
  baseline.matched.assign(baseline.lines.size(), 0);

  // Costing: only the total cost of each run is kept.
  SectionsOutput plain;
  baseline.costs.reserve(baseline.lines.size() * vehicles.size());
  ReadTally second;
  try {
    Reading reading(in, options.read_size, names);
    second = run_pass(
        reading, threads, limits,
        [&](Batch& batch) {
          thread_local SectionRow row;
          thread_local SectionCost cost;
          batch.baselines.clear();
          for (const RecordBatch::Record& record : batch.records.records) {
            parse_section_row(baseline.columns, batch.records.text(record), record.line, row);
            for (size_t v = 0; v < vehicles.size(); ++v) {
              cost_section_run(baseline.columns, row, vehicles[v], v, plain, nullptr, cost);
              // One entry for each vehicle even when the run failed, as cost() finds entries by
              // position. The outcome goes with it, and R(13) is taken from costed runs alone.
              batch.baselines.push_back({cost.outcome, cost.failure,
                                         cost.outcome == RunOutcome::kCosted ? cost.r(13) : NAN});
            }
          }
        },
        [&](Batch& batch) {
          // Appended in file order, section by section and vehicle by vehicle, which is the layout
          // cost() indexes.
          baseline.costs.insert(baseline.costs.end(), batch.baselines.begin(),
                                batch.baselines.end());
        });
  } catch (const SectionsInputError&) {
    // These rows were accepted by the first pass, so an error now means that the file is no longer
    // the same.
    throw SectionsChangedError(true);
  }
  // A changed file may still parse, which the tally shows; the size test also keeps the indexing
  // of cost() within the vector.
  if (!(second == first) || baseline.costs.size() != baseline.lines.size() * vehicles.size()) {
    throw SectionsChangedError(true);
  }
}

// A run's contribution to the totals of its vehicle.
void count_run(const SectionCost& cost, NetworkTotals& totals) {
  if (!cost.ok()) {
    ++totals.failed;
    return;
  }
  ++totals.costed;
  // Without length and traffic this is NaN, and adding a single NaN would turn the whole sum into
  // NaN. The sums are doubles, so that small amounts are not lost against a large total.
  if (std::isfinite(cost.vehicle_km)) {
    totals.vehicle_km += cost.vehicle_km;
    totals.annual_cost += double(cost.annual_cost);
  }
  if (std::isfinite(cost.annual_saving)) totals.annual_saving += double(cost.annual_saving);
  if (std::isfinite(cost.pv_saving)) totals.pv_saving += double(cost.pv_saving);
}

}  // namespace

void NetworkTotals::add(const NetworkTotals& other) {
  vehicle_km += other.vehicle_km;
  annual_cost += other.annual_cost;
  annual_saving += other.annual_saving;
  pv_saving += other.pv_saving;
  costed += other.costed;
  failed += other.failed;
}

int sections_threads(int jobs) {
  if (jobs > 0) return jobs;
  // hardware_concurrency may give 0 when the number is not known.
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

// One name a vehicle in the same order, so the index in a traffic column is also the index into
// vehicles.
std::vector<std::string> vehicle_short_names(const std::vector<SectionVehicle>& vehicles) {
  std::vector<std::string> names;
  names.reserve(vehicles.size());
  for (const SectionVehicle& vehicle : vehicles) names.push_back(vehicle_short_name(vehicle.name));
  return names;
}

void plan_sections_output(const SectionColumns& columns, const SectionsRunOptions& options,
                          SectionsOutput& output) {
  const SectionsAppraisal& appraisal = options.appraisal;
  const bool all_traffic =
      columns.length_column >= 0 &&
      std::all_of(columns.traffic_columns.begin(), columns.traffic_columns.end(),
                  [](int column) { return column >= 0; });
  // Stricter than has_traffic(), which is content with one vehicle: the kilometres and cost of a
  // vehicle without traffic are NaN, and count_run would leave them out of the totals.
  if (options.totals && !all_traffic) {
    throw SectionsInputError(
        1, 0, "the totals need a length column and an aadt.NAME column for each vehicle");
  }
  if (appraisal.present_value && !columns.has_traffic()) {
    throw SectionsInputError(1, 0, "a present value needs a length column and an aadt.NAME column");
  }
  if (appraisal.baseline != nullptr && columns.id_column < 0) {
    throw SectionsInputError(1, 0, "a baseline needs an id column to match the sections by");
  }
  output.annual_cost = columns.has_traffic();
  output.baseline = appraisal.baseline != nullptr;
  output.annual_saving = output.baseline && columns.has_traffic();
  // A present value asked for without a baseline passes the checks above but yields no column, as
  // there is no saving to discount.
  output.pv_saving = output.annual_saving && appraisal.present_value;
  output.pv_factor =
      output.pv_saving
          ? present_value_factor(appraisal.discount_rate, appraisal.years, appraisal.traffic_growth)
          : 0;
}

SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                SectionsOutput output, const SectionsRunOptions& options) {
  const int threads = sections_threads(options.jobs);
  const std::vector<std::string> names = vehicle_short_names(vehicles);
  const size_t vehicle_count = vehicles.size();

  // The check: the header, the options it must serve, then every section.
  Reading checking(in, options.read_size, names);
  const SectionColumns columns = checking.columns;
  // Done before the baseline and the rows are read, so options that the header cannot serve are
  // refused without that work.
  plan_sections_output(columns, options, output);
  const BatchLimits limits = batch_limits(output, vehicles, options);

  Baseline baseline;
  const bool with_baseline = options.appraisal.baseline != nullptr;
  if (with_baseline) {
    // Complete before the check below starts, as its workers look ids up in the map at the same
    // time. That needs no lock because the map no longer changes.
    read_baseline(*options.appraisal.baseline, vehicles, names, options, threads, limits, baseline);
  }

  SectionsRunSummary summary;
  const ReadTally checked = run_pass(
      checking, threads, limits,
      [&](Batch& batch) {
        thread_local SectionRow row;
        batch.ordinals.clear();
        for (const RecordBatch::Record& record : batch.records.records) {
          parse_section_row(columns, batch.records.text(record), record.line, row);
          // Without a baseline the parse is the whole check, and its values are dropped.
          if (!with_baseline) continue;
          const auto found = baseline.ordinal.find(row.id);
          if (found == baseline.ordinal.end()) {
            throw id_error(columns, record.line,
                           "the section \"" + row.id + "\" is not in the baseline");
          }
          batch.ordinals.push_back(found->second);
        }
      },
      [&](Batch& batch) {
        summary.sections += long(batch.records.records.size());
        // Marked here and not by the workers, as two sections may share an id and would write the
        // same element. Such repeats are allowed in the sections file, though not in the baseline.
        for (const long at : batch.ordinals) baseline.matched[size_t(at)] = 1;
      });
  if (with_baseline) {
    // The ids must match both ways. The first baseline section left over in file order is named,
    // and its id is searched for through the whole map, since the map leads from id to ordinal
    // only.
    const auto unmatched = std::find(baseline.matched.begin(), baseline.matched.end(), 0);
    if (unmatched != baseline.matched.end()) {
      const long at = long(unmatched - baseline.matched.begin());
      const auto named = std::find_if(baseline.ordinal.begin(), baseline.ordinal.end(),
                                      [at](const auto& entry) { return entry.second == at; });
      throw BaselineInputError(
          id_error(baseline.columns, baseline.lines[size_t(at)],
                   "the section \"" + named->first + "\" is not in the sections file"));
    }
  }

  // The costing, written as it goes.
  summary.totals.assign(vehicle_count, NetworkTotals{});
  long done = 0;
  ReadTally costed;
  try {
    Reading costing(in, options.read_size, names);
    // The first output of the run, reached once the check has passed and the file has been opened
    // again.
    options.write(sections_header(output));
    costed = run_pass(
        costing, threads, limits,
        [&](Batch& batch) {
          thread_local SectionRow row;
          thread_local SectionCost cost;
          batch.out.clear();
          batch.failed = 0;
          batch.totals.assign(vehicle_count, NetworkTotals{});
          for (const RecordBatch::Record& record : batch.records.records) {
            // Uses the columns of the checked header, not those just read again; the tallies
            // compared at the end show that both headers were the same.
            parse_section_row(columns, batch.records.text(record), record.line, row);
            long at = -1;
            if (with_baseline) {
              const auto found = baseline.ordinal.find(row.id);
              // The check found every id in the baseline, so a missing one means that the file has
              // changed.
              if (found == baseline.ordinal.end()) throw SectionsChangedError(false);
              at = found->second;
            }
            for (size_t v = 0; v < vehicle_count; ++v) {
              const BaselineCost* base =
                  with_baseline ? baseline.cost(at, v, vehicle_count) : nullptr;
              cost_section_run(columns, row, vehicles[v], v, output, base, cost);
              // Lines go section by section, with the vehicles of each in the order given.
              append_section_line(output, row, vehicles[v], cost, batch.out);
              count_run(cost, batch.totals[v]);
              if (!cost.ok()) ++batch.failed;
            }
          }
        },
        [&](Batch& batch) {
          options.write(batch.out);
          summary.failed_runs += batch.failed;
          // Batches are cut without regard to the number of threads, so the sums are added in the
          // same order whatever that number is.
          for (size_t v = 0; v < vehicle_count; ++v) summary.totals[v].add(batch.totals[v]);
          done += long(batch.records.records.size());
          if (options.progress) options.progress(done, summary.sections);
        });
  } catch (const SectionsInputError&) {
    throw SectionsChangedError(false);
  }
  // The lines have already gone to options.write by now, so a throw from here does not mean that
  // nothing was written.
  if (!(costed == checked) || done != summary.sections) throw SectionsChangedError(false);
  // Counts the failed runs too: 10 sections and 3 vehicles are 30 runs.
  summary.runs = summary.sections * long(vehicle_count);
  return summary;
}

}  // namespace gux
