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

std::string report_vehicle_class_name(const LabelTables& labels, float v13) {
  const double index = 14 + std::nearbyint(double(v13));
  if (!(index >= 1 && index <= kInputCount)) return {};
  return label_piece(labels.input_label(int(index)), 12, 36);
}

std::string picture_by_size(float value, double threshold, std::string_view large,
                            std::string_view normal) {
  return format_picture(double(value) >= threshold ? large : normal, double(value));
}

}  // namespace gux
