// The document of a command that computes from one data file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data_set_input.h"

namespace gux::calc {

// What `build` makes of the data set of `file` and the labels of `language`
// (load_computable); a failure on the way, the model's too, names the data file.
std::string computed_document(const std::string& file, const std::optional<std::string>& language,
                              const std::function<std::string(ComputableInput&)>& build);

}  // namespace gux::calc
