// Costing one road section for one vehicle: the section's inputs set over the vehicle's
// data set with the follow-ups of value entry, the model run, and the output line.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "network/sections_csv.h"

namespace gux {

// A vehicle file as Load leaves it, and the name it was given by.
struct SectionVehicle {
  std::string name;
  DataSet data;
};

enum class SectionsFormat { kCsv, kJsonLines };

struct SectionsOutput {
  SectionsFormat format = SectionsFormat::kCsv;
  std::vector<int> results;          // the result indices written, in order
  std::vector<std::string> headers;  // one heading per result ("R(12) Speed ..."), UTF-8
};

// The default results: the speed R(12), the total R(13) and the components R(14) to R(24).
std::vector<int> default_section_results();

// Sets `values` (one per index of `inputs`) over `data`, then as value entry does: the
// road-dependent refresh when V(3) or V(11) is set and a class from 1 to 11 is chosen;
// V(9) from V(8) when V(3) or V(8) is set. A V(9) that the section sets is kept over
// both. A V(13) that the section sets chooses the class too, as Load does.
void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values);

// The csv header line (id, vehicle, the results' headings, error) and its CR LF; empty
// for JSON lines, which carry their names in every line.
std::string sections_header(const SectionsOutput& output);

// Costs `row` for `vehicle` and appends its output line to `out`. A row that Compute
// would refuse, or whose model run fails, gets its reason in the error column and no
// results; the return value is false for it.
bool cost_section(const SectionColumns& columns, const SectionRow& row,
                  const SectionVehicle& vehicle, const SectionsOutput& output, std::string& out);

}  // namespace gux
