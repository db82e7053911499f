#include "reused_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace py = pybind11;

namespace gux::python {

namespace {

struct Block {
  void* start = nullptr;
  size_t bytes = 0;
};

// Arrays smaller than this come from numpy: their pages are few.
constexpr size_t kLeastBytes = size_t(1) << 20;
// The blocks kept at most: the numeric columns of a costing's frame.
constexpr size_t kKeptBlocks = 4;

// The blocks given back last, each for the next array that fits in it without wasting more
// than half of it; the oldest unmapped when more are given back.
class KeptBlocks {
 public:
  Block take(size_t bytes) {
    {
      const std::lock_guard lock(mutex_);
      for (auto block = kept_.begin(); block != kept_.end(); ++block) {
        if (block->bytes >= bytes && block->bytes / 2 <= bytes) {
          const Block taken = *block;
          kept_.erase(block);
          return taken;
        }
      }
    }
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    madvise(start, bytes, MADV_HUGEPAGE);  // as numpy asks for its large arrays
    return {start, bytes};
  }

  void give_back(Block block) {
    // Pages the kernel may take when memory runs short; if it does they read as zero.
    madvise(block.start, block.bytes, MADV_FREE);
    Block oldest;
    {
      const std::lock_guard lock(mutex_);
      kept_.push_back(block);
      if (kept_.size() > kKeptBlocks) {
        oldest = kept_.front();
        kept_.erase(kept_.begin());
      }
    }
    if (oldest.start != nullptr) munmap(oldest.start, oldest.bytes);
  }

 private:
  std::mutex mutex_;
  std::vector<Block> kept_;  // the oldest first
};

KeptBlocks& kept_blocks() {
  // Never destroyed: arrays may outlive the module's statics.
  static auto* kept = new KeptBlocks;
  return *kept;
}

}  // namespace

template <class T>
py::array_t<T> reused_array(const std::vector<py::ssize_t>& shape) {
  size_t count = 1;
  for (const py::ssize_t size : shape) count *= size_t(size);
  if (count * sizeof(T) < kLeastBytes) return py::array_t<T>(shape);
  auto* block = new Block(kept_blocks().take(count * sizeof(T)));
  const py::capsule owner(block, [](void* p) {
    auto* given = static_cast<Block*>(p);
    kept_blocks().give_back(*given);
    delete given;
  });
  return py::array_t<T>(shape, static_cast<T*>(block->start), owner);
}

template py::array_t<float> reused_array<float>(const std::vector<py::ssize_t>&);
template py::array_t<double> reused_array<double>(const std::vector<py::ssize_t>&);
template py::array_t<std::int64_t> reused_array<std::int64_t>(const std::vector<py::ssize_t>&);

}  // namespace gux::python
