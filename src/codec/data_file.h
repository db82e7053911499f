// The input-data file: the report title and V(1) to V(108) as comma-separated text lines.
// Saving one goes through replace_file_contents (platform/os_file.h).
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
// anything after the 108th value is ignored. A reader that wants only the first `values`
// inputs (the fleet table takes 101) stops there: the rest of the file is not looked at and
// the inputs after them stay 0.
// Throws Failure 62 when the bytes end before those values (or inside the quoted title), 13
// when an item is not wholly a number (sign, digits, point, exponent with E or D), 6 when a
// number is beyond float range: each a LocatedFailure naming the line and the V number
// ("V(13): \"abc\" is not a number", "the file ends after line 50: 59 more values expected").
DataFileContents parse_data_file(std::string_view bytes, int values = kInputCount);

// Reads and parses a file (its first MiB, far more than any data file holds) without
// waiting on a named pipe. When the exact name is missing, the one file of its directory
// whose name differs only in letter case is read (resolve_existing_name). A missing file
// is Failure 53, other errors map from errno. `values` as for parse_data_file.
DataFileContents read_data_file(const std::filesystem::path& path, int values = kInputCount);

// Whether an item is wholly a number as a data file writes one: an optional sign, digits with
// at most one point (at least one digit), and an optional exponent (E or D, either case, an
// optional sign, digits). No blanks.
bool is_number_item(std::string_view item);

// The name with ".GUX" appended when it holds no dot anywhere.
std::string with_default_extension(const std::string& name);

// The name Save writes a data file to: with_default_extension's. A name without a file
// part (empty, or ending in a slash) is a bad file name, Failure 64, not the hidden file
// ".GUX" in that folder.
std::string save_file_name(const std::string& typed);

// Replaces the title and inputs with a file's, sets the chosen class from V(13) and
// refills the rolling-resistance options when V(99) or V(100) is 0.
void apply_loaded_data(DataSet& data, DataFileContents contents);

}  // namespace gux
