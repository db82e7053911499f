// Pieces of the JSON documents of the table commands.
#pragma once

#include <array>

#include "core/json_writer.h"

namespace gux::calc {

// The eleven cost components R(26) to R(36) as an object keyed by their names
// ("fuel", "lubricants", ... "overhead"), each the share of the total in %.
void write_shares(JsonWriter& json, const std::array<float, 11>& shares);

}  // namespace gux::calc
