// The pieces of the Python module `gux._gux`, each registering its part of the module.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <exception>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"
#include "platform/failure.h"

namespace gux::python {

// A numpy array as the bindings take it: C order, converted to the element type T.
template <class T>
using NumpyArray = pybind11::array_t<T, pybind11::array::c_style | pybind11::array::forcecast>;
using FloatArray = NumpyArray<float>;
using DoubleArray = NumpyArray<double>;
using IndexArray = NumpyArray<long>;

// A data set as Python sees it: the program's data set and the name it was loaded by,
// which the costing of sections writes in its vehicle column.
struct PyDataSet {
  DataSet data;
  std::string name;
};

// gux.Failure carrying a failure's code and message, raised for every gux::Failure.
void bind_failures(pybind11::module_& m);

// A Failure of the file at `path`, for the translator to raise as a gux.Failure with the
// path in its filename and in its text (FileNotFoundError, PermissionError by its code).
class PathFailure : public std::exception {
 public:
  PathFailure(std::string path, const Failure& failure);
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& path() const { return path_; }
  int code() const { return code_; }

 private:
  std::string path_;
  int code_;
  std::string text_;
};

// Runs `work`; a Failure on the way becomes a PathFailure of `path`.
template <typename Work>
decltype(auto) naming_path(const std::string& path, Work&& work) {
  try {
    return work();
  } catch (const Failure& failure) {
    throw PathFailure(path, failure);
  }
}
// gux.DataSet: load, save, defaults, title, inputs, class, pickling.
void bind_data_set(pybind11::module_& m);
// compute() and the labels of the results.
void bind_model(pybind11::module_& m);
// The job's options, what a frame's columns are to it, and its baseline matching.
void bind_job_rules(pybind11::module_& m);
// The costing of many sections for many vehicles on all cores, the GIL released.
void bind_sections(pybind11::module_& m);
// The network's totals of a costing's lines, summed exactly piece by piece.
void bind_totals(pybind11::module_& m);
// The appraisal of sections over an analysis period against alternatives.
void bind_appraisal(pybind11::module_& m);

// "the sections, row r7 (id "S02")": the row k of a frame named by its index label and, in a
// frame with an id column, its id; `rows` is the frame's (labels, ids or None).
std::string row_place(const char* what, const pybind11::object& rows, long k);
// The row k's index label.
std::string row_label(const pybind11::object& rows, long k);
// The row k's id: its id column's value, or its label in a frame without one.
std::string row_id(const pybind11::object& rows, long k);

// "the sections' columns, column 3: unknown column ...": a refusal of a frame's columns,
// which have no line.
std::string header_refusal(const char* what, const SectionsInputError& e);
// "the sections' columns, column 3", "the baseline's columns": a frame's column (from 1;
// 0 for none) in messages.
std::string column_place(const char* what, int column);

// The columns of a frame as a sections file's header would give them; a ValueError
// naming `what` when the header rule refuses them.
SectionColumns table_columns(const std::vector<std::string>& names,
                             const std::vector<std::string>& vehicle_names,
                             const SectionsOptions& options, bool baseline, const char* what);

}  // namespace gux::python
