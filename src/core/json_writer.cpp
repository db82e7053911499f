/*
 * Builds JSON by appending to one string as the caller opens containers and adds keys and values.
 * before_value() runs ahead of each key, value and opening bracket and uses the innermost entry of
 * levels_ to choose the comma, space or line break. after_key_ links a key to its value, so that
 * the value adds no separator of its own. Incoming text is brought to UTF-8 first and escaped
 * afterwards. Containers must be closed in reverse order of opening, and end_line() expects them
 * all closed.
 */
#include "core/json_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/cp437_unicode.h"

namespace gux {

// Returns the length of the well-formed sequence starting at `at`, or 0 when it is malformed or
// cut short; `at` must lie inside the text. C3 A9 gives 2, while E0 80 80 gives 0 because its
// second byte is below A0.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms of
  // ASCII, so as leads they end in the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // the surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads of the following bytes, which could otherwise run past the end.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
  }
  return length;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_length(text, at);
    // A length of 0 would also keep the loop from advancing.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Expects UTF-8 and does not check it; bytes from 0x80 up are copied unchanged.
void append_json_string(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t at = 0; at < utf8.size();) {
    // A run that needs no escape goes in whole.
    std::size_t end = at;
    while (end < utf8.size()) {
      // With a signed char, the bytes of non-ASCII characters would compare below 0x20 and be
      // escaped as controls.
      const auto c = static_cast<std::uint8_t>(utf8[end]);
      if (c < 0x20 || c == '"' || c == '\\') break;
      ++end;
    }
    out.append(utf8, at, end - at);
    if (end == utf8.size()) break;
    const char c = utf8[end];
    at = end + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[static_cast<std::uint8_t>(c) >> 4];
        out += kHex[static_cast<std::uint8_t>(c) & 0xF];
    }
  }
  out += '"';
}

namespace {

// A string from outside: as it is when it is UTF-8, else read as code page 437.
void append_json_name(std::string& out, std::string_view text) {
  if (is_valid_utf8(text)) {
    append_json_string(out, text);
  } else {
    append_json_string(out, cp437_to_utf8(text));
  }
}

}  // namespace

std::string json_name(std::string_view text) {
  std::string out;
  append_json_name(out, text);
  return out;
}

JsonWriter& JsonWriter::begin_object(Wrap wrap) {
  open('{', wrap, true);
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::begin_array(Wrap wrap) {
  open('[', wrap, false);
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  assert(!levels_.empty() && levels_.back().object && !after_key_);
  before_value();
  append_name(name);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

// Appends the literal without quoting or escaping, so it must already be a complete JSON string,
// such as json_name() returns.
JsonWriter& JsonWriter::json_key(std::string_view literal) {
  assert(!levels_.empty() && levels_.back().object && !after_key_);
  before_value();
  out_ += literal;
  out_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::number(float value) {
  // JSON has no NaN or infinity. The test stands ahead of before_value() because null() calls that
  // itself, and a second call would count the member twice.
  if (!std::isfinite(value)) return null();
  before_value();
  char buffer[32];
  // Gives the shortest digits that read back as the same float, whatever the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::integer(long long value) {
  before_value();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::null() {
  before_value();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::cp437_string(std::string_view bytes) {
  before_value();
  // Skips the UTF-8 test that utf8_string() makes: the bytes C3 A9 are two characters here, but
  // one there.
  append_json_string(out_, cp437_to_utf8(bytes));
  return *this;
}

JsonWriter& JsonWriter::utf8_string(std::string_view text) {
  before_value();
  append_name(text);
  return *this;
}

void JsonWriter::append_name(std::string_view text) {
  append_json_name(out_, text);
}

void JsonWriter::end_line() {
  assert(levels_.empty() && !after_key_);
  out_ += '\n';
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // A value outside any container needs no separator.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (level.members > 0) out_ += ',';
  if (level.wrap == Wrap::kLines) {
    out_ += '\n';
    indent(levels_.size());
  } else if (level.members > 0) {
    out_ += ' ';
  }
  ++level.members;
}

void JsonWriter::open(char bracket, Wrap wrap, bool object) {
  // Runs before the new level is pushed, so the bracket counts as a member of the enclosing
  // container.
  before_value();
  out_ += bracket;
  levels_.push_back({wrap, object});
}

void JsonWriter::close(char bracket) {
  assert(!levels_.empty() && !after_key_);
  // A copy, because pop_back() would leave a reference dangling.
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is already popped, so the bracket lines up with the enclosing depth. An empty
  // container skips this and stays on one line as {} or [].
  if (level.wrap == Wrap::kLines && level.members > 0) {
    out_ += '\n';
    indent(levels_.size());
  }
  out_ += bracket;
}

void JsonWriter::indent(std::size_t depth) {
  out_.append(2 * depth, ' ');
}

}  // namespace gux
