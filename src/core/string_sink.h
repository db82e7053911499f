// A text sink that collects the bytes in memory, for tests and for output built
// before it is sent on.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/text_channel.h"

namespace gux {

class StringSink : public TextSink {
 public:
  explicit StringSink(std::string line_end = "\r\n") : line_end_(std::move(line_end)) {}

  void write(std::string_view bytes) override { bytes_ += bytes; }
  void line_end() override { bytes_ += line_end_; }

  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string line_end_;
  std::string bytes_;
};

}  // namespace gux
