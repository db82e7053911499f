// The character encoding of the layouts gux-calc writes: the interactive program's bytes
// (code page 437) by default, or the same text in UTF-8 for --encoding utf-8.
#pragma once

#include <string>

namespace gux::calc {

// The values of --encoding.
inline constexpr const char* kCp437Encoding = "cp437";
inline constexpr const char* kUtf8Encoding = "utf-8";

// The document's bytes as they are for cp437; for utf-8 each byte as the UTF-8 of the
// glyph the screen shows for it ("±" for 0xF1), the line ends, form feeds and tabs kept
// as themselves.
std::string in_encoding(const std::string& encoding, const std::string& bytes);

}  // namespace gux::calc
