#include "network/sections_run.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#ifdef _OPENMP
#include <omp.h>
#define GUX_OMP(directive) _Pragma(#directive)
#else
#define GUX_OMP(directive)
#endif

namespace gux {

namespace {

// The header record of a fresh reader, parsed.
SectionColumns read_header(CsvRecordReader& reader, RecordBatch& batch) {
  if (!reader.read_batch(batch, 1)) throw SectionsInputError(1, 0, "no header line");
  std::vector<std::string> cells;
  const RecordBatch::Record& header = batch.records.front();
  split_cells(batch.text(header), header.line, cells);
  return parse_sections_header(cells, header.line);
}

// The first error of a batch, in the file's order, thrown again.
void rethrow_first(const std::vector<std::exception_ptr>& errors) {
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

// Checks every section of the file; the number of sections.
long check_sections(std::istream& in, const SectionColumns& columns, size_t batch_rows,
                    size_t read_size, int threads) {
  (void)threads;
  CsvRecordReader reader(in, read_size);
  RecordBatch batch;
  read_header(reader, batch);
  long sections = 0;
  std::vector<std::exception_ptr> errors;
  while (reader.read_batch(batch, batch_rows)) {
    const long count = long(batch.records.size());
    errors.assign(size_t(count), nullptr);
    GUX_OMP(omp parallel num_threads(threads)) {
      std::vector<std::string> cells;
      SectionRow row;
      GUX_OMP(omp for schedule(dynamic, 256)) for (long k = 0; k < count; ++k) {
        const RecordBatch::Record& record = batch.records[size_t(k)];
        try {
          parse_section_row(columns, batch.text(record), record.line, cells, row);
        } catch (...) {
          errors[size_t(k)] = std::current_exception();
        }
      }
    }
    rethrow_first(errors);
    sections += count;
  }
  return sections;
}

}  // namespace

int sections_threads(int jobs) {
  if (jobs > 0) return jobs;
#ifdef _OPENMP
  return omp_get_num_procs();
#else
  return 1;
#endif
}

SectionsRunSummary run_sections(std::istream& in, const std::vector<SectionVehicle>& vehicles,
                                const SectionsOutput& output, const SectionsRunOptions& options) {
  const int threads = sections_threads(options.jobs);
  const size_t batch_rows =
      std::max<size_t>(1, options.batch_runs / std::max<size_t>(1, vehicles.size()));
  SectionColumns columns;
  {
    CsvRecordReader reader(in, options.read_size);
    RecordBatch batch;
    columns = read_header(reader, batch);
  }
  in.clear();
  in.seekg(0);
  SectionsRunSummary summary;
  summary.sections = check_sections(in, columns, batch_rows, options.read_size, threads);

  in.clear();
  in.seekg(0);
  if (!in) throw std::runtime_error("the sections file cannot be read a second time");
  CsvRecordReader reader(in, options.read_size);
  RecordBatch batch;
  read_header(reader, batch);
  options.write(sections_header(output));

  const long vehicle_count = long(vehicles.size());
  std::vector<std::string> lines;
  std::vector<std::exception_ptr> errors;
  std::string joined;
  long done = 0;
  while (reader.read_batch(batch, batch_rows)) {
    const long count = long(batch.records.size());
    lines.resize(size_t(count));
    errors.assign(size_t(count), nullptr);
    long failed = 0;
    GUX_OMP(omp parallel num_threads(threads) reduction(+ : failed)) {
      std::vector<std::string> cells;
      SectionRow row;
      GUX_OMP(omp for schedule(dynamic, 64)) for (long k = 0; k < count; ++k) {
        const RecordBatch::Record& record = batch.records[size_t(k)];
        std::string& line = lines[size_t(k)];
        line.clear();
        try {
          parse_section_row(columns, batch.text(record), record.line, cells, row);
          for (const SectionVehicle& vehicle : vehicles) {
            if (!cost_section(columns, row, vehicle, output, line)) ++failed;
          }
        } catch (...) {
          errors[size_t(k)] = std::current_exception();
        }
      }
    }
    // Only a file changed between the two readings gets here with an error.
    rethrow_first(errors);
    joined.clear();
    for (const std::string& line : lines) joined += line;
    options.write(joined);
    summary.failed_runs += failed;
    done += count;
    if (options.progress) options.progress(done, summary.sections);
  }
  summary.runs = summary.sections * vehicle_count;
  return summary;
}

}  // namespace gux
