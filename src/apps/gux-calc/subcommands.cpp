/*
 * Gathers the commands' factories into one table, built on the first call and then shared by
 * reference; its order decides the help's.
 */
#include "subcommands.h"

namespace gux::calc {

const std::vector<Subcommand>& subcommand_table() {
  static const std::vector<Subcommand> table = {
      results_command(),  roughness_command(), sensitivity_command(), coefficients_command(),
      fleet_command(),    report_command(),    matrix_command(),      chart_command(),
      sections_command(), appraise_command(),  inputs_command(),
  };
  return table;
}

}  // namespace gux::calc
