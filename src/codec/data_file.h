// The input-data file: the report title and V(1) to V(108) as comma-separated text lines,
// and the safe ways of reading and writing it.
//
// File layout: line 1 is the title between double quotes (trailing blanks kept), lines 2 to
// 109 hold V(1) to V(108), one number a line, every line ended by CR LF. A double quote inside
// the title is written doubled ("") and a doubled quote inside a quoted title reads back as one
// quote; titles without a quote keep exactly the old form, and the empty title is "".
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

// The bytes of a data file: the title between double quotes, then one value a line in the
// shortest free-format text that reads back to the same float, CR LF after every line.
std::string format_data_file(const std::string& title, const InputVector& v);

// Parses the bytes of a data file (CR LF or LF line ends). The title is the first item: a
// quoted text runs to its closing quote and whatever follows it up to the comma or line end is
// skipped; an unquoted text runs to the next comma or line end. Then come 108 numbers, each
// item ended by a comma or a line end; blanks around items and empty lines are skipped, and
// anything after the 108th value is ignored.
// Throws Failure 62 when the bytes end before 108 values, 13 when an item is not wholly a
// number (sign, digits, point, exponent with E or D), 6 when a number is beyond float range.
DataFileContents parse_data_file(std::string_view bytes);

// Reads and parses a file (its first MiB, far more than any data file holds) without
// waiting on a named pipe; a missing file is Failure 53, other errors map from errno.
DataFileContents read_data_file(const std::filesystem::path& path);

// Writes bytes to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a failed write leaves the old file whole; the temporary file never stays behind.
// A file that may not be written is not replaced (70). A replaced file keeps its permission
// bits, a new one gets the default for new files. A device or named pipe is written in place
// (a pipe without a reader is 68). Errors throw the mapped Failure (no directory 53, disk
// full 61, not writable 70, bad name 64).
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The name with ".GUX" appended when it holds no dot anywhere.
std::string with_default_extension(const std::string& name);

// Replaces the title and inputs with a file's, sets the chosen class from V(13) and
// refills the rolling-resistance options when V(99) or V(100) is 0.
void apply_loaded_data(DataSet& data, DataFileContents contents);

}  // namespace gux
