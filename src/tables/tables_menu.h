// The tables menu: the tables that rerun the cost model over ranges of inputs, chosen by
// number. The choices are registered by apps/, so the tables of other features (the
// sensitivity analyses) are reached without this folder knowing them.
#pragma once

#include <functional>
#include <map>

#include "shell/app.h"

namespace gux {

// What each choice of the menu runs, by its number 1 to 6.
struct TableChoices {
  std::map<int, std::function<void(App&)>> entries;
};

// The tables command: the input completeness and speed tests (a note and back to the
// main menu when either fails), then the menu until the answer lies outside 1 to 6. A
// whole answer runs its registered table; a fraction, or a choice nothing is registered
// for, shows the menu again.
void tables_menu(App& app, const TableChoices& choices);

// Registers the tables of this folder: 1 the roughness sensitivity table and 6 the cost
// coefficients by regression.
void add_table_choices(TableChoices& choices);

}  // namespace gux
