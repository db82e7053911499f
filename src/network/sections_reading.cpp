/*
 * Takes a sections stream back to its start and parses its header, so that every pass can begin
 * afresh.
 */
#include "network/sections_reading.h"

#include <functional>
#include <stdexcept>
#include <string_view>

namespace gux {

std::istream& rewound_to_start(std::istream& in) {
  // Must precede the seek: a stream read to its end keeps its fail bit, and seekg would then fail.
  in.clear();
  in.seekg(0);
  if (!in) throw std::runtime_error("the sections file cannot be read from its start again");
  return in;
}

SectionsHeaderLine read_header_line(CsvRecordReader& reader,
                                    const std::vector<std::string>& vehicle_names,
                                    const HeaderRules& rules) {
  RecordBatch batch;
  if (!reader.read_batch(batch, 1)) throw SectionsInputError(1, 0, "no header line");
  std::vector<std::string> cells;
  const RecordBatch::Record& header = batch.records.front();
  split_cells(batch.text(header), header.line, cells);
  return {parse_sections_header(cells, header.line, vehicle_names, rules),
          std::hash<std::string_view>()(batch.text(header))};
}

}  // namespace gux
