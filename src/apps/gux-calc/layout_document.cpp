/*
 * Runs a writer into memory through a file's channel, then converts the gathered bytes to the
 * encoding asked for.
 */
#include "layout_document.h"

#include "core/string_sink.h"
#include "layouts/destination_document.h"
#include "text_encoding.h"

namespace gux::calc {

Layout layout_named(const std::string& name) {
  if (name == "delimited") return Layout::kDelimited;
  if (name == "dump") return Layout::kDump;
  // Any other name also means text, so a misspelt one raises no error here.
  return Layout::kText;
}

std::string file_layout_bytes(const std::string& encoding, Layout layout,
                              const std::function<void(Document&)>& write) {
  StringSink sink("\r\n");
  TextChannel channel(sink, kLineWidth);
  Document doc = destination_document(channel, file_destination(layout), layout);
  write(doc);
  return in_encoding(encoding, sink.bytes());
}

}  // namespace gux::calc
