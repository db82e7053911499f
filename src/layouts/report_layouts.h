// The four report layouts: the input data report, the results report, the input data
// print-out and the results print-out, written line by line to a document over the
// user's data set and labels. They only read the data set; none runs the cost model.
#pragma once

#include <functional>

#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// What a report reads besides the document it writes to.
struct ReportSource {
  const DataSet& data;
  const LabelTables& labels;
  // The answer given at the report destination prompt: only the value 1 (printing) ends
  // each layout, and each print-out page, with a form-feed line; 1.5 prints without one.
  float destination_answer = 0;
  // What the results print-out does to the screen after its last line (it clears it);
  // empty where there is no screen.
  std::function<void()> clear_screen;

  bool ejects_pages() const { return destination_answer == 1; }
};

void write_input_data_report(Document& doc, const ReportSource& source);
void write_results_report(Document& doc, const ReportSource& source);
void write_input_data_printout(Document& doc, const ReportSource& source);
void write_results_printout(Document& doc, const ReportSource& source);

// The six choices of the reports menu.
enum class ReportKind {
  kInputDataReport = 1,
  kResultsReport = 2,
  kBothReports = 3,
  kInputDataPrintout = 4,
  kResultsPrintout = 5,
  kBothPrintouts = 6,
};

// True for the kinds that show results, which need complete inputs and a model run first.
bool shows_results(ReportKind kind);

// Writes the layouts of one kind one after the other on the same document.
void write_report(Document& doc, const ReportSource& source, ReportKind kind);

}  // namespace gux
