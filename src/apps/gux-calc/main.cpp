// gux-calc: loads a saved data set as the Load command does, runs the cost model and prints
// R(1) to R(72) on standard output as text, csv or json.
#include <optional>
#include <string>
#include <vector>

#include "calc_options.h"
#include "codec/data_file.h"
#include "core/data_set.h"
#include "core/failure_messages.h"
#include "core/language_file.h"
#include "core/program_version.h"
#include "core/resource_path.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "result_output.h"
#include "standard_streams.h"

namespace {

using namespace gux;
using namespace gux::calc;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// "Error --> Division by zero (error 11)": the error screen's message without its leading
// blanks, and the code.
std::string failure_line(int code) {
  std::string message(failure_message_text(code));
  message.erase(0, message.find_first_not_of(' '));
  if (message.empty()) message = "Error --> Failure";
  return message + " (error " + std::to_string(code) + ")\n";
}

// The data set of the file, or of standard input for "-".
DataSet load_data_set(const std::string& file) {
  DataSet data;
  apply_loaded_data(data, file == "-" ? parse_data_file(read_standard_input())
                                      : read_data_file(with_default_extension(file)));
  return data;
}

// The labels of the language file, found as the interactive program finds it. Without
// --lang a missing GUX.EN only leaves the labels out; a language asked for must exist.
std::optional<LabelTables> find_labels(const std::optional<std::string>& language) {
  const std::string name = language_file_name(language ? std::vector<std::string>{*language}
                                                       : std::vector<std::string>{});
  const auto path = find_resource(name);
  if (!path) {
    if (language) throw Failure(failure_code::kFileNotFound);
    return std::nullopt;
  }
  return read_language_file(*path);
}

int run(const CalcOptions& options) {
  try {
    DataSet data = load_data_set(options.file);
    const std::optional<LabelTables> labels = find_labels(options.language);
    run_cost_model(data.v, data.r);
    write_standard_output(
        render_results(options.format, data.title, data.r, labels ? &*labels : nullptr));
    return 0;
  } catch (const Failure& failure) {
    write_standard_error(failure_line(failure.code()));
  } catch (const std::exception& e) {
    write_standard_error(std::string("gux-calc: ") + e.what() + "\n");
  }
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CalcOptions options;
  try {
    options = parse_calc_options(args);
  } catch (const UsageError& e) {
    write_standard_error(std::string("gux-calc: ") + e.what() + "\n" + std::string(calc_usage()));
    return kExitUsage;
  }
  try {
    if (options.help) {
      write_standard_output(calc_usage());
      return 0;
    }
    if (options.version) {
      write_standard_output(std::string("gux-calc ") + gux::kVersion + "\n");
      return 0;
    }
  } catch (const Failure& failure) {
    write_standard_error(failure_line(failure.code()));
    return kExitFailure;
  }
  return run(options);
}
