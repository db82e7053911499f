// The sections command: `gux-calc sections SECTIONS.csv VEHICLE.GUX...` costs every road
// section of the file for every vehicle, on all cores, one output line per section and
// vehicle in the file's order, written as the run goes; with traffic, the annual costs and
// the network's totals; with a baseline, the savings and their present value.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "command_arguments.h"
#include "command_runner.h"
#include "core/number_format.h"
#include "core/vectors.h"
#include "data_set_input.h"
#include "network/sections_run.h"
#include "platform/os_error.h"
#include "platform/os_file.h"
#include "result_output.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

// The message of job_count follows this constant, but the help text of --jobs spells out 1024 and
// has to be changed with it.
constexpr int kMostJobs = 1024;

// Filled while the command line is parsed and read by run afterwards. The optional members stay
// empty when their option is not given, which run takes as the feature being off.
struct SectionsArguments {
  std::string sections;
  std::vector<std::string> vehicles;
  std::string format = "csv";
  std::vector<int> results = default_section_results();
  // 0 stands for every core. It can only come from this default, as job_count refuses a typed 0.
  int jobs = 0;
  std::optional<std::string> language;
  std::optional<std::string> summary;
  std::optional<std::string> baseline;
  // The parser lets the rate and the years in only as a pair, so run tests the rate and then reads
  // both.
  std::optional<double> discount_rate;
  std::optional<int> years;
  std::optional<double> traffic_growth;
};

// "R(13) Total cost ...": the number and the label as printed, or the number alone.
std::vector<std::string> result_headers(const std::vector<int>& results,
                                        const LabelTables* labels) {
  std::vector<std::string> headers;
  for (const int i : results) {
    std::string heading = "R(" + std::to_string(i) + ")";
    if (labels != nullptr) {
      const std::string label = printed_result_label(*labels, i);
      // Leading blanks of the label are skipped, so one space separates it from the number; a
      // blank label leaves "R(13)" alone.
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
  // Asks about standard error, where the line is written, so that redirecting standard output does
  // not hide the progress.
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    // Covers the last text with as many blanks and returns to the first column. As a destructor
    // this also happens when run leaves by an exception, so the error message starts on an empty
    // line.
    if (shown_ && width_ > 0) write_standard_error("\r" + std::string(width_, ' ') + "\r");
  }
  // A copy would clear the line a second time.
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shown() const { return shown_; }
  void show(long done, long total) {
    const std::string text =
        "gux-calc: costed " + std::to_string(done) + " of " + std::to_string(total) + " sections";
    // Remembers the length for the destructor; 0 means that nothing was shown and nothing needs
    // clearing.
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
    // Without a further comma, find gives npos and min turns it into the end of the list. For
    // "12,13" the items are 0 to 2 and 3 to 5, and the second one ends the loop.
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    int i = 0;
    const auto [last, ec] = std::from_chars(item.data(), item.data() + item.size(), i);
    // The whole item must be digits: "12x" stops before its end, " 12" and "+12" do not parse, and
    // a number too large for int sets ec. An empty item is refused too, so "12,,13" and "12," are
    // errors. A repeated number is kept and gives a repeated column.
    if (item.empty() || ec != std::errc() || last != item.data() + item.size() || i < 1 ||
        i > kResultCount) {
      throw CLI::ValidationError("--results", "'" + item + "' is not a result number from 1 to 72");
    }
    results.push_back(i);
    if (end == list.size()) return results;
    start = end + 1;
  }
}

// A whole number from 1 to 1024; anything else is a usage error saying so.
int job_count(const std::string& text) {
  int jobs = 0;
  const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // The same strict reading as in result_list: no blanks, no plus sign, nothing after the digits.
  if (text.empty() || ec != std::errc() || last != text.data() + text.size() || jobs < 1 ||
      jobs > kMostJobs) {
    throw CLI::ValidationError("--jobs must be from 1 to " + std::to_string(kMostJobs));
  }
  return jobs;
}

// A fraction above -1 (0.08 for 8 %), for a rate or a growth.
double fraction(const std::string& option, const std::string& text) {
  double value = 0;
  const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The comparisons are negated on purpose: from_chars reads "nan", which is neither above -1 nor
  // below 1e6, and so is refused here, as "inf" is by the upper bound. "8%" fails because the
  // reading stops at the percent sign, while "8" passes and means 800 %.
  if (text.empty() || ec != std::errc() || last != text.data() + text.size() || !(value > -1) ||
      !(value < 1e6)) {
    throw CLI::ValidationError(option, "'" + text + "' is not a fraction above -1 (0.08 for 8 %)");
  }
  return value;
}

// The sections file, opened to be read twice: a file as it is; standard input ("-")
// spooled to a temporary file first, so that a wrong line is still found before any
// output. A directory or a FIFO is refused with a message that says so.
class SectionsSource {
 public:
  // A failure to read it names it.
  explicit SectionsSource(const std::string& name) {
    // Opening, and for "-" the whole spooling, happens in the constructor, so a source that exists
    // is ready to be read from its start.
    naming_file(name == "-" ? kStandardInputName : name, [&] { open(name); });
  }

  std::istream& stream() { return stream_; }

 private:
  void open(const std::string& name) {
    if (name == "-") {
      spool_standard_input();
      return;
    }
    struct stat status {};
    // A failing stat is not reported here; the open below fails in its turn and gives the reason.
    // The kinds are checked before opening because opening a FIFO for reading waits for a writer,
    // and a directory may open without an error and fail only when read.
    if (stat(name.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) throw std::runtime_error(name + " is a directory");
      if (S_ISFIFO(status.st_mode)) {
        throw std::runtime_error(name +
                                 " is a FIFO: the sections are read twice, so give a file, or -"
                                 " to read them from standard input");
      }
    }
    stream_.open(name, std::ios::binary);
    if (!stream_) fail_with_errno(errno);
  }

  // Copies standard input to a file in TMPDIR, or in /tmp when that is unset or empty, and leaves
  // stream_ at its first byte.
  void spool_standard_input() {
    const char* directory = std::getenv("TMPDIR");
    std::string path = std::string(directory != nullptr && *directory ? directory : "/tmp") +
                       "/gux-calc-sections-XXXXXX";
    // mkstemp writes the chosen name over the X's in `path`, which is why the open and the unlink
    // below use `path` again.
    const int fd = mkstemp(path.data());
    if (fd < 0) fail_with_errno(errno);
    // Opened for reading before the name goes, so the data lives as long as the stream.
    stream_.open(path, std::ios::binary);
    // With the name gone, the system frees the file once both fd and stream_ are closed, however
    // the program ends.
    unlink(path.c_str());
    char buffer[1 << 16];
    for (;;) {
      const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        // A signal interrupted the read before any byte came; it is tried again.
        if (errno == EINTR) continue;
        // Kept before close, which may change errno.
        const int error = errno;
        close(fd);
        fail_with_errno(error);
      }
      // write may take fewer bytes than it is given, so the rest is offered again. With 65536
      // bytes read and 4096 taken, the next call starts at buffer + 4096 with 61440 left.
      for (ssize_t put = 0; put < got;) {
        const ssize_t n = write(fd, buffer + put, size_t(got - put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          // A write of 0 bytes sets no errno; it is reported as a full disk, since trying again
          // could loop for ever.
          const int error = n < 0 ? errno : ENOSPC;
          close(fd);
          fail_with_errno(error);
        }
        put += n;
      }
    }
    // stream_ opened the file by itself and has its own position, so it still stands at byte 0
    // after fd has written everything.
    close(fd);
    if (!stream_) fail_with_errno(EIO);
  }

  std::ifstream stream_;
};

// Two vehicle files known by the same name in aadt.NAME columns are a usage error.
void require_distinct_names(const std::vector<std::string>& files) {
  // The clash is a pair of indexes into `files`, so the message can give both files as they were
  // typed.
  if (const auto clash = vehicles_of_one_name(files)) {
    const auto [a, b] = *clash;
    throw CLI::ValidationError("the vehicle files " + files[a] + " and " + files[b] +
                               " have the same name " + vehicle_short_name(files[a]) +
                               " (the name of their aadt columns)");
  }
}

// The shortest text of a total; empty when there is none.
std::string total_text(double value) {
  // An infinite or undefined total leaves its csv field empty instead of putting "inf" or "nan"
  // into it.
  if (!std::isfinite(value)) return {};
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The network's totals, a csv line a vehicle and one for all.
std::string summary_document(const std::vector<SectionVehicle>& vehicles,
                             const SectionsRunSummary& summary, const SectionsOutput& output) {
  std::string out =
      "\"vehicle\",\"vehicle_km\",\"annual_cost\",\"cost_per_1000_vkm\",\"sections_costed\","
      "\"sections_failed\"";
  // The header and the lines below test the same two flags, which keeps the number of columns
  // equal.
  if (output.annual_saving) out += ",\"annual_saving\"";
  if (output.pv_saving) out += ",\"pv_saving\"";
  out += "\r\n";
  // The cost per 1000 vehicle-km is derived here: a cost of 500000 over 2000000 km gives 250.
  // Without any vehicle-km the field stays empty, which avoids a division by zero.
  const auto line = [&](const std::string& name, const NetworkTotals& totals) {
    out +=
        csv_string(name) + "," + total_text(totals.vehicle_km) + "," +
        total_text(totals.annual_cost) + "," +
        (totals.vehicle_km > 0 ? total_text(totals.annual_cost / totals.vehicle_km * 1000) : "") +
        "," + std::to_string(totals.costed) + "," + std::to_string(totals.failed);
    if (output.annual_saving) out += "," + total_text(totals.annual_saving);
    if (output.pv_saving) out += "," + total_text(totals.pv_saving);
    out += "\r\n";
  };
  // Gathers the vehicles' totals through add; the cost per 1000 vehicle-km of the last line is
  // worked out from these, not averaged from the lines above it.
  NetworkTotals all;
  for (size_t v = 0; v < vehicles.size(); ++v) {
    // summary.totals is matched to the vehicles by index, so it must hold one entry a vehicle in
    // the same order.
    line(vehicles[v].name, summary.totals[v]);
    all.add(summary.totals[v]);
  }
  line("all", all);
  return out;
}

// Standard input can be read once: by the sections, the baseline or one vehicle.
void require_one_reader_of_standard_input(const SectionsArguments& args) {
  // Counts the vehicles named "-" and adds the sections and the baseline; an absent baseline
  // compares unequal to "-".
  int readers = int(std::count(args.vehicles.begin(), args.vehicles.end(), "-"));
  if (args.sections == "-") ++readers;
  if (args.baseline == "-") ++readers;
  if (readers > 1) {
    throw std::runtime_error("- names standard input more than once: it can be read only once");
  }
}

// Loads the vehicles and labels and opens both section files before run_sections starts, so a
// missing file stops the command before it writes a line. The output lines leave through
// options.write during the run, the summary file follows, and failed runs are reported last.
std::string run(const SectionsArguments& args) {
  require_one_reader_of_standard_input(args);
  std::vector<SectionVehicle> vehicles;
  for (const std::string& file : args.vehicles) vehicles.push_back({file, load_data_set(file)});
  const std::optional<LabelTables> labels = find_labels(args.language);
  SectionsOutput output;
  output.format = args.format == "json" ? SectionsFormat::kJsonLines : SectionsFormat::kCsv;
  output.results = args.results;
  // Without a language file the headers are the numbers alone; the run goes on.
  output.headers = result_headers(args.results, labels ? &*labels : nullptr);

  SectionsSource sections(args.sections);
  std::optional<SectionsSource> baseline;
  if (args.baseline) baseline.emplace(*args.baseline);

  // Declared before `options`, whose progress callback refers to it, and so destroyed after it.
  ProgressLine progress;
  SectionsRunOptions options;
  options.jobs = args.jobs;
  // Totals are asked for only when there is a summary to put them in.
  options.totals = args.summary.has_value();
  // The options hold a pointer to the stream, so `baseline` has to live until run_sections
  // returns.
  if (baseline) options.appraisal.baseline = &baseline->stream();
  if (args.discount_rate) {
    options.appraisal.present_value = true;
    options.appraisal.discount_rate = *args.discount_rate;
    // The years hold a value here, because the parser refuses a rate without them.
    options.appraisal.years = *args.years;
    options.appraisal.traffic_growth = args.traffic_growth.value_or(0);
  }
  // A failed write is reported under the name of standard output, not under that of a section
  // file.
  options.write = [](std::string_view bytes) {
    naming_file(kStandardOutputName, [&] { write_standard_output(bytes); });
  };
  if (progress.shown()) {
    options.progress = [&progress](long done, long total) { progress.show(done, total); };
  }
  SectionsRunSummary summary;
  // The messages of these exceptions do not name their file, so it is put in front here: the
  // baseline's or the sections', according to the type or, for a changed file, to what the
  // exception says.
  try {
    summary = run_sections(sections.stream(), vehicles, output, options);
  } catch (const BaselineInputError& e) {
    throw std::runtime_error(*args.baseline + " " + e.what());
  } catch (const SectionsInputError& e) {
    throw std::runtime_error(args.sections + " " + e.what());
  } catch (const SectionsChangedError& e) {
    throw std::runtime_error((e.baseline() ? *args.baseline : args.sections) + " " + e.what());
  }
  // A read error ends the input much as the end of the file does; without this test a file read in
  // part could pass for a shorter network.
  if (sections.stream().bad()) naming_file(args.sections, [] { fail_with_errno(EIO); });
  if (args.summary) {
    // A copy of the run's output description, in which the two saving columns are switched on for
    // summary_document: the annual saving with a baseline, its present value when there is a rate
    // as well.
    SectionsOutput columns = output;
    columns.annual_saving = baseline.has_value();
    columns.pv_saving = baseline.has_value() && args.discount_rate.has_value();
    // Done before the failed runs are reported, so the summary is written even when some of them
    // failed; its own column counts them.
    naming_file(*args.summary, [&] {
      replace_file_contents(*args.summary, summary_document(vehicles, summary, columns));
    });
  }
  if (summary.failed_runs > 0) {
    // The lines are out already; the count goes to standard error with exit status 1.
    throw std::runtime_error(std::to_string(summary.failed_runs) + " of " +
                             std::to_string(summary.runs) +
                             " section runs failed (see the error column)");
  }
  // Nothing is left to print: options.write has sent the lines already.
  return {};
}

}  // namespace

Subcommand sections_command() {
  return {
      "sections", "every road section of a csv file costed for each vehicle file",
      [](CommandOptions& options) -> CommandBody {
        CLI::App& app = options.cli();
        // Shared by the parser's callbacks and the returned body, which all run after this
        // function has returned.
        auto args = std::make_shared<SectionsArguments>();
        app.add_option("SECTIONS", args->sections,
                       "the sections: a header line of id, length, aadt.NAME and\n"
                       "V3 to V108, then one section a line, comma-separated;\n"
                       "- reads them from standard input")
            ->type_name("")
            ->required();
        // The names are checked while parsing, so a clash is a usage error and no vehicle file has
        // been read yet.
        app.add_option_function<std::vector<std::string>>(
               "VEHICLE",
               [args](const std::vector<std::string>& files) {
                 require_distinct_names(files);
                 args->vehicles = files;
               },
               "data files of the vehicles (\".GUX\" added to a name\n"
               "without a dot); each section is costed for each")
            ->type_name("")
            ->required();
        add_choice_option(options, "format", args->format, {"csv", "json"},
                          "csv (the default): a header, then id, vehicle, the\n"
                          "results and error; json: one object a line");
        // When the option is absent the callback does not run and the default list of
        // SectionsArguments stays.
        app.add_option_function<std::string>(
               "--results", [args](const std::string& list) { args->results = result_list(list); },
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
                       "baseline's R(13) and the saving to each line")
            ->type_name("BASE.csv");
        CLI::Option* rate = app.add_option_function<std::string>(
                                   "--discount-rate",
                                   [args](const std::string& text) {
                                     args->discount_rate = fraction("--discount-rate", text);
                                   },
                                   "the real discount rate, a fraction (0.08): adds the\n"
                                   "present value of the saving over --years")
                                ->type_name("R");
        // The empty description keeps CLI11 from adding the range to the help a second time.
        CLI::Option* years =
            app.add_option("--years", args->years, "the years the saving lasts, 1 to 1000")
                ->check(CLI::Range(1, 1000).description(""))
                ->type_name("N");
        CLI::Option* growth = app.add_option_function<std::string>(
                                     "--traffic-growth",
                                     [args](const std::string& text) {
                                       args->traffic_growth = fraction("--traffic-growth", text);
                                     },
                                     "the traffic's growth a year, a fraction (default 0)")
                                  ->type_name("G");
        // The rate and the years need each other, the growth needs the rate and the rate needs the
        // baseline. So --years 20 alone is refused, and so is --traffic-growth 0.02 without the
        // other three.
        rate->needs(years);
        years->needs(rate);
        growth->needs(rate);
        // get_option finds only what has been added, so this must come after --baseline.
        rate->needs(app.get_option("--baseline"));
        add_language_option(options, args->language);
        return [args] { return run(*args); };
      }};
}

}  // namespace gux::calc
