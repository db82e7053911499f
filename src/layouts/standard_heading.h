// The six lines every table starts with, in the text and the delimited layout.
#pragma once

#include <string>
#include <string_view>

#include "layouts/document.h"

namespace gux {

// Text layout: the banner 18 blanks in, an empty second title line, the report title, an
// empty line, "__ NAME " followed by `underscores` underscores, and a single blank at
// column 1. Delimited layout: "","","","VELOMAR version 4.0"; ""; the title; ""; the
// name as one string; an empty line.
void write_standard_heading(Document& doc, const std::string& title, std::string_view name,
                            int underscores);

// Five lines, each at the margin: `banner`, an empty second title line, the title, an
// empty line and `bar`: how the text headings of the tables and the reports begin.
void write_heading_lines(Document& doc, std::string_view banner, const std::string& title,
                         std::string_view bar);

// The first five lines of the text layout alone, for a table whose sixth line differs.
void write_text_heading_lines(Document& doc, const std::string& title, std::string_view name,
                              int underscores);

}  // namespace gux
