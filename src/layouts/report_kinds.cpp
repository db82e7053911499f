/*
 * Maps a menu choice to the layouts it stands for. The combined kinds run the inputs layout and
 * then the results layout on the same document, so the second continues where the first stopped.
 */
#include "layouts/report_layouts.h"

namespace gux {

bool shows_results(ReportKind kind) {
  // The kinds without results are listed, so a kind added to the enum counts as showing results
  // until it is named here.
  return kind != ReportKind::kInputDataReport && kind != ReportKind::kInputDataPrintout;
}

void write_report(Document& doc, const ReportSource& source, ReportKind kind) {
  switch (kind) {
    case ReportKind::kInputDataReport:
      write_input_data_report(doc, source);
      break;
    case ReportKind::kResultsReport:
      write_results_report(doc, source);
      break;
    case ReportKind::kBothReports:
      write_input_data_report(doc, source);
      write_results_report(doc, source);
      break;
    case ReportKind::kInputDataPrintout:
      write_input_data_printout(doc, source);
      break;
    case ReportKind::kResultsPrintout:
      write_results_printout(doc, source);
      break;
    case ReportKind::kBothPrintouts:
      write_input_data_printout(doc, source);
      write_results_printout(doc, source);
      break;
  }
}

}  // namespace gux
