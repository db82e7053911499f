/*
 * Tests the strict parsing of a typed number and the prompt that repeats until it gets one. The
 * prompt runs on a Screen over a terminal in memory: keys are queued before the call, and the
 * frame and cursor are checked after it.
 */
#include "core/numeric_prompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/memory_terminal.h"

namespace gux {
namespace {

TEST(StrictNumber, AcceptsOneNumberAndNothingElse) {
  struct Case {
    const char* answer;
    // An empty optional means the answer is refused, which differs from the 0 that an empty answer
    // gives.
    std::optional<float> value;
  };
  const Case cases[] =
      {
          {"", 0.0f},       {"   ", 0.0f}, {"12", 12.0f},    {"  -3.5  ", -3.5f},
          {"+.25", 0.25f},  {"5.", 5.0f},  {"1E3", 1000.0f}, {"2.5d-1", 0.25f},
          {"1e+2", 100.0f}, {"abc", {}},   {"12abc", {}},    {"1 2", {}},
          {"7,5", {}},      {".", {}},     {"-", {}},        {"1e", {}},
          {"1.5.3", {}},    {"e5", {}},    {"1e99", {}},  // beyond single precision
          {"\t4\t", 4.0f},
      };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_strict_number(c.answer), c.value) << '"' << c.answer << '"';
  }
}

TEST(NumericPrompt, AsksAgainAfterRedoFromStartUntilTheAnswerIsANumber) {
  MemoryTerminal term;
  Screen screen(term);
  screen.color(15, 0);
  screen.locate(4, 1);
  // Both answers must be queued beforehand, as the call returns only after a number has been
  // accepted.
  term.type("abc").enter().type("12").enter();

  EXPECT_EQ(numeric_prompt(screen, "Enter minimum value: "), 12.0f);

  const Framebuffer& f = screen.frame();
  EXPECT_EQ(f.text(4), "Enter minimum value: abc" + std::string(56, ' '));
  EXPECT_EQ(f.text(5), "Redo from start" + std::string(65, ' '));
  EXPECT_EQ(f.text(6), "Enter minimum value: 12" + std::string(57, ' '));
  // The cursor stays after the accepted answer.
  EXPECT_EQ(screen.row(), 6);
  // The prompt has 21 characters and the answer 2, so the next free column is 24.
  EXPECT_EQ(screen.col(), 24);
}

TEST(NumericPrompt, AnEmptyAnswerIsZero) {
  MemoryTerminal term;
  Screen screen(term);
  term.enter();
  EXPECT_EQ(numeric_prompt(screen, "Enter interval: "), 0.0f);
  EXPECT_EQ(screen.frame().text(2), std::string(80, ' '));  // no Redo from start
}

}  // namespace
}  // namespace gux
