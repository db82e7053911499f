// The pieces every SVG picture of the program is made of: text from code page 437 bytes,
// lengths written the same way whatever the locale, and the document's frame. A picture
// is one self-contained file: no scripts, no style sheets, no references outside it.
#pragma once

#include <string>
#include <string_view>

namespace gux {

// Code page 437 bytes as UTF-8 text with the XML specials escaped (& < > " '), without
// leading and trailing blanks.
std::string svg_text(std::string_view cp437);

// A coordinate or length with at most two decimals and no trailing zeros: "12.5", "-3".
std::string svg_length(double value);

// `<text x=".." y=".." ATTRIBUTES>TEXT</text>` and a line end; nothing for blank text.
std::string svg_text_element(double x, double y, std::string_view attributes,
                             std::string_view cp437);

// A number as `picture` renders it, but in full where it outgrows the picture: the '%'
// that marks an overflow belongs to the fixed-width print layouts, not to a picture.
std::string svg_number(std::string_view picture, double value);

// The opening of a picture WIDTH x HEIGHT pixels on a white ground, with its title (the
// browser's tab shows it), and the closing.
std::string svg_open(double width, double height, std::string_view cp437_title);
std::string svg_close();

}  // namespace gux
