// What a table that varies inputs keeps of the user's data set while it runs.
#pragma once

#include <exception>

#include "core/data_set.h"

namespace gux {

// Holds a copy of the inputs and results from construction. put_back() is the normal
// end: the whole input vector back exactly as it was (inputs a refresh re-derived on the
// way included), then the cost model once more, so the results are those of the user's
// inputs again. When the scope is left by a failure (a model failure at some row, a
// failed fit, a failed run in put_back() itself), inputs and results are both put back
// exactly as they were, so a table never leaves the user's data set half varied.
class VariedInputs {
 public:
  explicit VariedInputs(DataSet& data)
      : data_(data), v_(data.v), r_(data.r), exceptions_(std::uncaught_exceptions()) {}
  ~VariedInputs() {
    if (std::uncaught_exceptions() > exceptions_) {
      data_.v = v_;
      data_.r = r_;
    }
  }
  VariedInputs(const VariedInputs&) = delete;
  VariedInputs& operator=(const VariedInputs&) = delete;

  // The inputs as they were when the table started.
  const InputVector& saved() const { return v_; }

  // The inputs exactly as they were, and the cost model run on them.
  void put_back();

 private:
  DataSet& data_;
  InputVector v_;
  ResultVector r_;
  int exceptions_;
};

}  // namespace gux
