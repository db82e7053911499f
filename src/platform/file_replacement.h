// The whole contents of a named file written so that a failure leaves the user with no
// less than before: everything that can fail before a byte is written is tried when the
// replacement is made (the opening failures come at once), the bytes go out as they are
// written, and commit() makes them the file's contents. The rules are those of
// replace_file_contents (platform/os_file.h).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor_io.h"
#include "platform/failure.h"
#include "platform/stream_writer.h"

namespace gux {

class FileReplacement {
 public:
  // Prepares the replacement of `path`; a pipe, device or socket is opened without
  // blocking and written through `wait` (without one, as long as it takes).
  explicit FileReplacement(const std::filesystem::path& path, PrintWait* wait = nullptr);
  // Without commit(): removes the temporary file, or puts back the old bytes of a file
  // written in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Adds `bytes` to the new contents: a pipe, device or socket takes them without
  // blocking, a temporary file at its end, a file written in place over its old bytes
  // (read first, at the first write, to be put back if a write fails). After a failure
  // every later write and commit fails as that one did, and nothing more is written.
  void write(std::string_view bytes);

  // Makes what was written the file's whole contents (a stream is only closed). Once only.
  void commit();
  // write(bytes), then commit().
  void commit(std::string_view bytes);

 private:
  enum class How { kStream, kNewFile, kRename, kInPlace };
  class Temporary;

  // Reads the old bytes of a file written in place, once, before its first byte changes.
  void keep_old_bytes();
  void write_in_place(std::string_view bytes);
  void commit_in_place();
  // Puts the old bytes back after `error` in a file written in place, then fail().
  [[noreturn]] void fail_in_place(int error);
  // Remembers `failure` for later calls, lets the temporary file go, and throws it.
  [[noreturn]] void fail(const Failure& failure);

  How how_ = How::kNewFile;
  std::filesystem::path target_;
  std::filesystem::path directory_;
  Descriptor file_;       // the stream, or the plain file that exists
  bool readable_ = true;  // the plain file could be opened for reading its old bytes too
  struct stat old_ {};    // the plain file that exists
  std::unique_ptr<Temporary> temporary_;
  PrintWait* wait_ = nullptr;
  std::optional<std::string> old_bytes_;  // in place: the contents before the first write
  bool began_ = false;                    // in place: the old bytes were taken
  std::uint64_t written_ = 0;             // in place: the new contents' length so far
  std::optional<Failure> failure_;        // the failure that ended the replacement
};

}  // namespace gux
