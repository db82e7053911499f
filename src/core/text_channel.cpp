/*
 * Keeps the column in step with what goes to the sink by sending tabs, zones and form feeds
 * through print() and line_end().
 */
#include "core/text_channel.h"

#include <algorithm>

namespace gux {

namespace {
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 71;
}  // namespace

void TextChannel::print(std::string_view text) {
  // A width of 0 would leave no room for a character, and the loop would not end.
  const int width = std::max(1, width_);
  while (!text.empty()) {
    if (column_ > width) line_end();
    const int room_columns = width - column_ + 1;
    const auto room = static_cast<size_t>(room_columns);
    const std::string_view part = text.substr(0, room);
    sink_.write(part);
    column_ += int(part.size());
    text.remove_prefix(part.size());
  }
}

void TextChannel::line_end() {
  sink_.line_end();
  column_ = 1;
}

void TextChannel::tab(int n) {
  n = std::max(1, n);
  if (column_ > n) line_end();
  if (column_ < n) print(std::string(size_t(n - column_), ' '));
}

void TextChannel::zone_advance() {
  // Columns 1 to 14 give 15, and column 15 gives 29.
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > kLastZoneStart || next > width_) {
    line_end();
    return;
  }
  print(std::string(size_t(next - column_), ' '));
}

void TextChannel::form_feed() {
  print("\f");
  line_end();
}

}  // namespace gux
