/*
 * Drives the Input and Modify commands through their dialogs and checks what ends up in the input
 * values. A test sets the page, the chosen class and some starting values, queues the answers,
 * runs one command, and then compares the values, the beeps and the frames captured as each key
 * was asked for. Page 1 checks ranges and derives further values, page 2 selects a vehicle, and
 * pages 3 to 9 need a chosen class first. An empty key queue at the end shows that the dialog
 * asked no fewer questions than expected.
 */
#include "shell/value_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/item_table.h"
#include "core/number_format.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"
#include "support/test_app.h"

namespace gux {
namespace {

constexpr const char* kValuePrompt = "Enter new value (<Enter> to use same value): ";

class ValueEntry : public ::testing::Test {
 protected:
  // Queues each answer followed by Enter.
  void answers(std::initializer_list<std::string> list) {
    // An answer of n characters takes n + 1 keys, and an empty one is Enter alone. The frame
    // numbers used in the tests are counted from this.
    for (const std::string& a : list) term.type(a).enter();
  }
  // Characters 2 to 61 of the shipped label of V(i), as the dialog shows them.
  std::string label_text(int i) const { return app.labels.input_label(i).substr(1, 60); }

  // Owns everything the references below point into, so it has to stay the first member.
  testing::TestApp t;
  App& app = t.app;
  MemoryTerminal& term = t.term;
  InputVector& v = t.app.data.v;
};

// --- The dialog's screen -------------------------------------------------------------

struct PictureCase {
  char code;
  float value;
  const char* shown;  // from column 62
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << "code '" << c.code << "' value " << c.value;
}

class ValueEntryPicture : public ValueEntry, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ValueEntryPicture, ShowsTheLabelTheCurrentValueAndThePrompt) {
  const PictureCase& c = GetParam();
  // V counts from 1 and the label array from 0, hence the 27 - 1. V(27) is item 1 of page 3.
  app.labels.input[27 - 1] = std::string(1, c.code) + " 1 Vehicle mass without load (kg)";
  // Without a chosen class, page 3 would show an error in place of the dialog.
  app.data.chosen_class = 1;
  app.shell.input_page = 3;
  v(27) = c.value;
  answers({"1", ""});

  modify_command(app);

  const std::string text = " 1 Vehicle mass without load (kg)";  // columns 3 to 35
  testing::ExpectedScreen expected;
  expected.prompt_area()
      .put(21, 3, text, 15, 0)
      .put(21, 36, std::string(62 - 36, ' '), 15, 0)
      .put(21, 62, c.shown, 15, 0)
      .put(22, 3, kValuePrompt, 14, 0);
  // Keys 0 and 1 are the item number and its Enter, so frame 2 is the value dialog waiting for its
  // answer.
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(2)));
  // The prompt is 45 characters long and starts in column 3, so it ends in column 47 and the
  // cursor waits in 48.
  EXPECT_EQ(term.cursor_at_key(2), (CursorState{22, 48, true}));
  EXPECT_EQ(v(27), c.value);  // Enter alone keeps it
}

INSTANTIATE_TEST_SUITE_P(Codes, ValueEntryPicture,
                         ::testing::Values(PictureCase{'I', 4.6f, "             5"},
                                           PictureCase{'I', 0, "             0"},
                                           PictureCase{'D', 2.5f, "          2.50 D"},
                                           PictureCase{' ', 2.5f, "          2.50"},
                                           PictureCase{' ', -1234.5f, "      -1234.50"}),
                         gux_test::PrintedCaseName());

struct TabCase {
  // The text starts in column 3, so a length of n ends in column n + 2: 59 ends in 61, just before
  // the value, and 60 ends in 62, where the value should begin.
  int text_length;  // of the label line after its code
  int value_row;
};

void PrintTo(const TabCase& c, std::ostream* os) {
  *os << "label of " << c.text_length;
}

class ValueEntryTab : public ValueEntry, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ValueEntryTab, TheValueGoesToColumn62AfterALineEndWhenTheLabelReachesPastIt) {
  std::string text = " 1 Vehicle mass";
  // Dots bring the text to the exact length. text_length must not be below the 15 characters
  // already there, or the unsigned subtraction would wrap around.
  text += std::string(std::size_t(GetParam().text_length) - text.size(), '.');
  app.labels.input[27 - 1] = " " + text;
  app.data.chosen_class = 1;
  app.shell.input_page = 3;
  v(27) = 2.5f;
  answers({"1", ""});

  modify_command(app);

  // The dialog shows at most 60 characters, so the label of 75 ends in column 62 just like the one
  // of 60.
  const std::string shown = text.substr(0, 60);
  testing::ExpectedScreen expected;
  expected.prompt_area().put(21, 3, shown, 15, 0);
  if (GetParam().value_row == 21) {
    // Blanks fill up to column 61: 39 of them for a length of 20 and none for 59. A length of 60
    // would wrap the subtraction, which is why this belongs to the row 21 branch.
    expected.put(21, 3 + int(shown.size()), std::string(59 - shown.size(), ' '), 15, 0);
  } else {
    // The line end moves the value to row 22, and the blanks in front of it run from column 1 to
    // 61.
    expected.put(22, 1, std::string(61, ' '), 15, 0);
  }
  // The value prompt goes in last because in the row 22 cases it overwrites part of those blanks.
  expected.put(GetParam().value_row, 62, "          2.50", 15, 0).put(22, 3, kValuePrompt, 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(2)));
}

INSTANTIATE_TEST_SUITE_P(LabelLengths, ValueEntryTab,
                         ::testing::Values(TabCase{20, 21},  // short: blanks up to 62
                                           TabCase{59, 21},  // ends in 61: no blank needed
                                           TabCase{60, 22},  // ends in 62: past the tab
                                           TabCase{75, 22}),
                         gux_test::PrintedCaseName());  // cut to 60 characters

// --- Page-1 validation ---------------------------------------------------------------

struct RangeCase {
  // Item n of page 1 is V(n + 2), so items 1 to 9 are V(3) to V(11).
  int item;
  const char* answer;
  bool accepted;
  float stored;         // when accepted
  const char* message;  // when refused
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << "item " << c.item << " answer \"" << c.answer << '"';
}

class PageOneValidation : public ValueEntry, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PageOneValidation, RefusesValuesOutsideTheRangeAndAsksAgain) {
  const RangeCase& c = GetParam();
  const int index = c.item + 2;
  // Item 2 starts at 1 and would refuse the 0 that suits the other items.
  const std::string retry = c.item == 2 ? "1" : "0";  // accepted by every item
  app.shell.input_page = 1;
  answers({std::to_string(c.item), c.answer});
  // A refusal asks for more input, so these keys are queued just for refused cases; otherwise they
  // would be left over and fail the check below.
  if (!c.accepted) {
    term.type("x");  // any key after the refusal
    answers({retry});
  }

  modify_command(app);

  EXPECT_EQ(term.keys_left(), 0u);
  if (c.accepted) {
    EXPECT_EQ(v(index), c.stored);
    EXPECT_EQ(term.beeps, 0);
    return;
  }
  // The refused number must not be stored; what remains is the retry answer.
  EXPECT_EQ(v(index), retry == "1" ? 1.0f : 0.0f);
  EXPECT_EQ(term.beeps, 1);
  // The item digit and its Enter are two keys, then come the answer and its Enter. For item 1 with
  // "-0.01" that makes 2 + 5 + 1 = 8, and frame 8 is the refusal waiting for a key.
  const std::size_t any_key = 2 + std::strlen(c.answer) + 1;
  testing::ExpectedScreen expected;
  expected.prompt_area()
      .put(21, 3, std::string("Value out of range. ") + c.message, 15, 0)
      .put(22, 25, "Press <Enter> to try again", 16 + 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(any_key)));
  // The dialog starts again with the label and the value prompt.
  const Framebuffer& again = term.frame_at_key(any_key + 1);
  EXPECT_EQ(again.text(21, 3, int(label_text(index).size())), label_text(index));
  EXPECT_EQ(again.text(22, 3, int(std::strlen(kValuePrompt))), kValuePrompt);
}

// Item 9 has the same range but writes a small "or", so the two messages cannot share one
// constant.
constexpr const char* k01 = "Enter 0 OR 1.";
constexpr const char* k125 = "Valid range is from 1 to 25.";
constexpr const char* k012 = "Valid range is from 0 to 12.";

// Both ends of a range belong to it, so the cases sit on the bounds and just outside them. Items 1
// and 9 accept 0.5 although their messages speak of 0 or 1. An answer without a number reads as 0,
// which item 2 refuses, while "12abc" reads as 12. 0.2000001 is still a different float from 0.2,
// so it counts as above the limit.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PageOneValidation,
    ::testing::Values(RangeCase{1, "-0.01", false, 0, k01}, RangeCase{1, "0", true, 0, ""},
                      RangeCase{1, "0.5", true, 0.5f, ""}, RangeCase{1, "1", true, 1, ""},
                      RangeCase{1, "1.01", false, 0, k01}, RangeCase{2, "0.99", false, 0, k125},
                      RangeCase{2, "1", true, 1, ""}, RangeCase{2, "25", true, 25, ""},
                      RangeCase{2, "25.01", false, 0, k125}, RangeCase{2, "abc", false, 0, k125},
                      RangeCase{2, "12abc", true, 12, ""}, RangeCase{3, "-0.1", false, 0, k012},
                      RangeCase{3, "12", true, 12, ""}, RangeCase{3, "12.1", false, 0, k012},
                      RangeCase{4, "-1", false, 0, k012}, RangeCase{4, "0", true, 0, ""},
                      RangeCase{4, "13", false, 0, k012},
                      RangeCase{5, "-5", false, 0, "Valid range is from 0 to 100."},
                      RangeCase{5, "100", true, 100, ""},
                      RangeCase{5, "100.5", false, 0, "Valid range is from 0 to 100."},
                      RangeCase{6, "-1", false, 0, "Valid range is from 0 to 1000."},
                      RangeCase{6, "1000", true, 1000, ""},
                      RangeCase{6, "1001", false, 0, "Valid range is from 0 to 1000."},
                      RangeCase{7, "-0.01", false, 0, "Valid range is from 0 to .20."},
                      RangeCase{7, "0.2", true, 0.2f, ""},
                      RangeCase{7, "0.2000001", false, 0, "Valid range is from 0 to .20."},
                      RangeCase{7, "0.25", false, 0, "Valid range is from 0 to .20."},
                      RangeCase{8, "-1", false, 0, "Valid range is from 0 to 5000."},
                      RangeCase{8, "5000", true, 5000, ""},
                      RangeCase{8, "5000.5", false, 0, "Valid range is from 0 to 5000."},
                      RangeCase{9, "-1", false, 0, "Enter 0 or 1."},
                      RangeCase{9, "0.5", true, 0.5f, ""}, RangeCase{9, "1", true, 1, ""},
                      RangeCase{9, "2", false, 0, "Enter 0 or 1."}),
    gux_test::PrintedCaseName());

// Keeping a value with Enter does not get round the range check: the kept number is validated like
// a typed one. The test relies on the inputs of a new app being 0.
TEST_F(ValueEntry, AfterClearEnterAloneOnTheRoughnessIsRefusedBecauseZeroIsValidated) {
  app.shell.input_page = 1;
  term.enter();            // item 1, V(3) = 0 is accepted
  term.enter().type("x");  // item 2, V(4) = 0 is refused
  answers({"3"});          // item 2 again
  // Zero lies within the range of each remaining item, so Enter alone is accepted seven times.
  for (int item = 3; item <= 9; ++item) term.enter();

  input_command(app);

  testing::ExpectedScreen expected;
  expected.prompt_area()
      .put(21, 3, "Value out of range. Valid range is from 1 to 25.", 15, 0)
      .put(22, 25, "Press <Enter> to try again", 16 + 14, 0);
  // Key 0 accepts item 1 and key 1 is the refused Enter on item 2, so frame 2 shows the refusal
  // while it waits for the x.
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(2)));
  EXPECT_EQ(term.beeps, 1);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(v(4), 3);
}

// --- What an answer stores -----------------------------------------------------------

struct AnswerCase {
  const char* answer;
  float stored;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << '"' << c.answer << '"';
}

class ValueEntryAnswer : public ValueEntry, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ValueEntryAnswer, IsReadAsTheNumberAtItsStartAndStoredAsTyped) {
  app.data.chosen_class = 1;
  app.shell.input_page = 3;
  // A starting value that none of the typed answers produces, so a kept value can be told from a
  // stored one, even when the answer reads as 0.
  v(27) = 8100;
  answers({"1", GetParam().answer});

  modify_command(app);

  EXPECT_EQ(v(27), GetParam().stored);
  EXPECT_EQ(term.keys_left(), 0u);
  // Page 3 has no range check in these cases: zero and negative numbers go in without a beep.
  EXPECT_EQ(term.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ValueEntryAnswer,
                         ::testing::Values(AnswerCase{"", 8100},         // Enter alone keeps it
                                           AnswerCase{"   ", 8100},      // so do blanks alone
                                           AnswerCase{"12abc", 12},      // the number at the start
                                           AnswerCase{"abc", 0},         // no number reads 0
                                           AnswerCase{"-4.25", -4.25f},  // negative is fine
                                           AnswerCase{" 1.5E3", 1500}),
                         gux_test::PrintedCaseName());

struct NegativeZeroCase {
  int page;
  int item;
  const char* answer;
};

void PrintTo(const NegativeZeroCase& c, std::ostream* os) {
  *os << "page " << c.page << " answer \"" << c.answer << '"';
}

class TypedNegativeZero : public ValueEntry,
                          public ::testing::WithParamInterface<NegativeZeroCase> {};

// A saved file writes a negative zero as "-0" while the screen shows 0: a typed one must
// not get that far.
TEST_P(TypedNegativeZero, IsStoredAsPlainZero) {
  const NegativeZeroCase& c = GetParam();
  app.data.chosen_class = 1;
  app.shell.input_page = c.page;
  // Turns the page and the item number into an index of V, for example page 3 item 1 into 27 and
  // page 1 item 3 into 5.
  const int index = item_index(c.page, c.item);
  // Any value but zero will do, so that a plain zero afterwards must come from the answer. On page
  // 1 item 1 the old 7 is out of range, which does not matter because the new answer is what gets
  // checked.
  v(index) = 7;
  answers({std::to_string(c.item), c.answer});

  modify_command(app);

  // Negative zero compares equal to zero, so this line cannot see the sign. The next two look at
  // the sign bit and at the text produced for the number.
  EXPECT_EQ(v(index), 0.0f);
  EXPECT_FALSE(std::signbit(v(index)));
  EXPECT_EQ(exact_number(v(index)), "0");
  EXPECT_EQ(term.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, TypedNegativeZero,
                         ::testing::Values(NegativeZeroCase{3, 1, "-0"},
                                           NegativeZeroCase{3, 1, "-0.000"},
                                           NegativeZeroCase{8, 12, "-.0E7"},
                                           NegativeZeroCase{6, 1, "-1E-50"},  // below float range
                                           NegativeZeroCase{1, 1, "-0"},      // V(3): 0 accepted
                                           NegativeZeroCase{1, 3, "-0abc"}),
                         gux_test::PrintedCaseName());

// --- Page-1 follow-ups ---------------------------------------------------------------

struct FollowUpCase {
  // In the expected numbers, 0.05 for the superelevation means it was left alone, just as 99 does
  // for the class inputs.
  const char* behaviour;
  float surface;  // V(3) before
  float chosen_class;
  int item;
  const char* answer;
  float superelevation;  // V(9) after
  float desired_speed;   // V(31) after (99 when untouched)
  float side_friction;   // V(82) after
  float friction_loss;   // V(83) after
  float speed_factor;    // V(85) after
};

void PrintTo(const FollowUpCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class PageOneFollowUp : public ValueEntry, public ::testing::WithParamInterface<FollowUpCase> {};

// The derived superelevation is the curvature times 0.00012 on a paved road and 0.00017 on an
// unpaved one. With the curvature at 200 that gives 0.024 and 0.034; typing 100 gives 0.012 and
// 0.017.
TEST_P(PageOneFollowUp, RederivesTheSuperelevationAndRefreshesTheClassInputs) {
  const FollowUpCase& c = GetParam();
  v(3) = c.surface;
  v(8) = 200;
  // Neither rate yields 0.05 for the curvatures used here, so finding it afterwards proves that
  // nothing was derived.
  v(9) = 0.05f;
  // Speed reduction starts at 0, so typing 1 on item 9 is a real change; an unchanged value would
  // run no follow-up.
  v(11) = 0;
  for (int i : {31, 82, 83, 85}) v(i) = 99;
  app.data.chosen_class = c.chosen_class;
  app.shell.input_page = 1;
  answers({std::to_string(c.item), c.answer});

  modify_command(app);

  EXPECT_NEAR(v(9), c.superelevation, 1e-6);
  EXPECT_NEAR(v(31), c.desired_speed, 1e-4);
  EXPECT_NEAR(v(82), c.side_friction, 1e-6);
  EXPECT_NEAR(v(83), c.friction_loss, 1e-6);
  EXPECT_NEAR(v(85), c.speed_factor, 1e-6);
}

// A new surface derives the superelevation even without a class, but a new speed reduction does
// nothing without one. A surface of 0.5 keeps the superelevation, yet the class inputs come out as
// for an unpaved road. Class 11 still runs the follow-up and picks up zeros, while class 12 is
// passed over entirely. With speed reduction on, class 10 gets a speed factor of 0.73 where the
// surface changes give 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, PageOneFollowUp,
    ::testing::Values(
        FollowUpCase{"curvature 100 on a paved road", 1, 0, 6, "100", 0.012f, 99, 99, 99, 99},
        FollowUpCase{"curvature 100 on an unpaved road", 0, 0, 6, "100", 0.017f, 99, 99, 99, 99},
        FollowUpCase{"curvature with a surface from a file that is neither", 2, 0, 6, "100", 0.05f,
                     99, 99, 99, 99},
        FollowUpCase{"paved to unpaved for class 10", 1, 10, 1, "0", 0.034f, 49.6f, 0.040f, 0, 1},
        FollowUpCase{"paved to unpaved without a class", 1, 0, 1, "0", 0.034f, 99, 99, 99, 99},
        FollowUpCase{"unpaved to paved for class 10", 0, 10, 1, "1", 0.024f, 84.1f, 0.179f, 0.023f,
                     1},
        FollowUpCase{"a surface of one half for class 10", 1, 10, 1, "0.5", 0.05f, 49.6f, 0.040f, 0,
                     1},
        FollowUpCase{"speed reduction on for class 10", 1, 10, 9, "1", 0.024f, 84.1f, 0.179f,
                     0.023f, 0.73f},
        FollowUpCase{"speed reduction without a class", 1, 0, 9, "1", 0.05f, 99, 99, 99, 99},
        FollowUpCase{"speed reduction for class 11 of a file reads the zero column", 1, 11, 9, "1",
                     0.024f, 0, 0, 0, 0},
        FollowUpCase{"speed reduction for class 12 refreshes nothing", 1, 12, 9, "1", 0.05f, 99, 99,
                     99, 99},
        FollowUpCase{"the uphill gradient has no follow-up", 1, 10, 3, "4", 0.05f, 99, 99, 99, 99}),
    gux_test::PrintedCaseName());

// A value left as it was derives nothing: the superelevation and the class inputs the
// follow-ups would set keep what the user typed for them.
struct KeptValueCase {
  const char* behaviour;
  int item;
  const char* answer;
};

void PrintTo(const KeptValueCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class TypedDerivedInputs : public ValueEntry {
 protected:
  // A paved road and class 8, with typed values where the follow-ups would derive others
  // (V(9) would be 0.024, V(31) 88.8).
  void SetUp() override {
    // These are V(3) to V(11) in order. Each lies within its item's range, because Enter alone is
    // validated too and a refusal would use up further answers.
    const float page_one[] = {1, 5, 3, 4, 50, 200, 0.05f, 300, 0};
    for (int i = 3; i <= 11; ++i) v(i) = page_one[i - 3];
    for (int i : {31, 82, 83, 85}) v(i) = 70;
    // A class must be chosen, or the class inputs would stay at 70 even if a follow-up ran by
    // mistake.
    app.data.chosen_class = 8;
    app.shell.input_page = 1;
  }
};

class UnchangedValue : public TypedDerivedInputs,
                       public ::testing::WithParamInterface<KeptValueCase> {};

TEST_P(UnchangedValue, RunsNoFollowUp) {
  const KeptValueCase& c = GetParam();
  // A copy of the whole vector, so a change to any input is noticed and not just one to the item
  // asked for.
  const InputVector before = v;
  answers({std::to_string(c.item), c.answer});

  modify_command(app);

  EXPECT_EQ(v, before);
  EXPECT_EQ(term.keys_left(), 0u);
}

// Whether a value changed is decided by the number and not by the text: "1.000" equals the stored
// 1 and "0abc" reads as the stored 0. No name generator is given, so these tests are numbered and
// the description appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnchangedValue,
    ::testing::Values(KeptValueCase{"surface with Enter alone", 1, ""},
                      KeptValueCase{"surface typed again", 1, "1"},
                      KeptValueCase{"surface typed again with decimals", 1, "1.000"},
                      KeptValueCase{"curvature with Enter alone", 6, ""},
                      KeptValueCase{"curvature typed again", 6, "200"},
                      KeptValueCase{"speed reduction with Enter alone", 9, ""},
                      KeptValueCase{"speed reduction typed again", 9, "0abc"}));

TEST_F(TypedDerivedInputs, InputOnPageOneWithEnterOnEveryItemChangesNothing) {
  const InputVector before = v;
  // One empty answer for each of the nine items of page 1.
  answers({"", "", "", "", "", "", "", "", ""});

  input_command(app);

  EXPECT_EQ(v, before);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(term.beeps, 0);
}

// The counterpart to the tests above: with the same starting values, a different curvature must
// replace the typed superelevation.
TEST_F(TypedDerivedInputs, AChangedValueStillDerivesItsFollowUps) {
  answers({"6", "100"});

  modify_command(app);

  // Compared exactly, so the expected value is written as the product; the literal 0.012f could
  // differ from it in the last bit.
  EXPECT_EQ(v(9), 0.00012f * 100);
  EXPECT_EQ(v(31), 70);  // the curvature alone does not refresh the class inputs
}

// --- Modify's item number ------------------------------------------------------------

struct ItemCase {
  int page;
  const char* item;
  int index;  // the input the item names, 0 for none
  bool beep;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << "page " << c.page << " item \"" << c.item << '"';
}

class ModifyItem : public ValueEntry, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ModifyItem, NamesOneInputOfThePageOrNothing) {
  const ItemCase& c = GetParam();
  // Starting from the same value everywhere makes a write to a wrong index visible in the
  // comparison of the whole vector.
  for (int i = 1; i <= kInputCount; ++i) v(i) = 3;
  app.data.chosen_class = 1;
  app.shell.input_page = c.page;
  answers({c.item});
  // Page 1 would refuse -7.5, so the cases that name an input are all on pages 3 to 9. Where the
  // number names nothing, no value is asked for and the command ends after its first prompt.
  if (c.index != 0) answers({"-7.5"});
  InputVector expected = v;
  if (c.index != 0) expected(c.index) = -7.5f;

  modify_command(app);

  testing::ExpectedScreen prompt;
  prompt.prompt_area().put(21, 3, "Enter the number of the item you wish to modify: ", 14, 0);
  EXPECT_TRUE(testing::same_screen(prompt.frame, term.frame_at_key(0)));
  EXPECT_EQ(v, expected);
  EXPECT_EQ(term.beeps, c.beep ? 1 : 0);
  EXPECT_EQ(term.keys_left(), 0u);
}

// A fraction beeps, whereas a whole number outside the page, an empty answer or plain letters end
// the command silently, and so does 1E30. Each page has its own last item: on page 7, item 12
// would land on V(85), which is item 1 of page 8, so the limit must hold even where the next index
// is a valid input.
INSTANTIATE_TEST_SUITE_P(
    Items, ModifyItem,
    ::testing::Values(
        ItemCase{1, "2.5", 0, true}, ItemCase{3, "-2.5", 0, true}, ItemCase{1, "0", 0, false},
        ItemCase{1, "13", 0, false}, ItemCase{1, "-1", 0, false}, ItemCase{1, "10", 0, false},
        ItemCase{3, "", 0, false}, ItemCase{3, "abc", 0, false}, ItemCase{9, "1E30", 0, false},
        ItemCase{3, "1", 27, false}, ItemCase{3, "10", 36, false}, ItemCase{3, "11", 0, false},
        ItemCase{4, "1", 40, false}, ItemCase{4, "6", 45, false}, ItemCase{4, "7", 0, false},
        ItemCase{5, "7", 58, false}, ItemCase{5, "8", 0, false}, ItemCase{6, "10", 72, false},
        ItemCase{6, "11", 0, false}, ItemCase{7, "11", 84, false}, ItemCase{7, "12", 0, false},
        ItemCase{8, "1", 85, false}, ItemCase{8, "12", 96, false}, ItemCase{8, "12abc", 96, false},
        ItemCase{9, "5", 103, false}, ItemCase{9, "6", 0, false}),
    gux_test::PrintedCaseName());

// --- The Input command ---------------------------------------------------------------

struct WalkCase {
  int page;
  int first;  // index of item 1
  int items;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << "page " << c.page;
}

class InputWalk : public ValueEntry, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(InputWalk, AsksEveryItemOfThePageInTurn) {
  const WalkCase& c = GetParam();
  // No answer in this test is negative, so an input still at -1 was never asked for.
  for (int i = 1; i <= kInputCount; ++i) v(i) = -1;
  app.data.chosen_class = 1;
  app.shell.input_page = c.page;
  InputVector expected = v;
  // Taking k modulo 10 keeps each answer to one digit, so an item always uses two keys. Item 10 is
  // answered with 0 and item 11 with 1.
  for (int k = 1; k <= c.items; ++k) {
    answers({std::to_string(k % 10)});
    expected(c.first + k - 1) = float(k % 10);
  }

  input_command(app);

  // Inputs outside the page must still be -1, so a walk that runs past the last item fails here.
  EXPECT_EQ(v, expected);
  EXPECT_EQ(term.keys_left(), 0u);
  for (int k = 1; k <= c.items; ++k) {
    const int i = c.first + k - 1;
    // With two keys to an item, the label of item k is in view at key 2(k - 1): item 3 at key 4.
    const Framebuffer& frame = term.frame_at_key(std::size_t(2 * (k - 1)));
    EXPECT_EQ(frame.text(21, 3, int(label_text(i).size())), label_text(i)) << "item " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, InputWalk,
                         ::testing::Values(WalkCase{3, 27, 10}, WalkCase{4, 40, 6},
                                           WalkCase{5, 52, 7}, WalkCase{6, 63, 10},
                                           WalkCase{7, 74, 11}, WalkCase{8, 85, 12},
                                           WalkCase{9, 99, 5}),
                         gux_test::PrintedCaseName());

TEST_F(ValueEntry, InputOnPageOneNeedsNoVehicleAndValidatesEveryItem) {
  app.shell.input_page = 1;
  // The order matters for V(9). The curvature of 100 on item 6 first derives 0.012, and the 0.1
  // typed for item 7 then replaces it. The final 0 leaves the speed reduction as it was, so
  // nothing is derived after that.
  answers({"1", "5", "3", "4", "50", "100", "0.1", "200", "0"});

  input_command(app);

  const float expected[] = {1, 5, 3, 4, 50, 100, 0.1f, 200, 0};
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(v(i), expected[i - 3]) << "V(" << i << ")";
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(term.beeps, 0);
}

// --- A vehicle must be chosen for pages 3 to 9 ---------------------------------------

struct NoVehicleCase {
  const char* command;
  // The command itself; the text above serves for the test name alone.
  void (*run)(App&);
  int page;
};

void PrintTo(const NoVehicleCase& c, std::ostream* os) {
  *os << c.command << " on page " << c.page;
}

class WithoutVehicle : public ValueEntry, public ::testing::WithParamInterface<NoVehicleCase> {};

// The check comes before any prompt: the message is already in view at the first key, and that one
// key ends the command.
TEST_P(WithoutVehicle, InputAndModifyShowTheVehicleNotChosenMessage) {
  app.shell.input_page = GetParam().page;
  v(13) = 4;  // a collect that was declined leaves V(13) behind
  // Copied before the command runs, because the command works on app.data in place.
  const DataSet before = app.data;
  term.type("\r");

  GetParam().run(app);

  testing::ExpectedScreen expected;
  expected.prompt_area()
      .put(21, 3, "Error -->  Select a vehicle in page 2 before using this option.", 14, 0)
      .put(22, 20, " Press <Enter> to continue ", 16 + 14, 0);
  // Whether a vehicle is chosen is decided by chosen_class, so the 4 in V(13) must not keep this
  // message away.
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(app.data.v, before.v);
}

INSTANTIATE_TEST_SUITE_P(Pages, WithoutVehicle,
                         ::testing::Values(NoVehicleCase{"Input", input_command, 3},
                                           NoVehicleCase{"Input", input_command, 4},
                                           NoVehicleCase{"Input", input_command, 9},
                                           NoVehicleCase{"Modify", modify_command, 3},
                                           NoVehicleCase{"Modify", modify_command, 9}),
                         gux_test::PrintedCaseName());

// --- Vehicle selection on page 2 -----------------------------------------------------

struct SelectionCase {
  const char* answer;
  int selected;  // 0: passed over
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << '"' << c.answer << '"';
}

class VehicleSelection : public ValueEntry, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(VehicleSelection, AWholeNumberFrom1To10RunsCollectDefaultsForThatClass) {
  const SelectionCase& c = GetParam();
  // Class 4 is chosen beforehand, so a passed-over answer can be seen to keep it and an accepted
  // one to replace it.
  app.data.chosen_class = 4;
  v(13) = 4;
  app.shell.input_page = 2;
  answers({c.answer});
  // An accepted number leads to a question that takes a y and Enter. A passed-over one ends the
  // command, so nothing more is queued.
  if (c.selected != 0) answers({"y"});
  const DataSet before = app.data;

  modify_command(app);

  testing::ExpectedScreen prompt;
  prompt.prompt_area().put(21, 3, "Enter the number of the vehicle you wish to select: ", 14, 0);
  EXPECT_TRUE(testing::same_screen(prompt.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.keys_left(), 0u);
  // A fraction such as 2.5 is passed over without a beep here, unlike in the item prompt of the
  // other pages.
  EXPECT_EQ(term.beeps, 0);
  if (c.selected == 0) {
    EXPECT_EQ(app.data.chosen_class, 4);
    EXPECT_EQ(app.data.v, before.v);
    return;
  }
  // The number and its Enter come first: "10" takes keys 0 to 2, so the question is in view at key
  // 3.
  const std::size_t question = std::strlen(c.answer) + 1;
  EXPECT_EQ(term.frame_at_key(question).text(19, 24, 36), "Continue with this procedure? (Y/N) ");
  EXPECT_EQ(app.data.chosen_class, c.selected);
  EXPECT_EQ(v(13), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Answers, VehicleSelection,
                         ::testing::Values(SelectionCase{"0", 0}, SelectionCase{"11", 0},
                                           SelectionCase{"2.5", 0}, SelectionCase{"-3", 0},
                                           SelectionCase{"abc", 0}, SelectionCase{"", 0},
                                           SelectionCase{"1", 1}, SelectionCase{"3", 3},
                                           SelectionCase{"10", 10}, SelectionCase{"7xyz", 7}),
                         gux_test::PrintedCaseName());

// Input on page 2 asks for one vehicle and does not walk through items, so it takes the same two
// answers as Modify.
TEST_F(ValueEntry, SelectingClass3ThroughInputCollectsItsDefaults) {
  app.shell.input_page = 2;
  answers({"3", "y"});

  input_command(app);

  EXPECT_EQ(app.data.chosen_class, 3);
  EXPECT_EQ(v(27), 1650);
  EXPECT_EQ(v(29), 85);
  // Collecting the defaults fills inputs that belong to page 3 but leaves the user on page 2.
  EXPECT_EQ(app.shell.input_page, 2);
  EXPECT_EQ(term.keys_left(), 0u);
}

TEST_F(ValueEntry, DecliningTheSelectedClassForgetsTheClassChosenBefore) {
  app.data.chosen_class = 4;
  v(13) = 4;
  v(27) = 1320;
  app.shell.input_page = 2;
  answers({"3", "n"});

  modify_command(app);

  // Declining sets the class to 0 and does not restore the 4, while the input values stay as they
  // were. This is the state in which pages 3 to 9 ask for a vehicle first.
  EXPECT_EQ(app.data.chosen_class, 0);
  EXPECT_EQ(v(13), 4);
  EXPECT_EQ(v(27), 1320);
}

}  // namespace
}  // namespace gux
