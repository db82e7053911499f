// The output channel that reports and tables write through: a current column, tab to
// column, zone advance and a line width with continuation, over a sink of bytes.
#pragma once

#include <string>
#include <string_view>

namespace gux {

// Where a channel's bytes go: the screen, the printer or a file.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void line_end() = 0;
};

class TextChannel {
 public:
  explicit TextChannel(TextSink& sink, int width = 80) : sink_(sink), width_(width) {}

  int width() const { return width_; }
  // Current column, from 1. After a line filled to the width it is width + 1.
  int column() const { return column_; }

  // Writes text; a character that would pass the width starts a new line first.
  void print(std::string_view text);
  void line_end();
  // Blanks up to column n; past n, a line end first and then blanks from column 1.
  void tab(int n);
  // To the start of the next 14-column print zone (1, 15, 29, 43, 57, 71); past the
  // last zone, or when the next zone lies beyond the width, a line end instead.
  void zone_advance();
  // A line holding the form-feed character, which makes the printer eject the page.
  void form_feed();

 private:
  TextSink& sink_;
  int width_;
  int column_ = 1;
};

}  // namespace gux
