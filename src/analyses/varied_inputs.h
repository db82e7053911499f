// What a table that varies inputs keeps of the user's data set while it runs.
#pragma once

#include <exception>

#include "core/data_set.h"

namespace gux {

// Holds a copy of the inputs and results from construction. When the scope is left by a
// failure (a model failure at some row, a failed fit), both are put back exactly as they
// were, so a table never leaves the user's data set half varied. On a normal end the
// table puts back what it changed itself and reruns the model.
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

 private:
  DataSet& data_;
  InputVector v_;
  ResultVector r_;
  int exceptions_;
};

}  // namespace gux
