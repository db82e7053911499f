#include "network/appraisal_run.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "network/appraisal_cash_flows.h"
#include "network/appraisal_cells.h"
#include "network/appraisal_states.h"
#include "network/ordered_pipeline.h"
#include "network/record_split.h"
#include "network/sections_reading.h"
#include "network/sections_run.h"

namespace gux {

namespace {

// A file's header: the job's columns and the appraisal's, and a hash of the header's bytes
// to tell a header rewritten between two readings.
struct FileHeader {
  SectionColumns columns;
  std::vector<AppraisalColumn> appraisal;
  size_t hash = 0;
};

// A fresh reading of a file from its start, its header read.
struct FileReading {
  CsvRecordReader reader;
  FileHeader header;

  FileReading(std::istream& in, size_t read_size, const std::vector<std::string>& vehicle_names,
              const HeaderRules& rules)
      : reader(rewound_to_start(in), read_size) {
    SectionsHeaderLine line = read_header_line(reader, vehicle_names, rules);
    header.columns = std::move(line.columns);
    header.appraisal = find_appraisal_columns(header.columns.names, vehicle_names);
    header.hash = line.hash;
  }
};

// One record's row and appraisal cells; `room` is room for its cells.
void read_record(const FileHeader& file, std::string_view text, long line, size_t vehicles,
                 SectionRow& row, AppraisalCells& appraisal, AppraisalRecordRoom& room) {
  parse_section_row(file.columns, text, line, row);
  if (file.appraisal.empty()) {
    appraisal = AppraisalCells{};
    appraisal.growth.assign(vehicles, std::nullopt);
    return;
  }
  read_appraisal_record(file.appraisal, file.columns.names, text, line, vehicles, appraisal, room);
}

SectionsInputError id_error(const SectionColumns& columns, long line, const std::string& message) {
  return SectionsInputError(line, columns.id_column + 1, message, "id");
}

// Where a record stands in its file, and a hash of its bytes to tell it rewritten.
struct RecordPlace {
  uint64_t offset = 0;
  uint32_t size = 0;
  size_t hash = 0;
};

// A batch of the check: whole records as read, split and read by a worker, which keeps
// the first refusal with the records before it, so that the writer meets the first wrong
// line of the file first however the file is cut.
struct CheckBatch {
  RecordChunk chunk;
  std::vector<RecordBatch::Record> records;
  std::exception_ptr refusal;
  std::vector<std::string> ids;
  std::vector<long> ordinals;  // an alternative's: the base's ordinal of each id, or -1
  std::vector<size_t> hashes;  // an alternative's: of each record's bytes
};

size_t check_batch_bytes(const CheckBatch& batch) {
  size_t bytes =
      batch.chunk.bytes.capacity() + batch.records.capacity() * sizeof(RecordBatch::Record) +
      batch.ordinals.capacity() * sizeof(long) + batch.hashes.capacity() * sizeof(size_t);
  for (const std::string& id : batch.ids) bytes += id.capacity();
  return bytes;
}

// Every record of `reading` checked on the workers (`ids`, when given, is the base's to find
// each record's id in), then handed to `take` in order. The tally of the whole file.
template <typename Take>
ReadTally check_records(FileReading& reading, int threads, size_t vehicles,
                        const AppraisalRunOptions& run, const BaselineIds<std::string>* ids,
                        Take&& take) {
  run_ordered_pipeline<CheckBatch>(
      threads,
      [&](CheckBatch& batch) {
        return reading.reader.read_chunk(batch.chunk, run.batch_bytes, 1024);
      },
      [&](CheckBatch& batch) {
        thread_local SectionRow row;
        thread_local AppraisalCells cells;
        thread_local AppraisalRecordRoom split;
        batch.refusal = nullptr;
        try {
          split_chunk(batch.chunk, batch.records);
        } catch (const SectionsInputError&) {
          batch.refusal = std::current_exception();
        }
        const size_t count = batch.records.size();
        batch.ids.resize(count);
        batch.ordinals.resize(ids != nullptr ? count : 0);
        batch.hashes.resize(ids != nullptr ? count : 0);
        for (size_t k = 0; k < count; ++k) {
          const RecordBatch::Record& record = batch.records[k];
          const std::string_view text = batch.chunk.text(record);
          try {
            read_record(reading.header, text, record.line, vehicles, row, cells, split);
          } catch (const SectionsInputError&) {
            batch.refusal = std::current_exception();
            batch.records.resize(k);
            batch.ids.resize(k);
            batch.ordinals.resize(ids != nullptr ? k : 0);
            batch.hashes.resize(ids != nullptr ? k : 0);
            break;
          }
          if (ids != nullptr) {
            // Most files hold a section a line in the base's order: the ordinal of the line
            // is tried before the lookup.
            const long guess = record.line - 2;
            const bool there =
                guess >= 0 && size_t(guess) < ids->size() && ids->id(guess) == row.id;
            batch.ordinals[k] = there ? guess : ids->find(row.id);
            batch.hashes[k] = std::hash<std::string_view>()(text);
          }
          batch.ids[k].swap(row.id);
        }
        row.release_long_cells();
        for (std::string& cell : split.cells) release_long_text(cell);
      },
      [&](CheckBatch& batch) {
        take(batch);
        if (batch.refusal) std::rethrow_exception(batch.refusal);
      },
      run.bytes_in_flight, check_batch_bytes);
  return reading.reader.tally();
}

// Whether two readings saw the same bytes (one of them may not have counted its records).
bool same_bytes(const ReadTally& a, const ReadTally& b) {
  return a.bytes == b.bytes && a.hash == b.hash;
}

// An alternative's file, checked. One whose sections come in the base's order is read again
// beside the base while they are appraised; one in another order is read again record by
// record from where each stands, in the base's order. Either way memory does not grow with
// the network beyond a few numbers a section.
struct Alternative {
  FileHeader header;
  bool in_order = true;
  ReadTally tally;
  std::vector<long> lines;               // by the base's ordinal, when not in order
  std::vector<RecordPlace> places;       // by the base's ordinal, when not in order
  std::unique_ptr<FileReading> reading;  // the reading in the costing pass
};

void check_alternative(std::istream& in, int k, const std::string& name,
                       const std::vector<std::string>& vehicle_names, const HeaderRules& rules,
                       int threads, const AppraisalRunOptions& run,
                       const BaselineIds<std::string>& ids, const SectionColumns& base_columns,
                       const std::vector<long>& base_lines, Alternative& alternative) {
  const size_t sections = ids.size();
  std::vector<long>& lines = alternative.lines;
  lines.assign(sections, -1);
  alternative.places.assign(sections, RecordPlace{});
  try {
    FileReading file(in, run.read_size, vehicle_names, rules);
    alternative.header = file.header;
    const SectionColumns& columns = file.header.columns;
    if (columns.id_column < 0) {
      throw SectionsInputError(1, 0, "an alternative needs an id column to match its sections by");
    }
    size_t index = 0;
    alternative.tally =
        check_records(file, threads, vehicle_names.size(), run, &ids, [&](const CheckBatch& batch) {
          for (size_t j = 0; j < batch.records.size(); ++j) {
            const RecordBatch::Record& record = batch.records[j];
            const long at = batch.ordinals[j];
            if (at < 0) {
              throw id_error(columns, record.line,
                             "the section \"" + batch.ids[j] + "\" is not in the base");
            }
            if (lines[size_t(at)] >= 0) {
              throw id_error(
                  columns, record.line,
                  id_mismatch_message({IdMismatch::kSecondInSections, record.line}, batch.ids[j],
                                      "line " + std::to_string(lines[size_t(at)])));
            }
            lines[size_t(at)] = record.line;
            alternative.places[size_t(at)] = {batch.chunk.offset + record.begin,
                                              uint32_t(record.end - record.begin), batch.hashes[j]};
            alternative.in_order = alternative.in_order && size_t(at) == index++;
          }
        });
  } catch (const SectionsInputError& e) {
    throw AppraisalInputError(k, e);
  }
  for (size_t at = 0; at < sections; ++at) {
    if (lines[at] < 0) {
      throw AppraisalInputError(-1, id_error(base_columns, base_lines[at],
                                             "the section \"" + ids.id(long(at)) +
                                                 "\" is not in the alternative " + name));
    }
  }
  if (alternative.in_order) {  // read beside the base: its lines come with its records
    std::vector<RecordPlace>().swap(alternative.places);
    std::vector<long>().swap(alternative.lines);
  }
}

// Records that stand no further apart than this in a file are read back in one read.
constexpr uint64_t kReadAcross = 4096;

// The records of the base's ordinals [first, first + count) of an alternative not in the
// base's order, read back from where they stand into `out`, in the base's order: those
// close together in the file in one read.
void read_placed(std::istream& in, int k, const Alternative& alternative, size_t first,
                 size_t count, RecordBatch& out) {
  thread_local std::vector<size_t> order;
  order.resize(count);
  for (size_t j = 0; j < count; ++j) order[j] = j;
  const auto place = [&](size_t j) -> const RecordPlace& { return alternative.places[first + j]; };
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return place(a).offset < place(b).offset; });
  out.bytes.clear();
  out.records.resize(count);
  for (size_t i = 0; i < count;) {
    const uint64_t begin = place(order[i]).offset;
    uint64_t end = begin + place(order[i]).size;
    size_t next = i + 1;
    for (; next < count && place(order[next]).offset <= end + kReadAcross; ++next) {
      end = std::max(end, place(order[next]).offset + place(order[next]).size);
    }
    const size_t at = out.bytes.size();
    out.bytes.resize(at + size_t(end - begin));
    in.clear();
    in.seekg(std::streamoff(begin));
    in.read(out.bytes.data() + at, std::streamsize(end - begin));
    if (!in || uint64_t(in.gcount()) != end - begin) throw AppraisalChangedError(k);
    for (; i < next; ++i) {
      const size_t j = order[i];
      const size_t from = at + size_t(place(j).offset - begin);
      out.records[j] = {from, from + place(j).size, alternative.lines[first + j]};
    }
  }
}

struct Batch {
  RecordBatch records;
  size_t first = 0;                       // the base's ordinal of the first record
  std::vector<RecordBatch> alternatives;  // each alternative's records of the same sections
  std::string out;
  std::string flows;
  long failed = 0;
  AppraisalTotals totals;
  std::vector<AlternativeValue> values;  // by section, then alternative
};

// What a batch's buffers hold.
size_t batch_bytes(const Batch& batch) {
  const auto records = [](const RecordBatch& read) {
    return read.bytes.capacity() + read.records.capacity() * sizeof(RecordBatch::Record);
  };
  size_t bytes = records(batch.records) + batch.out.capacity() + batch.flows.capacity() +
                 batch.values.capacity() * sizeof(AlternativeValue);
  for (const RecordBatch& own : batch.alternatives) bytes += records(own);
  return bytes;
}

}  // namespace

AppraisalRunSummary run_appraisal(const AppraisalSources& sources,
                                  const std::vector<SectionVehicle>& vehicles,
                                  const AppraisalOptions& options, const AppraisalRunOptions& run) {
  const int threads = sections_threads(run.jobs);
  const std::vector<std::string> names = vehicle_short_names(vehicles);
  std::vector<std::string> vehicle_files;
  vehicle_files.reserve(vehicles.size());
  for (const SectionVehicle& vehicle : vehicles) vehicle_files.push_back(vehicle.name);
  const size_t vehicle_count = vehicles.size();
  const size_t alternative_count = options.alternatives.size();
  const HeaderRules rules{options.sections.keep, true, options.sections.strict};
  const HeaderRules alternative_rules{options.sections.keep, false, options.sections.strict};
  const AppraisalPeriod period{options.discount_rate(), options.years()};

  AppraisalRunSummary summary;
  FileHeader base;
  std::vector<long> base_lines;
  ReadTally checked;
  try {
    FileReading file(*sources.base, run.read_size, names, rules);
    base = file.header;
    const SectionColumns& columns = base.columns;
    const bool all_traffic =
        columns.length_column >= 0 &&
        std::all_of(columns.traffic_columns.begin(), columns.traffic_columns.end(),
                    [](int column) { return column >= 0; });
    if (columns.id_column < 0 || !all_traffic) {
      throw SectionsInputError(
          1, 0, "the base needs an id, a length and an aadt.NAME column for each vehicle");
    }
    summary.plan = plan_appraisal(columns, options);
    checked = check_records(file, threads, vehicle_count, run, nullptr, [&](CheckBatch& batch) {
      for (size_t j = 0; j < batch.records.size(); ++j) {
        const long line = batch.records[j].line;
        try {
          summary.ids.add_baseline(batch.ids[j], line);
        } catch (const IdMismatch& mismatch) {
          throw id_error(columns, line,
                         id_mismatch_message(mismatch, batch.ids[j],
                                             "line " + std::to_string(mismatch.first)));
        }
        base_lines.push_back(line);
      }
    });
  } catch (const SectionsInputError& e) {
    throw AppraisalInputError(-1, e);
  }
  summary.sections = long(summary.ids.size());

  std::vector<Alternative> alternatives(alternative_count);
  for (size_t k = 0; k < alternative_count; ++k) {
    check_alternative(*sources.alternatives[k], int(k), options.alternatives[k], names,
                      alternative_rules, threads, run, summary.ids, base.columns, base_lines,
                      alternatives[k]);
  }

  const bool totals = run.totals;
  if (totals) summary.totals = AppraisalTotals(alternative_count, period.years);
  const bool programme = options.programme;
  const bool cash_flows = bool(run.write_cash_flows);
  long done = 0;
  ReadTally appraised;
  try {
    FileReading file(*sources.base, run.read_size, names, rules);
    if (file.header.hash != base.hash) throw AppraisalChangedError(-1);
    for (size_t k = 0; k < alternative_count; ++k) {
      try {
        alternatives[k].reading = std::make_unique<FileReading>(
            *sources.alternatives[k], run.read_size, names, alternative_rules);
      } catch (const SectionsInputError&) {
        throw AppraisalChangedError(int(k));
      }
      if (alternatives[k].reading->header.hash != alternatives[k].header.hash) {
        throw AppraisalChangedError(int(k));
      }
    }
    run.write(appraisal_header(summary.plan));
    if (cash_flows) run.write_cash_flows(cash_flows_header(summary.plan));
    size_t next = 0;  // the base's ordinal of the next record read
    run_ordered_pipeline<Batch>(
        threads,
        [&](Batch& batch) {
          if (!file.reader.read_batch(batch.records, std::max<size_t>(1, run.batch_sections),
                                      run.batch_bytes)) {
            return false;
          }
          const size_t count = batch.records.records.size();
          batch.first = next;
          next += count;
          if (next > size_t(summary.sections)) throw AppraisalChangedError(-1);
          batch.alternatives.resize(alternative_count);
          for (size_t k = 0; k < alternative_count; ++k) {
            Alternative& alternative = alternatives[k];
            if (!alternative.in_order) {
              read_placed(*sources.alternatives[k], int(k), alternative, batch.first, count,
                          batch.alternatives[k]);
            } else if (!alternative.reading->reader.read_batch(batch.alternatives[k], count) ||
                       batch.alternatives[k].records.size() != count) {
              throw AppraisalChangedError(int(k));
            }
          }
          return true;
        },
        [&](Batch& batch) {
          thread_local SectionRow row;
          thread_local AppraisalCells base_cells;
          thread_local std::vector<StateSource> sources;
          thread_local AppraisalRecordRoom split;
          thread_local std::vector<SectionRow> own_rows;
          thread_local std::vector<AppraisalCells> own_cells;
          thread_local SectionAppraisal appraisal;
          batch.out.clear();
          batch.flows.clear();
          batch.failed = 0;
          if (totals) batch.totals = AppraisalTotals(alternative_count, period.years);
          batch.values.clear();
          AppraisalStates builder(vehicles, names, options);  // per batch: it holds the options
          sources.resize(alternative_count);
          own_rows.resize(alternative_count);
          own_cells.resize(alternative_count);
          for (size_t j = 0; j < batch.records.records.size(); ++j) {
            const RecordBatch::Record& record = batch.records.records[j];
            read_record(base, batch.records.text(record), record.line, vehicle_count, row,
                        base_cells, split);
            const size_t at = batch.first + j;
            if (row.id != summary.ids.id(long(at))) throw AppraisalChangedError(-1);
            for (size_t k = 0; k < alternative_count; ++k) {
              const Alternative& alternative = alternatives[k];
              const RecordBatch& records = batch.alternatives[k];
              const RecordBatch::Record& own = records.records[j];
              const std::string_view text = records.text(own);
              try {
                read_record(alternative.header, text, own.line, vehicle_count, own_rows[k],
                            own_cells[k], split);
              } catch (const SectionsInputError&) {
                throw AppraisalChangedError(int(k));
              }
              if (own_rows[k].id != row.id ||
                  (!alternative.in_order &&
                   std::hash<std::string_view>()(text) != alternative.places[at].hash)) {
                throw AppraisalChangedError(int(k));
              }
              sources[k] = {&alternative.header.columns, &own_rows[k], &own_cells[k]};
            }
            const std::span<const AppraisalState> states =
                builder.build({&base.columns, &row, &base_cells}, sources);
            appraisal.appraise(states, vehicle_files, period);
            append_appraisal_lines(summary.plan, row, options.alternatives, appraisal, batch.out);
            if (cash_flows) {
              append_cash_flows(summary.plan, row, options.alternatives, vehicle_files, appraisal,
                                batch.flows);
            }
            if (totals) batch.totals.add_section(appraisal);
            for (size_t a = 0; a < alternative_count; ++a) {
              const AlternativeAppraisal& alternative = appraisal.alternative(a);
              if (alternative.failed()) ++batch.failed;
              if (programme) {
                batch.values.push_back(
                    {alternative.increment.capital, alternative.figures.npv, alternative.failed()});
              }
            }
          }
          // A long record leaves no long buffers behind on this thread.
          row.release_long_cells();
          for (SectionRow& own : own_rows) own.release_long_cells();
          for (std::string& cell : split.cells) release_long_text(cell);
        },
        [&](Batch& batch) {
          run.write(batch.out);
          if (cash_flows) run.write_cash_flows(batch.flows);
          summary.failed_lines += batch.failed;
          if (totals) summary.totals.add(batch.totals);
          for (size_t k = 0; alternative_count > 0 && k + alternative_count <= batch.values.size();
               k += alternative_count) {
            summary.frontiers.add_section(
                std::span<const AlternativeValue>(batch.values).subspan(k, alternative_count));
          }
          done += long(batch.records.records.size());
          if (run.progress) run.progress(done, summary.sections);
        },
        run.bytes_in_flight, batch_bytes);
    appraised = file.reader.tally();
  } catch (const SectionsInputError&) {
    throw AppraisalChangedError(-1);
  }
  if (!same_bytes(appraised, checked) || done != summary.sections) {
    throw AppraisalChangedError(-1);
  }
  for (size_t k = 0; k < alternative_count; ++k) {
    const Alternative& alternative = alternatives[k];
    if (alternative.in_order) {
      RecordBatch rest;
      if (alternative.reading->reader.read_batch(rest, 1) ||
          !same_bytes(alternative.reading->reader.tally(), alternative.tally)) {
        throw AppraisalChangedError(int(k));
      }
      continue;
    }
    // Read back by places: the file must still end where it did.
    std::istream& in = *sources.alternatives[k];
    in.clear();
    in.seekg(0, std::ios_base::end);
    if (!in || uint64_t(in.tellg()) != alternative.tally.bytes) {
      throw AppraisalChangedError(int(k));
    }
  }
  summary.lines = summary.sections * long(alternative_count);
  return summary;
}

}  // namespace gux
