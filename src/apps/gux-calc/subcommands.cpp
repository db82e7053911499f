#include "subcommands.h"

namespace gux::calc {

// Each command is defined in its own file (NAME_command.cpp); a new one adds its
// declaration here and its line to the table.
Subcommand results_command();
Subcommand roughness_command();
Subcommand sensitivity_command();
Subcommand coefficients_command();
Subcommand fleet_command();
Subcommand sections_command();
Subcommand inputs_command();
Subcommand report_command();
Subcommand matrix_command();
Subcommand chart_command();

const std::vector<Subcommand>& subcommand_table() {
  static const std::vector<Subcommand> table = {
      results_command(),  roughness_command(), sensitivity_command(), coefficients_command(),
      fleet_command(),    report_command(),    matrix_command(),      chart_command(),
      sections_command(), inputs_command(),
  };
  return table;
}

}  // namespace gux::calc
