#include <pybind11/pybind11.h>

#include <exception>
#include <string>
#include <utility>

#include "bindings.h"
#include "core/failure_messages.h"
#include "platform/failure.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// "Error --> Division by zero": the error screen's message without its leading blanks.
std::string failure_message(int code) {
  std::string summary = failure_summary(code);
  return summary.substr(0, summary.rfind(" (error "));
}

}  // namespace

PathFailure::PathFailure(std::string path, const Failure& failure)
    : path_(std::move(path)), code_(failure.code()), text_(file_failure_text(path_, failure)) {}

void bind_failures(py::module_& m) {
  // The exception classes are plain Python (gux/errors.py), so that they pickle and read
  // like any other; here a gux::Failure becomes a gux.Failure.
  py::module_ errors = py::module_::import("gux.errors");
  m.attr("Failure") = errors.attr("Failure");
  m.attr("Refusal") = errors.attr("Refusal");
  m.attr("FileNotFoundFailure") = errors.attr("FileNotFoundFailure");
  m.attr("PermissionFailure") = errors.attr("PermissionFailure");
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the translator type pybind11 takes
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const PathFailure& failure) {
      py::object error = py::module_::import("gux.errors")
                             .attr("file_failure")(failure.code(), failure_message(failure.code()),
                                                   failure.path(), failure.what());
      PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    } catch (const Failure& failure) {
      py::object type = py::module_::import("gux.errors").attr("Failure");
      py::object error = type(failure.code(), failure_message(failure.code()));
      PyErr_SetObject(type.ptr(), error.ptr());
    }
  });
}

}  // namespace gux::python
