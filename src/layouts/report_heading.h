// The heading every report layout starts with, and the pieces of labels and pictures the
// layouts share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/labels.h"
#include "core/vectors.h"
#include "layouts/document.h"

namespace gux {

// The bar of line 5: two underscores, the caption, then `underscores` underscores.
struct ReportBar {
  std::string_view caption;
  int underscores;
};

// Six lines: the model title 20 blanks in, the empty second title line, the report title,
// an empty line (each at the margin), the bar at the margin, and a single blank at
// column 1.
void write_report_heading(Document& doc, const std::string& title, ReportBar bar);

// The vehicle class heading: characters 12 to 36 of input label 14 + V(13), V(13) rounded
// to a whole number (label 14 for a data set without a class); empty when that names no
// label.
std::string report_vehicle_class_name(const LabelTables& labels, float v13);

// The value formatted with `large` when it is at least `threshold`, else with `normal`.
// The stored single-precision value is compared, exactly: 1E+11 held as 99999997952 is
// below 99999999999.
std::string picture_by_size(float value, double threshold, std::string_view large,
                            std::string_view normal);

// The value text of input `index`, whose label is `label`.
using InputValueText = std::function<std::string(int index, const std::string& label)>;

// A section of inputs: the heading (characters 2 to 61 of input label `heading`) at the
// margin, then for each input `first` to `last` characters 4 to 63 of its label at margin
// + 3 and, unless the label is a heading, `value_text` at margin + 63.
void write_input_section(Document& doc, const LabelTables& labels, int heading, int first, int last,
                         const InputValueText& value_text);

inline constexpr double kReportLargeValue = 99999999999.0;

}  // namespace gux
