#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "bindings.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"

#ifdef _OPENMP
#define GUX_OMP(directive) _Pragma(#directive)
#else
#define GUX_OMP(directive)
#endif

namespace py = pybind11;

namespace gux::python {

namespace {

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;

// The distinct error texts of a costing, numbered from 1 in the order they first came.
class ErrorTexts {
 public:
  int number(const std::string& text) {
    const std::lock_guard lock(mutex_);
    for (size_t k = 0; k < texts_.size(); ++k) {
      if (texts_[k] == text) return int(k + 1);
    }
    texts_.push_back(text);
    return int(texts_.size());
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
};

// The input indices of the columns, checked as a sections file's header is.
std::vector<int> column_inputs(const std::vector<std::string>& names) {
  try {
    return parse_sections_header(names, 1).inputs;
  } catch (const SectionsInputError& e) {
    throw py::value_error(std::string("the sections' columns: ") + e.what());
  }
}

}  // namespace

void bind_sections(py::module_& m) {
  m.def(
      "_cost_sections",
      [](const std::vector<std::string>& names, const FloatArray& values,
         const std::vector<const PyDataSet*>& vehicles, const std::vector<int>& results, int jobs) {
        const std::vector<int> inputs = column_inputs(names);
        if (values.ndim() != 2 || values.shape(1) != py::ssize_t(inputs.size())) {
          throw py::value_error("the values must be a table of one column per input");
        }
        for (const int i : results) {
          if (i < 1 || i > kResultCount) {
            throw py::value_error("result numbers are 1 to 72, not " + std::to_string(i));
          }
        }
        const long sections = long(values.shape(0));
        const long vehicle_count = long(vehicles.size());
        const size_t width = results.size();
        const long runs = sections * vehicle_count;
        FloatArray costs({py::ssize_t(runs), py::ssize_t(width)});
        py::array_t<int> errors{py::ssize_t(runs)};
        std::vector<DataSet> vehicle_data;
        for (const PyDataSet* vehicle : vehicles) vehicle_data.push_back(vehicle->data);

        float* out = costs.mutable_data();
        int* error_out = errors.mutable_data();
        const float* in = values.data();
        const size_t columns = inputs.size();
        ErrorTexts texts;
        std::exception_ptr thrown;
        std::mutex thrown_mutex;
        {
          py::gil_scoped_release released;
          const int threads = sections_threads(jobs);
          (void)threads;
          GUX_OMP(omp parallel num_threads(threads)) {
            DataSet data;
            GUX_OMP(omp for schedule(dynamic, 64)) for (long k = 0; k < sections; ++k) {
              try {
                const std::span<const float> row(in + size_t(k) * columns, columns);
                for (long j = 0; j < vehicle_count; ++j) {
                  const size_t run = size_t(k * vehicle_count + j);
                  const std::string error =
                      cost_section_into(inputs, row, vehicle_data[size_t(j)], data);
                  float* line = out + run * width;
                  if (error.empty()) {
                    error_out[run] = 0;
                    for (size_t c = 0; c < width; ++c) line[c] = data.r(results[c]);
                  } else {
                    error_out[run] = texts.number(error);
                    for (size_t c = 0; c < width; ++c) line[c] = NAN;
                  }
                }
              } catch (...) {
                const std::lock_guard lock(thrown_mutex);
                if (!thrown) thrown = std::current_exception();
              }
            }
          }
        }
        if (thrown) std::rethrow_exception(thrown);
        return py::make_tuple(costs, errors, texts.texts());
      },
      py::arg("names"), py::arg("values"), py::arg("vehicles"), py::arg("results"),
      py::arg("jobs") = 0,
      R"(Costs every row of `values` (one column per input named in `names`) for every vehicle,
on `jobs` threads (0: every core), the GIL released. Returns the results (one row per
section and vehicle, vehicles inner; NaN where the run failed), each run's error number
(0 when it succeeded) and the error texts those numbers stand for, from 1.)");
  m.def("_sections_threads", &sections_threads, py::arg("jobs"));
}

}  // namespace gux::python
