#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "network/exact_sum.h"
#include "network/network_totals.h"

namespace py = pybind11;

namespace gux::python {

namespace {

using VehicleArray = NumpyArray<int>;
using FlagArray = NumpyArray<bool>;

// A line's totals as Python holds them between pieces: the exact parts of each sum, then
// the counts.
py::tuple parts_of(const NetworkTotals& t) {
  return py::make_tuple(t.vehicle_km.parts(), t.annual_cost.parts(), t.annual_saving.parts(),
                        t.pv_saving.parts(),
                        std::vector<long>{t.sections_costed, t.sections_failed, t.runs_costed,
                                          t.runs_failed, t.savings_failed});
}

NetworkTotals totals_of(const py::tuple& parts) {
  NetworkTotals t;
  t.vehicle_km = ExactSum(parts[0].cast<std::vector<double>>());
  t.annual_cost = ExactSum(parts[1].cast<std::vector<double>>());
  t.annual_saving = ExactSum(parts[2].cast<std::vector<double>>());
  t.pv_saving = ExactSum(parts[3].cast<std::vector<double>>());
  const auto counts = parts[4].cast<std::vector<long>>();
  t.sections_costed = counts.at(0);
  t.sections_failed = counts.at(1);
  t.runs_costed = counts.at(2);
  t.runs_failed = counts.at(3);
  t.savings_failed = counts.at(4);
  return t;
}

// The totals of a costing's lines: for each run its vehicle (0, 1 ... in the order the
// vehicles came), whether it starts a section, whether the project and the saving were
// costed, and its values. A line's parts for each vehicle, then all's.
py::tuple totals_parts(const VehicleArray& vehicles, const FlagArray& starts,
                       const FlagArray& costed, const FlagArray& clean,
                       const DoubleArray& vehicle_km, const FloatArray& annual_cost,
                       const std::optional<FloatArray>& annual_saving,
                       const std::optional<FloatArray>& pv_saving, long vehicle_count) {
  const size_t count = size_t(vehicles.size());
  for (const py::ssize_t size :
       {starts.size(), costed.size(), clean.size(), vehicle_km.size(), annual_cost.size()}) {
    if (size_t(size) != count) throw py::value_error("a value of each column for each run");
  }
  std::vector<TotalsRun> runs(count);
  for (size_t k = 0; k < count; ++k) {
    TotalsRun& run = runs[k];
    run.costed = costed.data()[k];
    run.saving_costed = clean.data()[k];
    if (!run.costed) continue;
    run.vehicle_km = vehicle_km.data()[k];
    run.annual_cost = annual_cost.data()[k];
    if (annual_saving) run.annual_saving = annual_saving->data()[k];
    if (pv_saving) run.pv_saving = pv_saving->data()[k];
  }
  TotalsByVehicle totals{size_t(vehicle_count)};
  totals.add_runs(runs, {vehicles.data(), count}, {starts.data(), count});
  py::list lines;
  for (const NetworkTotals& t : totals.vehicles()) lines.append(parts_of(t));
  lines.append(parts_of(totals.all()));
  return py::tuple(lines);
}

// The sum of one line's parts from several pieces.
py::tuple merged_parts(const std::vector<py::tuple>& lines) {
  NetworkTotals sum;
  for (const py::tuple& line : lines) sum.add(totals_of(line));
  return parts_of(sum);
}

// The totals table of lines' parts (the vehicles, then all): for each column of the totals
// after the vehicle, the values as gux-calc's --summary writes them.
py::dict totals_table(const std::vector<py::tuple>& lines, bool savings, bool present_value) {
  const std::vector<std::string> columns = totals_columns(savings, present_value);
  py::dict table;
  for (size_t c = 1; c < columns.size(); ++c) {
    py::list values;
    for (const py::tuple& line : lines) {
      const double value = totals_value(totals_of(line), columns[c]);
      if (is_count_column(columns[c])) {
        values.append(py::int_(long(value)));
      } else {
        values.append(py::float_(value));
      }
    }
    table[py::str(columns[c])] = values;
  }
  return table;
}

}  // namespace

void bind_totals(py::module_& m) {
  m.def("_totals_parts", &totals_parts, py::arg("vehicles"), py::arg("starts"), py::arg("costed"),
        py::arg("clean"), py::arg("vehicle_km"), py::arg("annual_cost"), py::arg("annual_saving"),
        py::arg("pv_saving"), py::arg("vehicle_count"));
  m.def("_merged_parts", &merged_parts, py::arg("lines"));
  m.def("_totals_table", &totals_table, py::arg("lines"), py::arg("savings"),
        py::arg("present_value"));
}

}  // namespace gux::python
