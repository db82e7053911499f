/*
 * Drives JsonWriter through chained calls and compares the exact text appended to the caller's
 * string, then lets nlohmann::json judge the string output independently. Numbers and texts come
 * from parameterized tables, while random bytes search for inputs the tables do not list. Both
 * string tests rest on one rule: cp437_string reads bytes as code page 437, whereas keys and
 * utf8_string do so only when the bytes are not valid UTF-8. The last test checks is_valid_utf8
 * itself, since the random test uses it to work out what to expect.
 */
#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/cp437_unicode.h"

namespace gux {
namespace {

TEST(JsonWriter, LinesContainersPutEachMemberOnALineAndInlineOnesKeepToTheirs) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string("Road");
  json.key("rows").begin_array(JsonWriter::Wrap::kLines);
  // The row and its cells take the default wrap, so they stay on one line although the array
  // around them is a kLines one.
  json.begin_object().key("x").number(2).key("cells").begin_array();
  json.begin_array().integer(1).integer(-2).end_array().begin_array().end_array();
  json.end_array().end_object();
  json.begin_object().end_object();
  json.end_array();
  // An empty kLines array closes as [] with no line break between the brackets.
  json.key("none").begin_array(JsonWriter::Wrap::kLines).end_array();
  json.key("comparison").null().end_object().end_line();
  EXPECT_EQ(out,
            "{\n"
            "  \"title\": \"Road\",\n"
            "  \"rows\": [\n"
            "    {\"x\": 2, \"cells\": [[1, -2], []]},\n"
            "    {}\n"
            "  ],\n"
            "  \"none\": [],\n"
            "  \"comparison\": null\n"
            "}\n");
}

TEST(JsonWriter, AppendsToWhatTheStringHolds) {
  std::string out = "line 1\n";
  // The temporary writer is gone after this statement; its text stays because it was appended to
  // out.
  JsonWriter(out).begin_object().key("id").utf8_string("A").end_object().end_line();
  EXPECT_EQ(out, "line 1\n{\"id\": \"A\"}\n");
}

struct NumberCase {
  float value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.text;
}

class JsonNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumbers, AreTheShortestTextThatReadsBackOrNull) {
  std::string out;
  JsonWriter(out).number(GetParam().value);
  EXPECT_EQ(out, GetParam().text);
  // Infinity and NaN are written as null, which strtof cannot read back, and NaN would not equal
  // itself anyway.
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(std::strtof(out.c_str(), nullptr), GetParam().value);
  }
}

// The literal 16777217 needs 25 significant bits and a float has 24, so the case already holds
// 16777216 before the writer sees it.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonNumbers,
    ::testing::Values(NumberCase{0.5f, "0.5"}, NumberCase{-3, "-3"}, NumberCase{0.1f, "0.1"},
                      NumberCase{10000, "10000"}, NumberCase{1e7f, "1e+07"},
                      NumberCase{16777217.0f, "16777216"},
                      NumberCase{3.4028235e38f, "3.4028235e+38"}, NumberCase{1e-45f, "1e-45"},
                      NumberCase{std::numeric_limits<float>::infinity(), "null"},
                      NumberCase{-std::numeric_limits<float>::infinity(), "null"},
                      NumberCase{std::numeric_limits<float>::quiet_NaN(), "null"}));

struct TextCase {
  const char* name;
  std::string bytes;
  std::string cp437_json;  // what cp437_string writes
  std::string utf8_json;   // what utf8_string writes
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, IsEscapedAndWrittenAsUtf8) {
  const TextCase& c = GetParam();
  std::string cp437, utf8;
  JsonWriter(cp437).cp437_string(c.bytes);
  JsonWriter(utf8).utf8_string(c.bytes);
  EXPECT_EQ(cp437, c.cp437_json);
  EXPECT_EQ(utf8, c.utf8_json);
  EXPECT_TRUE(nlohmann::json::accept(cp437)) << cp437;
  EXPECT_TRUE(nlohmann::json::accept(utf8)) << utf8;
}

// A hex escape takes in every hex digit that follows, so the literals are split: "\xf1" "5" is two
// bytes, where "\xf15" would be a single escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonText,
    ::testing::Values(
        TextCase{"plain", "Truck 1", "\"Truck 1\"", "\"Truck 1\""},
        TextCase{"quotes", "a \"b\" \\c", "\"a \\\"b\\\" \\\\c\"", "\"a \\\"b\\\" \\\\c\""},
        // Escapes between runs of plain text, at either end and side by side.
        TextCase{"runs", "\"ab\\\\cd\"\"", "\"\\\"ab\\\\\\\\cd\\\"\\\"\"",
                 "\"\\\"ab\\\\\\\\cd\\\"\\\"\""},
        // A code page 437 byte is its glyph; in a name the control bytes are escaped.
        TextCase{"controls", "\x01\t\n\x1f", "\"\u263a\u25cb\u25d9\u25bc\"",
                 "\"\\u0001\\t\\n\\u001f\""},
        // 0xF1 is the plus-minus sign of the code page; alone it is not UTF-8 either.
        TextCase{"high byte",
                 "\xf1"
                 "5",
                 "\"\u00b15\"", "\"\u00b15\""},
        // The bytes of the sections example: not UTF-8, so read as the code page.
        TextCase{"not utf-8", "\xff\xfe", "\" \u25a0\"", "\" \u25a0\""},
        // Valid UTF-8 stays as it is in a name; from a data file its bytes are code page 437.
        TextCase{"utf-8",
                 "Stra\xc3\x9f"
                 "e",
                 "\"Stra\u251c\u0192e\"", "\"Stra\u00dfe\""},
        TextCase{"overlong", "\xc0\xaf", "\"\u2514\u00bb\"", "\"\u2514\u00bb\""},
        TextCase{"surrogate", "\xed\xa0\x80", "\"\u03c6\u00e1\u00c7\"", "\"\u03c6\u00e1\u00c7\""},
        TextCase{"cut short", "\xe2\x82", "\"\u0393\u00e9\"", "\"\u0393\u00e9\""}));

TEST(JsonWriter, AnyBytesMakeAStringThatParsesBackToTheText) {
  // The fixed seed repeats the same sequences on each run. Lengths run from 0 to 11, so empty
  // strings and NUL bytes can occur.
  std::mt19937 random(20);
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(size_t(random() % 12), '\0');
    for (char& c : bytes) c = char(random() % 256);
    for (const bool as_cp437 : {false, true}) {
      std::string out;
      JsonWriter json(out);
      json.begin_object().key(bytes);
      as_cp437 ? json.cp437_string(bytes) : json.utf8_string(bytes);
      json.end_object().end_line();
      // Stops here on invalid text, because parse below would throw on it.
      ASSERT_TRUE(nlohmann::json::accept(out)) << out;
      // The key escaped once, ahead, is the same text.
      std::string ahead;
      JsonWriter same(ahead);
      same.begin_object().json_key(json_name(bytes));
      as_cp437 ? same.cp437_string(bytes) : same.utf8_string(bytes);
      same.end_object().end_line();
      EXPECT_EQ(ahead, out);
      // Value and key can differ for the same bytes: C3 9F under cp437_string gives two glyphs as
      // the value, but stays one letter as the key.
      const std::string text = as_cp437 || !is_valid_utf8(bytes) ? cp437_to_utf8(bytes) : bytes;
      const std::string name = is_valid_utf8(bytes) ? bytes : cp437_to_utf8(bytes);
      // Compares parsed objects, so the way a character was escaped does not matter, only what it
      // means.
      EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json({{name, text}})) << out;
    }
  }
}

// The accepted sequences sit at the edges of the ranges, such as ED 9F BF for U+D7FF, the last
// code point before the surrogates.
TEST(Utf8Validity, AcceptsWellFormedTextOnly) {
  for (const char* good : {"", "abc", "\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf",
                           "\xee\x80\x80", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf"}) {
    EXPECT_TRUE(is_valid_utf8(good)) << good;
  }
  // The rejected ones lie just past those edges or are broken: ED A0 80 would be the surrogate
  // U+D800, and C2 41 has a letter where a continuation byte must stand.
  for (const char* bad : {"\x80", "\xc1\xbf", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                          "\xf5\x80\x80\x80", "\xc2", "\xe2\x82", "\xc2\x41", "\xff"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  }
}

}  // namespace
}  // namespace gux
