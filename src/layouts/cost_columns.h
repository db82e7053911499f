// The column heads the cost tables (roughness, coefficients, fleet) share: the caption
// over the shares and totals, and the delimited rows of heads built around the eleven
// share columns.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/document.h"

namespace gux {

// Text layout: the caption 9 blanks in, a blank line, then each of `lines`, all at the
// margin; `lines` are the column headings a continued screen shows again.
void write_cost_caption(Document& doc, std::string_view caption,
                        std::initializer_list<std::string_view> lines);

// Delimited layout: three empty strings and the caption as one line, then an empty line.
void write_delimited_cost_caption(TextChannel& out, std::string_view caption);

// String items: `first`, the eleven share names FUEL to OVER, `last`.
std::vector<std::string> share_name_items(std::initializer_list<std::string_view> first,
                                          std::initializer_list<std::string_view> last);

// String items: `first`, eleven times `each`, `last`.
std::vector<std::string> share_unit_items(std::initializer_list<std::string_view> first,
                                          std::string_view each,
                                          std::initializer_list<std::string_view> last);

}  // namespace gux
