// The files a network command (sections, appraise) reads: the vehicle files, given as
// VEHICLE... and loaded, and the list of every input, which the outputs may not replace and
// of which one at most is standard input.
#pragma once

#include <string>
#include <vector>

#include "network/section_costing.h"
#include "output_target.h"

namespace CLI {
class App;
}

namespace gux::calc {

// VEHICLE..., required, with distinct names (require_distinct_names); `done` says what is
// done to each section for each vehicle ("costed").
void add_vehicles_argument(CLI::App& app, std::vector<std::string>& vehicles,
                           const std::string& done);

// The data set of each vehicle file (load_data_set), known by the name given.
std::vector<SectionVehicle> load_vehicles(const std::vector<std::string>& files);

// The vehicle files as inputs: "the vehicle file NAME.GUX", or standard input for "-".
void add_vehicle_inputs(std::vector<ReadFile>& inputs, const std::vector<std::string>& vehicles);

// Standard input can be read once: more than one of `inputs` named "-" is an error.
void require_one_reader_of_standard_input(const std::vector<ReadFile>& inputs);

}  // namespace gux::calc
