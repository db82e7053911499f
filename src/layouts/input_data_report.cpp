// The input data report: the road, the vehicle class, the vehicle, the tires, the
// utilisation and the unit costs, each under the heading its language-file line gives.
#include <functional>
#include <string>

#include "core/number_format.h"
#include "layouts/report_heading.h"
#include "layouts/report_layouts.h"

namespace gux {

namespace {

constexpr std::string_view kDecimals = "#############.##";
constexpr std::string_view kWholeWithSeparators = "########,###,###";

using ValueText = std::function<std::string(int index, const std::string& label)>;

// A section: its heading line at the margin, then one line for each input first to last.
void write_section(Document& doc, const ReportSource& source, int heading, int first, int last,
                   const ValueText& value_text) {
  doc.at(0);
  doc.out.print(label_piece(source.labels.input_label(heading), 2, 61));
  doc.out.line_end();
  for (int i = first; i <= last; ++i) {
    const std::string& label = source.labels.input_label(i);
    doc.at(3);
    doc.out.print(label_piece(label, 4, 63));
    if (label_code(label) == '*') {
      doc.out.print(" ");
    } else {
      doc.at(63);
      doc.out.print(value_text(i, label));
    }
    doc.out.line_end();
  }
}

}  // namespace

void write_input_data_report(Document& doc, const ReportSource& source) {
  const InputVector& v = source.data.v;
  const ValueText by_code = [&v](int i, const std::string& label) {
    return format_picture(label_code(label) == 'I' ? kWholeWithSeparators : kDecimals,
                          double(v(i)));
  };
  const ValueText decimals = [&v](int i, const std::string&) {
    return format_picture(kDecimals, double(v(i)));
  };
  const ValueText costs = [&v](int i, const std::string&) {
    return picture_by_size(v(i), kReportLargeValue, "        #.##^^^^", kDecimals);
  };

  // The heading's last line is the blank line that opens the first section.
  write_report_heading(doc, source.data.title, {" Input Data Report ", 59});
  write_section(doc, source, 1, 3, 11, by_code);
  write_blank_line(doc.out);
  doc.at(0);
  doc.out.print(report_vehicle_class_name(source.labels, v(13)));
  doc.out.line_end();
  write_blank_line(doc.out);
  write_section(doc, source, 25, 27, 36, decimals);
  write_blank_line(doc.out);
  write_section(doc, source, 37, 40, 45, decimals);
  write_blank_line(doc.out);
  write_section(doc, source, 49, 52, 58, by_code);
  write_blank_line(doc.out);
  write_section(doc, source, 61, 63, 72, costs);
  if (source.ejects_pages()) doc.out.form_feed();
}

}  // namespace gux
