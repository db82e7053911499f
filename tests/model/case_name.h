// Readable names for parameterised model tests: the case's `name` with every character
// that is not a letter or digit turned into an underscore.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace gux::testing {

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace gux::testing
