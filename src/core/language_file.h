// The language file: its name from the command line, and reading its 180 label lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/labels.h"

namespace gux {

// "GUX." followed by the first word of the command line in upper case, or "GUX.EN".
// `args` are the words after the program name.
std::string language_file_name(const std::vector<std::string>& args);

// Reads lines 1-108 as input labels and 109-180 as result labels, each line whole up to
// its end (CRLF or LF); later lines, and anything after a Ctrl-Z end-of-file mark, are
// not read. The file is read whole in one go, up to its first megabyte. Throws Failure 53
// when the file is missing, 62 when it has fewer than 180 lines (a LocatedFailure saying
// after which line it ends), and the code of the operating-system error for any other
// failure to read it.
LabelTables read_language_file(const std::filesystem::path& path);

}  // namespace gux
