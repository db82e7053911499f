/*
 * Gives Python a data set it can edit, load, save, compare and pickle, by wrapping PyDataSet as
 * gux.DataSet. Item access, the inputs dict and the vehicle class all write through set_input,
 * which checks the number, narrows the value to single precision and keeps the chosen class in
 * step with V(13). The title crosses between Python text and code page 437 bytes at the property.
 * Loading, defaults and unpickling fill a fresh set and return it only when done, so a failure
 * there leaves no half-filled object.
 */
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "bindings.h"
#include "codec/data_file.h"
#include "core/defaults_table.h"
#include "platform/cp437_unicode.h"
#include "platform/os_file.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// The vehicle class is chosen through V(13), as a load does.
constexpr int kClassInput = 13;

// Guards the one-based v(i) for reads and writes alike: 0 and 109 both raise IndexError.
void check_input_index(int i) {
  if (i < 1 || i > kInputCount) {
    throw py::index_error("V(" + std::to_string(i) +
                          ") is not an input: inputs are V(1) to V(108)");
  }
}

// A float the data set can hold: finite and within single precision.
float stored_value(double value, const std::string& what) {
  // The test has to precede the cast, which C++ leaves undefined for a double beyond the range of
  // float. NaN and the infinities fail isfinite; 1e39 is finite but above FLT_MAX (about 3.4e38),
  // so it is refused as well.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
    throw py::value_error(what + " must be a finite number within single precision, not " +
                          py::repr(py::float_(value)).cast<std::string>());
  }
  // The cast rounds to the nearest single, so 0.1 reads back in Python as 0.10000000149011612.
  return float(value);
}

// Both checks throw before anything is stored, so a refused number or value leaves the set as it
// was.
void set_input(DataSet& data, int i, double value) {
  check_input_index(i);
  data.v(i) = stored_value(value, "V(" + std::to_string(i) + ")");
  // Taken from the stored float, not from `value`, so that the class and V(13) hold the same
  // rounded number.
  if (i == kClassInput) data.chosen_class = data.v(i);
}

// The title's characters as code page 437 bytes, as the data file holds them.
std::string cp437_title(const std::u32string& text) {
  // A char32_t is one whole character and gives one byte: U+00E9 becomes 0x82, while U+20AC has no
  // code and raises ValueError. The title setter assigns only the finished string, so a refusal
  // keeps the old title.
  std::string bytes;
  for (const char32_t ch : text) {
    const auto code = cp437_from_unicode(ch);
    if (!code) {
      throw py::value_error("the title holds a character that a data file cannot: U+" + [ch] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", unsigned(ch));
        return std::string(hex);
      }());
    }
    bytes += char(*code);
  }
  return bytes;
}

py::dict results_dict(const ResultVector& r) {
  py::dict results;
  for (int i = 1; i <= kResultCount; ++i) results[py::int_(i)] = r(i);
  return results;
}

// unpickled() reads these five items by position, so the order must change in both or in neither.
// The title goes as bytes because code page 437 text need not be valid UTF-8.
py::tuple pickled(const PyDataSet& set) {
  py::list v, r;
  for (int i = 1; i <= kInputCount; ++i) v.append(set.data.v(i));
  for (int i = 1; i <= kResultCount; ++i) r.append(set.data.r(i));
  return py::make_tuple(set.name, py::bytes(set.data.title), py::tuple(v), set.data.chosen_class,
                        py::tuple(r));
}

PyDataSet unpickled(const py::tuple& state) {
  if (state.size() != 5) throw std::runtime_error("not the state of a gux.DataSet");
  PyDataSet set;
  set.name = state[0].cast<std::string>();
  set.data.title = state[1].cast<std::string>();
  const auto v = state[2].cast<std::vector<float>>();
  const auto r = state[4].cast<std::vector<float>>();
  // Checked before the copying below, which indexes both vectors up to the full counts.
  if (v.size() != size_t(kInputCount) || r.size() != size_t(kResultCount)) {
    throw std::runtime_error("not the state of a gux.DataSet");
  }
  // The tuples count from 0 and V and R from 1, so V(1) is v[0].
  for (int i = 1; i <= kInputCount; ++i) set.data.v(i) = v[size_t(i - 1)];
  for (int i = 1; i <= kResultCount; ++i) set.data.r(i) = r[size_t(i - 1)];
  // Restored from its own item, since the direct writes to V above bypass set_input and do not set
  // the class.
  set.data.chosen_class = state[3].cast<float>();
  return set;
}

}  // namespace

void bind_data_set(py::module_& m) {
  py::class_<PyDataSet>(m, "DataSet",
                        R"(A data set: the report title, the inputs V(1) to V(108), the chosen
vehicle class and the results R(1) to R(72) of the last compute().

DataSet() is empty, as the program starts; DataSet.load(path) reads a data file and
DataSet.defaults(cls) holds a vehicle class's defaults. ds[4] is V(4); setting V(13)
chooses the class, as a load does.)")
      .def(py::init<>())
      .def_static(
          "load",
          [](const std::filesystem::path& path) {
            PyDataSet set;
            apply_loaded_data(set.data, read_data_file(with_default_extension(path.string())));
            // The name stays as the caller gave it, without the added extension: load("road")
            // reads road.GUX but the set is named "road".
            set.name = path.string();
            return set;
          },
          py::arg("path"),
          R"(Reads a data file as the program's Load does (".GUX" added to a name without a dot,
a name in other letter case taken when the exact one is missing); raises gux.Failure
(53 for a missing file, 62 for one cut short, 13 for an item that is not a number).)")
      .def(
          "save",
          [](const PyDataSet& set, const std::filesystem::path& path) {
            // The set's own name is not changed by saving; the caller learns the extended file
            // name from the return value.
            std::string name = with_default_extension(path.string());
            replace_file_contents(name, format_data_file(set.data.title, set.data.v));
            return name;
          },
          py::arg("path"),
          R"(Writes the title and the inputs as the program's Save does (".GUX" added to a name
without a dot); the file is replaced whole or not at all. Returns the name written.)")
      .def_static(
          "defaults",
          [](int cls) {
            if (cls < 1 || cls > kVehicleClasses) {
              throw py::value_error("vehicle classes are 1 to 10, not " + std::to_string(cls));
            }
            PyDataSet set;
            collect_defaults(set.data, cls);
            return set;
          },
          py::arg("cls"),
          "A new data set holding the defaults of vehicle class cls (1 to 10), as collect\n"
          "defaults leaves an empty data set.")
      .def_readwrite("name", &PyDataSet::name,
                     "The name the set was loaded by; the vehicle column of cost_sections.")
      .def_property(
          "title", [](const PyDataSet& set) { return cp437_to_utf8(set.data.title); },
          [](PyDataSet& set, const std::u32string& title) { set.data.title = cp437_title(title); },
          "The report title.")
      .def_property(
          "vehicle_class", [](const PyDataSet& set) { return set.data.chosen_class; },
          [](PyDataSet& set, double cls) { set_input(set.data, kClassInput, cls); },
          "The chosen vehicle class: 0 for none, else 1 to 10 (V(13) holds a copy).")
      .def_property(
          "inputs",
          [](const PyDataSet& set) {
            // The dict is a new one at each read, so changing an entry of it does not reach the
            // set; assign a whole dict or use ds[4] for that.
            py::dict inputs;
            for (int i = 1; i <= kInputCount; ++i) inputs[py::int_(i)] = set.data.v(i);
            return inputs;
          },
          [](PyDataSet& set, const std::map<int, double>& values) {
            // The values go into a copy that replaces the set only when all are accepted. With {4:
            // 60, 200: 1} the second number raises IndexError and V(4) keeps its old value.
            PyDataSet changed = set;
            for (const auto& [i, value] : values) set_input(changed.data, i, value);
            set = changed;
          },
          "V(1) to V(108) as a dict from V number to value; assigning a dict sets those "
          "inputs.")
      .def_property_readonly(
          "results", [](const PyDataSet& set) { return results_dict(set.data.r); },
          "R(1) to R(72) of the last compute(), by R number.")
      .def("__getitem__",
           [](const PyDataSet& set, int i) {
             check_input_index(i);
             return set.data.v(i);
           })
      .def("__setitem__",
           [](PyDataSet& set, int i, double value) { set_input(set.data, i, value); })
      .def("copy", [](const PyDataSet& set) { return set; })
      .def("__copy__", [](const PyDataSet& set) { return set; })
      .def("__deepcopy__", [](const PyDataSet& set, const py::dict&) { return set; })
      .def("__eq__",
           [](const PyDataSet& a, const PyDataSet& b) {
             // Name and results count too, so two sets with the same inputs differ when only one
             // holds computed results.
             return a.name == b.name && a.data.title == b.data.title && a.data.v == b.data.v &&
                    a.data.chosen_class == b.data.chosen_class && a.data.r == b.data.r;
           })
      .def("__repr__",
           [](const PyDataSet& set) {
             // Python's own repr quotes the name and shows the class as a float, as in
             // <gux.DataSet 'road' class 3.0>.
             return "<gux.DataSet " + py::repr(py::str(set.name)).cast<std::string>() + " class " +
                    py::repr(py::float_(set.data.chosen_class)).cast<std::string>() + ">";
           })
      .def(py::pickle(&pickled, &unpickled));
}

}  // namespace gux::python
