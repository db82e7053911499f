// The compiled part of the Python package `gux`: data sets, the cost model and the costing
// of road sections, on the libraries gux and gux-calc are built from.
#include <pybind11/pybind11.h>

#include "bindings.h"

PYBIND11_MODULE(_gux, m) {
  m.doc() = "Vehicle operating costs: data sets, the cost model and the costing of road sections";
  gux::python::bind_failures(m);
  gux::python::bind_data_set(m);
  gux::python::bind_model(m);
  gux::python::bind_job_rules(m);
  gux::python::bind_sections(m);
  gux::python::bind_totals(m);
  gux::python::bind_appraisal(m);
}
