// The help topics: how many pages each of the 27 topics has in the help file, where its
// pages lie, and which topic the menu item or the page shown leads to.
#pragma once

#include <array>

namespace gux::help {

inline constexpr int kTopicCount = 27;
inline constexpr int kRowsPerPage = 20;
inline constexpr int kRecordBytes = 80;
inline constexpr int kPageBytes = kRowsPerPage * kRecordBytes;

// Pages of topics 1 to 27, in the order the help file holds them.
inline constexpr std::array<int, kTopicCount> kTopicPages{5, 7, 1, 1, 1, 1, 1, 1, 1, 2, 13, 1, 1, 1,
                                                          2, 1, 2, 2, 2, 2, 1, 1, 2, 2, 1,  1, 1};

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

// The topics of the function keys.
inline constexpr int kMainScreenTopic = 26;  // F1
inline constexpr int kKeysTopic = 27;        // F9
inline constexpr int kResultsTopic = 23;     // F7 on any result page

// The topic of the main-menu command `letter` (F5), or 0 for a letter that has none.
constexpr int topic_of_command(char letter) {
  switch (letter) {
    case 'I':
      return 3;
    case 'M':
      return 4;
    case 'S':
      return 5;
    case 'L':
      return 6;
    case 'G':
      return 7;
    case 'D':
      return 8;
    case 'N':
      return 9;
    case 'R':
      return 10;
    case 'T':
      return 11;
    case 'F':
      return 12;
    case 'C':
      return 13;
    case 'Q':
      return 14;
    default:
      return 0;
  }
}

// The topic of input page 1-9 (F7): pages 7 and 8 share the coefficients topic.
constexpr int topic_of_input_page(int page) {
  constexpr std::array<int, 9> kTopics{15, 16, 17, 18, 19, 20, 21, 21, 22};
  return kTopics[page - 1];
}

}  // namespace gux::help
