/*
 * Writes one JSON object into the caller's writer, pairing each share with the name at the same
 * index.
 */
#include "table_json.h"

namespace gux::calc {

void write_shares(JsonWriter& json, const std::array<float, 11>& shares) {
  // Position alone links a name to its value: shares[0] goes out as fuel, shares[10] as overhead.
  // Reordering either side mislabels the figures.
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
  json.begin_object();
  for (size_t k = 0; k < shares.size(); ++k) json.key(kNames[k]).number(shares[k]);
  json.end_object();
}

}  // namespace gux::calc
