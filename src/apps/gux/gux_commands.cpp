/*
 * Builds the command table of the interactive program: the shell, file and help features add their
 * own commands, then the tables and reports menus get their keys.
 */
#include "apps/gux/gux_commands.h"

#include "files/file_commands.h"
#include "help/help_commands.h"
#include "reports/reports_menu.h"
#include "sensitivity/sensitivity_chart_command.h"
#include "sensitivity/sensitivity_matrix_command.h"
#include "sensitivity/sensitivity_table_command.h"
#include "tables/fleet_menu.h"
#include "tables/tables_menu.h"

namespace gux {

CommandTable gux_commands() {
  CommandTable commands;
  add_shell_commands(commands);
  add_file_commands(commands);
  add_help_commands(commands);
  // The tables menu's choices; the sensitivity analyses register theirs here too.
  TableChoices tables;
  add_table_choices(tables);
  // Assigned after add_table_choices, so these entries stand whatever it put in the same places.
  tables.entries[2] = sensitivity_table;
  tables.entries[3] = sensitivity_chart;
  tables.entries[4] = sensitivity_matrix;
  tables.entries[5] = vehicle_fleet_table;
  // The lambda keeps its own copy of the choices, so they must be complete by now; a later change
  // to `tables` would not reach the menu.
  commands.commands['T'] = {[tables](App& app) { tables_menu(app, tables); }, false};
  commands.commands['R'] = {reports_menu, false};
  return commands;
}

}  // namespace gux
