#include "core/text_channel.h"

namespace gux {

void TextChannel::print(std::string_view text) {
  sink_.write(text);
  column_ += int(text.size());
}
void TextChannel::line_end() {
  sink_.line_end();
  column_ = 1;
}
void TextChannel::tab(int) {}
void TextChannel::zone_advance() {}

}  // namespace gux
