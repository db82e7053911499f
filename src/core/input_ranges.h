// The accepted range of each page-1 input, as value entry checks it: the one table that
// the shell's dialog, the network run and the inputs list all read.
#pragma once

namespace gux {

struct InputRange {
  int index;
  float low;  // bounds inclusive
  float high;
  const char* message;  // what follows "Value out of range. "
};

// The range of V(index), or nullptr when value entry checks none (every input off page 1).
const InputRange* input_range(int index);

// The message for a refused value of V(index), or nullptr when it is accepted.
const char* range_message(int index, float value);

}  // namespace gux
