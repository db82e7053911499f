// The results report: the road inputs, the vehicle class, the unit costs, the mean speed,
// the quantities and the costs with each one's share of the total.
#include <string>

#include "core/number_format.h"
#include "layouts/report_heading.h"
#include "layouts/report_layouts.h"

namespace gux {

namespace {

constexpr std::string_view kDecimals = "#############.##";

std::string value_text(float value) {
  return picture_by_size(value, kReportLargeValue, "       #.###^^^^", kDecimals);
}

void write_heading_line(Document& doc, const std::string& text) {
  doc.at(0);
  doc.out.print(text);
  doc.out.line_end();
}

// A result line: its label at the margin, then (unless the label is a heading) the value
// at margin + 63, or at margin + 53 with the share at margin + 70 for the costs.
void write_result_line(Document& doc, const ReportSource& source, int i, bool with_share) {
  const std::string& label = source.labels.result_label(i);
  doc.at(0);
  doc.out.print(label_piece(label, 2, 61));
  if (label_code(label) == '*') {
    doc.out.print(" ");
  } else if (with_share) {
    doc.at(53);
    doc.out.print(value_text(source.data.r(i)));
    doc.at(70);
    doc.out.print(format_picture("#####.#_ _%", double(source.data.r(i + 12))));
  } else {
    doc.at(63);
    doc.out.print(value_text(source.data.r(i)));
  }
  doc.out.line_end();
}

}  // namespace

void write_results_report(Document& doc, const ReportSource& source) {
  const InputVector& v = source.data.v;
  const LabelTables& labels = source.labels;
  write_report_heading(doc, source.data.title, {" Results Report ", 62});

  write_input_section(doc, labels, 1, 3, 11, [&v](int i, const std::string& label) {
    return format_picture(label_code(label) == 'I' ? "################" : kDecimals, double(v(i)));
  });

  write_blank_line(doc.out);
  write_heading_line(doc, report_vehicle_class_name(labels, v(13)));

  write_blank_line(doc.out);
  write_input_section(doc, labels, 61, 63, 72,
                      [&v](int i, const std::string&) { return value_text(v(i)); });

  // The mean speed stands alone, whatever its label's code.
  write_blank_line(doc.out);
  doc.at(0);
  doc.out.print(label_piece(labels.result_label(12), 2, 61));
  doc.at(63);
  doc.out.print(value_text(source.data.r(12)));
  doc.out.line_end();

  write_blank_line(doc.out);
  for (int i = 1; i <= 11; ++i) write_result_line(doc, source, i, false);

  write_blank_line(doc.out);
  for (int i = 13; i <= 24; ++i) write_result_line(doc, source, i, true);

  if (source.ejects_pages()) doc.out.form_feed();
}

}  // namespace gux
