// The vehicle fleet table as a document: the rows and the TOTAL row of
// analyses/fleet_runs.h under the heading with the vehicle list, in the text and the
// delimited layout.
#pragma once

#include <span>
#include <string>

#include "analyses/fleet_runs.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// The parts of one pass, in the order written: the heading lines over `road` (the inputs
// as the pass began) with the list of `vehicles` and their ADT total, the pause on the
// screen and the column heads; one row per vehicle (`number` from 1); the TOTAL row and
// the pause at the end.
void write_fleet_heading(Document& doc, const LabelTables& labels, const std::string& title,
                         const InputVector& road, std::span<const FleetVehicle> vehicles);
void write_fleet_row(Document& doc, int number, const FleetRow& row);
void write_fleet_total(Document& doc, const FleetTotal& total);

// The whole document of a table already computed.
void write_fleet_document(Document& doc, const LabelTables& labels, const std::string& title,
                          const InputVector& road, std::span<const FleetVehicle> vehicles,
                          const FleetTable& table);

// One pass of the table over `data`, headed with the title and road the data set had
// before it. Each vehicle's row is written as soon as it is computed, so a model failure
// at one vehicle leaves the lines before it in the output.
void write_fleet_table(Document& doc, DataSet& data, const LabelTables& labels,
                       std::span<const FleetVehicle> vehicles);

}  // namespace gux
