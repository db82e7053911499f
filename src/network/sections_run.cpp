#include "network/sections_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "network/baseline_ids.h"
#include "network/ordered_pipeline.h"
#include "network/record_split.h"
#include "network/sections_reading.h"

namespace gux {

namespace {

// A batch of records on its way through a pass, with what the pass makes of it. Batches
// are used again and again, so their buffers keep their capacity.
struct Batch {
  RecordChunk chunk;                         // whole records, as read
  std::vector<RecordBatch::Record> records;  // split by the worker
  std::exception_ptr refusal;                // the checks: a refusal of the record after `records`
  std::string out;                           // the output lines
  long failed = 0;                           // runs whose line carries an error
  TotalsByVehicle totals;                    // of the batch's sections
  std::vector<std::string> ids;              // the checks: the ids
  KeptChunk kept;                            // the checks: the rows, for the costing
  size_t rows = 0;                           // the costing: the sections costed
  std::vector<BaselineCost> baselines;       // the baseline's costing: records times vehicles
};

// What a batch's buffers hold.
size_t batch_bytes(const Batch& batch) {
  size_t bytes = batch.chunk.bytes.capacity() + batch.out.capacity() +
                 batch.records.capacity() * sizeof(RecordBatch::Record) +
                 batch.baselines.capacity() * sizeof(BaselineCost) + batch.kept.bytes();
  for (const std::string& id : batch.ids) bytes += id.capacity();
  return bytes;
}

// How much a batch takes: runs, and the output bytes they make at most; and the bytes
// the batches in flight hold at most.
struct BatchLimits {
  size_t records;
  size_t bytes;
  size_t in_flight;
};

BatchLimits batch_limits(const SectionsPlan& plan, const std::vector<SectionVehicle>& vehicles,
                         const SectionsRunOptions& options) {
  const size_t vehicle_count = std::max<size_t>(1, vehicles.size());
  // A line: the id (within the record's bytes), the vehicle, each value in at most 16
  // bytes, each name in json, and an error's words.
  size_t line = 160;
  for (const SectionVehicle& vehicle : vehicles) line = std::max(line, 160 + vehicle.name.size());
  line += plan.columns.size() * 16;
  if (plan.format == SectionsFormat::kJsonLines) {
    for (const PlanColumn& column : plan.columns) line += column.heading.size() + 6;
  }
  const size_t by_runs = options.batch_runs / vehicle_count;
  const size_t by_bytes = options.batch_bytes / (vehicle_count * line);
  return {std::max<size_t>(1, std::min(by_runs, by_bytes)),
          std::max<size_t>(1, options.batch_bytes / vehicle_count), options.bytes_in_flight};
}

// The bytes of `in`, left at its end (to be rewound); 0 when it cannot tell.
uint64_t stream_size(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  return end > 0 ? uint64_t(end) : 0;
}

// A fresh reading of `in` from its start, the header read and parsed.
struct Reading {
  std::istream& in;
  uint64_t size;  // the file's bytes, 0 when not known
  CsvRecordReader reader;
  SectionColumns columns;

  Reading(std::istream& stream, size_t read_size, const std::vector<std::string>& vehicle_names,
          const HeaderRules& rules)
      : in(stream),
        size(stream_size(in)),
        reader(rewound_to_start(in), read_size),
        columns(read_header_line(reader, vehicle_names, rules).columns) {}
};

// The bytes a pass's next chunk may take: fewer as the end of the file nears, so that the
// last chunks are small enough for every thread to have one to the end.
size_t chunk_bytes(const Reading& reading, uint64_t at, int threads, const BatchLimits& limits) {
  constexpr uint64_t kFewest = uint64_t(16) << 10;
  if (threads <= 1 || reading.size <= at) return limits.bytes;
  const uint64_t share = (reading.size - at) / (2 * uint64_t(threads));
  return size_t(
      std::clamp<uint64_t>(share, std::min<uint64_t>(kFewest, limits.bytes), limits.bytes));
}

// The record of a chunk cut where no record ends, read again from where it starts by the
// records' own scan, and its cells read: the refusal of it that a reading by records meets.
[[noreturn]] void refuse_miscut(Reading& reading, const MiscutChunk& miscut) {
  reading.in.clear();
  reading.in.seekg(std::streamoff(miscut.offset()));
  CsvRecordReader exact(reading.in);
  exact.resume(miscut.line());
  RecordBatch batch;
  if (exact.read_batch(batch, 1)) {
    SectionRow row;
    const RecordBatch::Record& record = batch.records.front();
    parse_section_row(reading.columns, batch.text(record), record.line, row);
  }
  throw miscut;
}

// One pass over the records of `reading` through the pipeline; the tally of the whole
// file (the header included) at its end. Chunks with quotes are cut by their quotes'
// count, on every core, and the first one cut wrong (after a quote where no cell starts)
// read again from its wrong record by the records' own scan.
template <typename Work, typename Write>
ReadTally run_pass(Reading& reading, int threads, const BatchLimits& limits, Work&& work,
                   Write&& write) {
  uint64_t at = 0;  // where the next chunk starts
  try {
    run_ordered_pipeline<Batch>(
        threads,
        [&](Batch& batch) {
          const bool more = reading.reader.read_chunk(
              batch.chunk, chunk_bytes(reading, at, threads, limits), limits.records, true);
          at = batch.chunk.offset + batch.chunk.bytes.size();
          return more;
        },
        work, write, limits.in_flight, batch_bytes);
  } catch (const MiscutChunk& miscut) {
    refuse_miscut(reading, miscut);
  }
  return reading.reader.tally();
}

// The id of each section of the baseline, and what it cost for each vehicle.
struct Baseline {
  SectionColumns columns;
  BaselineIds<std::string> ids;
  std::vector<BaselineCost> costs;  // by ordinal, then vehicle

  // With three vehicles, ordinal 2 and vehicle 1 are at 2 x 3 + 1 = 7. The pointer holds because
  // costs no longer grows once read_baseline is done.
  const BaselineCost* cost(long at, size_t vehicle, size_t vehicle_count) const {
    return &costs[size_t(at) * vehicle_count + vehicle];
  }
};

SectionsInputError id_error(const SectionColumns& columns, const IdMismatch& mismatch,
                            const std::string& id) {
  return SectionsInputError(
      mismatch.place, columns.id_column + 1,
      id_mismatch_message(mismatch, id, "line " + std::to_string(mismatch.first)), "id");
}

// The records of a batch checked, on the workers: their ids read when `ids` (for a
// baseline's matching), and their rows while `kept` takes them. A refusal is kept with the
// records before it, which the writer takes first, so that the first wrong line of the
// file is met first however the file is cut.
void read_ids(const SectionColumns& columns, const KeptSections& kept, bool ids, Batch& batch) {
  thread_local SectionRow row;
  batch.refusal = nullptr;
  try {
    split_chunk(batch.chunk, batch.records);
  } catch (const SectionsInputError&) {
    batch.refusal = std::current_exception();
  }
  const bool keeping = kept.open() && !batch.refusal;
  if (keeping) {
    batch.kept.start(columns, batch.chunk, batch.records.size());
  } else {
    batch.kept = KeptChunk();
  }
  batch.ids.resize(ids ? batch.records.size() : 0);
  for (size_t k = 0; k < batch.records.size(); ++k) {
    const RecordBatch::Record& record = batch.records[k];
    try {
      parse_section_row(columns, batch.chunk.text(record), record.line, row);
    } catch (const SectionsInputError&) {
      batch.refusal = std::current_exception();
      batch.records.resize(k);
      batch.ids.resize(std::min(k, batch.ids.size()));
      return;
    }
    if (keeping) batch.kept.add(row);
    if (ids) batch.ids[k].swap(row.id);
    row.release_long_cells();
  }
}

// Throws the refusal read_ids met, once the ids before it are checked; then the batch's
// rows go to `kept`, in the file's order.
void take_checked(Batch& batch, KeptSections& kept) {
  if (batch.refusal) std::rethrow_exception(batch.refusal);
  kept.take(batch.kept);
}

// The rows of a batch for the costing, on the workers: those the check kept when the
// chunk holds the bytes it held then, else its records split and parsed again.
// parse(k, row) fills the k-th row.
struct BatchRows {
  const KeptChunk* kept;

  BatchRows(const KeptSections& store, Batch& batch) : kept(store.find(batch.chunk)) {
    if (kept == nullptr) split_chunk(batch.chunk, batch.records);
    batch.rows = kept != nullptr ? kept->rows() : batch.records.size();
  }

  void read(const SectionColumns& columns, const Batch& batch, size_t k, SectionRow& row) const {
    if (kept != nullptr) {
      kept->row(k, row);
      return;
    }
    const RecordBatch::Record& record = batch.records[k];
    parse_section_row(columns, batch.chunk.text(record), record.line, row);
  }
};

// The baseline file checked, its ids indexed, and costed for every vehicle.
void read_baseline(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                   const std::vector<std::string>& names, const HeaderRules& rules,
                   const SectionsPlan& plan, const SectionsRunOptions& options, int threads,
                   const BatchLimits& limits, Baseline& baseline) {
  KeptSections kept(options.kept_bytes);
  ReadTally first;
  try {
    Reading reading(in, options.read_size, names, rules);
    baseline.columns = reading.columns;
    if (baseline.columns.id_column < 0) {
      throw SectionsInputError(1, 0, "a baseline needs an id column to match its sections by");
    }
    first = run_pass(
        reading, threads, limits,
        [&](Batch& batch) { read_ids(baseline.columns, kept, true, batch); },
        [&](Batch& batch) {
          for (size_t k = 0; k < batch.records.size(); ++k) {
            try {
              baseline.ids.add_baseline(batch.ids[k], batch.records[k].line);
            } catch (const IdMismatch& mismatch) {
              throw id_error(baseline.columns, mismatch, batch.ids[k]);
            }
          }
          take_checked(batch, kept);
        });
  } catch (const SectionsInputError& e) {
    throw BaselineInputError(e);
  }

  // Costing: only the total cost of each run is kept, with the length and traffic.
  baseline.costs.reserve(baseline.ids.size() * vehicles.size());
  ReadTally second;
  try {
    Reading reading(in, options.read_size, names, rules);
    second = run_pass(
        reading, threads, limits,
        [&](Batch& batch) {
          batch.baselines.clear();
          const BatchRows rows(kept, batch);
          cost_section_rows(
              baseline.columns, batch.rows, vehicles, plan.pv(),
              [&](size_t k, SectionRow& row, std::span<const BaselineCost*>) {
                rows.read(baseline.columns, batch, k, row);
                return true;
              },
              [&](size_t, const SectionRow& row, std::span<const SectionCost> costs) {
                for (size_t v = 0; v < costs.size(); ++v) {
                  batch.baselines.push_back(baseline_of(baseline.columns, row, v, costs[v]));
                }
              });
        },
        [&](Batch& batch) {
          baseline.costs.insert(baseline.costs.end(), batch.baselines.begin(),
                                batch.baselines.end());
        });
  } catch (const SectionsInputError&) {
    throw SectionsChangedError(true);
  }
  if (!(second == first) || baseline.costs.size() != baseline.ids.size() * vehicles.size()) {
    throw SectionsChangedError(true);
  }
}

// The output written at known offsets (SectionsRunOptions::write_at), in order: a write
// that fails cuts the output back to the batches before it.
class PlacedOutput {
 public:
  explicit PlacedOutput(const SectionsRunOptions& run) : run_(run) {}

  // Writes `bytes` after what was written before.
  void write(std::string_view bytes) {
    try {
      run_.write_at(bytes, next_);
    } catch (...) {
      run_.cut(next_);
      throw;
    }
    next_ += bytes.size();
  }

 private:
  const SectionsRunOptions& run_;
  uint64_t next_ = 0;
};

}  // namespace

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

SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                const SectionsOptions& options, const LabelTables* labels,
                                const SectionsRunOptions& run) {
  if (options.baseline != (run.baseline != nullptr)) {
    throw std::invalid_argument("a baseline job needs the baseline's file, and only it");
  }
  const int threads = sections_threads(run.jobs);
  const std::vector<std::string> names = vehicle_short_names(vehicles);
  const size_t vehicle_count = vehicles.size();

  // The check: the header, the options it must serve, then every section.
  const HeaderRules rules{options.keep, true, options.strict};
  const HeaderRules baseline_rules{options.keep, false, options.strict};
  Reading checking(in, run.read_size, names, rules);
  const SectionColumns columns = checking.columns;
  SectionsRunSummary summary;
  summary.plan = plan_sections(columns, options, labels);
  const SectionsPlan& plan = summary.plan;
  const BatchLimits limits = batch_limits(plan, vehicles, run);

  Baseline baseline;
  const bool with_baseline = options.baseline;
  if (with_baseline) {
    read_baseline(*run.baseline, vehicles, names, baseline_rules, plan, run, threads, limits,
                  baseline);
  }

  KeptSections kept(run.kept_bytes);
  const ReadTally checked = run_pass(
      checking, threads, limits,
      [&](Batch& batch) { read_ids(columns, kept, with_baseline, batch); },
      [&](Batch& batch) {
        summary.sections += long(batch.records.size());
        if (with_baseline) {
          for (size_t k = 0; k < batch.records.size(); ++k) {
            try {
              baseline.ids.match_section(batch.ids[k], batch.records[k].line);
            } catch (const IdMismatch& mismatch) {
              throw id_error(columns, mismatch, batch.ids[k]);
            }
          }
        }
        take_checked(batch, kept);
      });
  if (with_baseline) {
    try {
      baseline.ids.finish();
    } catch (const IdMismatch& mismatch) {
      throw BaselineInputError(
          id_error(baseline.columns, mismatch, baseline.ids.id(mismatch.ordinal)));
    }
  }

  // The costing, written as it goes.
  summary.totals = TotalsByVehicle(vehicle_count);
  std::vector<int> vehicle_order(vehicle_count);
  for (size_t v = 0; v < vehicle_count; ++v) vehicle_order[v] = int(v);
  long done = 0;
  ReadTally costed;
  std::optional<PlacedOutput> placed;
  if (run.write_at) placed.emplace(run);
  try {
    Reading costing(in, run.read_size, names, rules);
    const auto cost_batch = [&](Batch& batch) {
      thread_local std::vector<TotalsRun> runs;
      batch.out.clear();
      batch.failed = 0;
      batch.totals = TotalsByVehicle(vehicle_count);
      const BatchRows rows(kept, batch);
      cost_section_rows(
          columns, batch.rows, vehicles, plan.pv(),
          [&](size_t k, SectionRow& row, std::span<const BaselineCost*> bases) {
            rows.read(columns, batch, k, row);
            if (with_baseline) {
              const long at = baseline.ids.find(row.id);
              if (at < 0) throw SectionsChangedError(false);
              for (size_t v = 0; v < vehicle_count; ++v) {
                bases[v] = baseline.cost(at, v, vehicle_count);
              }
            }
            return true;
          },
          [&](size_t, const SectionRow& row, std::span<const SectionCost> costs) {
            runs.clear();
            for (size_t v = 0; v < vehicle_count; ++v) {
              append_section_line(plan, row, vehicles[v].name, costs[v], batch.out);
              runs.push_back(totals_run(costs[v]));
              if (!costs[v].ok()) ++batch.failed;
            }
            batch.totals.add_section(runs.data(), vehicle_order.data(), runs.size());
          });
    };
    const auto take_batch = [&](Batch& batch) {
      summary.failed_runs += batch.failed;
      summary.totals.add(batch.totals);
      done += long(batch.rows);
      if (run.progress) run.progress(done, summary.sections);
    };
    if (placed) {
      placed->write(sections_header(plan));
      costed = run_pass(costing, threads, limits, cost_batch, [&](Batch& batch) {
        placed->write(batch.out);
        take_batch(batch);
      });
    } else {
      run.write(sections_header(plan));
      costed = run_pass(costing, threads, limits, cost_batch, [&](Batch& batch) {
        run.write(batch.out);
        take_batch(batch);
      });
    }
  } catch (const SectionsInputError&) {
    throw SectionsChangedError(false);
  }
  if (!(costed == checked) || done != summary.sections) throw SectionsChangedError(false);
  summary.runs = summary.sections * long(vehicle_count);
  return summary;
}

}  // namespace gux
