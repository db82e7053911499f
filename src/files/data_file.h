// The input-data file: the report title and V(1) to V(108) as comma-separated text lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data_set.h"

namespace gux {

struct DataFileContents {
  std::string title;
  InputVector v;
};

// The bytes of a data file: the title between double quotes, then one value a line, CRLF.
std::string format_data_file(const std::string& title, const InputVector& v);

// Parses the bytes of a data file (CRLF or LF). Throws Failure 62 when fewer than 108
// values follow the title, 13 when an item is not a number.
DataFileContents parse_data_file(std::string_view bytes);

// Reads and parses a file; a missing file is Failure 53, other errors as the system says.
DataFileContents read_data_file(const std::filesystem::path& path);

// Writes bytes beside `path` and renames them over it, so a failed write leaves the old
// file whole. Errors throw the mapped Failure.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The name with ".GUX" appended when it holds no dot anywhere.
std::string with_default_extension(const std::string& name);

// Replaces the title and inputs with a file's, sets the chosen class from V(13) and
// refills the rolling-resistance options when V(99) or V(100) is 0.
void apply_loaded_data(DataSet& data, DataFileContents contents);

}  // namespace gux
