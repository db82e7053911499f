// The data-file reader on any bytes. A file that reads is written again by the codec and
// reads back to the same title and the same bits, and a reader that wants the first 101
// values agrees with the whole read. A file that does not read fails with the reader's
// codes only (62, 13 and 6), and loading it leaves the data set as it was. The same bytes
// also make a title and 108 finite values, which written as a file read back bit for bit.
#include <cmath>
#include <fstream>

#include "codec/data_file.h"
#include "core/data_set.h"
#include "core/defaults_table.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"
#include "support/scratch.h"

namespace {

using gux::DataFileContents;
using gux::DataSet;
using gux::Failure;
using gux::kInputCount;
using gux::fuzz::same_bits;

constexpr int kFleetValues = 101;  // what the fleet table reads of each vehicle's file

bool same_inputs(const gux::InputVector& a, const gux::InputVector& b, int count) {
  for (int i = 1; i <= count; ++i)
    if (!same_bits(a(i), b(i))) return false;
  return true;
}

bool reader_code(int code) {
  return code == gux::failure_code::kInputPastEnd || code == gux::failure_code::kTypeMismatch ||
         code == gux::failure_code::kOverflow;
}

// A data set with something in every part, so that a change anywhere shows.
DataSet filled_data_set() {
  DataSet data;
  data.title = "Before the load";
  for (int i = 1; i <= kInputCount; ++i) data.v(i) = 0.25f * float(i);
  for (int i = 1; i <= gux::kResultCount; ++i) data.r(i) = -float(i);
  data.chosen_class = 4;
  data.v(13) = 4;
  return data;
}

bool same_data_set(const DataSet& a, const DataSet& b) {
  if (a.title != b.title || !same_bits(a.chosen_class, b.chosen_class)) return false;
  if (!same_inputs(a.v, b.v, kInputCount)) return false;
  for (int i = 1; i <= gux::kResultCount; ++i)
    if (!same_bits(a.r(i), b.r(i))) return false;
  return true;
}

struct Outcome {
  bool ok = false;
  int code = 0;
  DataFileContents contents;
};

template <typename Read>
Outcome attempt(Read read) {
  Outcome out;
  try {
    out.contents = read();
    out.ok = true;
  } catch (const Failure& f) {
    out.code = f.code();
  }
  return out;
}

// Any title and any finite values, written as a data file, read back unchanged.
void check_written(const std::uint8_t* data, std::size_t size) {
  gux::fuzz::FuzzInput in(data, size);
  const std::string title(in.text(in.byte() % 90));
  gux::InputVector v;
  for (int i = 1; i <= kInputCount; ++i) {
    const float raw = in.raw<float>();
    v(i) = std::isfinite(raw) ? raw : float(std::int8_t(raw > 0 ? 1 : -1) * i);
  }
  const std::string written = gux::format_data_file(title, v);
  const Outcome back = attempt([&] { return gux::parse_data_file(written); });
  FUZZ_CHECK(back.ok);
  FUZZ_CHECK(back.contents.title == title);
  FUZZ_CHECK(same_inputs(back.contents.v, v, kInputCount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Outcome whole = attempt([&] { return gux::parse_data_file(bytes); });

  // Loading: the data set changes only on a successful read.
  DataSet set = filled_data_set();
  const DataSet before = set;
  if (whole.ok) {
    gux::apply_loaded_data(set, whole.contents);
    FUZZ_CHECK(set.title == whole.contents.title);
    FUZZ_CHECK(same_bits(set.chosen_class, set.v(13)));
    // The rolling-resistance options V(99) to V(101) come from the class's defaults when
    // the file leaves V(99) or V(100) at 0; every other input is the file's.
    const gux::InputVector& file = whole.contents.v;
    const bool refill = file(99) == 0 || file(100) == 0;
    for (int i = 1; i <= kInputCount; ++i) {
      if (refill && i >= 99 && i <= 101) {
        const int column = gux::class_column(file(13));
        FUZZ_CHECK(same_bits(set.v(i), gux::default_value(49 + i - 99, column)));
      } else {
        FUZZ_CHECK(same_bits(set.v(i), file(i)));
      }
    }
  } else {
    FUZZ_CHECK(reader_code(whole.code));
  }
  FUZZ_CHECK(whole.ok || same_data_set(set, before));

  if (whole.ok) {
    // Written again, the file reads back bit for bit, and writing that gives the same bytes.
    const std::string written = gux::format_data_file(whole.contents.title, whole.contents.v);
    const Outcome again = attempt([&] { return gux::parse_data_file(written); });
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.contents.title == whole.contents.title);
    FUZZ_CHECK(same_inputs(again.contents.v, whole.contents.v, kInputCount));
    FUZZ_CHECK(gux::format_data_file(again.contents.title, again.contents.v) == written);
  }

  // The first 101 values: what the whole read gives, the rest left at 0; a failure of
  // the short read is a failure of the whole read with the same code.
  const Outcome first = attempt([&] { return gux::parse_data_file(bytes, kFleetValues); });
  if (first.ok) {
    if (whole.ok) FUZZ_CHECK(first.contents.title == whole.contents.title);
    for (int i = kFleetValues + 1; i <= kInputCount; ++i)
      FUZZ_CHECK(same_bits(first.contents.v(i), 0));
    if (whole.ok) FUZZ_CHECK(same_inputs(first.contents.v, whole.contents.v, kFleetValues));
  } else {
    FUZZ_CHECK(!whole.ok && whole.code == first.code);
  }

  // Now and then the same bytes from a file: the file reader gives what the parser gives.
  if (size % 16 == 0) {
    const std::filesystem::path path = gux::fuzz::scratch_directory() / "FUZZ.GUX";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(size));
    const Outcome from_file = attempt([&] { return gux::read_data_file(path); });
    FUZZ_CHECK(from_file.ok == whole.ok && from_file.code == whole.code);
    if (whole.ok) {
      FUZZ_CHECK(from_file.contents.title == whole.contents.title);
      FUZZ_CHECK(same_inputs(from_file.contents.v, whole.contents.v, kInputCount));
    }
  }
  check_written(data, size);
  return 0;
}
