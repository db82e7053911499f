// Standard output redirected to a file (`> out.csv`), written at offsets, so that a failed
// write can be cut back to the whole batches before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gux::calc {

class PlacedStandardOutput {
 public:
  // Standard output as such a file: a regular file, not opened for appending, with nothing
  // after its offset, so that cutting it back loses nothing but what this program wrote;
  // nothing for a pipe, a terminal, a device or `>>`, which keep one ordered writer.
  static std::optional<PlacedStandardOutput> open();

  // Writes `bytes` at `offset` from where standard output stood; a failed write throws the
  // FileFailure of standard output. Safe on several threads at once.
  void write_at(std::string_view bytes, std::uint64_t offset) const;
  // Cuts the file back to `size` bytes from where standard output stood.
  void cut(std::uint64_t size) const;
  // Leaves standard output's offset at the end of what was written, as writing in order
  // would.
  void seek_to_end() const;

 private:
  explicit PlacedStandardOutput(std::uint64_t start) : start_(start) {}
  std::uint64_t start_;
};

}  // namespace gux::calc
