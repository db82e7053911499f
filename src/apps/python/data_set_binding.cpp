/*
 * Gives Python the data set as a value: it is copied, compared and pickled whole, its name and
 * results included. An input is written in two ways, as a plain store through set_input or as
 * typed entry through enter_input, and both check the index and narrow the value to a float before
 * anything changes. The chosen class is held twice, in V(13) and in chosen_class, and set_input
 * keeps the two equal. Load and save do their file work inside naming_path, so that a failure
 * there reaches Python with the file's name.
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
#include "core/entry_follow_ups.h"
#include "core/input_ranges.h"
#include "core/item_table.h"
#include "core/number_format.h"
#include "core/number_reading.h"
#include "core/script_names.h"
#include "platform/cp437_unicode.h"
#include "platform/os_file.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// The vehicle class is chosen through V(13), as a load does.
constexpr int kClassInput = 13;

std::string input_name(int i) {
  return "V(" + std::to_string(i) + ")";
}

// Indices are V numbers, counted from 1, so ds[0] and ds[-1] raise IndexError; a negative index
// does not count from the end as in a Python list.
void check_input_index(int i) {
  if (i < 1 || i > kInputCount) {
    throw py::index_error(input_name(i) + " is not an input: inputs are V(1) to V(108)");
  }
}

// Python's own repr gives the shortest text that reads back as the same double, so a message shows
// 0.1 as the caller wrote it; nan and inf have a text too.
std::string float_text(double value) {
  return py::repr(py::float_(value)).cast<std::string>();
}

// A float the data set can hold: finite and within single precision.
float stored_value(double value, const std::string& what) {
  // Tested on the double, before the cast: converting a double beyond float's range is undefined
  // in C++. FLT_MAX is about 3.4e38, so 1e39 is refused. NaN compares false with everything and
  // would pass the second test, hence isfinite.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
    throw py::value_error(what + " must be a finite number within single precision, not " +
                          float_text(value));
  }
  // Rounds to single precision, so a stored 0.1 reads back in Python as 0.10000000149011612.
  return float(value);
}

// Stores without follow-ups: no other input changes. Both checks throw before the assignment, so a
// refused value leaves the data set as it was.
void set_input(DataSet& data, int i, double value) {
  check_input_index(i);
  data.v(i) = stored_value(value, input_name(i));
  // Copied from the stored float, not from `value`, so that chosen_class and V(13) are equal to
  // the last bit.
  if (i == kClassInput) data.chosen_class = data.v(i);
}

// V(i) typed on its input page: refused where the page's dialog would not take it (no
// item names it, no class chosen for a vehicle page, a page-1 value out of range), else
// stored with value entry's follow-ups.
void enter_input(DataSet& data, int i, double value) {
  // Comes first, so that the page and item lookups below get only numbers of real inputs.
  check_input_index(i);
  const int page = page_of(i);
  if (page == 2) {
    throw py::value_error(input_name(i) +
                          " is not typed: input page 2 chooses the vehicle class "
                          "(DataSet.defaults(cls))");
  }
  if (item_number(i) == 0) {
    throw py::value_error(input_name(i) + " has no item on input page " + std::to_string(page) +
                          ": value entry cannot type it");
  }
  if (vehicle_needed_first(data, page)) {
    throw py::value_error(input_name(i) + ": " + kVehicleFirstMessage);
  }
  // The range test and the entry both use this typed form of the value, so what is tested is what
  // is stored; the message below quotes the caller's own number instead.
  const float typed = typed_value(stored_value(value, input_name(i)));
  if (const char* message = range_message(i, typed)) {
    throw py::value_error(input_name(i) + " = " + float_text(value) + ": Value out of range. " +
                          message);
  }
  // Reached only after every refusal above, because the follow-ups may change other inputs too: a
  // refused value must leave all of them alone.
  enter_value(data, i, typed);
}

// The chosen class as an int; a loaded file may give it any V(13), a fraction too.
py::int_ whole_class(const DataSet& data) {
  const float c = data.chosen_class;
  // A class of 2.5 is refused here, and so is NaN, which is unequal even to itself.
  if (c != std::floor(c)) {
    throw py::value_error("the vehicle class is V(13) = " + float_text(c) +
                          ", not a whole number: ds[13] reads it");
  }
  // Goes through Python's float and int because a loaded V(13) may be larger than a C++ int holds,
  // where a direct cast would be undefined.
  return py::int_(py::float_(c));
}

// The title's characters as code page 437 bytes, as the data file holds them.
std::string cp437_title(const std::u32string& text) {
  std::string bytes;
  // Each char32_t is a whole character and gives one byte, so the title has as many bytes as
  // characters. The first character without a code page 437 byte stops the conversion, before the
  // caller has assigned anything.
  for (const char32_t ch : text) {
    const auto code = cp437_from_unicode(ch);
    if (!code) {
      throw py::value_error("the title holds a character that a data file cannot: U+" + [ch] {
        char hex[16];
        // At least four hex digits, as Unicode code points are usually written: the euro sign
        // gives U+20AC.
        std::snprintf(hex, sizeof hex, "%04X", unsigned(ch));
        return std::string(hex);
      }());
    }
    bytes += char(*code);
  }
  return bytes;
}

// A dict and not a list, so that results[1] is R(1) and the numbers need no shift by one.
py::dict results_dict(const ResultVector& r) {
  py::dict results;
  for (int i = 1; i <= kResultCount; ++i) results[py::int_(i)] = r(i);
  return results;
}

// The order of this tuple is the pickle's format: unpickled reads it by position, so a change here
// needs the same change there, and pickles already written hold the old order.
py::tuple pickled(const PyDataSet& set) {
  py::list v, r;
  for (int i = 1; i <= kInputCount; ++i) v.append(set.data.v(i));
  for (int i = 1; i <= kResultCount; ++i) r.append(set.data.r(i));
  // The title goes as bytes: its code page 437 characters need not be valid UTF-8, which a Python
  // str made from a std::string has to be. The chosen class has its own place and is not rebuilt
  // from V(13).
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
  // Both lengths must be right before the loops below, which index the vectors without a check of
  // their own.
  if (v.size() != size_t(kInputCount) || r.size() != size_t(kResultCount)) {
    throw std::runtime_error("not the state of a gux.DataSet");
  }
  // V and R count from 1 and the vectors from 0: V(1) is v[0].
  for (int i = 1; i <= kInputCount; ++i) set.data.v(i) = v[size_t(i - 1)];
  for (int i = 1; i <= kResultCount; ++i) set.data.r(i) = r[size_t(i - 1)];
  set.data.chosen_class = state[3].cast<float>();
  return set;
}

}  // namespace

void bind_data_set(py::module_& m) {
  py::class_<PyDataSet>(m, "DataSet",
                        R"(A data set: the report title, the inputs V(1) to V(108), the chosen
vehicle class and the results R(1) to R(72) of the last compute().

DataSet() is empty, as the program starts; DataSet.load(path) reads a data file and
DataSet.defaults(cls) holds a vehicle class's defaults. ds[4] is V(4); ds[4] = 3 stores
as a load does (setting V(13) chooses the class), ds.enter(4, 3) as value entry does.)")
      .def(py::init<>())
      .def_static(
          "load",
          [](const std::filesystem::path& path) {
            // A new set is filled and returned only when reading and applying have both succeeded,
            // so a failed load gives Python no half-filled set.
            PyDataSet set;
            const std::string name = with_default_extension(path.string());
            naming_path(name, [&] { apply_loaded_data(set.data, read_data_file(name)); });
            // Keeps the path as the caller gave it, not the name that was read: load("car") reads
            // "car.GUX", but the set's name is "car".
            set.name = path.string();
            return set;
          },
          py::arg("path"),
          R"(Reads a data file as the program's Load does (".GUX" added to a name without a dot,
a name in other letter case taken when the exact one is missing); raises gux.Failure
(53 for a missing file, 62 for one cut short, 13 for an item that is not a number), its
filename the name read and its text saying where the file is wrong. A missing file is a
gux.FileNotFoundFailure, a FileNotFoundError too; one that may not be read a
gux.PermissionFailure, a PermissionError too.)")
      .def(
          "save",
          [](const PyDataSet& set, const std::filesystem::path& path) {
            // Stands outside naming_path, so a Failure from choosing the name is raised as a plain
            // gux.Failure, without a filename.
            std::string name = save_file_name(path.string());
            naming_path(name, [&] {
              // The whole text is formatted in memory before the replacement starts, so a failure
              // in formatting leaves the old file untouched.
              replace_file_contents(name, format_data_file(set.data.title, set.data.v));
            });
            return name;
          },
          py::arg("path"),
          R"(Writes the title and the inputs as the program's Save does (".GUX" added to a name
without a dot); the file is replaced whole or not at all. Returns the name written. A
name without a file part ("" or "dir/") raises gux.Failure 64, a bad file name.)")
      .def_static(
          "defaults",
          [](int cls, bool paved) {
            if (cls < 1 || cls > kVehicleClasses) {
              throw py::value_error("vehicle classes are 1 to 10, not " + std::to_string(cls));
            }
            PyDataSet set;
            collect_defaults(set.data, cls);
            // Has to follow collect_defaults: the refresh works on the chosen class's inputs, and
            // an empty set has no class yet. It acts because V(3) changes, from 0 to 1.
            if (paved) enter_value(set.data, 3, 1);
            return set;
          },
          py::arg("cls"), py::arg("paved") = false,
          "A new data set holding the defaults of vehicle class cls (1 to 10), as collect\n"
          "defaults leaves an empty data set: on an unpaved road (V(3) = 0), so with the\n"
          "class's unpaved desired speed. paved=True then enters V(3) = 1, which refreshes\n"
          "the road-dependent inputs for a paved road.")
      .def_readwrite("name", &PyDataSet::name,
                     "The name the set was loaded by; the vehicle column of cost_sections.")
      .def_property(
          "title", [](const PyDataSet& set) { return title_text(set.data.title); },
          [](PyDataSet& set, const std::u32string& title) { set.data.title = cp437_title(title); },
          "The report title, without the blanks that the program's Name command fills it up\n"
          "with to 75 characters (the data set and a save keep them).")
      .def_property(
          "vehicle_class", [](const PyDataSet& set) { return whole_class(set.data); },
          [](PyDataSet& set, int cls) {
            if (cls < 0 || cls > kVehicleClasses) {
              throw py::value_error("vehicle classes are 0 (none) to 10, not " +
                                    std::to_string(cls));
            }
            // Changes V(13) and chosen_class alone; the other inputs keep their values, and the
            // new class's defaults are not collected.
            set_input(set.data, kClassInput, cls);
          },
          "The chosen vehicle class, an int: 0 for none, else 1 to 10 (V(13) holds a copy).\n"
          "Setting it is setting V(13). A loaded file whose V(13) is not a whole number\n"
          "raises ValueError here.")
      .def_property(
          "inputs",
          [](const PyDataSet& set) {
            // The dict is a new copy at each read, so ds.inputs[4] = 3 changes only that dict;
            // ds[4] = 3 or assigning a whole dict changes the set.
            py::dict inputs;
            for (int i = 1; i <= kInputCount; ++i) inputs[py::int_(i)] = set.data.v(i);
            return inputs;
          },
          [](PyDataSet& set, const std::map<int, double>& values) {
            // Works on a copy, so that one bad entry undoes the whole assignment: {4: 3, 200: 1}
            // raises IndexError for 200 and V(4) keeps its old value. Inputs that the dict does
            // not name stay as they are.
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
      .def(
          "enter", [](PyDataSet& set, int i, double value) { enter_input(set.data, i, value); },
          py::arg("i"), py::arg("value"),
          R"(Enters value into V(i) as typing it on its input page does: a page-1 value out
of range raises ValueError with the program's message, as does an input that no item
names (V(13) to V(24) are chosen on page 2: see defaults) and an input of pages 3 to 9
while no class is chosen. Then the follow-ups, only when the value changes: a changed
V(3) or V(11) refreshes the chosen class's road-dependent inputs V(31), V(82), V(83),
V(85) and V(9); a changed V(3) or V(8) re-derives the superelevation V(9). ds[i] = value stores
without them.)")
      .def("copy", [](const PyDataSet& set) { return set; })
      .def("__copy__", [](const PyDataSet& set) { return set; })
      .def("__deepcopy__", [](const PyDataSet& set, const py::dict&) { return set; })
      .def("__eq__",
           [](const PyDataSet& a, const PyDataSet& b) {
             // The name and the results count as well: two sets with the same inputs differ when
             // only one of them has been computed.
             return a.name == b.name && a.data.title == b.data.title && a.data.v == b.data.v &&
                    a.data.chosen_class == b.data.chosen_class && a.data.r == b.data.r;
           })
      .def("__repr__",
           [](const PyDataSet& set) {
             // Prints the class as a number and not through whole_class, which raises for a
             // fraction: a repr should work for any loaded set.
             return "<gux.DataSet " + py::repr(py::str(set.name)).cast<std::string>() + " class " +
                    free_number(set.data.chosen_class) + ">";
           })
      .def(py::pickle(&pickled, &unpickled))
      // Every protocol makes the copy as protocol 2 does, the instance first, then its C++
      // part from the state: protocols 0 and 1 would otherwise make it through object()
      // and abort the interpreter.
      .def("__reduce__", [](const py::object& self) {
        // Takes the type from the instance, so an object of a Python subclass is rebuilt as that
        // subclass. The __getstate__ called here is the one that py::pickle defines above.
        return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"),
                              py::make_tuple(py::type::of(self)), self.attr("__getstate__")());
      });
}

}  // namespace gux::python
