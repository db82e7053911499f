// The first five lines the matrix and the chart print: the banner, an empty second title,
// the report title, an empty line and the underlined name, each from column 12.
#pragma once

#include <string>
#include <string_view>

#include "core/text_channel.h"

namespace gux {

// `name` without its surrounding blanks ("Sensitivity Matrix"); the line is two
// underscores, the name between blanks, then `underscores` underscores.
void write_printout_heading(TextChannel& out, const std::string& title, std::string_view name,
                            int underscores);

}  // namespace gux
