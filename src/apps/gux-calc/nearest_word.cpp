#include "nearest_word.h"

#include <algorithm>
#include <cstddef>

namespace gux::calc {

namespace {

constexpr std::size_t kMostEdits = 2;

// The optimal string alignment distance: insertions, deletions, substitutions and
// transpositions of neighbours each count one.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

// An option's name without its dashes, which every option shares.
std::string without_dashes(const std::string& name) {
  return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

}  // namespace

std::optional<std::string> nearest_word(const std::string& word,
                                        const std::vector<std::string>& candidates) {
  const std::string typed = without_dashes(word);
  std::optional<std::string> nearest;
  std::size_t best = kMostEdits + 1;
  bool tied = false;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = edit_distance(typed, without_dashes(candidate));
    if (distance < best) {
      best = distance;
      nearest = candidate;
      tied = false;
    } else if (distance == best) {
      tied = true;
    }
  }
  // A word no longer than its distance: "ab" is two edits from every two-letter name.
  if (tied || !nearest || best >= typed.size()) return std::nullopt;
  return nearest;
}

std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
  const std::optional<std::string> nearest = nearest_word(word, candidates);
  return nearest ? " (did you mean '" + *nearest + "'?)" : "";
}

}  // namespace gux::calc
