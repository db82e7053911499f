// The appraise command: `gux-calc appraise --base BASE.csv --alternative NAME=FILE.csv...
// VEHICLE.GUX...` appraises every section of the base against each alternative over an
// analysis period, on all cores, one output line per section and alternative in the
// base's order; with the cash flows for an audit, the network's summary and a programme
// within a budget.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "command_arguments.h"
#include "command_runner.h"
#include "network/appraisal_run.h"
#include "network/sections_run.h"
#include "network_arguments.h"
#include "network_inputs.h"
#include "network_job_end.h"
#include "output_target.h"
#include "platform/os_file.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

// Holds what parsing collects until run() reads it. The item lists keep the raw words, which are
// split into names, files and rates once parsing is over; options.alternatives and
// alternative_files then grow together, so one index means the same alternative in both.
struct AppraiseArguments {
  std::string base;
  std::vector<std::string> alternative_items;  // NAME=FILE.csv, as given
  std::vector<std::string> growth_items;       // G or NAME=G,..., as given
  std::vector<std::string> alternative_files;  // by alternative
  std::vector<std::string> vehicles;
  std::string format = "csv";
  int jobs = 0;
  std::optional<std::string> cash_flows;
  std::optional<std::string> summary;
  std::optional<std::string> programme;
  AppraisalOptions options;
};

// "overlay=overlay.csv": the alternative's name and its file.
void add_alternative(AppraiseArguments& args, const std::string& text) {
  // The split is at the first equals sign, so a file name may contain more of them:
  // "overlay=a=b.csv" gives the name "overlay" and the file "a=b.csv". A text without one, or with
  // nothing after it, is refused.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals + 1 == text.size()) {
    throw CLI::ValidationError("--alternative", "'" + text + "' is not NAME=FILE.csv");
  }
  args.options.alternatives.push_back(text.substr(0, equals));
  args.alternative_files.push_back(text.substr(equals + 1));
}

// "0.02" for every vehicle, or "car=0.03,truck=0.02" for some.
void add_traffic_growth(AppraiseArguments& args, const std::string& text) {
  // The equals sign alone decides between the two forms. "0.02,car=0.03" has one, so it is taken
  // as a list and its item "0.02" is refused; a general rate beside a vehicle's own rate needs two
  // --traffic-growth options.
  if (text.find('=') == std::string::npos) {
    if (args.options.sections.traffic_growth) {
      throw CLI::ValidationError("--traffic-growth for every vehicle is given twice");
    }
    args.options.sections.traffic_growth = option_value("traffic-growth", text);
    return;
  }
  for (const std::string& item : column_list(text)) {
    const size_t equals = item.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw CLI::ValidationError("--traffic-growth", "'" + item + "' is not NAME=G");
    }
    args.options.vehicle_growth.emplace_back(
        item.substr(0, equals), option_value("traffic-growth", item.substr(equals + 1)));
  }
}

// The files the appraisal reads, which its outputs may not replace.
std::vector<ReadFile> read_files(const AppraiseArguments& args) {
  std::vector<ReadFile> files{{"the base " + args.base, args.base}};
  for (const std::string& file : args.alternative_files) {
    files.push_back({"the alternative " + file, file});
  }
  add_vehicle_inputs(files, args.vehicles);
  return files;
}

// The outputs are checked first, then the vehicles loaded and the sources opened, then the
// appraisal streams its lines, and last the summary and the programme are committed. Keep this
// order, so that a refused output is found before the costing starts. The returned string is empty
// because the lines have already gone to standard output through run.write.
std::string run(const AppraiseArguments& args) {
  const std::vector<ReadFile> inputs = read_files(args);
  require_one_reader_of_standard_input(inputs);
  // The outputs checked before the costing: none replaces an input or another output, each
  // can be made.
  std::vector<WrittenFile> outputs;
  if (args.cash_flows) outputs.push_back({"--cash-flows", *args.cash_flows});
  if (args.summary) outputs.push_back({"--summary", *args.summary});
  if (args.programme) outputs.push_back({"--programme", *args.programme});
  refuse_shared_outputs(outputs);
  // The cash flows are written while the appraisal runs, through an OutputFile made further down,
  // so their path is checked against the inputs here. The summary and the programme are written at
  // the end, and their OutputTarget is handed the inputs itself.
  if (args.cash_flows) refuse_replacing_input("--cash-flows", *args.cash_flows, inputs);
  std::optional<OutputTarget> summary_file;
  if (args.summary) summary_file.emplace("--summary", *args.summary, inputs);
  std::optional<OutputTarget> programme_file;
  if (args.programme) programme_file.emplace("--programme", *args.programme, inputs);
  const std::vector<SectionVehicle> vehicles = load_vehicles(args.vehicles);
  AppraisalOptions options = args.options;
  options.sections.format =
      args.format == "json" ? SectionsFormat::kJsonLines : SectionsFormat::kCsv;

  SectionsSource base(args.base);
  // AppraisalSources holds bare pointers to the streams, so the base and these objects have to
  // live until run_appraisal() returns. The unique_ptr keeps each source at its address when the
  // vector grows.
  std::vector<std::unique_ptr<SectionsSource>> alternatives;
  AppraisalSources sources{&base.stream(), {}};
  for (const std::string& file : args.alternative_files) {
    alternatives.push_back(std::make_unique<SectionsSource>(file));
    sources.alternatives.push_back(&alternatives.back()->stream());
  }
  // Constructed after the checks, the vehicle loading and the opening of the sources, so if one of
  // those throws, no cash-flow file has been started.
  std::optional<OutputFile> cash_flows;
  if (args.cash_flows) {
    naming_file(*args.cash_flows, [&] { cash_flows.emplace(*args.cash_flows); });
  }

  ProgressLine progress("appraised");
  AppraisalRunOptions run;
  run.jobs = args.jobs;
  run.totals = args.summary.has_value();
  run.write = [](std::string_view bytes) {
    naming_file(kStandardOutputName, [&] { write_cell_lines(bytes); });
  };
  if (cash_flows) {
    run.write_cash_flows = [&](std::string_view bytes) {
      naming_file(*args.cash_flows, [&] { cash_flows->write(bytes); });
    };
  }
  if (progress.shown()) {
    run.progress = [&progress](long done, long total) { progress.show(done, total); };
  }
  AppraisalRunSummary summary;
  try {
    summary = run_appraisal(sources, vehicles, options, run);
  } catch (const AppraisalInputError& e) {
    // A negative file() means the base; otherwise it is an index in the order of the --alternative
    // options, so 1 names the file of the second one. The sources are still alive here, so their
    // names can go before the message.
    const std::string& file = e.file() < 0 ? base.name() : alternatives[size_t(e.file())]->name();
    throw std::runtime_error(file + " " + e.what());
  } catch (const AppraisalChangedError& e) {
    const std::string& file = e.file() < 0 ? base.name() : alternatives[size_t(e.file())]->name();
    throw std::runtime_error(file + " " + e.what());
  }
  // A read error can end a stream just as the end of its data does, so the base is checked once
  // the reading is over and before the summary and the programme are committed.
  require_read_without_error(base);
  // Closed by an explicit call, under the file's name, so that the cash flows are finished before
  // the other files are committed.
  if (cash_flows) naming_file(*args.cash_flows, [&] { cash_flows->close(); });

  Programme programme;
  // Dereferencing the budget needs --budget wherever --programme is given. run() does not test
  // this, so the pairing has to be settled before it is called.
  if (options.programme) programme = choose_programme(summary.frontiers, *options.budget);
  if (args.summary) {
    const ProgrammeTotals totals{options.budget.value_or(0),
                                 options.programme ? &programme : nullptr};
    summary_file->commit(appraisal_summary_document(options.alternatives, summary.totals,
                                                    options.discount_rate(), totals));
  }
  if (args.programme) {
    programme_file->commit(programme_document(
        options.alternatives, summary.frontiers, programme,
        [&](size_t s) -> const std::string& { return summary.ids.id(long(s)); }));
  }
  // Comes after the commits, so both files are complete whatever is done about the failed lines.
  report_failed_lines(summary.failed_lines, summary.lines, "appraisals");
  return {};
}

}  // namespace

// Declares the options and returns the body to run. Option functions fill args while the words are
// parsed, the callback turns the raw items into options and checks them together, and the returned
// closure calls run().
Subcommand appraise_command() {
  return {
      "appraise", "road works appraised section by section over an analysis period",
      [](CommandOptions& options) -> CommandBody {
        CLI::App& app = options.cli();
        // Shared, because the options keep references to its fields and the lambdas below use it
        // after this function has returned; their copies of the pointer keep it alive.
        auto args = std::make_shared<AppraiseArguments>();
        add_vehicles_argument(app, args->vehicles, "appraised");
        app.add_option("--base", args->base,
                       "the sections in the do-minimum state: id, length,\n"
                       "aadt.NAME, V3 to V108 and the appraisal's columns;\n"
                       "- reads them from standard input")
            ->type_name("BASE.csv")
            ->required();
        // A vector option would otherwise go on taking the plain words after it. With
        // allow_extra_args(false) it takes one each time, so in "--alternative overlay=o.csv
        // car.GUX" the last word stays a vehicle file.
        app.add_option("--alternative", args->alternative_items,
                       "an alternative and its sections, which give what the\n"
                       "works change; once for each alternative")
            ->type_name("NAME=FILE.csv")
            ->allow_extra_args(false)
            ->required();
        app.add_option_function<std::string>(
               "--discount-rate",
               [args](const std::string& text) {
                 args->options.sections.discount_rate = option_value("discount-rate", text);
               },
               "the real discount rate, a fraction (0.08)")
            ->type_name("R");
        app.add_option_function<std::string>(
               "--years",
               [args](const std::string& text) {
                 args->options.sections.years = option_value("years", text);
               },
               "the analysis period, a whole number from 1 to 1000")
            ->type_name("N");
        app.add_option("--traffic-growth", args->growth_items,
                       "the traffic's growth a year, a fraction: G for every\n"
                       "vehicle, NAME=G[,NAME=G...] for some (default 0)")
            ->type_name("G|NAME=G")
            ->allow_extra_args(false);
        add_choice_option(options, "format", args->format, {"csv", "json"},
                          "csv (the default): a header, then a line a section and\n"
                          "alternative; json: one object a line");
        app.add_option_function<std::string>(
               "--jobs", [args](const std::string& text) { args->jobs = job_count(text); },
               "threads to appraise with, 1 to 1024 (default: every core)")
            ->type_name("N");
        app.add_option("--cash-flows", args->cash_flows,
                       "also write the year-by-year streams to FILE (csv, or\n"
                       "JSON lines with --format json)")
            ->type_name("FILE");
        app.add_option("--summary", args->summary,
                       "also write the network's figures to FILE (csv): a line\n"
                       "an alternative")
            ->type_name("FILE");
        app.add_option_function<std::string>(
               "--budget",
               [args](const std::string& text) {
                 args->options.budget = option_value("budget", text);
               },
               "the capital a programme may spend in year 0")
            ->type_name("B");
        app.add_option("--programme", args->programme,
                       "write the alternative chosen for each section within\n"
                       "the budget to FILE (csv)")
            ->type_name("FILE");
        app.add_option_function<std::string>(
               "--keep",
               [args](const std::string& list) { args->options.sections.keep = column_list(list); },
               "attribute columns of the base (a road name, a\n"
               "geometry) copied unchanged to every line after id")
            ->type_name("COL[,COL...]");
        app.add_flag("--strict", args->options.sections.strict,
                     "refuse an aadt.NAME column of a vehicle not appraised");
        // The rules of the options together are the job's.
        options.callback([args] {
          // The lists are expanded here, before the check, because it needs the finished options:
          // the alternatives, the growth rates and whether a programme is asked for.
          for (const std::string& item : args->alternative_items) add_alternative(*args, item);
          for (const std::string& item : args->growth_items) add_traffic_growth(*args, item);
          args->options.programme = args->programme.has_value();
          try {
            check_appraisal_options(args->options, OptionSpelling::kCommandLine);
          } catch (const SectionsOptionError& e) {
            throw CLI::ValidationError(e.what());
          }
        });
        return [args] { return run(*args); };
      }};
}

}  // namespace gux::calc
