// What the tests of gux-calc run as a program share: the data set saved in a scratch
// directory with a language file of known labels, and its results computed here.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "core/data_set.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux::calc_test {

namespace fs = std::filesystem;
using testing::run_program;
using testing::RunResult;
using testing::write_bytes;

inline const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

inline std::vector<std::string> lines_of(const std::string& text,
                                         const std::string& line_end = "\n") {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(line_end, start)) != std::string::npos;) {
    lines.push_back(text.substr(start, end - start));
    start = end + line_end.size();
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

inline std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Label lines with known text: input label i reads "*Input i", result label i " Result i"
// with trailing blanks, and result 5 holds a quote, a comma, a backslash and a code page 437
// letter.
inline std::string language_file() {
  std::string out;
  for (int i = 1; i <= kInputCount; ++i) out += "*Input " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= kResultCount; ++i) {
    if (i == 5) {
      out += " Crew \"time\", h\\1000 \x82t\xfd   \r\n";
    } else {
      out += " Result " + std::to_string(i) + "    \r\n";
    }
  }
  return out;
}

inline std::string expected_label(int i) {
  return i == 5 ? "Crew \"time\", h\\1000 \xc3\xa9t\xc2\xb2" : "Result " + std::to_string(i);
}

class GuxCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::complete_data_set();
    data_.title = "Trunk road \"A\", section 2";
    file_bytes_ = format_data_file(data_.title, data_.v);
    write_bytes(dir_ / "ROAD.GUX", file_bytes_);
    write_bytes(dir_ / "GUX.XX", language_file());
    // The results the program must print: the saved file loaded and computed here.
    DataSet loaded;
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    try {
      run_cost_model(loaded.v, loaded.r);
      expected_ = loaded.r;
      computed_ = true;
    } catch (const Failure& failure) {
      model_failure_ = failure.code();
    }
  }

  RunResult calc(const std::vector<std::string>& args, const std::string& input = "") {
    return run_program(kCalc, args, dir_.path(), input);
  }

  // Checks that `text` is a number that reads back to R(i) bit for bit.
  void expect_value(int i, const std::string& text) {
    ASSERT_TRUE(computed_) << "the complete data set fails in the model with " << model_failure_;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "R(" << i << ") printed as '" << text << "'";
    EXPECT_EQ(bits(value), bits(expected_(i))) << "R(" << i << ") printed as " << text;
  }

  testing::ScratchDirectory dir_;
  DataSet data_;
  std::string file_bytes_;
  ResultVector expected_;
  bool computed_ = false;
  int model_failure_ = 0;
};

inline const std::string kIncompleteNote =
    "Note: The vehicle operating costs cannot be computed until all input pages are filled.\n";
inline const std::string kSpeedNote =
    "Note: If you want to set the vehicle speed (Page 9, Item 4), make sure that the vehicle "
    "speed (Page 9, Item 5) you adopt is greater that zero.\n";

}  // namespace gux::calc_test
