// The fleet command: `gux-calc fleet [--layout text|delimited] [--format json] [--lang CODE]
// ROAD VEHICLE=ADT...`, the vehicle fleet table of up to ten saved vehicles, each with its
// average daily traffic, on the road (and options) of a saved data set, as the interactive
// table runs them over the user's current road.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/data_file.h"
#include "command_arguments.h"
#include "core/json_writer.h"
#include "core/number_reading.h"
#include "data_set_input.h"
#include "layout_document.h"
#include "layouts/fleet_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_json.h"
#include "text_encoding.h"

namespace gux::calc {

namespace {

constexpr int kMostVehicles = 10;

struct FleetArguments {
  std::string layout = "text";
  std::string format;  // "json", or empty for the layout
  std::string encoding = kCp437Encoding;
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

std::string fleet_json(const std::string& title, const std::vector<FleetVehicle>& vehicles,
                       const FleetTable& table) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string(title);
  json.key("vehicles").begin_array(JsonWriter::Wrap::kLines);
  for (size_t k = 0; k < table.rows.size(); ++k) {
    const FleetRow& row = table.rows[k];
    // The name as typed on the command line.
    json.begin_object().key("file").utf8_string(vehicles[k].file_name);
    json.key("adt").number(vehicles[k].adt).key("shares");
    write_shares(json, row.shares);
    json.key("daily_cost_per_km").number(row.daily_cost);
    json.key("speed").number(row.speed).end_object();
  }
  json.end_array().key("total").begin_object().key("adt").number(adt_total(vehicles)).key("shares");
  write_shares(json, table.total.shares);
  json.key("daily_cost_per_km").number(table.total.daily_cost).end_object();
  json.end_object().end_line();
  return out;
}

}  // namespace

Subcommand fleet_command() {
  return {"fleet", "the vehicle fleet table: saved vehicles weighted by their daily traffic",
          [](CommandOptions& app) -> CommandBody {
            auto args = std::make_shared<FleetArguments>();
            add_table_layout_options(app, args->layout, args->format, args->encoding);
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
              if (args->vehicles.size() > size_t(kMostVehicles)) {
                throw UsageError("VEHICLE=ADT", "at most ten vehicles");
              }
            });
            return [args] {
              return naming_file(data_file_name(args->road), [&] {
                ComputableInput input = load_computable(args->road, args->language);
                DataSet& data = input.data;
                const LabelTables labels = input.labels_or_blank();
                const std::vector<FleetVehicle> vehicles = read_vehicles(args->vehicles);
                if (args->format == "json") {
                  const std::string title = data.title;
                  return fleet_json(title, vehicles, compute_fleet(data, vehicles));
                }
                return in_encoding(
                    args->encoding,
                    file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                      write_fleet_table(doc, data, labels, vehicles);
                    }));
              });
            };
          }};
}

}  // namespace gux::calc
