// A sections file read again from its start for each pass of a job: the stream taken back
// to its start, then its header line read and parsed.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "network/csv_records.h"
#include "network/sections_csv.h"

namespace gux {

// `in` cleared and at its start; a stream that cannot go back is an error saying so.
std::istream& rewound_to_start(std::istream& in);

// The header line, the first record of `reader`: its columns, and a hash of its bytes that
// tells a header rewritten between two readings. A file without a record is refused as
// having no header line.
struct SectionsHeaderLine {
  SectionColumns columns;
  size_t hash = 0;
};
SectionsHeaderLine read_header_line(CsvRecordReader& reader,
                                    const std::vector<std::string>& vehicle_names,
                                    const HeaderRules& rules);

}  // namespace gux
