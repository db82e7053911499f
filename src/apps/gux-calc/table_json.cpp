#include "table_json.h"

#include "script_text.h"

namespace gux::calc {

std::string shares_json(const std::array<float, 11>& shares) {
  static constexpr const char* kNames[] = {"fuel",
                                           "lubricants",
                                           "tires",
                                           "crew",
                                           "passengers",
                                           "cargo",
                                           "maintenance_labour",
                                           "maintenance_parts",
                                           "depreciation",
                                           "interest",
                                           "overhead"};
  std::string out = "{";
  for (size_t k = 0; k < shares.size(); ++k) {
    if (k > 0) out += ", ";
    out += json_string(kNames[k]) + ": " + value_text(shares[k]);
  }
  return out + "}";
}

}  // namespace gux::calc
