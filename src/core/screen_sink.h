// A text sink that writes to the text screen at its cursor, in its current colour.
#pragma once

#include <string_view>

#include "core/text_channel.h"
#include "platform/screen.h"

namespace gux {

class ScreenSink : public TextSink {
 public:
  explicit ScreenSink(Screen& screen) : screen_(screen) {}

  void write(std::string_view bytes) override { screen_.print(bytes); }
  void line_end() override { screen_.newline(); }

 private:
  Screen& screen_;
};

}  // namespace gux
