// The bytes of a table or report as the interactive program writes it to a file, for the
// commands' --layout option: `gux-calc COMMAND --layout delimited FILE` writes what file
// destination 4 writes.
#pragma once

#include <functional>
#include <string>

#include "layouts/document.h"

namespace gux::calc {

// "text", "delimited" or "dump", the values of --layout, as their Layout.
Layout layout_named(const std::string& name);

// What `write` writes through a file's channel: lines of at most 132 columns ended by
// CR LF, no left margin, no pauses; in the --encoding chosen (text_encoding.h).
std::string file_layout_bytes(const std::string& encoding, Layout layout,
                              const std::function<void(Document&)>& write);

}  // namespace gux::calc
