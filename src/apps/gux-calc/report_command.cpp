// The report command: `gux-calc report KIND [--printer] [--lang CODE] FILE` writes one of
// the reports menu's six kinds as saving it to a file writes it, or as it goes to the
// printer with --printer (left margin 12, form feeds).
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_arguments.h"
#include "command_runner.h"
#include "core/language_file.h"
#include "core/string_sink.h"
#include "data_set_input.h"
#include "layouts/destination_document.h"
#include "layouts/report_layouts.h"
#include "model/cost_model.h"
#include "subcommands.h"
#include "text_encoding.h"

namespace gux::calc {

namespace {

// The kinds in the order of the reports menu.
const std::vector<std::pair<std::string, ReportKind>>& kinds() {
  static const std::vector<std::pair<std::string, ReportKind>> table = {
      {"input", ReportKind::kInputDataReport},
      {"results", ReportKind::kResultsReport},
      {"both", ReportKind::kBothReports},
      {"input-printout", ReportKind::kInputDataPrintout},
      {"results-printout", ReportKind::kResultsPrintout},
      {"both-printout", ReportKind::kBothPrintouts},
  };
  return table;
}

// The destination answers of the report destination menu, which the layouts read.
constexpr float kPrintAnswer = 1, kSaveAnswer = 2;

struct ReportArguments {
  std::string kind;
  bool printer = false;
  std::string encoding = kCp437Encoding;
  std::optional<std::string> language;
  std::string file;
};

ReportKind kind_named(const std::string& name) {
  for (const auto& [word, kind] : kinds()) {
    if (word == name) return kind;
  }
  return ReportKind::kInputDataReport;  // the parser admits only the names above
}

std::string write_report_bytes(const ReportArguments& args) {
  DataSet data = load_data_set(args.file);
  const std::optional<LabelTables> labels = find_labels(args.language);
  // A report is made of the labels: without GUX.EN there is none.
  if (!labels) {
    throw FileFailure(language_file_name({}), failure_code::kFileNotFound, where_languages_are());
  }
  const ReportKind kind = kind_named(args.kind);
  if (shows_results(kind)) {
    require_computable(data, &*labels);
    naming_file(data_file_name(args.file), [&] { run_cost_model(data.v, data.r); });
  }
  StringSink sink("\r\n");
  TextChannel channel(sink, kLineWidth);
  Document doc =
      destination_document(channel, args.printer ? destination::kPrinter : destination::kTextFile);
  write_report(doc, ReportSource{data, *labels, args.printer ? kPrintAnswer : kSaveAnswer, {}},
               kind);
  return in_encoding(args.encoding, sink.bytes());
}

}  // namespace

Subcommand report_command() {
  return {"report", "a report or print-out of the reports menu, as saved to a file",
          [](CommandOptions& app) -> CommandBody {
            auto args = std::make_shared<ReportArguments>();
            std::vector<std::string> names;
            for (const auto& [word, kind] : kinds()) names.push_back(word);
            app.add("KIND", args->kind,
                    "input, results or both (the reports), input-printout,\n"
                    "results-printout or both-printout (the print-outs)")
                ->required()
                ->one_of(names)
                ->type_name("");
            app.add_flag("--printer", args->printer, "as printed: left margin 12 and form feeds");
            add_encoding_option(app, args->encoding);
            add_language_option(app, args->language);
            add_data_file_argument(app, args->file)->required();
            return [args] { return write_report_bytes(*args); };
          }};
}

}  // namespace gux::calc
