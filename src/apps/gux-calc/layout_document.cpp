#include "layout_document.h"

#include "core/string_sink.h"

namespace gux::calc {

namespace {

// The width the output channel gives every device.
constexpr int kFileLineWidth = 132;

}  // namespace

Layout layout_named(const std::string& name) {
  if (name == "delimited") return Layout::kDelimited;
  if (name == "dump") return Layout::kDump;
  return Layout::kText;
}

std::string file_layout_bytes(Layout layout, const std::function<void(Document&)>& write) {
  StringSink sink("\r\n");
  TextChannel channel(sink, kFileLineWidth);
  Document doc{channel, layout, 0, {}};
  write(doc);
  return sink.bytes();
}

}  // namespace gux::calc
