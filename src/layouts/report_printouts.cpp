// The print-outs: every input, or every result, whose label has 3 characters or more,
// 47 lines to a page under the heading, the later pages with the "2/2" bar.
#include <functional>
#include <string>

#include "core/number_format.h"
#include "layouts/report_heading.h"
#include "layouts/report_layouts.h"

namespace gux {

namespace {

// Only printed label lines count towards this; the heading's own lines and the skipped labels do
// not.
constexpr int kLinesPerPrintoutPage = 47;

struct Printout {
  ReportBar first_bar;
  ReportBar later_bar;
  int count;
  // Hands back a reference, so a lambda stored here must declare that return type: a deduced one
  // would be a std::string by value, and the reference would outlive it.
  std::function<const std::string&(int)> label;
  std::function<std::string(int)> value_text;
};

void write_printout(Document& doc, const ReportSource& source, const Printout& p) {
  write_report_heading(doc, source.data.title, p.first_bar);
  int lines = 0;
  for (int i = 1; i <= p.count; ++i) {
    if (lines == kLinesPerPrintoutPage) {
      if (source.ejects_pages()) doc.out.form_feed();
      write_report_heading(doc, source.data.title, p.later_bar);
      lines = 0;
    }
    const std::string& label = p.label(i);
    if (label.size() < 3) continue;  // no line, and not counted
    doc.at(0);
    doc.out.print(label_piece(label, 2, 61));
    // A label coded '*' is a heading inside the list: it takes a line, but value_text is not
    // called for it.
    if (label_code(label) != '*') {
      doc.at(63);
      doc.out.print(p.value_text(i));
    }
    doc.out.line_end();
    ++lines;
  }
}

}  // namespace

void write_input_data_printout(Document& doc, const ReportSource& source) {
  const InputVector& v = source.data.v;
  write_printout(doc, source,
                 {{" Input Data Print-out 1/2 ", 52},
                  {" Input Data Print-out 2/2 ", 51},
                  kInputCount,
                  [&source](int i) -> const std::string& { return source.labels.input_label(i); },
                  [&v](int i) {
                    return picture_by_size(v(i), 9999999999.0, "        #.###^^^^",
                                           "#############.###");
                  }});
  // write_printout ejects only between pages, so the last page is ejected here.
  if (source.ejects_pages()) doc.out.form_feed();
}

void write_results_printout(Document& doc, const ReportSource& source) {
  const ResultVector& r = source.data.r;
  write_printout(doc, source,
                 {{" Results Print-out 1/2 ", 55},
                  {" Results Print-out 2/2", 56},
                  kResultCount,
                  [&source](int i) -> const std::string& { return source.labels.result_label(i); },
                  [&r](int i) {
                    return picture_by_size(r(i), kReportLargeValue, "       #.####^^^^",
                                           " ###########.####");
                  }});
  // The callback is optional and is tested before the call.
  if (source.clear_screen) source.clear_screen();
  if (source.ejects_pages()) doc.out.form_feed();
}

}  // namespace gux
