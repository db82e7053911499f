// The fleet table's computation as its menu runs it: the destination menu and, for each
// destination, every listed vehicle file read again and the table written.
#pragma once

#include <vector>

#include "layouts/fleet_table.h"
#include "shell/app.h"

namespace gux {

// The rows of the list that take part, each file read whole. A file that cannot be read,
// or ends or holds a word before its 101st value, is shown on the error screen (the
// continuing handling) and left out; the others keep their order.
std::vector<FleetVehicle> read_fleet_vehicles(App& app);

// Nothing when no row names a file. Otherwise the table run until the destination menu
// gives 0; the data set keeps the last vehicle read.
void compute_fleet_table(App& app);

}  // namespace gux
