// The screen as the device of a table: its lines from the top of a cleared screen down to
// row 22, so that the continue prompt on row 23 never stands over one. A line that would
// reach lower first shows the continue prompt; the table goes on at the top of a cleared
// screen, under its column headings written again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/output_channel.h"
#include "platform/screen.h"

namespace gux {

class PagedScreen : public DeviceSink {
 public:
  // The last row a table's line may take.
  static constexpr int kLastDataRow = 22;

  explicit PagedScreen(Screen& screen) : screen_(screen) {}

  // A line is shown when it ends, once its rows are known.
  void write(std::string_view bytes) override { line_.append(bytes); }
  void line_end() override;
  // Shows a line that was not ended.
  void close() override;
  // The table's own pause: the continue prompt, then a cleared screen.
  void pause() override;
  void mark_headings(bool begin) override;

 private:
  // Shows a line, on the next screen when it does not fit; false for a blank line held.
  bool show(const std::string& line);
  void continue_on_next_screen();

  Screen& screen_;
  std::string line_;  // the line being written, not yet shown
  bool in_headings_ = false;
  std::vector<std::string> headings_;
  // Blank lines that fell below the last data row: shown at the top of the next screen,
  // or dropped when the table pauses or ends first.
  int held_blank_lines_ = 0;
};

}  // namespace gux
