// The one writer of JSON text: every JSON document the program writes is built with it,
// so that strings are always escaped and valid UTF-8 and numbers always read back.
//
// Text comes in two kinds. Titles, labels and other text of the data and language files
// are code page 437 bytes and are written as the UTF-8 of each byte's screen glyph. Names
// from outside (a section id, a file name typed on the command line, the program's own
// words) are written as they are when they are valid UTF-8, and read as code page 437
// otherwise, so no input makes the document invalid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gux {

class JsonWriter {
 public:
  // How a container lays out its members: all on its own line, or each on a line of its
  // own, indented by two blanks a level.
  enum class Wrap { kInline, kLines };

  // Appends the text to `out`.
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& begin_object(Wrap wrap = Wrap::kInline);
  JsonWriter& end_object();
  JsonWriter& begin_array(Wrap wrap = Wrap::kInline);
  JsonWriter& end_array();

  // The name of the next member of an object (a name from outside).
  JsonWriter& key(std::string_view name);
  // The same, of a name already made a JSON string by json_name: a key written on every
  // line of a document is escaped once.
  JsonWriter& json_key(std::string_view literal);

  // The shortest text that reads back to the same float ("0.5", "-3", "1e+07"); null
  // for an infinity or a NaN, which JSON cannot write.
  JsonWriter& number(float value);
  JsonWriter& integer(long long value);
  JsonWriter& null();
  JsonWriter& cp437_string(std::string_view bytes);
  JsonWriter& utf8_string(std::string_view text);

  // Ends the document with a line end; every container must be closed.
  void end_line();

 private:
  struct Level {
    Wrap wrap;
    bool object;
    std::size_t members = 0;
  };

  // The separator and indentation before a value, unless it follows its key.
  void before_value();
  void open(char bracket, Wrap wrap, bool object);
  void close(char bracket);
  void indent(std::size_t depth);
  // A string from outside: as it is when it is UTF-8, else read as code page 437.
  void append_name(std::string_view text);

  std::string& out_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

// The length of the well-formed UTF-8 sequence that starts at text[at], or 0 when the
// bytes there are not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool is_valid_utf8(std::string_view text);

// A JSON string literal, quotes included, of valid UTF-8 text: quotes, backslashes and
// control characters escaped.
void append_json_string(std::string& out, std::string_view utf8);

// A name from outside as the JSON string, quotes included, that key() writes for it.
std::string json_name(std::string_view text);

}  // namespace gux
