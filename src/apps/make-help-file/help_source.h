// The readable source of the help file: one UTF-8 text file per topic, named
// "NN-words.txt" for topic NN. Each page begins with a line "%% page K" and holds
// exactly 20 lines of at most 80 characters, each with a code page 437 form. A line
// "%% error N" and the two lines after it, the cause of error N and what to do, make the
// two lines of its entry in the list of error numbers, with the number and the message of
// the program's own table; the sources hold one entry for each code of that table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gux::help {

// What is wrong with the sources, one "file:line: reason" per fault.
struct SourceFaults {
  std::vector<std::string> faults;
  std::vector<int> listed_errors;  // the codes of the error entries read so far
  bool empty() const { return faults.empty(); }
};

// The pages of one topic's source text as code page 437 records of 80 bytes, filled up
// with blanks; faults are added to `faults` under the name `file`.
std::string topic_records(const std::string& text, int topic, const std::string& file,
                          SourceFaults& faults);

// The whole help file from the topic sources in `dir`: the 27 topics in order.
std::string help_file_bytes(const std::filesystem::path& dir, SourceFaults& faults);

}  // namespace gux::help
