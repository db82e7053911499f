/*
 * Runs loading, checking and building inside one naming_file call, so that a failure in any of
 * them names the data file.
 */
#include "computed_document.h"

namespace gux::calc {

std::string computed_document(const std::string& file, const std::optional<std::string>& language,
                              const std::function<std::string(ComputableInput&)>& build) {
  return naming_file(data_file_name(file), [&] {
    ComputableInput input = load_computable(file, language);
    return build(input);
  });
}

}  // namespace gux::calc
