/*
 * Escapes text in one pass that steps from one UTF-8 sequence to the next, so that a multi-byte
 * character is copied or escaped whole. The two public functions differ only in whether a CR
 * directly before an LF is kept.
 */
#include "core/message_text.h"

#include <cstdint>

#include "core/json_writer.h"

namespace gux {

namespace {

constexpr char kHex[] = "0123456789abcdef";      // as the JSON writer's \u00NN
constexpr char kByteHex[] = "0123456789ABCDEF";  // as quoted_file_text's \xNN

void append_escape(std::string& out, std::uint32_t ch) {
  switch (ch) {
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\u00";
      out += kHex[(ch >> 4) & 0xF];
      out += kHex[ch & 0xF];
  }
}

std::string escaped(std::string_view message, bool keep_crlf) {
  std::string out;
  out.reserve(message.size());
  for (std::size_t at = 0; at < message.size();) {
    const auto lead = static_cast<std::uint8_t>(message[at]);
    const std::size_t length = utf8_sequence_length(message, at);
    if (length == 0) {
      out += "\\x";
      out += kByteHex[lead >> 4];
      out += kByteHex[lead & 0xF];
      // Only one byte is consumed, so a good character right after a bad byte survives: FF 41
      // gives \xFF, then A.
      ++at;
      continue;
    }
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    const auto second = length == 2 ? static_cast<std::uint8_t>(message[at + 1]) : 0;
    // For a CR in last place, at + 1 equals the size and substr gives an empty view, so that CR is
    // escaped.
    const bool line_end =
        lead == '\n' || (keep_crlf && lead == '\r' && message.substr(at + 1, 1) == "\n");
    if ((lead < 0x20 && !line_end) || lead == 0x7F) {
      append_escape(out, lead);
    } else if (lead == 0xC2 && second <= 0x9F) {
      append_escape(out, second);
    } else {
      out.append(message, at, length);
    }
    at += length;
  }
  return out;
}

}  // namespace

std::string escaped_message_text(std::string_view message) {
  return escaped(message, false);
}

std::string escaped_terminal_lines(std::string_view lines) {
  return escaped(lines, true);
}

}  // namespace gux
