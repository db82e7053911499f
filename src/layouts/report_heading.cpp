/*
 * Supplies the parts that report layouts are assembled from: the heading, sections of labelled
 * inputs, the class name and a choice of picture by size. A layout passes write_input_section a
 * function that formats one value, so the section code handles positions and labels without
 * knowing the number formats.
 */
#include "layouts/report_heading.h"

#include <cmath>

#include "core/number_format.h"
#include "layouts/standard_heading.h"

namespace gux {

namespace {
// The program banner without its version text: its leading blank and the model title.
constexpr std::string_view kReportBanner = " VELOMAR";
}  // namespace

void write_report_heading(Document& doc, const std::string& title, ReportBar bar) {
  write_heading_lines(doc, std::string(20, ' ') + std::string(kReportBanner), title,
                      "__" + std::string(bar.caption) + std::string(size_t(bar.underscores), '_'));
  write_blank_line(doc.out);
}

void write_input_section(Document& doc, const LabelTables& labels, int heading, int first, int last,
                         const InputValueText& value_text) {
  doc.at(0);
  doc.out.print(label_piece(labels.input_label(heading), 2, 61));
  doc.out.line_end();
  for (int i = first; i <= last; ++i) {
    const std::string& label = labels.input_label(i);
    doc.at(3);
    doc.out.print(label_piece(label, 4, 63));
    // A label with code '*' has no value, so value_text is not called for it.
    if (label_code(label) == '*') {
      doc.out.print(" ");
    } else {
      doc.at(63);
      doc.out.print(value_text(i, label));
    }
    doc.out.line_end();
  }
}

std::string report_vehicle_class_name(const LabelTables& labels, float v13) {
  // The range is tested before the conversion to int, and in a form that also rejects NaN. V(13) =
  // 2.6 rounds to 3 and names label 17.
  const double index = 14 + std::nearbyint(double(v13));
  if (!(index >= 1 && index <= kInputCount)) return {};
  return label_piece(labels.input_label(int(index)), 12, 36);
}

std::string picture_by_size(float value, double threshold, std::string_view large,
                            std::string_view normal) {
  return format_picture(double(value) >= threshold ? large : normal, double(value));
}

}  // namespace gux
