// The lane kernels of the batch model: one block of runs costed in vector lanes, one build of
// the kernel per instruction set, and the inputs a kernel reads.
#pragma once

#include <array>
#include <span>

#include "core/vectors.h"

namespace gux::batch {

// The inputs the cost model reads, all that a block needs in its lanes.
inline constexpr std::array<int, 69> kModelInputs = {
    4,  5,  6,  7,  8,  9,  10, 13, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41,  42,  43,  44,
    45, 52, 53, 54, 55, 56, 57, 58, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74, 75,  76,  77,  78,
    79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 99, 100, 101, 102, 103};

// Costs the `Lanes` runs in[0..Lanes-1]. A lane the kernel holds to run_cost_model's bits gets
// R(2)..R(70) of out[k] written and scalar[k] = 0; any other lane (a run that fails, or one
// with a value that the vector functions might round otherwise) gets scalar[k] = 1 and out[k]
// untouched, for run_cost_model to cost.
template <int Lanes>
using LaneKernel = void (*)(const InputVector* in, ResultVector* out, unsigned char* scalar);

// The kernel built for AVX-512F and for AVX2, each with blocks of 4, 8 and 16 lanes.
template <int Lanes>
void cost_lanes_avx512(const InputVector* in, ResultVector* out, unsigned char* scalar);
template <int Lanes>
void cost_lanes_avx2(const InputVector* in, ResultVector* out, unsigned char* scalar);

// cost_batch with a given kernel: blocks of `Lanes` runs (the last one padded), then
// run_cost_model for every lane the kernel leaves to it. `kernel` null costs every run by
// run_cost_model. Returns how many runs the kernel left to run_cost_model.
template <int Lanes>
long cost_batch_with(LaneKernel<Lanes> kernel, std::span<const InputVector> inputs,
                     std::span<ResultVector> results, std::span<int> failures);

}  // namespace gux::batch
