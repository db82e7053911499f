// The whole contents of a named file written so that a failure leaves the user with no
// less than before: everything that can fail before a byte is written is tried when the
// replacement is made (the opening failures come at once), the bytes go out in commit().
// The rules are those of replace_file_contents (platform/os_file.h).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/descriptor_io.h"
#include "platform/stream_writer.h"

namespace gux {

class FileReplacement {
 public:
  // Prepares the replacement of `path`; a pipe, device or socket is opened without
  // blocking and written through `wait` (without one, as long as it takes).
  explicit FileReplacement(const std::filesystem::path& path, PrintWait* wait = nullptr);
  // Removes the temporary file unless commit() renamed it.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // True for a pipe, device or socket: it takes the bytes as they come (stream()), and
  // commit() only closes it.
  bool streams() const { return how_ == How::kStream; }
  void stream(std::string_view bytes);

  // Makes `bytes` the file's whole contents (for a stream: writes them, then closes).
  // Once only.
  void commit(std::string_view bytes);

 private:
  enum class How { kStream, kNewFile, kRename, kInPlace };
  class Temporary;

  void write_in_place(std::string_view bytes);

  How how_ = How::kNewFile;
  std::filesystem::path target_;
  std::filesystem::path directory_;
  Descriptor file_;       // the stream, or the plain file that exists
  bool readable_ = true;  // the plain file could be opened for reading its old bytes too
  struct stat old_ {};    // the plain file that exists
  std::unique_ptr<Temporary> temporary_;
  PrintWait* wait_ = nullptr;
};

}  // namespace gux
