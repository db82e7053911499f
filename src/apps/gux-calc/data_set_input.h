// What the commands read: a saved data set as the Load command reads it, the labels of
// the language file, and the tests Compute makes before the cost model runs.
#pragma once

#include <optional>
#include <string>

#include "command_runner.h"
#include "core/data_set.h"
#include "core/labels.h"

namespace gux::calc {

// The name of the data file in messages: ".GUX" added to a name without a dot, or
// "standard input" for "-".
std::string data_file_name(const std::string& file);

// The data set of a file (".GUX" added to a name without a dot), or of standard input
// for "-", with the chosen class taken from V(13) as Load takes it. A failure to read it
// is a FileFailure naming it.
DataSet load_data_set(const std::string& file);

// The labels of the language file, found as the interactive program finds it: GUX.CODE
// for a code, GUX.EN without one. A missing GUX.EN only leaves the labels out; a language
// asked for must exist (a FileFailure 53 naming it).
std::optional<LabelTables> find_labels(const std::optional<std::string>& language);

// The lines said under a missing language file: the folders looked in, and the codes of
// the language files they hold.
std::string where_languages_are();

// Compute's tests: the inputs the model needs are all non-zero and a vehicle class is
// chosen, and a fixed speed asked for has a speed. Throws a Refusal with the words of the
// note for each test that fails (the incomplete inputs first), naming the missing inputs
// by index and, when there are labels, by label.
void require_computable(const DataSet& data, const LabelTables* labels);

// What a command that computes starts from: the data set of `file` (load_data_set), the
// labels of `language` (find_labels), the data set refused as Compute refuses it.
struct ComputableInput {
  DataSet data;
  std::optional<LabelTables> labels;

  // None without a language file: the scripts' documents write null labels then.
  const LabelTables* found_labels() const { return labels ? &*labels : nullptr; }
  // Empty ones without a language file: the layouts print blank labels then.
  LabelTables labels_or_blank() const { return labels.value_or(LabelTables{}); }
};
ComputableInput load_computable(const std::string& file,
                                const std::optional<std::string>& language);

}  // namespace gux::calc
