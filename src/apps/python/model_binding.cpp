/*
 * Runs the cost model on a data set for Python and supplies the texts that go with its results. A
 * computation first passes the tests of require_computable, then runs on a copy of the results,
 * which replaces the stored ones only on success. The label functions work in a chain: a language
 * code gives a file name, the name a path, and the path the labels, numbered like the results.
 */
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "core/labels.h"
#include "core/language_file.h"
#include "core/resource_path.h"
#include "core/script_names.h"
#include "model/cost_model.h"

namespace py = pybind11;

namespace gux::python {

namespace {

constexpr const char* kIncompleteNote =
    "Note: The vehicle operating costs cannot be computed until all input pages are filled.";
constexpr const char* kSpeedNote =
    "Note: If you want to set the vehicle speed (Page 9, Item 4), make sure that the vehicle "
    "speed (Page 9, Item 5) you adopt is greater that zero.";

// Raises gux.Refusal when Compute would show a note instead of running the model.
void require_computable(const DataSet& data) {
  // Both tests run before anything is raised, so one refusal can carry both notes, on separate
  // lines. `missing` stays empty when only the speed test fails.
  std::string words;
  std::vector<int> missing;
  if (!inputs_complete(data)) {
    missing = missing_inputs(data);
    words += kIncompleteNote;
    words += "\nMissing:";
    for (const int i : missing) words += " V(" + std::to_string(i) + ")";
  }
  if (fixed_speed_missing(data.v)) {
    if (!words.empty()) words += "\n";
    words += kSpeedNote;
  }
  if (words.empty()) return;
  py::object type = py::module_::import("gux.errors").attr("Refusal");
  // PyErr_SetObject takes its own references, so the temporary exception object may go;
  // error_already_set then picks up the error just set and carries it through the C++ frames.
  PyErr_SetObject(type.ptr(), type(words, missing).ptr());
  throw py::error_already_set();
}

}  // namespace

void bind_model(py::module_& m) {
  m.def(
      "compute",
      [](PyDataSet& set) {
        require_computable(set.data);
        // The model writes to a copy that starts from the previous results. If it throws, the
        // assignment below is skipped and the data set keeps its old R values.
        ResultVector r = set.data.r;
        run_cost_model(set.data.v, r);
        set.data.r = r;
        py::dict results;
        for (int i = 1; i <= kResultCount; ++i) results[py::int_(i)] = r(i);
        return results;
      },
      py::arg("data_set"),
      R"(Runs the completeness and speed tests and the cost model, as Compute does, and returns
R(1) to R(72) as a dict from R number to value; the data set keeps them as its results.
Raises gux.Refusal (naming the missing inputs) when the tests fail and gux.Failure (with
its code, 11 for a division by zero) when the model fails; the data set is then unchanged.)");

  m.def(
      "_language_file_name",
      [](const std::optional<std::string>& code) {
        // None becomes an empty list, which is not the same as a list holding an empty code.
        return language_file_name(code ? std::vector<std::string>{*code}
                                       : std::vector<std::string>{});
      },
      py::arg("code") = py::none());
  m.def(
      "_find_resource",
      [](const std::string& name) -> std::optional<std::string> {
        const auto path = find_resource(name);
        // A resource that is not found gives None in Python, not an exception.
        if (!path) return std::nullopt;
        return path->string();
      },
      py::arg("name"));
  m.def(
      "_result_labels",
      [](const std::string& path) {
        const LabelTables labels = naming_path(path, [&] { return read_language_file(path); });
        py::dict result;
        for (int i = 1; i <= kResultCount; ++i) {
          result[py::int_(i)] = result_label_text(labels, i);
        }
        return result;
      },
      py::arg("path"));
}

}  // namespace gux::python
