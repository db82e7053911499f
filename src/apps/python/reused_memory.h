// Memory for the numbers a costing hands to Python, kept for the next costing once Python
// gives it back: fresh pages cost the kernel's zeroing (tens of milliseconds for a million
// sections' columns), while pages written once and kept are written again at once.
#pragma once

#include <pybind11/numpy.h>

#include <vector>

namespace gux::python {

// A C-order array of `shape` of T, its values not set, in memory that goes back to be
// reused when numpy gives the array up (from numpy for less than 1 MiB). Four blocks are
// kept at most, the last given back, and the kernel may take their pages meanwhile
// (MADV_FREE).
template <class T>
pybind11::array_t<T> reused_array(const std::vector<pybind11::ssize_t>& shape);

}  // namespace gux::python
