// A text sink writing a file: created or emptied on opening, CR LF line ends; any
// failure to open, write or close is raised as the failure code of the system error.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/text_channel.h"

namespace gux {

class FileSink : public TextSink {
 public:
  // Opens `path` for writing, truncating it.
  explicit FileSink(const std::filesystem::path& path);
  // Closes the file if close() was not called; errors are then lost.
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void write(std::string_view bytes) override;
  void line_end() override { write("\r\n"); }
  // Flushes and closes the file; reports a failure that only shows at this point.
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace gux
