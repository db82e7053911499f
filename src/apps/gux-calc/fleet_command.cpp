// The fleet command: `gux-calc fleet [--layout text|delimited | --format csv|json] [--lang
// CODE] ROAD VEHICLE=ADT...`, the vehicle fleet table of up to ten saved vehicles, each with its
// average daily traffic, on the road (and options) of a saved data set, as the interactive
// table runs them over the user's current road.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "codec/data_file.h"
#include "command_arguments.h"
#include "computed_document.h"
#include "core/json_writer.h"
#include "core/number_reading.h"
#include "core/script_names.h"
#include "layout_document.h"
#include "layouts/fleet_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_rows.h"
#include "text_encoding.h"

namespace gux::calc {

namespace {

constexpr int kMostVehicles = 10;

struct FleetArguments {
  std::string layout = "text";
  std::string format;  // "csv" or "json", or empty for the layout
  std::string encoding = kCp437Encoding;
  bool labels = false;
  std::optional<std::string> language;
  std::string road;
  std::vector<std::string> vehicles;  // FILE=ADT
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A whole number text: an optional sign, digits with at most one point, an optional
// exponent.
bool is_number_text(const std::string& text) {
  size_t i = 0, digits = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < n && is_digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && is_digit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

// "car.GUX=1200": the file and the traffic, split at the last "=".
struct VehicleArgument {
  std::string file;
  std::string adt;
};

VehicleArgument split_vehicle(const std::string& word) {
  const size_t at = word.rfind('=');
  if (at == std::string::npos) return {word, ""};
  return {word.substr(0, at), word.substr(at + 1)};
}

std::string check_vehicle(const std::string& word) {
  const VehicleArgument v = split_vehicle(word);
  if (v.file.empty() || !is_number_text(v.adt)) {
    return "a vehicle is given as FILE=ADT, the daily traffic a number: " + word;
  }
  return "";
}

// The vehicles that take part (ADT above 0), in order, each file read whole. A name
// without a dot gets ".gux", as the fleet editor gives it, and is shown so in the table.
std::vector<FleetVehicle> read_vehicles(const std::vector<std::string>& words) {
  std::vector<FleetVehicle> vehicles;
  for (const std::string& word : words) {
    VehicleArgument v = split_vehicle(word);
    const float adt = read_number(v.adt);
    if (!(adt > 0)) continue;
    if (v.file.find('.') == std::string::npos) v.file += ".gux";
    vehicles.push_back({v.file, adt, naming_file(v.file, [&] {
                          return read_data_file(v.file, kFleetLastInput);
                        })});
  }
  return vehicles;
}

// A row a vehicle, by the name typed on the command line: the traffic, the shares, the
// daily cost per km of road and the speed R(12).
TableRows vehicle_rows(const std::vector<FleetVehicle>& vehicles, const FleetTable& table) {
  TableRows rows;
  rows.named("file").named("adt").shares().named("daily_cost_per_km").result(12);
  for (size_t k = 0; k < table.rows.size(); ++k) {
    const FleetRow& r = table.rows[k];
    Row row{vehicles[k].file_name, vehicles[k].adt};
    append_shares(row, r.shares);
    row.insert(row.end(), {r.daily_cost, r.speed});
    rows.add(std::move(row));
  }
  return rows;
}

// The fleet's total in the same columns, without a file or a speed.
Row total_row(const std::vector<FleetVehicle>& vehicles, const FleetTable& table) {
  Row total{std::monostate{}, adt_total(vehicles)};
  append_shares(total, table.total.shares);
  total.insert(total.end(), {table.total.daily_cost, std::monostate{}});
  return total;
}

// The vehicles' rows, then the total as the last row.
std::string fleet_csv(const std::vector<FleetVehicle>& vehicles, const FleetTable& table,
                      bool labelled, const LabelTables* labels) {
  TableRows rows = vehicle_rows(vehicles, table);
  rows.add(total_row(vehicles, table));
  return rows.csv(labelled, labels);
}

std::string fleet_json(const std::string& title, const LabelTables* labels,
                       const std::vector<FleetVehicle>& vehicles, const FleetTable& table) {
  const TableRows rows = vehicle_rows(vehicles, table);
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").utf8_string(title_text(title));
  json.key("labels");
  rows.write_labels(json, labels);
  json.key("vehicles");
  rows.write_rows(json);
  json.key("total");
  rows.write_row(json, total_row(vehicles, table));
  json.end_object().end_line();
  return out;
}

}  // namespace

Subcommand fleet_command() {
  return {"fleet", "the vehicle fleet table: saved vehicles weighted by their daily traffic",
          [](CommandOptions& app) -> CommandBody {
            auto args = std::make_shared<FleetArguments>();
            add_table_layout_options(app, args->layout, args->format, args->encoding, args->labels);
            add_language_option(app, args->language);
            app.add("ROAD", args->road,
                    "the data file whose road (V(1) to V(12)) and options (V(102) to\n"
                    "V(108)) the vehicles run on, and whose title heads the table;\n"
                    "\".GUX\" is added to a name without a dot")
                ->type_name("")
                ->required();
            app.add("VEHICLE=ADT", args->vehicles,
                    "up to ten vehicle data files, each with its average daily\n"
                    "traffic; \".gux\" is added to a name without a dot, and a\n"
                    "vehicle whose ADT is not above 0 is left out")
                ->type_name("")
                ->required()
                ->check(check_vehicle);
            app.callback([args] {
              check_labels_option(args->labels, args->format);
              if (args->vehicles.size() > size_t(kMostVehicles)) {
                throw UsageError("VEHICLE=ADT", "at most ten vehicles");
              }
            });
            return [args] {
              return computed_document(args->road, args->language, [&](ComputableInput& input) {
                DataSet& data = input.data;
                const LabelTables labels = input.labels_or_blank();
                const std::vector<FleetVehicle> vehicles = read_vehicles(args->vehicles);
                // The runs leave the last vehicle's title in the data set.
                const std::string title = data.title;
                if (args->format == "csv") {
                  return fleet_csv(vehicles, compute_fleet(data, vehicles), args->labels,
                                   input.found_labels());
                }
                if (args->format == "json") {
                  return fleet_json(title, input.found_labels(), vehicles,
                                    compute_fleet(data, vehicles));
                }
                return file_layout_bytes(
                    args->encoding, layout_named(args->layout),
                    [&](Document& doc) { write_fleet_table(doc, data, labels, vehicles); });
              });
            };
          }};
}

}  // namespace gux::calc
