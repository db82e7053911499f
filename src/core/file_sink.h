// A text sink writing a file with CR LF line ends: a plain file gets its new contents
// whole, or keeps its old (platform/os_file.h); any failure to open, write or close is
// raised as the failure code of the system error.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/text_channel.h"
#include "platform/os_file.h"

namespace gux {

class FileSink : public TextSink {
 public:
  // Opens `path` for writing its new contents; a pipe or device waits through `wait`.
  explicit FileSink(const std::filesystem::path& path, PrintWait* wait = nullptr)
      : file_(path, OutputFile::Mode::kReplace, wait) {}

  void write(std::string_view bytes) override { file_.write(bytes); }
  void line_end() override { file_.write("\r\n"); }
  // Writes what is left and closes the file; reports a failure that only shows at this
  // point. Without it the file is closed when the sink goes, and such a failure is lost.
  void close() { file_.close(); }

 private:
  OutputFile file_;
};

}  // namespace gux
