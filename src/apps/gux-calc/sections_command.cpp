// The sections command: `gux-calc sections SECTIONS.csv VEHICLE.GUX...` costs every road
// section of the file for every vehicle, on all cores, one output line per section and
// vehicle in the file's order, written as the run goes; with traffic, the annual costs and
// the network's totals; with a baseline, the savings and their present value.
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "command_arguments.h"
#include "command_runner.h"
#include "data_set_input.h"
#include "network/sections_run.h"
#include "network_arguments.h"
#include "network_inputs.h"
#include "network_job_end.h"
#include "output_target.h"
#include "placed_standard_output.h"
#include "platform/os_file.h"
#include "result_output.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

// Filled while the command line is parsed and read by run afterwards. The format, totals and
// baseline fields inside options are derived from the other members here, so run sets them on its
// own copy.
struct SectionsArguments {
  std::string sections;
  std::vector<std::string> vehicles;
  std::string format = "csv";
  int jobs = 0;
  std::optional<std::string> language;
  std::optional<std::string> summary;
  std::optional<std::string> baseline;
  SectionsOptions options;
};

// "12,13,24": the numbers in the order given (the job checks their range); anything else
// is a usage error.
std::vector<int> result_list(const std::string& list) {
  std::vector<int> results;
  size_t start = 0;
  for (;;) {
    // After the last comma find returns npos, which min clamps to the list's size, so the last
    // item needs no special case. For "12,13" the items are [0,2) and [3,5), and the second one
    // ends the loop because 5 is the size.
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    int i = 0;
    const auto [last, ec] = std::from_chars(item.data(), item.data() + item.size(), i);
    // The whole item must be consumed, so "12x" and " 12" are refused, as is a number too large
    // for int. A trailing comma is refused too: "12," leaves start at 3, the size, and so an empty
    // second item.
    if (item.empty() || ec != std::errc() || last != item.data() + item.size()) {
      throw CLI::ValidationError("--results", "'" + item + "' is not a result number from 1 to 72");
    }
    results.push_back(i);
    if (end == list.size()) return results;
    start = end + 1;
  }
}

// The files the job reads, which its --summary may not replace.
std::vector<ReadFile> read_files(const SectionsArguments& args) {
  // Each entry pairs the wording that describes the file with its path. The baseline is listed
  // only when one was given.
  std::vector<ReadFile> files{{"the sections file " + args.sections, args.sections}};
  if (args.baseline) files.push_back({"the baseline " + *args.baseline, *args.baseline});
  add_vehicle_inputs(files, args.vehicles);
  return files;
}

// Runs the job in a fixed order: check the inputs, prepare the summary file, load vehicles and
// labels, open the sections, cost them, and commit the summary last. Any exception on the way
// leaves before the commit.
std::string run(const SectionsArguments& args) {
  const std::vector<ReadFile> inputs = read_files(args);
  // Standard input can be consumed once, so two inputs that both name it are refused before
  // anything is read.
  require_one_reader_of_standard_input(inputs);
  // Made now, so that a summary that cannot be written is known before the costing.
  std::optional<OutputTarget> summary_file;
  if (args.summary) summary_file.emplace("--summary", *args.summary, inputs);
  const std::vector<SectionVehicle> vehicles = load_vehicles(args.vehicles);
  const std::optional<LabelTables> labels = find_labels(args.language);
  // The arguments are const here, so the derived settings go into a copy. Totals are requested
  // only when a summary will be written from them.
  SectionsOptions options = args.options;
  options.format = args.format == "json" ? SectionsFormat::kJsonLines : SectionsFormat::kCsv;
  options.totals = args.summary.has_value();
  options.baseline = args.baseline.has_value();

  SectionsSource sections(args.sections);
  // Declared outside the if because run.baseline below keeps a pointer to its stream, which must
  // stay valid until run_sections returns.
  std::optional<SectionsSource> baseline;
  if (args.baseline) baseline.emplace(*args.baseline);

  ProgressLine progress;
  SectionsRunOptions run;
  run.jobs = args.jobs;
  if (baseline) run.baseline = &baseline->stream();
  // The output goes through write_cell_lines, which escapes it when standard output is a terminal.
  // naming_file ties a failed write to standard output.
  run.write = [](std::string_view bytes) {
    naming_file(kStandardOutputName, [&] { write_cell_lines(bytes); });
  };
  // A file behind standard output is written at offsets, and cut back if a write fails.
  const std::optional<PlacedStandardOutput> placed = PlacedStandardOutput::open();
  // write_at and cut are set together, and only when standard output could be opened for placed
  // writing; otherwise both stay unset and write is the one way out. They hold references to
  // placed, which outlives the run.
  if (placed) {
    run.write_at = [&placed](std::string_view bytes, uint64_t offset) {
      placed->write_at(bytes, offset);
    };
    run.cut = [&placed](uint64_t size) { placed->cut(size); };
  }
  // The destructor moves to the end of the output on a normal return and on an exception alike, so
  // that later output through the same descriptor follows what was written at offsets. at_end is
  // declared after placed and is therefore destroyed first, while its reference is still valid.
  struct AtEnd {
    const std::optional<PlacedStandardOutput>& output;
    ~AtEnd() {
      if (output) output->seek_to_end();
    }
  } at_end{placed};
  // Without a visible progress line the callback stays empty.
  if (progress.shown()) {
    run.progress = [&progress](long done, long total) { progress.show(done, total); };
  }
  SectionsRunSummary summary;
  try {
    // The errors caught below don't carry the name of the input, so each handler puts it in front
    // of the message. baseline is dereferenced there on the strength that a baseline error arises
    // only when one was opened.
    summary = run_sections(sections.stream(), vehicles, options, labels ? &*labels : nullptr, run);
  } catch (const BaselineInputError& e) {
    throw std::runtime_error(baseline->name() + " " + e.what());
  } catch (const SectionsInputError& e) {
    throw std::runtime_error(sections.name() + " " + e.what());
  } catch (const SectionsChangedError& e) {
    throw std::runtime_error((e.baseline() ? baseline->name() : sections.name()) + " " + e.what());
  }
  // Checked before the commit, so that a failed read of the sections does not end in a summary of
  // part of the network.
  require_read_without_error(sections);
  if (args.summary) {
    // The names are collected in the order of the vehicles handed to run_sections, the order in
    // which the totals document receives them.
    std::vector<std::string> names;
    names.reserve(vehicles.size());
    for (const SectionVehicle& vehicle : vehicles) names.push_back(vehicle.name);
    summary_file->commit(
        totals_document(names, summary.totals, options.baseline, options.present_value()));
  }
  // Comes after the commit, so the summary is written even when some section runs failed.
  report_failed_lines(summary.failed_runs, summary.runs, "section runs");
  // The lines have already gone out through the write callbacks, so nothing is left for the caller
  // to print.
  return {};
}

}  // namespace

Subcommand sections_command() {
  return {"sections", "every road section of a csv file costed for each vehicle file",
          [](CommandOptions& options) -> CommandBody {
            CLI::App& app = options.cli();
            // Shared ownership keeps the arguments alive after this function returns: the option
            // callbacks use them during parsing and the returned body uses them later.
            auto args = std::make_shared<SectionsArguments>();
            app.add_option("SECTIONS", args->sections,
                           "the sections: a header line of id, length, aadt.NAME and\n"
                           "V3 to V108, then one section a line, comma-separated;\n"
                           "- reads them from standard input")
                ->type_name("")
                ->required();
            add_vehicles_argument(app, args->vehicles, "costed");
            add_choice_option(options, "format", args->format, {"csv", "json"},
                              "csv (the default): a header, then id, vehicle, the\n"
                              "results and error; json: one object a line");
            // The list is converted while the command line is parsed, so a bad item is reported as
            // a usage error before any file is opened.
            app.add_option_function<std::string>(
                   "--results",
                   [args](const std::string& list) { args->options.results = result_list(list); },
                   "the result numbers to write, 1 to 72, comma-separated\n"
                   "(default 12 to 24: speed, total, cost components)")
                ->type_name("LIST");
            app.add_option_function<std::string>(
                   "--jobs", [args](const std::string& text) { args->jobs = job_count(text); },
                   "threads to cost with, 1 to 1024 (default: every core)")
                ->type_name("N");
            app.add_option("--summary", args->summary,
                           "also write the network's totals to FILE (csv): a line\n"
                           "a vehicle and one for all")
                ->type_name("FILE");
            app.add_option("--baseline", args->baseline,
                           "the same sections without the project: adds the\n"
                           "baseline's R13 and the saving to each line")
                ->type_name("BASE.csv");
            // This option and the two after it take their text as it stands and leave the
            // conversion to option_value, which is given the option's name along with the text.
            app.add_option_function<std::string>(
                   "--discount-rate",
                   [args](const std::string& text) {
                     args->options.discount_rate = option_value("discount-rate", text);
                   },
                   "the real discount rate, a fraction (0.08): adds the\n"
                   "present value of the saving over --years")
                ->type_name("R");
            app.add_option_function<std::string>(
                   "--years",
                   [args](const std::string& text) {
                     args->options.years = option_value("years", text);
                   },
                   "the years the saving lasts, a whole number from 1 to 1000")
                ->type_name("N");
            app.add_option_function<std::string>(
                   "--traffic-growth",
                   [args](const std::string& text) {
                     args->options.traffic_growth = option_value("traffic-growth", text);
                   },
                   "the traffic's growth a year, a fraction (default 0)")
                ->type_name("G");
            app.add_option_function<std::string>(
                   "--keep",
                   [args](const std::string& list) { args->options.keep = column_list(list); },
                   "attribute columns of the sections (a road name, a\n"
                   "geometry) copied unchanged to every line after id")
                ->type_name("COL[,COL...]");
            app.add_flag("--strict", args->options.strict,
                         "refuse an aadt.NAME column of a vehicle not costed");
            app.add_flag("--labels", args->options.labels,
                         "head the results of the csv with their labels\n"
                         "(\"R(13) Total cost ...\") instead of their names (R13)");
            // The rules of the options together are the job's.
            options.callback([args] {
              // The check covers how the options combine, so the baseline flag has to be set
              // before it. run sets the same flag again on its copy.
              args->options.baseline = args->baseline.has_value();
              try {
                check_sections_options(args->options, OptionSpelling::kCommandLine);
              } catch (const SectionsOptionError& e) {
                // Rethrown as CLI11's own error type, so that a bad combination is reported like
                // other usage errors.
                throw CLI::ValidationError(e.what());
              }
            });
            add_language_option(options, args->language);
            return [args] { return run(*args); };
          }};
}

}  // namespace gux::calc
