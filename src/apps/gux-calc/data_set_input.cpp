/*
 * Gathers what a command needs before it computes: a data set from a file or standard input, the
 * labels of a language, and a check that the inputs suffice. load_computable goes through them in
 * that order, so an unreadable data file is reported before a missing language file, and the
 * labels are at hand to name missing inputs. Failures leave by exception, and no state is kept
 * between calls.
 */
#include "data_set_input.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "codec/data_file.h"
#include "command_runner.h"
#include "core/language_file.h"
#include "core/resource_path.h"
#include "platform/cp437_unicode.h"
#include "platform/failure.h"
#include "standard_streams.h"

namespace gux::calc {

namespace {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // An all-blank text has no first character to start from; substr would throw on npos.
  if (first == std::string::npos) return "";
  // For "  Roughness " the first letter is at 2 and the last at 10, which gives a length of 9.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "V(4) Roughness (IRI, m/km)": the index, then the label as lists print it, each byte
// as its screen glyph; the index alone without labels.
std::string input_name(int i, const LabelTables* labels) {
  std::string name = "V(" + std::to_string(i) + ")";
  if (labels != nullptr) {
    const std::string label = trimmed(cp437_to_utf8(input_item_text(labels->input_label(i))));
    if (!label.empty()) name += " " + label;
  }
  return name;
}

}  // namespace

std::string where_languages_are() {
  std::string folders;
  // A set, so a code found in several folders is listed once, and in alphabetical order.
  std::set<std::string> codes;
  for (const std::filesystem::path& dir : resource_directories()) {
    folders += "  " + dir.string() + "\n";
    // With an error code, a folder that cannot be opened counts as empty instead of throwing while
    // another error's text is being made.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      const std::string name = entry.path().filename().string();
      // At least one letter must follow the prefix: "GUX.EN" gives "EN", while "GUX." and "GUX.E1"
      // are passed over.
      const bool code = name.size() > 4 && name.rfind("GUX.", 0) == 0 &&
                        std::all_of(name.begin() + 4, name.end(), [](char c) {
                          return std::isalpha(static_cast<unsigned char>(c)) != 0;
                        });
      if (code && entry.is_regular_file(error)) {
        codes.insert(name.substr(4));
      }
    }
  }
  std::string text = "It was looked for in:\n" + folders;
  if (!codes.empty()) {
    text += "Languages found there:";
    for (const std::string& code : codes) text += " " + code;
    text += "\n";
  }
  return text;
}

std::string data_file_name(const std::string& file) {
  return file == "-" ? kStandardInputName : with_default_extension(file);
}

DataSet load_data_set(const std::string& file) {
  DataSet data;
  naming_file(data_file_name(file), [&] {
    // Fills the data set declared outside the lambda; the extension rule matches data_file_name's,
    // so the file read is the one named.
    apply_loaded_data(data, file == "-" ? parse_data_file(read_standard_input())
                                        : read_data_file(with_default_extension(file)));
  });
  return data;
}

std::optional<LabelTables> find_labels(const std::optional<std::string>& language) {
  const std::string name = language_file_name(language ? std::vector<std::string>{*language}
                                                       : std::vector<std::string>{});
  const auto path = find_resource(name);
  if (!path) {
    if (language) throw FileFailure(name, failure_code::kFileNotFound, where_languages_are());
    return std::nullopt;
  }
  // The tidied path serves the message only; the file is read by the path as found.
  return naming_file(path->lexically_normal().string(), [&] { return read_language_file(*path); });
}

void require_computable(const DataSet& data, const LabelTables* labels) {
  // The notes' rows joined into one line each; the screen's "Press F1" row is left out,
  // there being no help key on a command line.
  std::string words;
  if (!inputs_complete(data)) {
    words +=
        "Note: The vehicle operating costs cannot be computed until all input pages are "
        "filled.\n";
    for (int i : missing_inputs(data)) words += "Missing: " + input_name(i, labels) + "\n";
  }
  if (fixed_speed_missing(data.v)) {
    words +=
        "Note: If you want to set the vehicle speed (Page 9, Item 4), make sure that the "
        "vehicle speed (Page 9, Item 5) you adopt is greater that zero.\n";
  }
  // Thrown only after both tests, so one run shows the user both notes.
  if (!words.empty()) throw Refusal(words);
}

ComputableInput load_computable(const std::string& file,
                                const std::optional<std::string>& language) {
  ComputableInput input{load_data_set(file), find_labels(language)};
  require_computable(input.data, input.found_labels());
  return input;
}

}  // namespace gux::calc
