// The sections file on any bytes, costed for one complete vehicle. A file may be refused
// (SectionsInputError); anything else that escapes, or any fault the sanitizers see, is a
// finding. Besides:
// - the records are the same whatever the batch size and read size, and so is where a
//   refusal points; so are they read in chunks and split as the workers split them;
// - every input cell accepted reads as value entry reads it (read_typed_value), bit for bit;
// - the short cut for plain records reads only records the general reader takes, alike;
// - the run's output and summary do not depend on its batch size or read size, and it
//   refuses exactly the files in which reading the records and rows refuses a line;
// - every line of the JSON lines output parses, whatever bytes the ids hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_reading.h"
#include "network/plain_section_row.h"
#include "network/record_split.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"
#include "support/network_vehicles.h"

namespace {

struct Read {
  std::vector<std::string> records;
  std::vector<long> lines;
  std::optional<std::string> refusal;  // the what() of a SectionsInputError
};

Read read_records(const std::string& bytes, std::size_t batch_size, std::size_t read_size) {
  Read out;
  std::istringstream in(bytes);
  gux::CsvRecordReader reader(in, read_size);
  gux::RecordBatch batch;
  try {
    while (reader.read_batch(batch, batch_size)) {
      FUZZ_CHECK(!batch.records.empty() && batch.records.size() <= batch_size);
      for (const auto& record : batch.records) {
        out.records.emplace_back(batch.text(record));
        out.lines.push_back(record.line);
      }
    }
  } catch (const gux::SectionsInputError& e) {
    out.refusal = e.what();
  }
  return out;
}

// The same records read in chunks of about `chunk_size` bytes and `chunk_records` records,
// split apart as the workers of a pass split them.
// Whether the cells' reading refuses `record`.
bool refused_by_cells(std::string_view record) {
  std::vector<gux::CellView> cells;
  try {
    gux::cell_views(record, 1, cells);
    return false;
  } catch (const gux::SectionsInputError&) {
    return true;
  }
}

// The records in chunks, split by the workers' split_chunk; with `count_quotes`, chunks cut
// by their quotes' count, and a miscut one's record and those after read again one by one
// from where it starts, as the job reads it again.
Read read_chunks(const std::string& bytes, std::size_t chunk_size, std::size_t chunk_records,
                 std::size_t read_size, bool count_quotes = false) {
  Read out;
  std::istringstream in(bytes);
  gux::CsvRecordReader reader(in, read_size);
  gux::RecordChunk chunk;
  std::vector<gux::RecordBatch::Record> records;
  try {
    while (reader.read_chunk(chunk, chunk_size, chunk_records, count_quotes)) {
      std::optional<gux::MiscutChunk> miscut;
      try {
        gux::split_chunk(chunk, records);
      } catch (const gux::MiscutChunk& e) {
        miscut = e;
      } catch (const gux::SectionsInputError& e) {
        out.refusal = e.what();
      }
      FUZZ_CHECK(records.size() <= chunk_records);
      bool refused_before = false;
      for (const auto& record : records) {
        out.records.emplace_back(chunk.text(record));
        out.lines.push_back(record.line);
        refused_before = refused_before || refused_by_cells(chunk.text(record));
      }
      if (miscut) {
        FUZZ_CHECK(count_quotes);
        in.clear();
        in.seekg(std::streamoff(miscut->offset()));
        gux::CsvRecordReader again(in, read_size);
        again.resume(miscut->line());
        gux::RecordBatch batch;
        try {
          for (bool first = true; again.read_batch(batch, 1); first = false) {
            const auto& record = batch.records.front();
            // The job reports this record's refusal, or one before it.
            if (first) FUZZ_CHECK(refused_before || refused_by_cells(batch.text(record)));
            out.records.emplace_back(batch.text(record));
            out.lines.push_back(record.line);
          }
        } catch (const gux::SectionsInputError& e) {
          out.refusal = e.what();
        }
        return out;
      }
      if (out.refusal) return out;
    }
  } catch (const gux::SectionsInputError& e) {
    out.refusal = e.what();
  }
  return out;
}

std::string trimmed(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

// The header and rows of the records; true when every one of them is accepted.
bool rows_accepted(const Read& read) {
  if (read.refusal) return false;
  if (read.records.empty()) return false;  // a file needs its header
  std::vector<std::string> cells;
  gux::SectionColumns columns;
  try {
    gux::split_cells(read.records[0], read.lines[0], cells);
    columns = gux::parse_sections_header(cells, read.lines[0], {"FUZZ"});
  } catch (const gux::SectionsInputError&) {
    return false;
  }
  gux::SectionRow row;
  gux::SectionRow plain;
  for (std::size_t r = 1; r < read.records.size(); ++r) {
    const bool read_plain = gux::parse_plain_section_row(columns, read.records[r], plain);
    try {
      gux::parse_section_row_by_cells(columns, read.records[r], read.lines[r], row);
    } catch (const gux::SectionsInputError&) {
      FUZZ_CHECK(!read_plain);
      return false;
    }
    if (read_plain) {
      FUZZ_CHECK(plain.id == row.id && plain.kept == row.kept);
      FUZZ_CHECK(plain.values.size() == row.values.size() && plain.traffic == row.traffic);
      FUZZ_CHECK(std::memcmp(&plain.length, &row.length, sizeof row.length) == 0);
      for (std::size_t k = 0; k < row.values.size(); ++k) {
        FUZZ_CHECK(std::memcmp(&plain.values[k], &row.values[k], sizeof(float)) == 0);
      }
    }
    gux::split_cells(read.records[r], read.lines[r], cells);
    FUZZ_CHECK(cells.size() == columns.columns.size());
    std::size_t value = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      if (columns.columns[k].kind == gux::SectionColumn::kId) {
        FUZZ_CHECK(row.id == cells[k]);
        continue;
      }
      if (columns.columns[k].kind != gux::SectionColumn::kInput) continue;
      FUZZ_CHECK(value < row.values.size());
      const float typed = gux::read_typed_value(trimmed(cells[k]));
      FUZZ_CHECK(std::memcmp(&typed, &row.values[value], sizeof typed) == 0);
      ++value;
    }
    FUZZ_CHECK(value == row.values.size());
  }
  return true;
}

struct Run {
  std::string output;
  gux::SectionsRunSummary summary;
  std::optional<std::string> refusal;
};

gux::SectionsOptions sections_options(gux::SectionsFormat format) {
  gux::SectionsOptions options;
  options.format = format;
  return options;
}

Run run(const std::string& bytes, std::size_t batch_runs, std::size_t read_size,
        gux::SectionsFormat format = gux::SectionsFormat::kCsv) {
  static const std::vector<gux::SectionVehicle> vehicles = {
      gux::fuzz::network_vehicle("FUZZ.GUX", 5)};
  const gux::SectionsOptions output = sections_options(format);
  Run out;
  std::istringstream in(bytes);
  gux::SectionsRunOptions options;
  options.jobs = 1;
  options.batch_runs = batch_runs;
  options.read_size = read_size;
  options.write = [&out](std::string_view text) { out.output += text; };
  try {
    out.summary = gux::run_sections(in, vehicles, output, nullptr, options);
  } catch (const gux::SectionsInputError& e) {
    out.refusal = e.what();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The whole input in one read, as a file reads within the reader's default read size,
  // against a few bytes a read, so that records cross the buffer's refills. A buffer of the
  // default size for every reader would cost far more than the reading.
  const std::size_t whole_read = size + 1;
  const std::size_t small_read = 1 + size % 5;
  const Read whole = read_records(bytes, std::size_t(1) << 20, whole_read);
  const Read small = read_records(bytes, 1 + size % 3, small_read);
  // A refusal ends the reading wherever its batch began: the records before it differ.
  FUZZ_CHECK(small.refusal == whole.refusal);
  if (!whole.refusal) FUZZ_CHECK(small.records == whole.records && small.lines == whole.lines);
  // In chunks cut anywhere: every record before a refusal too.
  for (const bool count_quotes : {false, true}) {
    const Read chunked = read_chunks(bytes, 1 + size % 7, 1 + size % 3, small_read, count_quotes);
    FUZZ_CHECK(chunked.refusal == whole.refusal && chunked.records == whole.records &&
               chunked.lines == whole.lines);
  }
  const bool accepted = rows_accepted(whole);

  // Costing is slow: the runs are compared on files of a few sections only.
  if (whole.records.size() > 24) return 0;
  // Many batches and small reads, so that records cross both boundaries, against one of each.
  const Run many = run(bytes, 7, small_read);
  const Run one = run(bytes, std::size_t(1) << 20, whole_read);
  if (std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "batches of 7: %s\n%s\none batch: %s\n%s\n",
                 many.refusal.value_or("accepted").c_str(), many.output.c_str(),
                 one.refusal.value_or("accepted").c_str(), one.output.c_str());
  }
  FUZZ_CHECK(many.refusal == one.refusal && many.output == one.output);
  FUZZ_CHECK(many.summary.sections == one.summary.sections &&
             many.summary.runs == one.summary.runs &&
             many.summary.failed_runs == one.summary.failed_runs);
  FUZZ_CHECK(accepted == !one.refusal.has_value());
  if (accepted && !whole.records.empty()) {
    FUZZ_CHECK(one.summary.sections == long(whole.records.size()) - 1);
  }
  if (one.refusal) FUZZ_CHECK(one.output.empty());

  const Run json = run(bytes, std::size_t(1) << 20, whole_read, gux::SectionsFormat::kJsonLines);
  FUZZ_CHECK(json.refusal == one.refusal);
  std::size_t lines = 0;
  for (std::size_t start = 0; start < json.output.size(); ++lines) {
    const std::size_t end = json.output.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    FUZZ_CHECK(nlohmann::json::accept(json.output.substr(start, end - start)));
    start = end + 1;
  }
  FUZZ_CHECK(long(lines) == json.summary.runs);
  return 0;
}
