/*
 * Checks how control characters and broken UTF-8 in text are turned into visible escapes. One
 * table of cases drives the message form through a parameterized test; a second, looped over in a
 * plain test, drives the terminal form, which differs in how it treats a CR before LF.
 */
#include "core/message_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gux {
namespace {

struct EscapeCase {
  const char* name;
  std::string message;
  std::string escaped;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EscapeCase.
void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class MessageEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MessageEscape, WritesControlsAsJsonDoesAndKeepsTheRest) {
  EXPECT_EQ(escaped_message_text(GetParam().message), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MessageEscape,
    ::testing::Values(EscapeCase{"PlainTextAndLineEndsUnchanged",
                                 "gux-calc: a: b\n  c \"d\" \\x1B\n",
                                 "gux-calc: a: b\n  c \"d\" \\x1B\n"},
                      EscapeCase{"EscBelAndBareCr", "\033]0;t\007\033[2Jx\ry",
                                 "\\u001b]0;t\\u0007\\u001b[2Jx\\ry"},
                      EscapeCase{"ShortFormsOfJson", "\b\f\t", "\\b\\f\\t"},
                      EscapeCase{"NulAndDel", std::string("a\0b\x7f", 4), "a\\u0000b\\u007f"},
                      EscapeCase{"C1ControlsInUtf8",
                                 "\xc2\x9b"
                                 "2J\xc2\x85",
                                 "\\u009b2J\\u0085"},
                      EscapeCase{"OtherUtf8Unchanged", "\xc3\xa9t\xc2\xb2 \xe2\x94\x80",
                                 "\xc3\xa9t\xc2\xb2 \xe2\x94\x80"},
                      EscapeCase{"BytesThatAreNotUtf8",
                                 "\x9b"
                                 "2J \x82t \xc3",
                                 "\\x9B2J \\x82t \\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines for a terminal: the same escapes, and a CR LF line end kept whole.
TEST(TerminalLines, KeepTheCrOfACrLfLineEndOnly) {
  // In "a\r\r\n" the first CR is followed by another CR and is escaped; the second belongs to the
  // line end and stays. Quotes around a cell do not protect a CR inside it.
  const std::vector<EscapeCase> cases = {
      {"CrLfLines", "a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n"},
      {"BareCrAndCrAtTheEnd", "a\rb\n\"c\rd\"\r", "a\\rb\n\"c\\rd\"\\r"},
      {"CrBeforeCrLf", "a\r\r\n", "a\\r\r\n"},
      {"ControlsInCells", "\"\033]0;t\007\",x\xc2\x9b\x7f\x9b\r\n",
       "\"\\u001b]0;t\\u0007\",x\\u009b\\u007f\\x9B\r\n"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(escaped_terminal_lines(c.message), c.escaped) << c.name;
  }
  EXPECT_EQ(escaped_message_text("a\r\n"), "a\\r\n") << "a message's CR is always escaped";
}

}  // namespace
}  // namespace gux
