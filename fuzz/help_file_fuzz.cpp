// The help file and its readable sources on any bytes. Page p of a help file is its 20
// records of 80 bytes from byte (p - 1) x 1600, filled up with blanks past the file's end.
// A topic's source makes the topic's pages of records, or names its faults, each under
// the file's name; a source without faults makes exactly the topic's number of pages.
#include <fstream>
#include <string>

#include "apps/make-help-file/help_source.h"
#include "help/help_file.h"
#include "help/help_topics.h"
#include "support/fuzz_check.h"
#include "support/scratch.h"

namespace {

using namespace gux::help;
using gux::fuzz::FuzzInput;

void check_page(const HelpFile& file, std::string_view bytes, int page) {
  const auto records = file.page(page);
  for (int r = 0; r < kRowsPerPage; ++r) {
    std::string expected;
    const std::size_t start = std::size_t(page - 1) * kPageBytes + std::size_t(r) * kRecordBytes;
    if (start < bytes.size()) expected = std::string(bytes.substr(start, kRecordBytes));
    expected.resize(kRecordBytes, ' ');
    FUZZ_CHECK(records[std::size_t(r)] == expected);
  }
}

void check_help_file(std::string_view bytes, FuzzInput& in) {
  const std::filesystem::path path = gux::fuzz::scratch_directory() / "gux.hlp";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
  const HelpFile file(path);
  const int pages = int(bytes.size() / kPageBytes) + 2;
  for (int p = 1; p <= pages && p <= 4; ++p) check_page(file, bytes, p);
  check_page(file, bytes, 1 + in.byte() % pages);
  check_page(file, bytes, kPageCount);

  // No file: every page blank.
  const HelpFile none(std::nullopt);
  check_page(none, "", 1 + in.byte() % kPageCount);
}

void check_topic_source(std::string_view bytes, int topic) {
  SourceFaults faults;
  const std::string records = topic_records(std::string(bytes), topic, "fuzz.txt", faults);
  const std::size_t size = std::size_t(kTopicPages[std::size_t(topic - 1)]) * kPageBytes;
  if (faults.empty()) {
    FUZZ_CHECK(records.size() == size);
    return;
  }
  FUZZ_CHECK(records.empty() || records.size() == size);
  for (const std::string& fault : faults.faults) FUZZ_CHECK(fault.rfind("fuzz.txt:", 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const int choice = in.byte();
  const std::string_view rest = in.rest();
  FuzzInput picks(data, size);
  if (choice % 2 == 0) {
    check_help_file(rest, picks);
  } else {
    check_topic_source(rest, 1 + choice / 2 % kTopicCount);
  }
  return 0;
}
