/*
 * Carries the vehicle files from the command line to loaded data sets and into the command's list
 * of inputs. The names are checked for clashes while parsing, and the files are opened only in
 * load_vehicles. The list of inputs should be complete before it is checked for a second "-".
 */
#include "network_inputs.h"

#include <algorithm>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "data_set_input.h"
#include "network_arguments.h"

namespace gux::calc {

void add_vehicles_argument(CLI::App& app, std::vector<std::string>& vehicles,
                           const std::string& done) {
  app.add_option_function<std::vector<std::string>>(
         "VEHICLE",
         [&vehicles](const std::vector<std::string>& files) {
           // Checked before the assignment, so a clash leaves the caller's list as it was.
           require_distinct_names(files);
           vehicles = files;
         },
         "data files of the vehicles (\".GUX\" added to a name\n"
         "without a dot); each section is " +
             done + " for each")
      ->type_name("")
      ->required();
}

std::vector<SectionVehicle> load_vehicles(const std::vector<std::string>& files) {
  std::vector<SectionVehicle> vehicles;
  vehicles.reserve(files.size());
  for (const std::string& file : files) vehicles.push_back({file, load_data_set(file)});
  return vehicles;
}

void add_vehicle_inputs(std::vector<ReadFile>& inputs, const std::vector<std::string>& vehicles) {
  for (const std::string& vehicle : vehicles) {
    const std::string name = data_file_name(vehicle);
    // The "-" is kept as it stands because the standard input count and the output checks look for
    // exactly that name.
    inputs.push_back({"the vehicle file " + name, vehicle == "-" ? vehicle : name});
  }
}

void require_one_reader_of_standard_input(const std::vector<ReadFile>& inputs) {
  if (std::count_if(inputs.begin(), inputs.end(),
                    [](const ReadFile& input) { return input.name == "-"; }) > 1) {
    throw std::runtime_error("- names standard input more than once: it can be read only once");
  }
}

}  // namespace gux::calc
