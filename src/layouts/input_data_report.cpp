// The input data report: the road, the vehicle class, the vehicle, the tires, the
// utilisation and the unit costs, each under the heading its language-file line gives.
#include <string>

#include "core/number_format.h"
#include "layouts/report_heading.h"
#include "layouts/report_layouts.h"

namespace gux {

namespace {

constexpr std::string_view kDecimals = "#############.##";
constexpr std::string_view kWholeWithSeparators = "########,###,###";

}  // namespace

void write_input_data_report(Document& doc, const ReportSource& source) {
  const InputVector& v = source.data.v;
  const InputValueText by_code = [&v](int i, const std::string& label) {
    return format_picture(label_code(label) == 'I' ? kWholeWithSeparators : kDecimals,
                          double(v(i)));
  };
  const InputValueText decimals = [&v](int i, const std::string&) {
    return format_picture(kDecimals, double(v(i)));
  };
  const InputValueText costs = [&v](int i, const std::string&) {
    return picture_by_size(v(i), kReportLargeValue, "        #.##^^^^", kDecimals);
  };

  // The heading's last line is the blank line that opens the first section.
  write_report_heading(doc, source.data.title, {" Input Data Report ", 59});
  write_input_section(doc, source.labels, 1, 3, 11, by_code);
  write_blank_line(doc.out);
  doc.at(0);
  doc.out.print(report_vehicle_class_name(source.labels, v(13)));
  doc.out.line_end();
  write_blank_line(doc.out);
  write_input_section(doc, source.labels, 25, 27, 36, decimals);
  write_blank_line(doc.out);
  write_input_section(doc, source.labels, 37, 40, 45, decimals);
  write_blank_line(doc.out);
  write_input_section(doc, source.labels, 49, 52, 58, by_code);
  write_blank_line(doc.out);
  write_input_section(doc, source.labels, 61, 63, 72, costs);
  if (source.ejects_pages()) doc.out.form_feed();
}

}  // namespace gux
