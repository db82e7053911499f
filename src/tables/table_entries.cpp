#include "tables/table_entries.h"

#include "layouts/coefficients_table.h"
#include "layouts/roughness_table.h"
#include "output/table_run.h"
#include "tables/tables_menu.h"

namespace gux {

// The writers run outside the channel's error policy: a failure of the cost model (or of
// the exponential fit) ends the table and reaches the main error handling, with the
// inputs and results put back by the writer.
void roughness_sensitivity_table(App& app) {
  table_run(app, [&app](Document& doc) { write_roughness_table(doc, app.data, app.labels); });
}

void cost_coefficients_table(App& app) {
  table_run(app, [&app](Document& doc) { write_coefficients_table(doc, app.data, app.labels); });
}

void add_table_choices(TableChoices& choices) {
  choices.entries[1] = roughness_sensitivity_table;
  choices.entries[6] = cost_coefficients_table;
}

}  // namespace gux
