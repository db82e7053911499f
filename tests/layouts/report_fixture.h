// What the report layout tests share: the shipped labels, one complete data set with
// values chosen so that every picture is easy to work out by hand, the expected lines
// built by placing hand-written texts at their columns, and a layout run into bytes.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data_set.h"
#include "core/labels.h"
#include "core/string_sink.h"
#include "layouts/report_layouts.h"
#include "support/shipped_language.h"

namespace gux::testing {

// A line of the expected output: each text placed at its column (from 1), blanks between.
// A text that would overlap the one before is a mistake in the fixture itself.
inline std::string line(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string out;
  for (const auto& [column, text] : pieces) {
    if (int(out.size()) >= column) {
      ADD_FAILURE() << "fixture text \"" << text << "\" overlaps at column " << column;
    }
    out.resize(size_t(column - 1), ' ');
    out += text;
  }
  return out;
}

// `text` right-aligned in `width` positions, as a picture's numeric field shows it.
inline std::string right(int width, std::string_view text) {
  return std::string(size_t(width) - text.size(), ' ') + std::string(text);
}

// The bytes of a file: every line ended by CR LF.
inline std::string file_bytes(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A complete data set (all the inputs the cost model needs, class 5) with results set
// by hand: the layouts only read them.
inline DataSet report_data_set() {
  DataSet d;
  d.title = "Test road 7";
  d.chosen_class = 5;
  InputVector& v = d.v;
  const std::pair<int, float> inputs[] = {
      {3, 1},      {4, 3.5f},     {5, 2},       {6, 4},        {7, 50},     {8, 120},
      {9, 0.08f},  {10, 1234567}, {11, 0},      {13, 5},       {27, 8100},  {28, 2500.5f},
      {29, 100},   {30, 150},     {31, 85},     {32, 0.65f},   {33, 6.5f},  {34, 2400},
      {35, 1.25f}, {36, 0.75f},   {40, 6},      {41, 7.5f},    {42, 0.25f}, {43, 1.5f},
      {44, 0.5f},  {45, 0.2f},    {52, 80000},  {53, 2000},    {54, 0.5f},  {55, 10},
      {56, 0},     {57, 100000},  {58, 40},     {63, 1.5e11f}, {64, 1e11f}, {65, 3.25f},
      {66, 300},   {67, 5},       {68, 1.5f},   {69, 4},       {70, 0.5f},  {71, 10},
      {72, 0.05f}, {99, 1.5f},    {100, 0.25f}, {101, 1},
  };
  for (const auto& [i, value] : inputs) v(i) = value;
  ResultVector& r = d.r;
  const std::pair<int, float> results[] = {
      {2, 120.5f},     {3, 2.25f},  {4, 0.0625f}, {5, 18.75f},  {6, 750},   {7, 18},   {8, 3.5f},
      {9, 0.0078125f}, {10, 0.5f},  {11, 0.25f},  {12, 55.5f},  {13, 1000}, {14, 400}, {15, 20},
      {16, 50},        {17, 100},   {18, 150},    {19, 10},     {20, 30},   {21, 100}, {22, 80},
      {23, 40},        {24, 20},    {25, 100},    {26, 39.96f}, {27, 2},    {28, 5},   {29, 10},
      {30, 15},        {31, 1},     {32, 3},      {33, 10},     {34, 8},    {35, 4},   {36, 2},
      {45, 55.5f},     {64, 1e11f}, {65, 2e11f},
  };
  for (const auto& [i, value] : results) r(i) = value;
  return d;
}

using LayoutWriter = void (*)(Document&, const ReportSource&);

// The bytes a layout writes with the given margin and destination answer, on a channel
// 132 columns wide as the reports open it.
inline std::string render(LayoutWriter write, const DataSet& data, const LabelTables& labels,
                          int margin = 0, float answer = 2) {
  StringSink sink;
  TextChannel channel(sink, 132);
  Document doc{channel, Layout::kText, margin, {}};
  write(doc, ReportSource{data, labels, answer, {}});
  return sink.bytes();
}

// The lines of CR LF text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(bytes.substr(start));
      break;
    }
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace gux::testing
