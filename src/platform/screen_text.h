// The text of screen rows as UTF-8 or ASCII lines, to show what a screen said once the
// program has given the terminal back.
#pragma once

#include <string>

#include "platform/framebuffer.h"

namespace gux {

// Rows `first` to `last`, each without its trailing blanks and ended by a line feed.
std::string screen_rows_as_utf8(const Framebuffer& frame, int first, int last);

// The same rows in ASCII, for a terminal whose character set is not UTF-8: lines and blocks
// as "+ - | #", accented letters without their accents, other signs as '?'.
std::string screen_rows_as_ascii(const Framebuffer& frame, int first, int last);

}  // namespace gux
