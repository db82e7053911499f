// The help file's layout: the 27 topics, how many pages of 20 records of 80 bytes each
// has, and where its pages lie. The help viewer reads by it; the generator writes by it.
#pragma once

#include <array>

namespace gux::help {

inline constexpr int kTopicCount = 27;
inline constexpr int kRowsPerPage = 20;
inline constexpr int kRecordBytes = 80;
inline constexpr int kPageBytes = kRowsPerPage * kRecordBytes;

// Pages of topics 1 to 27, in the order the help file holds them.
inline constexpr std::array<int, kTopicCount> kTopicPages{5, 7, 1, 1, 1, 1, 1, 1, 1, 2, 13, 1, 1, 1,
                                                          2, 1, 2, 2, 2, 2, 1, 1, 2, 2, 3,  1, 1};

// The last page of topic `topic` (1-27), counted from 1 over the whole file.
constexpr int last_page(int topic) {
  int last = 0;
  for (int t = 1; t <= topic; ++t) last += kTopicPages[t - 1];
  return last;
}
constexpr int first_page(int topic) {
  return last_page(topic) - kTopicPages[topic - 1] + 1;
}

inline constexpr int kPageCount = last_page(kTopicCount);
inline constexpr long kHelpFileBytes = long(kPageCount) * kPageBytes;

}  // namespace gux::help
