/*
 * Puts an IdMismatch into words; both kinds of repeated id share one wording, the only one that
 * uses first_place.
 */
#include "network/baseline_ids.h"

namespace gux {

std::string id_mismatch_message(const IdMismatch& mismatch, const std::string& id,
                                const std::string& first_place) {
  const std::string quoted = "\"" + id + "\"";
  switch (mismatch.kind) {
    case IdMismatch::kSecondInBaseline:
    case IdMismatch::kSecondInSections:
      return "a second section with the id " + quoted + " (the first is on " + first_place + ")";
    case IdMismatch::kNotInBaseline:
      return "the section " + quoted + " is not in the baseline";
    // Leaves for the return after the switch, so every path out of the function returns a text.
    case IdMismatch::kNotInSections:
      break;
  }
  return "the section " + quoted + " is not among the sections";
}

}  // namespace gux
