// Readable, stable names for parameterised tests whose cases have no name of their own:
// the case's index, then the case as its PrintTo shows it, every character that is not a
// letter or digit turned into an underscore (the index keeps the names unique).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace gux_test {

struct PrintedCaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = std::to_string(info.index) + "_" + ::testing::PrintToString(info.param);
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    if (name.size() > 80) name.resize(80);
    return name;
  }
};

}  // namespace gux_test
