#include "tables/fleet_pass.h"

#include "codec/data_file.h"
#include "output/destination_menu.h"
#include "output/table_run.h"
#include "shell/error_handling.h"
#include "tables/fleet_list.h"

namespace gux {

std::vector<FleetVehicle> read_fleet_vehicles(App& app) {
  std::vector<FleetVehicle> vehicles;
  for (const FleetListRow& row : app.shell.fleet) {
    if (!row_taken(row)) continue;
    // Read whole before anything of it is taken, so a faulty file is never half applied.
    run_step(app, [&] {
      const std::string name = without_trailing_blanks(row.file_name);
      DataFileContents file = read_data_file(name, kFleetLastInput);
      vehicles.push_back({name, adt_value(row.adt), std::move(file)});
    });
  }
  return vehicles;
}

void compute_fleet_table(App& app) {
  if (no_file_named(app.shell)) return;
  for (;;) {
    const Destination to = destination_menu(app);
    if (to.code == destination::kNone) return;
    // Each pass reads the files again, before its output starts.
    const std::vector<FleetVehicle> vehicles = read_fleet_vehicles(app);
    // The table is not put back: the data set keeps the last vehicle. A failure of the
    // cost model ends the table at the main error handling.
    write_table_pass(app, to, [&app, &vehicles](Document& doc) {
      write_fleet_table(doc, app.data, app.labels, vehicles);
    });
  }
}

}  // namespace gux
