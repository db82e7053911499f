// The language files shipped beside GUX.EN: the same form, the same codes and item
// numbers, and labels within the characters the screens and layouts show of them.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/labels.h"
#include "core/language_file.h"
#include "core/variable_list.h"

namespace gux {
namespace {

const char* const kShipped[] = {"FR", "ES", "PT"};

std::string resource_path(const std::string& code) {
  return std::string(GUX_SOURCE_DIR) + "/resources/GUX." + code;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file whose every line ends in CR LF; a stray LF or CR fails the test.
std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::vector<std::string> english() {
  return crlf_lines(file_bytes(resource_path("EN")));
}

// The last character of a label line that a screen or layout shows, for the lines it
// shows: a translation must fit wherever the English label fits.
struct Cut {
  std::vector<int> lines;
  int last;
  const char* where;
};

std::vector<Cut> cuts() {
  Cut wide{{}, 28, "the List of Variables, columns 1 and 2"};
  Cut narrow{{}, 16, "the List of Variables, column 3"};
  Cut matrix{{}, 36, "the matrix file's Columns and Rows"};
  for (int k = 1; k <= kChoosableVariables; ++k) {
    (k <= 44 ? wide : narrow).lines.push_back(variable_input(k));
    matrix.lines.push_back(variable_input(k));
  }
  return {wide, narrow, matrix, {{3, 4, 5, 6, 7, 10, 11}, 31, "the road inputs held fixed"}};
}

TEST(ShippedLanguageFiles, Are180LinesOfCodePage437TextWithCrLfEnds) {
  for (const char* code : kShipped) {
    const std::string bytes = file_bytes(resource_path(code));
    const std::vector<std::string> lines = crlf_lines(bytes);
    EXPECT_EQ(lines.size(), 180u) << code;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      for (const char c : lines[n]) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 32 && byte != 127)
            << code << " line " << n + 1 << ": byte " << int(byte);
      }
    }
  }
}

TEST(ShippedLanguageFiles, KeepEveryCodeAndItemNumberAndFitThePageScreen) {
  const std::vector<std::string> en = english();
  ASSERT_EQ(en.size(), 180u);
  for (const char* code : kShipped) {
    const std::vector<std::string> lines = crlf_lines(file_bytes(resource_path(code)));
    ASSERT_EQ(lines.size(), 180u) << code;
    for (std::size_t n = 0; n < 180; ++n) {
      EXPECT_EQ(label_code(lines[n]), label_code(en[n])) << code << " line " << n + 1;
      if (label_code(en[n]) != '*') {
        EXPECT_EQ(lines[n].substr(0, 4), en[n].substr(0, 4)) << code << " line " << n + 1;
      }
      EXPECT_EQ(lines[n].size() <= 1, en[n].size() <= 1) << code << " line " << n + 1;
      EXPECT_LE(lines[n].size(), 61u) << code << " line " << n + 1;
    }
  }
}

TEST(ShippedLanguageFiles, FitThePiecesTablesListsAndHeadingsShowWhereTheEnglishLabelFits) {
  const std::vector<std::string> en = english();
  for (const char* code : kShipped) {
    const std::vector<std::string> lines = crlf_lines(file_bytes(resource_path(code)));
    ASSERT_EQ(lines.size(), 180u) << code;
    for (const Cut& cut : cuts()) {
      for (const int n : cut.lines) {
        const std::size_t last = std::size_t(cut.last);
        if (en[n - 1].size() > last) continue;
        EXPECT_LE(lines[n - 1].size(), last) << code << " line " << n << " in " << cut.where;
      }
    }
  }
}

// Lines 15 to 24: the class number as in GUX.EN, a name in characters 12 to 36, and the
// mass and power of GUX.EN in the same columns (the power's unit may be translated).
TEST(ShippedLanguageFiles, NameEveryVehicleClassAndKeepItsMassAndPower) {
  const std::vector<std::string> en = english();
  for (const char* code : kShipped) {
    const LabelTables labels = read_language_file(resource_path(code));
    for (int c = 1; c <= 10; ++c) {
      const std::string& line = labels.input_label(14 + c);
      const std::string& english_line = en[std::size_t(13 + c)];
      EXPECT_EQ(line.substr(0, 11), english_line.substr(0, 11)) << code << " class " << c;
      EXPECT_NE(vehicle_class_name(labels, c).find_first_not_of(' '), std::string::npos)
          << code << " class " << c;
      EXPECT_EQ(line.substr(36, 10), english_line.substr(36, 10))
          << code << " class " << c << " mass";
      EXPECT_EQ(line.substr(46, 7), english_line.substr(46, 7))
          << code << " class " << c << " power";
    }
  }
}

// A label of each file, with its accented letters as code page 437 bytes.
TEST(ShippedLanguageFiles, HoldAccentedLettersAsCodePage437Bytes) {
  struct Sample {
    const char* code;
    int result;
    const char* text;
  };
  const Sample samples[] = {
      {"FR", 12, "    Vitesse moyenne (km/h)"},
      {"FR", 36, "    Frais g\x82n\x82raux (% du total)"},  // é
      {"ES", 34, "    Depreciaci\xa2n (% del total)"},      // ó
      {"ES", 20, "    Costo de mano de obra de mantenimiento"},
      {"PT", 12,
       "    Velocidade m\x82"
       "dia (km/h)"},  // é
      {"PT", 54, "    Densidade do ar (kg/m3)"},
  };
  for (const Sample& s : samples) {
    const LabelTables labels = read_language_file(resource_path(s.code));
    EXPECT_EQ(labels.result_label(s.result), s.text) << s.code << " R(" << s.result << ")";
  }
}

}  // namespace
}  // namespace gux
