// make-help-file: builds gux.hlp from the topic sources, or names every fault in them
// and writes nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: make-help-file SOURCE_DIR OUTPUT\n";
    return 2;
  }
  const std::filesystem::path output = argv[2];
  gux::help::SourceFaults faults;
  const std::string bytes = gux::help::help_file_bytes(argv[1], faults);
  std::error_code ec;
  if (!faults.empty()) {
    for (const std::string& fault : faults.faults) std::cerr << fault << '\n';
    std::filesystem::remove(output, ec);  // no stale help file after a failed build
    return 1;
  }
  const std::filesystem::path temporary = output.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
      std::cerr << "make-help-file: cannot write " << temporary << '\n';
      return 1;
    }
  }
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    std::cerr << "make-help-file: cannot write " << output << ": " << ec.message() << '\n';
    return 1;
  }
  return 0;
}
