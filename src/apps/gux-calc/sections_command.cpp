// The sections command: `gux-calc sections SECTIONS.csv VEHICLE.GUX...` costs every road
// section of the file for every vehicle, on all cores, one output line per section and
// vehicle in the file's order, written as the run goes.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_arguments.h"
#include "core/vectors.h"
#include "data_set_input.h"
#include "network/sections_run.h"
#include "platform/os_error.h"
#include "result_output.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

struct SectionsArguments {
  std::string sections;
  std::vector<std::string> vehicles;
  std::string format = "csv";
  std::vector<int> results = default_section_results();
  int jobs = 0;
  std::optional<std::string> language;
};

// "R(13) Total cost ...": the number and the label as printed, or the number alone.
std::vector<std::string> result_headers(const std::vector<int>& results,
                                        const LabelTables* labels) {
  std::vector<std::string> headers;
  for (const int i : results) {
    std::string heading = "R(" + std::to_string(i) + ")";
    if (labels != nullptr) {
      const std::string label = printed_result_label(*labels, i);
      const size_t first = label.find_first_not_of(' ');
      if (first != std::string::npos) heading += " " + label.substr(first);
    }
    headers.push_back(heading);
  }
  return headers;
}

// "costed 8192 of 1000000 sections" over itself on a terminal, cleared at the end.
class ProgressLine {
 public:
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    if (shown_ && width_ > 0) write_standard_error("\r" + std::string(width_, ' ') + "\r");
  }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shown() const { return shown_; }
  void show(long done, long total) {
    const std::string text =
        "gux-calc: costed " + std::to_string(done) + " of " + std::to_string(total) + " sections";
    width_ = text.size();
    write_standard_error("\r" + text);
  }

 private:
  bool shown_;
  size_t width_ = 0;
};

// "12,13,24": the result numbers in the order given; anything else is a usage error.
std::vector<int> result_list(const std::string& list) {
  std::vector<int> results;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    int i = 0;
    const auto [last, ec] = std::from_chars(item.data(), item.data() + item.size(), i);
    if (item.empty() || ec != std::errc() || last != item.data() + item.size() || i < 1 ||
        i > kResultCount) {
      throw CLI::ValidationError("--results", "'" + item + "' is not a result number from 1 to 72");
    }
    results.push_back(i);
    if (end == list.size()) return results;
    start = end + 1;
  }
}

std::string run(const SectionsArguments& args) {
  std::vector<SectionVehicle> vehicles;
  for (const std::string& file : args.vehicles) vehicles.push_back({file, load_data_set(file)});
  const std::optional<LabelTables> labels = find_labels(args.language);
  SectionsOutput output;
  output.format = args.format == "json" ? SectionsFormat::kJsonLines : SectionsFormat::kCsv;
  output.results = args.results;
  output.headers = result_headers(args.results, labels ? &*labels : nullptr);

  std::ifstream in(args.sections, std::ios::binary);
  if (!in) fail_with_errno(errno);
  ProgressLine progress;
  SectionsRunOptions options;
  options.jobs = args.jobs;
  options.write = [](std::string_view bytes) { write_standard_output(bytes); };
  if (progress.shown()) {
    options.progress = [&progress](long done, long total) { progress.show(done, total); };
  }
  SectionsRunSummary summary;
  try {
    summary = run_sections(in, vehicles, output, options);
  } catch (const SectionsInputError& e) {
    throw std::runtime_error(args.sections + " " + e.what());
  }
  if (in.bad()) fail_with_errno(EIO);
  if (summary.failed_runs > 0) {
    // The lines are out already; the count goes to standard error with exit status 1.
    throw std::runtime_error(std::to_string(summary.failed_runs) + " of " +
                             std::to_string(summary.runs) +
                             " section runs failed (see the error column)");
  }
  return {};
}

}  // namespace

Subcommand sections_command() {
  return {"sections", "every road section of a csv file costed for each vehicle file",
          [](CLI::App& app) -> CommandBody {
            auto args = std::make_shared<SectionsArguments>();
            app.add_option("SECTIONS", args->sections,
                           "the sections: a header line of id and V3 to V108,\n"
                           "then one section a line, comma-separated")
                ->type_name("")
                ->required();
            app.add_option("VEHICLE", args->vehicles,
                           "data files of the vehicles (\".GUX\" added to a name\n"
                           "without a dot); each section is costed for each")
                ->type_name("")
                ->required();
            add_choice_option(app, "format", args->format, {"csv", "json"},
                              "csv (the default): a header, then id, vehicle, the\n"
                              "results and error; json: one object a line");
            app.add_option_function<std::string>(
                   "--results",
                   [args](const std::string& list) { args->results = result_list(list); },
                   "the result numbers to write, 1 to 72, comma-separated\n"
                   "(default 12 to 24: speed, total, cost components)")
                ->type_name("LIST");
            app.add_option("--jobs", args->jobs, "threads to cost with (default: every core)")
                ->check(CLI::PositiveNumber.description(""))
                ->type_name("N");
            add_language_option(app, args->language);
            return [args] { return run(*args); };
          }};
}

}  // namespace gux::calc
