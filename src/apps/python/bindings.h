// The pieces of the Python module `gux._gux`, each registering its part of the module.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "core/data_set.h"

namespace gux::python {

// A data set as Python sees it: the program's data set and the name it was loaded by,
// which the costing of sections writes in its vehicle column.
struct PyDataSet {
  DataSet data;
  std::string name;
};

// gux.Failure carrying a failure's code and message, raised for every gux::Failure.
void bind_failures(pybind11::module_& m);
// gux.DataSet: load, save, defaults, title, inputs, class, pickling.
void bind_data_set(pybind11::module_& m);
// compute() and the labels of the results.
void bind_model(pybind11::module_& m);
// The costing of many sections for many vehicles on all cores, the GIL released.
void bind_sections(pybind11::module_& m);

}  // namespace gux::python
