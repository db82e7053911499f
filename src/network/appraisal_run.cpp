#include "network/appraisal_run.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "network/appraisal_cash_flows.h"
#include "network/appraisal_cells.h"
#include "network/appraisal_states.h"
#include "network/ordered_pipeline.h"
#include "network/sections_run.h"

namespace gux {

namespace {

// A fresh reading of a file from its start, its header read: the job's columns and the
// appraisal's.
struct FileReading {
  CsvRecordReader reader;
  SectionColumns columns;
  std::vector<AppraisalColumn> appraisal;

  FileReading(std::istream& in, size_t read_size, const std::vector<std::string>& vehicle_names,
              const HeaderRules& rules)
      : reader(rewound(in), read_size) {
    RecordBatch batch;
    if (!reader.read_batch(batch, 1)) throw SectionsInputError(1, 0, "no header line");
    std::vector<std::string> cells;
    const RecordBatch::Record& header = batch.records.front();
    split_cells(batch.text(header), header.line, cells);
    columns = parse_sections_header(cells, header.line, vehicle_names, rules);
    appraisal = find_appraisal_columns(columns.names, vehicle_names);
  }

  static std::istream& rewound(std::istream& in) {
    in.clear();
    in.seekg(0);
    if (!in) throw std::runtime_error("the sections file cannot be read from its start again");
    return in;
  }
};

// One record's row and appraisal cells; `cells` is room for its split cells.
void read_record(const FileReading& file, std::string_view text, long line, size_t vehicles,
                 SectionRow& row, AppraisalCells& appraisal, std::vector<std::string>& cells) {
  parse_section_row(file.columns, text, line, row);
  if (file.appraisal.empty()) {
    appraisal = AppraisalCells{};
    appraisal.growth.assign(vehicles, std::nullopt);
    return;
  }
  split_cells(text, line, cells);
  read_appraisal_cells(file.appraisal, file.columns.names, cells, line, vehicles, appraisal);
}

SectionsInputError id_error(const SectionColumns& columns, long line, const std::string& message) {
  return SectionsInputError(line, columns.id_column + 1, message, "id");
}

// An alternative's file, checked. One whose sections come in the base's order is read again
// beside the base while they are appraised, so that memory does not grow with the network;
// one in another order is held by the base's ordinal of each section.
struct Alternative {
  SectionColumns columns;
  std::vector<AppraisalColumn> appraisal;
  bool in_order = true;
  ReadTally tally;
  std::vector<SectionRow> rows;  // by ordinal, when not in order
  std::vector<AppraisalCells> cells;
  std::unique_ptr<FileReading> reading;  // the reading beside the base's, when in order
};

void read_alternative(std::istream& in, int k, const std::string& name,
                      const std::vector<std::string>& vehicle_names, const HeaderRules& rules,
                      const AppraisalRunOptions& run, const BaselineIds<std::string>& ids,
                      const SectionColumns& base_columns, const std::vector<long>& base_lines,
                      Alternative& alternative) {
  const size_t sections = ids.size();
  const size_t vehicles = vehicle_names.size();
  std::vector<long> lines(sections, -1);
  RecordBatch batch;
  SectionRow row;
  AppraisalCells cells;
  std::vector<std::string> split;
  try {
    FileReading file(in, run.read_size, vehicle_names, rules);
    alternative.columns = file.columns;
    alternative.appraisal = file.appraisal;
    if (file.columns.id_column < 0) {
      throw SectionsInputError(1, 0, "an alternative needs an id column to match its sections by");
    }
    size_t index = 0;
    while (file.reader.read_batch(batch, 1024)) {
      for (const RecordBatch::Record& record : batch.records) {
        read_record(file, batch.text(record), record.line, vehicles, row, cells, split);
        const long at = ids.find(row.id);
        if (at < 0) {
          throw id_error(file.columns, record.line,
                         "the section \"" + row.id + "\" is not in the base");
        }
        if (lines[size_t(at)] >= 0) {
          throw id_error(file.columns, record.line,
                         id_mismatch_message({IdMismatch::kSecondInSections, record.line}, row.id,
                                             "line " + std::to_string(lines[size_t(at)])));
        }
        lines[size_t(at)] = record.line;
        alternative.in_order = alternative.in_order && size_t(at) == index++;
      }
    }
    alternative.tally = file.reader.tally();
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
  if (alternative.in_order) return;

  // In another order: read again and held.
  alternative.rows.assign(sections, SectionRow{});
  alternative.cells.assign(sections, AppraisalCells{});
  try {
    FileReading file(in, run.read_size, vehicle_names, rules);
    while (file.reader.read_batch(batch, 1024)) {
      for (const RecordBatch::Record& record : batch.records) {
        read_record(file, batch.text(record), record.line, vehicles, row, cells, split);
        const long at = ids.find(row.id);
        if (at < 0) throw AppraisalChangedError(k);
        alternative.rows[size_t(at)] = row;
        alternative.cells[size_t(at)] = cells;
      }
    }
    if (!(file.reader.tally() == alternative.tally)) throw AppraisalChangedError(k);
  } catch (const SectionsInputError&) {
    throw AppraisalChangedError(k);
  }
}

struct Batch {
  RecordBatch records;
  std::vector<RecordBatch> alternatives;  // of the alternatives in the base's order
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
  SectionColumns columns;
  std::vector<long> base_lines;
  ReadTally checked;
  try {
    FileReading file(*sources.base, run.read_size, names, rules);
    columns = file.columns;
    const bool all_traffic =
        columns.length_column >= 0 &&
        std::all_of(columns.traffic_columns.begin(), columns.traffic_columns.end(),
                    [](int column) { return column >= 0; });
    if (columns.id_column < 0 || !all_traffic) {
      throw SectionsInputError(
          1, 0, "the base needs an id, a length and an aadt.NAME column for each vehicle");
    }
    summary.plan = plan_appraisal(columns, options);
    RecordBatch batch;
    SectionRow row;
    AppraisalCells cells;
    std::vector<std::string> split;
    while (file.reader.read_batch(batch, 1024)) {
      for (const RecordBatch::Record& record : batch.records) {
        read_record(file, batch.text(record), record.line, vehicle_count, row, cells, split);
        try {
          summary.ids.add_baseline(row.id, record.line);
        } catch (const IdMismatch& mismatch) {
          throw id_error(
              columns, record.line,
              id_mismatch_message(mismatch, row.id, "line " + std::to_string(mismatch.first)));
        }
        base_lines.push_back(record.line);
      }
    }
    checked = file.reader.tally();
  } catch (const SectionsInputError& e) {
    throw AppraisalInputError(-1, e);
  }
  summary.sections = long(summary.ids.size());

  std::vector<Alternative> alternatives(alternative_count);
  for (size_t k = 0; k < alternative_count; ++k) {
    read_alternative(*sources.alternatives[k], int(k), options.alternatives[k], names,
                     alternative_rules, run, summary.ids, columns, base_lines, alternatives[k]);
  }

  summary.totals = AppraisalTotals(alternative_count, period.years);
  const bool programme = options.programme;
  const bool cash_flows = bool(run.write_cash_flows);
  long done = 0;
  ReadTally appraised;
  try {
    FileReading file(*sources.base, run.read_size, names, rules);
    for (size_t k = 0; k < alternative_count; ++k) {
      if (!alternatives[k].in_order) continue;
      try {
        alternatives[k].reading = std::make_unique<FileReading>(
            *sources.alternatives[k], run.read_size, names, alternative_rules);
      } catch (const SectionsInputError&) {
        throw AppraisalChangedError(int(k));
      }
    }
    run.write(appraisal_header(summary.plan));
    if (cash_flows) run.write_cash_flows(cash_flows_header(summary.plan));
    run_ordered_pipeline<Batch>(
        threads,
        [&](Batch& batch) {
          if (!file.reader.read_batch(batch.records, std::max<size_t>(1, run.batch_sections),
                                      run.batch_bytes)) {
            return false;
          }
          const size_t count = batch.records.records.size();
          batch.alternatives.resize(alternative_count);
          for (size_t k = 0; k < alternative_count; ++k) {
            if (!alternatives[k].in_order) continue;
            FileReading& beside = *alternatives[k].reading;
            if (!beside.reader.read_batch(batch.alternatives[k], count) ||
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
          thread_local std::vector<std::string> split;
          thread_local std::vector<SectionRow> own_rows;
          thread_local std::vector<AppraisalCells> own_cells;
          thread_local SectionAppraisal appraisal;
          batch.out.clear();
          batch.flows.clear();
          batch.failed = 0;
          batch.totals = AppraisalTotals(alternative_count, period.years);
          batch.values.clear();
          AppraisalStates builder(vehicles, names, options);  // per batch: it holds the options
          sources.resize(alternative_count);
          own_rows.resize(alternative_count);
          own_cells.resize(alternative_count);
          for (size_t j = 0; j < batch.records.records.size(); ++j) {
            const RecordBatch::Record& record = batch.records.records[j];
            read_record(file, batch.records.text(record), record.line, vehicle_count, row,
                        base_cells, split);
            const long at = summary.ids.find(row.id);
            if (at < 0) throw AppraisalChangedError(-1);
            for (size_t k = 0; k < alternative_count; ++k) {
              const Alternative& alternative = alternatives[k];
              if (!alternative.in_order) continue;
              const RecordBatch& records = batch.alternatives[k];
              const RecordBatch::Record& own = records.records[j];
              try {
                read_record(*alternative.reading, records.text(own), own.line, vehicle_count,
                            own_rows[k], own_cells[k], split);
              } catch (const SectionsInputError&) {
                throw AppraisalChangedError(int(k));
              }
              if (own_rows[k].id != row.id) throw AppraisalChangedError(int(k));
            }
            for (size_t k = 0; k < alternative_count; ++k) {
              const Alternative& alternative = alternatives[k];
              sources[k] = {&alternative.columns,
                            alternative.in_order ? &own_rows[k] : &alternative.rows[size_t(at)],
                            alternative.in_order ? &own_cells[k] : &alternative.cells[size_t(at)]};
            }
            const std::span<const AppraisalState> states =
                builder.build({&columns, &row, &base_cells}, sources);
            appraisal.appraise(states, vehicle_files, period);
            append_appraisal_lines(summary.plan, row, options.alternatives, appraisal, batch.out);
            if (cash_flows) {
              append_cash_flows(summary.plan, row, options.alternatives, vehicle_files, appraisal,
                                batch.flows);
            }
            batch.totals.add_section(appraisal);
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
          for (std::string& cell : split) release_long_text(cell);
        },
        [&](Batch& batch) {
          run.write(batch.out);
          if (cash_flows) run.write_cash_flows(batch.flows);
          summary.failed_lines += batch.failed;
          summary.totals.add(batch.totals);
          for (size_t k = 0; alternative_count > 0 && k + alternative_count <= batch.values.size();
               k += alternative_count) {
            summary.frontiers.add_section(
                std::span<const AlternativeValue>(batch.values).subspan(k, alternative_count));
          }
          done += long(batch.records.records.size());
          if (run.progress) run.progress(done, summary.sections);
        },
        NoEmit(), run.bytes_in_flight, batch_bytes);
    appraised = file.reader.tally();
  } catch (const SectionsInputError&) {
    throw AppraisalChangedError(-1);
  }
  if (!(appraised == checked) || done != summary.sections) throw AppraisalChangedError(-1);
  for (size_t k = 0; k < alternative_count; ++k) {
    if (!alternatives[k].in_order) continue;
    RecordBatch rest;
    if (alternatives[k].reading->reader.read_batch(rest, 1) ||
        !(alternatives[k].reading->reader.tally() == alternatives[k].tally)) {
      throw AppraisalChangedError(int(k));
    }
  }
  summary.lines = summary.sections * long(alternative_count);
  return summary;
}

}  // namespace gux
