// Matching the sections of a job to the baseline's by id, one to one both ways: each id
// once in the baseline, once in the sections, and every id of either in the other. The
// same rule for the file reader (ids as text, places as lines) and for column arrays (ids
// as codes, places as rows).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace gux {

// Where the rule is broken: `place` is the line or row of the id at fault, `first` that of
// the id it repeats.
struct IdMismatch {
  enum Kind { kSecondInBaseline, kSecondInSections, kNotInBaseline, kNotInSections };
  Kind kind;
  long place;
  long first = -1;
  long ordinal = -1;  // for kNotInSections: the baseline section's
};

// The words for a mismatch of the section `id`, `first_place` naming the first of two
// ("line 2"): "a second section with the id "a" (the first is on line 2)".
std::string id_mismatch_message(const IdMismatch& mismatch, const std::string& id,
                                const std::string& first_place);

template <typename Id>
class BaselineIds {
 public:
  // The next baseline section; an IdMismatch when its id is there already.
  void add_baseline(Id id, long place) {
    const auto [at, added] = ordinal_.emplace(std::move(id), long(baseline_places_.size()));
    if (!added)
      throw IdMismatch{IdMismatch::kSecondInBaseline, place, baseline_places_[at->second]};
    baseline_places_.push_back(place);
    section_places_.push_back(-1);
    ids_.push_back(&at->first);
  }

  // The baseline's ordinal of `id`, -1 when it has none; safe on several threads at once.
  long find(const Id& id) const {
    const auto at = ordinal_.find(id);
    return at == ordinal_.end() ? -1 : at->second;
  }

  // The next section, in order; its baseline's ordinal, or an IdMismatch when the baseline
  // has no such id or an earlier section had it.
  long match_section(const Id& id, long place) {
    const long at = find(id);
    if (at < 0) throw IdMismatch{IdMismatch::kNotInBaseline, place};
    long& seen = section_places_[size_t(at)];
    if (seen >= 0) throw IdMismatch{IdMismatch::kSecondInSections, place, seen};
    seen = place;
    return at;
  }

  // After every section: an IdMismatch for the first baseline section that none matched.
  void finish() const {
    for (size_t k = 0; k < section_places_.size(); ++k) {
      if (section_places_[k] < 0) {
        throw IdMismatch{IdMismatch::kNotInSections, baseline_places_[k], -1, long(k)};
      }
    }
  }

  size_t size() const { return baseline_places_.size(); }
  const Id& id(long ordinal) const { return *ids_[size_t(ordinal)]; }

 private:
  std::unordered_map<Id, long> ordinal_;
  std::vector<long> baseline_places_;  // by ordinal
  std::vector<long> section_places_;   // by ordinal: the section that matched it, or -1
  std::vector<const Id*> ids_;         // by ordinal: the keys of ordinal_, which stay put
};

}  // namespace gux
