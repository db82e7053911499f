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

  void set_width(int width) { width_ = width; }
  int width() const { return width_; }
  // Current column, from 1.
  int column() const { return column_; }

  // Writes text; a line longer than the width continues on the next line.
  void print(std::string_view text);
  void line_end();
  // Blanks up to column n; past n, a line end first and then blanks from column 1.
  void tab(int n);
  // To the start of the next 14-column print zone.
  void zone_advance();

 private:
  TextSink& sink_;
  int width_;
  int column_ = 1;
};

}  // namespace gux
