// The English language file shipped in resources/, read once for all the tests of a run.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/labels.h"
#include "core/language_file.h"

namespace gux::testing {

inline std::string source_path(const std::string& relative) {
  return std::string(GUX_SOURCE_DIR) + "/" + relative;
}

inline std::string shipped_language_path() {
  return source_path("resources/GUX.EN");
}

// Its lines without their line ends, read here without the program's reader.
inline const std::vector<std::string>& shipped_language_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    std::ifstream in(shipped_language_path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

// Its labels as the program reads them.
inline const LabelTables& shipped_labels() {
  static const LabelTables labels = read_language_file(shipped_language_path());
  return labels;
}

}  // namespace gux::testing
