// Reading, working and writing overlapped on several threads: batches are read one after
// another, worked on by any thread at once, and written in the order they were read. Each
// thread takes the next batch itself (reading is one thread's at a time) and works on it;
// whichever thread finds the next batches to write done writes all of them. So no thread
// hands a batch to another and none waits to be woken while there is work: a thread that
// finds reading taken spins a moment, and sleeps only when it must wait for longer. A
// fixed pool of batch objects bounds the memory and lets each batch keep its buffers from
// one use to the next.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gux {

// Runs the three stages over batches of type Batch on `workers` threads, the calling thread
// one of them. With one, everything runs on the calling thread, one batch after another.
//
// - read(Batch&) fills the batch with the next piece of input; false when there is none.
//   It runs on one thread at a time.
// - work(Batch&) processes it; it may run on several batches at once.
// - write(Batch&) consumes it, in the order read, on one thread at a time.
// An exception from read, work or write ends the run and reaches the caller, after the
// batches read before it were written: the first failure in input order is the one seen.
//
// The batches held at once are bounded by their bytes as well (`bytes(batch)`, what its
// buffers hold; Unbounded counts none): the reader takes no further batch while those read
// and not yet freed hold `budget` bytes or more, whatever the number of workers (one batch
// always goes). Batches are taken last freed first, so that only as many of them keep
// their buffers as were held at once; and a thread is started only when there is room for
// a batch of its own, so that the threads (and what each keeps) are no more than the work
// needs.
struct Unbounded {
  template <typename Batch>
  size_t operator()(const Batch&) const {
    return 0;
  }
};

// The bytes a job's batches in flight hold at most, input and output together.
inline constexpr size_t kBytesInFlight = size_t(64) << 20;

// A moment's pause in a loop that waits for another thread.
inline void spin_pause() {
#if defined(__x86_64__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Locks `lock`, trying a while before it blocks: the pipeline's lock is held for a few
// instructions at a time, and a thread that blocked on it would have to be woken.
inline void lock_soon(std::unique_lock<std::mutex>& lock) {
  for (int tries = 0; tries < 256; ++tries) {
    if (lock.try_lock()) return;
    spin_pause();
  }
  lock.lock();
}

// The threads to start once a batch is read: while every thread about to read (`started`
// less `busy`) and each new one could read a batch of its own within `budget` by the
// bytes of the `held` batches, up to `workers` threads and four at a time (each new thread
// starts more in its turn, so that all are running soon).
inline size_t threads_to_start(int started, int busy, int workers, size_t held, size_t held_bytes,
                               size_t budget, size_t free_slots, bool stopping) {
  if (stopping || started >= workers) return 0;
  const size_t about_to_read = size_t(started - busy);
  if (free_slots <= about_to_read) return 0;
  size_t fit = free_slots - about_to_read;
  const size_t each = held_bytes / held;
  if (each > 0) {
    const size_t used = (held + about_to_read) * each;
    if (used >= budget) return 0;
    fit = std::min(fit, (budget - used) / each + ((budget - used) % each != 0 ? 1 : 0));
  }
  return std::min({fit, size_t(workers - started), size_t(4)});
}

template <typename Batch, typename Read, typename Work, typename Write, typename Bytes = Unbounded>
void run_ordered_pipeline(int workers, Read&& read, Work&& work, Write&& write,
                          size_t budget = SIZE_MAX, Bytes&& bytes = Bytes()) {
  if (workers <= 1) {
    Batch batch;
    while (read(batch)) {
      work(batch);
      write(batch);
    }
    return;
  }

  struct Slot {
    Batch batch;
    std::exception_ptr error;  // thrown by read or work, met by the writer in its turn
    size_t bytes = 0;          // bytes(batch) once read, again once worked on
    bool done = false;         // worked on (or failed): ready to write
  };
  // Enough batches that every thread has one while others wait to be written.
  const size_t slot_count = size_t(workers) * 2 + 2;
  std::vector<Slot> slots(slot_count);
  // Free batches, the last freed on top: the batches taken are the fewest that serve, and
  // their buffers the most recently used.
  std::vector<Slot*> free_slots;
  free_slots.reserve(slot_count);
  for (size_t k = slot_count; k > 0; --k) free_slots.push_back(&slots[k - 1]);
  std::vector<Slot*> by_sequence(slot_count);  // read and not yet written, at sequence % count

  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<uint64_t> changes{0};  // counts the changes a waiting thread may wait for
  long next_read = 0;                // sequence of the next batch read
  long next_write = 0;               // and of the next written
  bool reading = false;              // a thread is reading
  bool writing = false;              // a thread is writing
  bool input_ended = false;          // read returned false or threw
  bool stopping = false;             // a write failed: every thread ends
  size_t held = 0;                   // batches taken from the free ones
  size_t held_bytes = 0;             // and what they hold
  int started = 1;                   // threads, the calling one included
  int busy = 0;                      // threads reading or working on a batch
  int sleeping = 0;                  // threads blocked on `wake`
  std::exception_ptr failure;
  std::vector<std::thread> threads;  // never more than `workers`, so never moved
  threads.reserve(size_t(workers));

  // Under the lock: whether another batch may be read.
  const auto room = [&] { return !free_slots.empty() && (held == 0 || held_bytes < budget); };
  // Under the lock: a change that a waiting thread may be waiting for.
  const auto changed = [&] {
    changes.fetch_add(1, std::memory_order_release);
    if (sleeping > 0) wake.notify_all();
  };
  std::function<void()> participate = [&] {
    std::vector<Slot*> taken;  // to write, in order
    taken.reserve(slot_count);
    std::unique_lock lock(mutex, std::defer_lock);
    lock_soon(lock);
    for (;;) {
      if (stopping) return;
      if (Slot* next = by_sequence[size_t(next_write) % slot_count];
          !writing && next != nullptr && next->done) {
        // Every batch done in order from the next, written.
        writing = true;
        for (Slot* slot;
             (slot = by_sequence[size_t(next_write) % slot_count]) != nullptr && slot->done;
             ++next_write) {
          taken.push_back(slot);
          by_sequence[size_t(next_write) % slot_count] = nullptr;
        }
        lock.unlock();
        std::exception_ptr error;
        for (Slot* slot : taken) {
          try {
            if (slot->error) std::rethrow_exception(slot->error);
            write(slot->batch);
          } catch (...) {
            error = std::current_exception();
            break;
          }
        }
        lock_soon(lock);
        writing = false;
        if (error) {
          if (!failure) failure = error;
          stopping = true;
        }
        for (Slot* slot : taken) {
          slot->done = false;
          slot->error = nullptr;
          held_bytes -= slot->bytes;
          --held;
          free_slots.push_back(slot);
        }
        taken.clear();
        changed();
        continue;
      }
      if (!reading && !input_ended && room()) {
        reading = true;
        ++busy;
        Slot* slot = free_slots.back();
        free_slots.pop_back();
        ++held;
        lock.unlock();
        bool more = false;
        std::exception_ptr error;
        try {
          more = read(slot->batch);
        } catch (...) {
          error = std::current_exception();
        }
        const size_t read_bytes = more && !error ? bytes(slot->batch) : 0;
        lock_soon(lock);
        reading = false;
        changed();
        if (!more || error) --busy;
        if (!more && !error) {
          input_ended = true;
          --held;
          free_slots.push_back(slot);
          continue;
        }
        by_sequence[size_t(next_read++) % slot_count] = slot;
        if (error) {
          // Nothing to work on: the writer meets the failure in its turn.
          slot->error = error;
          slot->done = true;
          input_ended = true;
          continue;
        }
        slot->bytes = read_bytes;
        held_bytes += read_bytes;
        // More threads, a few at a time, while there is room for a batch of their own
        // besides one for each thread about to read (by the bytes of the batches held).
        const size_t starts = threads_to_start(started, busy, workers, held, held_bytes, budget,
                                               free_slots.size(), stopping);
        started += int(starts);
        lock.unlock();
        for (size_t k = 0; k < starts; ++k) {
          try {
            std::thread thread(std::ref(participate));
            lock_soon(lock);
            threads.push_back(std::move(thread));
            lock.unlock();
          } catch (...) {
            // No more threads to be had: those started go on.
            lock_soon(lock);
            started -= int(starts - k);
            lock.unlock();
            break;
          }
        }
        try {
          work(slot->batch);
        } catch (...) {
          slot->error = std::current_exception();
        }
        const size_t worked_bytes = bytes(slot->batch);
        lock_soon(lock);
        held_bytes = held_bytes - slot->bytes + worked_bytes;
        slot->bytes = worked_bytes;
        slot->done = true;
        --busy;
        continue;
      }
      // Nothing to read: those still working write what is left.
      if (input_ended) return;
      // Reading is taken, or the batches in flight are too many: spin a moment, then sleep.
      const uint64_t seen = changes.load(std::memory_order_acquire);
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
      for (int spin = 1; changes.load(std::memory_order_acquire) == seen; ++spin) {
        spin_pause();
        if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) break;
      }
      lock_soon(lock);
      if (changes.load(std::memory_order_acquire) == seen) {
        ++sleeping;
        wake.wait(lock, [&] { return changes.load(std::memory_order_acquire) != seen; });
        --sleeping;
      }
    }
  };
  participate();
  // A thread is joined once every thread it started is listed.
  for (size_t k = 0;; ++k) {
    std::unique_lock lock(mutex);
    if (k == threads.size()) break;
    std::thread& thread = threads[k];
    lock.unlock();
    thread.join();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace gux
