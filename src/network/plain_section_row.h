// The short cut of the sections reader for the usual record: no quote, no blank, every
// number a plain decimal within its range. One scan reads such a record; anything else is
// left to the general reader, so that every refusal keeps its words.
#pragma once

#include <string_view>

#include "network/sections_csv.h"

namespace gux {

// Reads `record` into `row` as parse_section_row would when the record is plain: cells
// found by memchr, numbers read once by from_chars, ranges checked from a table by V
// number. False, with `row` in any state, when the record needs the general reader: a
// quote, a blank, a cell count other than the header's, a number with a sign other than
// '-', an exponent or more than 24 characters, or a value its column refuses.
bool parse_plain_section_row(const SectionColumns& columns, std::string_view record,
                             SectionRow& row);

}  // namespace gux
