/*
 * Checks how label lines are cut into the parts shown on screen and in lists. Positions are
 * counted from 1 with both ends included, and a line that is too short gives what it has instead
 * of failing. The first character decides whether a line is a data item, and the names of the
 * vehicle classes come from the labels after number 13.
 */
#include "core/labels.h"

#include <gtest/gtest.h>

#include <string>

namespace gux {
namespace {

struct PieceCase {
  const char* line;
  int a;
  int b;
  const char* piece;
};

// In the first case character 4 is the blank after the number and character 8 the t, which gives "
// Empt". The line has 19 characters, so starting at 19 still finds one and starting at 20 finds
// none.
const PieceCase kPieces[] = {
    {"D 1 Empty mass (kg)", 4, 8, " Empt"},
    {"D 1 Empty mass (kg)", 1, 1, "D"},
    {"D 1 Empty mass (kg)", 5, 100, "Empty mass (kg)"},  // shorter than asked
    {"D 1 Empty mass (kg)", 19, 30, ")"},                // the last character only
    {"D 1 Empty mass (kg)", 20, 30, ""},                 // starts past the end
    {"D 1 Empty mass (kg)", 6, 5, ""},                   // empty range
    {"", 2, 61, ""},
    {"*", 2, 61, ""},
    {"a,\"b\", c ", 2, 9, ",\"b\", c "},  // commas, quotes and blanks are kept
};

TEST(LabelPiece, GivesCharactersAToBOrWhatTheLineHas) {
  for (const PieceCase& c : kPieces) {
    EXPECT_EQ(label_piece(c.line, c.a, c.b), c.piece)
        << '"' << c.line << "\" " << c.a << " to " << c.b;
  }
}

// 70 characters: "0123456789" seven times, so character k is the digit (k - 1) mod 10.
const std::string kLong = [] {
  std::string s;
  for (int i = 0; i < 70; ++i) s += char('0' + i % 10);
  return s;
}();

TEST(ScreenText, IsCharactersTwoToSixtyOne) {
  // substr counts from 0, so substr(1, 60) is characters 2 to 61.
  EXPECT_EQ(screen_text(kLong), kLong.substr(1, 60));
  EXPECT_EQ(screen_text(kLong).back(), '0');  // character 61
  EXPECT_EQ(screen_text("I 8 Altitude (m)"), " 8 Altitude (m)");
  EXPECT_EQ(screen_text("*"), "");
}

// A data item drops its code and two-character number but keeps the blank after them. "D12" is
// only that prefix, so its text is empty.
TEST(ListText, DataItemsFromCharacterFourLabelOnlyLinesFromTwo) {
  EXPECT_EQ(input_item_text("I 8 Altitude (m)"), " Altitude (m)");
  EXPECT_EQ(input_item_text(kLong), kLong.substr(3));  // not cut to the screen width
  EXPECT_EQ(input_item_text("D12"), "");
  EXPECT_EQ(input_item_text(""), "");
  EXPECT_EQ(label_only_text("*  UNIT COSTS"), "  UNIT COSTS");
  EXPECT_EQ(label_only_text("    Fuel (litres)"), "   Fuel (litres)");
  EXPECT_EQ(label_only_text("*"), "");
  EXPECT_EQ(label_only_text(""), "");
}

struct CodeCase {
  const char* line;
  char code;
  bool data_item;
};

// An empty line has no first character; its code reads as a blank, which makes it a data item.
const CodeCase kCodes[] = {
    {"I 1 Count", 'I', true},   {"D 1 Default", 'D', true}, {"  1 Plain", ' ', true},
    {"*  HEADING", '*', false}, {"*", '*', false},          {"", ' ', true},
};

TEST(LabelCode, IsTheFirstCharacterAndOnlyStarMarksALabelOnlyLine) {
  for (const CodeCase& c : kCodes) {
    EXPECT_EQ(label_code(c.line), c.code) << '"' << c.line << '"';
    EXPECT_EQ(is_data_item(c.line), c.data_item) << '"' << c.line << '"';
  }
}

class VehicleClassName : public ::testing::Test {
 protected:
  void SetUp() override {
    // Class c is named "Class <c>" from character 12, with more text after character 36.
    for (int c = 1; c <= 10; ++c) {
      std::string name = "Class " + std::to_string(c);
      // Padding to 25 characters fills 12 to 36 exactly, so the tail appears only if the cut runs
      // too far.
      name.resize(25, ' ');
      // The star and blanks take 7 characters, the right-aligned number 2 and the bracket with its
      // blank 2, so the name starts at character 12. Class 1 goes to label 14 and class 10 to
      // label 23.
      labels.input[13 + c] =
          "*      " + std::string(c < 10 ? " " : "") + std::to_string(c) + ") " + name + " tail";
    }
    // Labels 13 and 24 are long enough to yield text, so classes 0 and 11 come back empty only if
    // the class range is checked.
    labels.input[13] = "*  HEADING THAT IS NOT A CLASS";
    labels.input[24] = "*  NOT A CLASS EITHER";
  }
  LabelTables labels;
};

TEST_F(VehicleClassName, IsCharactersTwelveToThirtySixOfLabelFourteenPlusTheClass) {
  // The trailing blanks belong to the result; the name is not trimmed.
  EXPECT_EQ(vehicle_class_name(labels, 1), "Class 1                  ");
  EXPECT_EQ(vehicle_class_name(labels, 10), "Class 10                 ");
  EXPECT_EQ(vehicle_class_name(labels, 7).size(), 25u);
}

TEST_F(VehicleClassName, IsEmptyOutsideTheTenClasses) {
  for (int c : {0, -1, 11, 12}) EXPECT_EQ(vehicle_class_name(labels, c), "") << "class " << c;
}

// The second label ends at character 10, before the name would start. GoogleTest builds a new
// fixture for each test, so these changes do not reach the others.
TEST_F(VehicleClassName, OfAShortLabelIsWhatTheLineHas) {
  labels.input[14] = "*       1) Car";
  EXPECT_EQ(vehicle_class_name(labels, 1), "Car");
  labels.input[14] = "*       1)";
  EXPECT_EQ(vehicle_class_name(labels, 1), "");
}

}  // namespace
}  // namespace gux
