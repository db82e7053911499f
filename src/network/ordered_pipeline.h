// A reader, workers and a writer that overlap: the reader fills batches one after
// another, any worker processes a filled batch, and the writer takes the processed batches
// in the order they were read. A fixed pool of batch objects bounds the memory and lets
// each batch keep its buffers from one use to the next; every wait blocks on a condition
// variable, so an idle stage uses no processor time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace gux {

// Runs the three stages over batches of type Batch. With one worker everything runs on
// the calling thread, one batch after another. Otherwise the reader has a thread of its
// own, the workers up to `workers` threads, and the writer runs on the calling thread.
//
// - read(Batch&) fills the batch with the next piece of input; false when there is none.
// - work(Batch&) processes it; it may run on several batches at once.
// - write(Batch&) consumes it, in the order read; it runs on one thread.
// - emit(Batch&), when given, runs after write on a worker, on several batches at once:
//   output that write placed (at its offset in a file) goes out on every core. It must not
//   throw. Every batch written is emitted before the run ends, a failure included.
// An exception from read, work or write ends the run and reaches the caller, after the
// batches read before it were written: the first failure in input order is the one seen.
struct NoEmit {
  template <typename Batch>
  void operator()(Batch&) const {}
};

//
// The batches held at once are bounded by their bytes as well (`bytes(batch)`, what its
// buffers hold; Unbounded counts none): the reader takes no further batch while those read
// and not yet freed hold `budget` bytes or more, whatever the number of workers (one batch
// always goes). Batches are taken first free first, so that only as many of them keep
// their buffers as were held at once; and a worker is started only when a batch waits and
// none is idle, so that the threads (and what each keeps) are no more than the work needs.
struct Unbounded {
  template <typename Batch>
  size_t operator()(const Batch&) const {
    return 0;
  }
};

// The bytes a job's batches in flight hold at most, input and output together.
inline constexpr size_t kBytesInFlight = size_t(64) << 20;

template <typename Batch, typename Read, typename Work, typename Write, typename Emit = NoEmit,
          typename Bytes = Unbounded>
void run_ordered_pipeline(int workers, Read&& read, Work&& work, Write&& write,
                          Emit&& emit = Emit(), size_t budget = SIZE_MAX, Bytes&& bytes = Bytes()) {
  if (workers <= 1) {
    Batch batch;
    while (read(batch)) {
      work(batch);
      write(batch);
      emit(batch);
    }
    return;
  }
  constexpr bool kEmits = !std::is_same_v<std::decay_t<Emit>, NoEmit>;

  struct Slot {
    Batch batch;
    std::exception_ptr error;  // thrown by read or work, seen by the writer in its turn
    long sequence = 0;
    size_t bytes = 0;  // bytes(batch) once read, again once worked on
    enum State { kFree, kFilled, kDone, kWritten } state = kFree;
  };
  // Enough batches that every worker has one while the reader fills and the writer drains.
  std::vector<Slot> slots(size_t(workers) * 2 + 2);
  std::mutex mutex;
  // Each stage waits on its own condition, so that a change wakes only who can use it.
  std::condition_variable slot_free;  // the reader
  std::condition_variable filled_in;  // the workers
  std::condition_variable finished;   // the writer
  bool stopping = false;              // the writer failed or finished: every stage ends
  long read_count = -1;               // batches the reader produced, once it has ended
  std::vector<Slot*> filled;          // waiting for a worker, oldest first
  std::vector<Slot*> written;         // waiting to be emitted
  size_t emitting = 0;                // written batches not yet emitted
  std::vector<std::thread> threads;   // the reader and the workers started
  threads.reserve(size_t(workers) + 1);
  int started = 0;  // workers
  int idle = 0;     // workers waiting for a batch

  const auto worker = [&] {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex);
        // A worker that emits stays until the end: the writer may yet hand it batches.
        ++idle;
        filled_in.wait(lock, [&] {
          return stopping || !filled.empty() || !written.empty() || (!kEmits && read_count >= 0);
        });
        --idle;
        if (!written.empty()) {
          // Emitting first frees a batch soonest.
          slot = written.front();
          written.erase(written.begin());
        } else {
          if (stopping || filled.empty()) return;
          slot = filled.front();
          filled.erase(filled.begin());
        }
      }
      if (slot->state == Slot::kWritten) {
        emit(slot->batch);
        std::lock_guard lock(mutex);
        slot->state = Slot::kFree;
        --emitting;
        slot_free.notify_one();
        finished.notify_one();
        continue;
      }
      try {
        work(slot->batch);
      } catch (...) {
        slot->error = std::current_exception();
      }
      std::lock_guard lock(mutex);
      slot->bytes = bytes(slot->batch);
      slot->state = Slot::kDone;
      finished.notify_one();
    }
  };

  const auto reader = [&] {
    long sequence = 0;
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex);
        slot_free.wait(lock, [&] {
          if (stopping) return true;
          bool free = false;
          bool held = false;
          size_t held_bytes = 0;
          for (const Slot& s : slots) {
            if (s.state == Slot::kFree) {
              free = true;
            } else {
              held = true;
              held_bytes += s.bytes;
            }
          }
          return free && (!held || held_bytes < budget);
        });
        if (stopping) return;
        for (Slot& s : slots) {
          if (s.state == Slot::kFree) {
            slot = &s;
            break;
          }
        }
        slot->state = Slot::kFilled;  // taken: not free while it is read
      }
      bool more = false;
      std::exception_ptr error;
      try {
        more = read(slot->batch);
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard lock(mutex);
      if (!more && !error) {
        slot->state = Slot::kFree;
        read_count = sequence;
        filled_in.notify_all();
        finished.notify_one();
        return;
      }
      slot->sequence = sequence++;
      slot->error = error;
      slot->bytes = error ? 0 : bytes(slot->batch);
      if (error) {
        // Nothing to work on: the writer meets the failure in its turn.
        slot->state = Slot::kDone;
        read_count = sequence;
        filled_in.notify_all();
        finished.notify_one();
        return;
      }
      filled.push_back(slot);
      filled_in.notify_one();
      if (!stopping && filled.size() > size_t(idle) && started < workers) {
        try {
          threads.emplace_back(worker);
          ++started;
        } catch (const std::system_error&) {
          // No more threads to be had: those started go on.
        }
      }
    }
  };

  const auto stop_all = [&] {
    {
      std::unique_lock lock(mutex);
      // Every batch written goes out, so that the output has no gap.
      finished.wait(lock, [&] { return emitting == 0; });
      stopping = true;
    }
    slot_free.notify_all();
    filled_in.notify_all();
    finished.notify_all();
    // No worker is started once `stopping` is set: every thread started is joined.
    for (std::thread& thread : threads) thread.join();
  };
  try {
    {
      std::lock_guard lock(mutex);
      threads.emplace_back(worker);
      started = 1;
      threads.emplace_back(reader);
    }
    for (long next = 0;; ++next) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] {
          if (read_count >= 0 && next >= read_count) return true;
          for (Slot& s : slots) {
            if (s.state == Slot::kDone && s.sequence == next) return true;
          }
          return false;
        });
        for (Slot& s : slots) {
          if (s.state == Slot::kDone && s.sequence == next) slot = &s;
        }
        if (slot == nullptr) break;  // every batch read is written
      }
      if (slot->error) std::rethrow_exception(slot->error);
      write(slot->batch);
      std::lock_guard lock(mutex);
      if (kEmits) {
        slot->state = Slot::kWritten;
        written.push_back(slot);
        ++emitting;
        filled_in.notify_one();
      } else {
        slot->state = Slot::kFree;
        slot_free.notify_one();
      }
    }
  } catch (...) {
    stop_all();
    throw;
  }
  stop_all();
}

}  // namespace gux
