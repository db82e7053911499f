// The "did you mean" of a mistyped command or option: the one candidate a word or two
// of typing away.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gux::calc {

// The candidate nearest to `word` when it is one or two edits away (a letter added,
// dropped, changed, or two neighbours swapped), no other is as near and the word is longer
// than the edits; leading dashes are not compared, so "-x" is not taken for "-h".
std::optional<std::string> nearest_word(const std::string& word,
                                        const std::vector<std::string>& candidates);

// " (did you mean 'roughness'?)" for the nearest candidate, or an empty text.
std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace gux::calc
