// The network run around the costing: a file that changes between its two readings, the
// present value factor, batches bounded by the bytes they make, and the pipeline's order
// and first failure.
#include "network/sections_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "network/ordered_pipeline.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// A stream whose bytes are `first` until it is rewound, then `second`: a file changed
// between the check and the costing.
class ChangingBuffer : public std::streambuf {
 public:
  ChangingBuffer(std::string first, std::string second)
      : texts_{std::move(first), std::move(second)} {
    // The read pointers point into the stored strings, so this has to wait until both are in
    // place.
    show(0);
  }

 protected:
  // Supports nothing but a return to the start; any other move, even asking for the current
  // position, gives the -1 that streams take as failure.
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (offset != 0 || dir != std::ios_base::beg) return pos_type(off_type(-1));
    // The first rewind shows the first text again, and the second and later ones show the second
    // text.
    show(std::min<size_t>(++rewinds_ > 1 ? 1 : 0, 1));
    return 0;
  }
  // Streams call this for a move to an absolute position, so it has to count as a rewind as well.
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override {
    return seekoff(off_type(position), std::ios_base::beg, mode);
  }

 private:
  void show(size_t k) {
    char* text = texts_[k].data();
    // When the pointer reaches the end, the base class has nothing more to supply, so the reader
    // sees the end of a file.
    setg(text, text, text + texts_[k].size());
  }
  std::string texts_[2];
  int rewinds_ = 0;  // the header, the check and the costing each rewind once
};

std::vector<SectionVehicle> one_truck() {
  return {{"TRUCK.GUX", testing::vehicle_on_road(8, {.paved = 1, .curvature = 100})}};
}

SectionsOptions speed_and_total() {
  SectionsOptions options;
  options.results = {12, 13};
  return options;
}

// Gives rows s0,2 then s1,3 and so on, with V4 going round from 2 to 10. The numbered ids let a
// test check the order of the output, and the tail is added as it stands, so it can be a wrong
// line.
std::string network(int rows, const std::string& tail = "") {
  std::string out = "id,V4\n";
  for (int k = 0; k < rows; ++k)
    out += "s" + std::to_string(k) + "," + std::to_string(2 + k % 9) + "\n";
  return out + tail;
}

TEST(SectionsRun, AFileThatChangesBetweenItsReadingsIsReportedAndKeepsWhatWasWritten) {
  const std::string file = network(200);
  std::string rewritten = file;
  rewritten[file.size() - 2] = file[file.size() - 2] == '3' ? '4' : '3';  // one byte otherwise
  struct Change {
    const char* name;
    std::string second;
  };
  for (const Change& change :
       {Change{"cut short", network(120)}, Change{"grown", network(300)},
        Change{"rewritten", rewritten}, Change{"a wrong line", network(150, "x,abc\n")}}) {
    for (int jobs : {1, 4}) {
      SCOPED_TRACE(std::string(change.name) + ", jobs " + std::to_string(jobs));
      ChangingBuffer buffer(file, change.second);
      std::istream in(&buffer);
      std::string written;
      SectionsRunOptions options;
      options.jobs = jobs;
      options.batch_runs = 16;
      options.write = [&written](std::string_view bytes) { written += bytes; };
      try {
        run_sections(in, one_truck(), speed_and_total(), nullptr, options);
        ADD_FAILURE() << "no error";
      } catch (const SectionsChangedError& e) {
        EXPECT_STREQ(e.what(), "changed while it was read");
        EXPECT_FALSE(e.baseline());
      }
      // The header at least went out; no line is written twice or out of order.
      EXPECT_EQ(written.rfind("\"id\",\"vehicle\",\"R12\",\"R13\",\"error\"\r\n", 0), 0u);
      size_t at = written.find("\r\n") + 2;
      for (int k = 0; at < written.size(); ++k) {
        ASSERT_EQ(
            written.compare(at, 4 + std::to_string(k).size(), "\"s" + std::to_string(k) + "\","), 0)
            << k;
        at = written.find("\r\n", at) + 2;
      }
    }
  }
  // Unchanged, the same run passes.
  ChangingBuffer same(file, file);
  std::istream in(&same);
  SectionsRunOptions options;
  options.write = [](std::string_view) {};
  EXPECT_EQ(run_sections(in, one_truck(), speed_and_total(), nullptr, options).sections, 200);
}

TEST(SectionsRun, AChunkChangedBetweenTheReadingsIsCostedAsReadAgain) {
  // One section's V4 changed and nothing else, so that every chunk is cut where it was.
  const std::string file = network(200);
  std::string changed = file;
  const size_t at = changed.find("\ns150,") + 6;
  changed[at] = changed[at] == '7' ? '3' : '7';
  for (int jobs : {1, 4}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    SectionsRunOptions options;
    options.jobs = jobs;
    options.batch_runs = 16;
    std::string expected;
    options.write = [&expected](std::string_view bytes) { expected += bytes; };
    std::istringstream second(changed);
    run_sections(second, one_truck(), speed_and_total(), nullptr, options);

    ChangingBuffer buffer(file, changed);
    std::istream in(&buffer);
    std::string written;
    options.write = [&written](std::string_view bytes) { written += bytes; };
    EXPECT_THROW(run_sections(in, one_truck(), speed_and_total(), nullptr, options),
                 SectionsChangedError);
    EXPECT_EQ(written, expected);
  }
}

// A file of quoted ids and kept cells, lengths and traffic, CR LF and empty lines, and its
// baseline in another order.
struct KeptFiles {
  std::string sections = "id,road,length,aadt.TRUCK,V4,V5\r\n";
  std::string baseline = "id,length,aadt.TRUCK,V4\n";

  KeptFiles() {
    std::vector<std::string> base;
    for (int k = 0; k < 300; ++k) {
      const std::string id =
          k % 7 == 0 ? "\"s" + std::to_string(k) + ", \"\"q\"\"\"" : "s" + std::to_string(k);
      const std::string road = k % 5 == 0 ? "\"Ring, " + std::to_string(k % 3) + "\"" : "North";
      sections += id + "," + road + "," + std::to_string(k % 11) + ".5," +
                  std::to_string(k * 37 % 900) + "," + std::to_string(2 + k % 9) + "," +
                  std::to_string(k % 4) + "\r\n";
      if (k % 50 == 0) sections += "\r\n";
      base.push_back(id + ",1," + std::to_string(k % 13 * 40) + "," + std::to_string(3 + k % 7) +
                     "\n");
    }
    for (size_t k = 0; k < base.size(); ++k) baseline += base[(k * 7) % base.size()];
  }
};

TEST(SectionsRun, RowsKeptFromTheCheckOrParsedAgainPastTheirBoundGiveTheSameBytes) {
  const KeptFiles files;
  SectionsOptions output = speed_and_total();
  output.keep = {"road"};
  output.baseline = true;
  output.discount_rate = 0.08;
  output.years = 10;
  const auto output_of = [&](SectionsFormat format, int jobs, size_t kept_bytes) {
    output.format = format;
    SectionsRunOptions options;
    options.jobs = jobs;
    options.batch_runs = 16;
    options.kept_bytes = kept_bytes;
    std::string written;
    options.write = [&written](std::string_view bytes) { written += bytes; };
    std::istringstream sections(files.sections), baseline(files.baseline);
    options.baseline = &baseline;
    const SectionsRunSummary summary =
        run_sections(sections, one_truck(), output, nullptr, options);
    return written + "sections " + std::to_string(summary.sections);
  };
  for (SectionsFormat format : {SectionsFormat::kCsv, SectionsFormat::kJsonLines}) {
    const std::string parsed_again = output_of(format, 1, 0);
    ASSERT_NE(parsed_again.find("sections 300"), std::string::npos) << parsed_again;
    // None kept, the first chunk's rows only, some chunks, all.
    for (size_t kept_bytes :
         {size_t(0), size_t(1), size_t(3000), size_t(20000), kKeptSectionBytes}) {
      for (int jobs : {1, 4}) {
        EXPECT_EQ(output_of(format, jobs, kept_bytes), parsed_again)
            << kept_bytes << " bytes kept, jobs " << jobs;
      }
    }
  }
}

TEST(PresentValueFactor, SumsTheDiscountedYearsWithTheTrafficGrowing) {
  // 1/1.08 + 1/1.08^2 + 1/1.08^3, and 1/1.08 + 1.05/1.08^2, worked by hand.
  EXPECT_NEAR(present_value_factor(0.08, 3, 0), 2.5770970, 1e-7);
  EXPECT_NEAR(present_value_factor(0.08, 2, 0.05), 1.8261317, 1e-7);
  // Without discounting each of the 20 years counts as 1, and a rate of zero must not lead to a
  // division by zero.
  EXPECT_DOUBLE_EQ(present_value_factor(0, 20, 0), 20);
  // Growth begins with the second year, so 50 percent makes no difference to a single year.
  EXPECT_DOUBLE_EQ(present_value_factor(0.1, 1, 0.5), 1 / 1.1);
}

TEST(SectionsRun, BatchesAreBoundedByTheBytesTheyWriteAsWellAsByRuns) {
  // Long json lines: every result with a long heading makes lines of some 5 kB.
  SectionsOptions output;
  output.format = SectionsFormat::kJsonLines;
  output.results.clear();
  for (int i = 1; i <= 72; ++i) output.results.push_back(i);
  output.labels = true;
  LabelTables labels;
  for (std::string& label : labels.result) label = " " + std::string(40, 'h');
  const std::string file = network(2000);
  size_t largest = 0, total = 0;
  SectionsRunOptions options;
  options.jobs = 3;
  options.batch_runs = 1 << 20;
  options.batch_bytes = 64 << 10;
  options.write = [&](std::string_view bytes) {
    largest = std::max(largest, bytes.size());
    total += bytes.size();
  };
  std::istringstream in(file);
  run_sections(in, one_truck(), output, &labels, options);
  EXPECT_GT(total, size_t(2000) * 1000);
  EXPECT_LE(largest, size_t(2 * (64 << 10)));
}

// The output, or the refusal, of a run of `file` with the given jobs and cuts.
std::string run_output(const std::string& file, int jobs, size_t chunk_bytes, size_t batch_runs,
                       size_t read_size, SectionsFormat format) {
  SectionsOptions output = speed_and_total();
  output.format = format;
  SectionsRunOptions options;
  options.jobs = jobs;
  options.batch_bytes = chunk_bytes;
  options.batch_runs = batch_runs;
  options.read_size = read_size;
  std::string written;
  options.write = [&written](std::string_view bytes) { written += bytes; };
  std::istringstream in(file);
  try {
    const SectionsRunSummary summary = run_sections(in, one_truck(), output, nullptr, options);
    return written + "sections " + std::to_string(summary.sections);
  } catch (const SectionsInputError& e) {
    return written + "refused: " + e.what();
  }
}

TEST(SectionsRun, GivesTheSameBytesWhereverTheFileIsCutForTheWorkers) {
  // A byte-order mark, CR LF, empty lines, quoted ids holding line ends, commas and quotes,
  // a last line without its end; and the same with a wrong line late in the file.
  const std::string file =
      "\xEF\xBB\xBFid,V5,V6\r\n\"a\nb\",3,2\r\n\r\n\nc,4,1\n\"d,\"\"e\"\"\",0,0\r\nf,12,7";
  const std::string wrong = "id,V5,V6\n\"a\nb\",3,2\n\nc,4,1\nd,x,1\n\"e\",1,1\n";
  // A quote inside an unquoted cell, then a quoted cell holding a line end in the same
  // record or the next: a count of quotes cuts the chunks wrong after it.
  const std::string stray = "id,V5,V6\nc,4,1\nx\"y,\"3\nw\",1\n\"e\",1,1\n";
  const std::string stray_before = "id,V5,V6\nc,4,1\nA 5\" pipe,3,1\n\"b,4\nc\",5,1\nd,1,1\n";
  const std::pair<const std::string*, const char*> cases[] = {
      {&file, "sections 4"},
      {&wrong, "refused: line 6, column 2"},
      {&stray, "refused: line 3, column 1: a quote inside an unquoted cell"},
      {&stray_before, "refused: line 3, column 1: a quote inside an unquoted cell"},
  };
  for (const auto& [text, outcome] : cases) {
    const std::string& bytes = *text;
    for (SectionsFormat format : {SectionsFormat::kCsv, SectionsFormat::kJsonLines}) {
      const std::string expected = run_output(bytes, 1, size_t(1) << 20, 4096, 1 << 20, format);
      EXPECT_NE(expected.find(outcome), std::string::npos) << expected;
      for (int jobs : {1, 3}) {
        for (size_t batch_runs : {size_t(1), size_t(2), size_t(4096)}) {
          for (size_t read_size : {size_t(1), size_t(5), size_t(1) << 20}) {
            for (size_t chunk = 1; chunk <= bytes.size() + 1; ++chunk) {
              EXPECT_EQ(run_output(bytes, jobs, chunk, batch_runs, read_size, format), expected)
                  << jobs << " jobs, chunks of " << chunk << " bytes and " << batch_runs
                  << " runs, reads of " << read_size;
            }
          }
        }
      }
    }
  }
}

// The output of a run through write_at into a string standing for the file, the offsets
// written and the size cut to; writes at `failing` and after it fail.
struct PlacedRun {
  std::string file;
  std::optional<uint64_t> cut;
  std::optional<std::string> failure;
};

PlacedRun placed_run(const std::string& sections, int jobs, size_t chunk_bytes,
                     uint64_t failing = UINT64_MAX) {
  PlacedRun out;
  std::mutex mutex;
  SectionsRunOptions options;
  options.jobs = jobs;
  options.batch_bytes = chunk_bytes;
  options.write = [](std::string_view) { ADD_FAILURE() << "write, not write_at"; };
  options.write_at = [&](std::string_view bytes, uint64_t offset) {
    if (offset >= failing) throw std::runtime_error("disk full at " + std::to_string(offset));
    std::lock_guard lock(mutex);
    if (out.file.size() < offset + bytes.size()) out.file.resize(offset + bytes.size(), '\0');
    out.file.replace(offset, bytes.size(), bytes);
  };
  options.cut = [&](uint64_t size) {
    out.cut = size;
    out.file.resize(size);
  };
  std::istringstream in(sections);
  try {
    run_sections(in, one_truck(), speed_and_total(), nullptr, options);
  } catch (const std::runtime_error& e) {
    out.failure = e.what();
  }
  return out;
}

TEST(SectionsRun, WritesAtOffsetsTheBytesItWouldWriteInOrder) {
  const std::string file = network(3000);
  const std::string expected =
      run_output(file, 1, size_t(1) << 20, 4096, 1 << 20, SectionsFormat::kCsv);
  const std::string lines = expected.substr(0, expected.rfind("sections "));
  for (int jobs : {1, 4, 15}) {
    for (size_t chunk : {size_t(100), size_t(4096), size_t(1) << 20}) {
      const PlacedRun run = placed_run(file, jobs, chunk);
      EXPECT_FALSE(run.failure.has_value()) << *run.failure;
      EXPECT_FALSE(run.cut.has_value());
      EXPECT_EQ(run.file, lines) << jobs << " jobs, chunks of " << chunk;
    }
  }
}

TEST(SectionsRun, AFailedWriteCutsTheFileBackToTheBatchesBeforeIt) {
  const std::string file = network(3000);
  const PlacedRun whole = placed_run(file, 1, 100);
  for (int jobs : {1, 4}) {
    for (uint64_t failing : {uint64_t(0), uint64_t(1), uint64_t(5000), uint64_t(60000)}) {
      const PlacedRun run = placed_run(file, jobs, 100, failing);
      ASSERT_TRUE(run.failure.has_value());
      ASSERT_TRUE(run.cut.has_value());
      // The first batch that failed starts where the file is cut: every batch before it
      // is whole, nothing after it is left, and no gap.
      EXPECT_GE(*run.cut, failing);
      EXPECT_EQ(*run.failure, "disk full at " + std::to_string(*run.cut));
      EXPECT_EQ(run.file, whole.file.substr(0, *run.cut)) << jobs << " jobs, " << failing;
      EXPECT_LT(*run.cut, whole.file.size());
    }
  }
}

TEST(OrderedPipeline, WritesInTheOrderReadWhateverTheWorkersTake) {
  for (int workers : {1, 2, 7, 16}) {
    int next = 0;
    std::vector<int> written;
    // Reading and writing each on one thread at a time, the work on `workers` at most.
    std::atomic<int> reading{0};
    std::atomic<int> writing{0};
    std::mutex mutex;
    std::set<std::thread::id> working;
    run_ordered_pipeline<int>(
        workers,
        [&](int& batch) {
          EXPECT_EQ(++reading, 1);
          const bool more = next < 300;
          if (more) batch = next++;
          --reading;
          return more;
        },
        [&](int& batch) {
          {
            const std::lock_guard lock(mutex);
            working.insert(std::this_thread::get_id());
          }
          // The early batches take longest, so later ones finish first.
          if (batch % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          batch *= 2;
        },
        [&](int& batch) {
          EXPECT_EQ(++writing, 1);
          written.push_back(batch);
          --writing;
        });
    ASSERT_EQ(written.size(), 300u) << workers;
    for (int k = 0; k < 300; ++k) ASSERT_EQ(written[size_t(k)], 2 * k) << workers;
    EXPECT_LE(working.size(), size_t(workers));
  }
}

TEST(OrderedPipeline, BatchesInFlightAndThreadsStayWithinTheBytesBudget) {
  // Batches of 10 bytes under a budget of 35: a fifth is read only once one is written, and
  // the threads started are about the batches that fit, not the 64 allowed.
  int next = 0;
  std::atomic<int> in_flight{0};
  std::atomic<int> most{0};
  std::mutex mutex;
  std::set<std::thread::id> working;
  run_ordered_pipeline<int>(
      64,
      [&](int& batch) {
        if (next == 400) return false;
        batch = next++;
        most = std::max(most.load(), ++in_flight);
        return true;
      },
      [&](int&) {
        {
          const std::lock_guard lock(mutex);
          working.insert(std::this_thread::get_id());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      },
      [&](int&) { --in_flight; }, 35, [](const int&) { return size_t(10); });
  EXPECT_EQ(most.load(), 4);
  EXPECT_LE(working.size(), 8u);
}

TEST(OrderedPipeline, TheFirstFailureInInputOrderIsTheOneSeenAfterTheBatchesBeforeIt) {
  for (int workers : {1, 2, 7}) {
    int next = 0;
    std::vector<int> written;
    try {
      run_ordered_pipeline<int>(
          workers, [&](int& batch) { return next < 500 ? (batch = next++, true) : false; },
          [](int& batch) {
            if (batch == 120 || batch == 121 || batch == 400) {
              // Holds back the earliest failure, so that with several workers 121 can fail first
              // in time. The caller must still get 120.
              if (batch == 120) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              throw std::runtime_error(std::to_string(batch));
            }
          },
          [&](int& batch) { written.push_back(batch); });
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "120") << workers;
    }
    // Batches 0 to 119 come before the failure and must all be written, and nothing after them.
    ASSERT_EQ(written.size(), 120u) << workers;
    EXPECT_EQ(written.back(), 119);
  }
  // A failing reader, too, after what it read before.
  int next = 0;
  std::vector<int> written;
  EXPECT_THROW(run_ordered_pipeline<int>(
                   4,
                   [&](int& batch) {
                     // This reader never returns false, so its exception is the only thing that
                     // ends the run. Batches 0 to 49 were read before it and must still be
                     // written.
                     if (next == 50) throw std::logic_error("read");
                     batch = next++;
                     return true;
                   },
                   [](int&) {}, [&](int& batch) { written.push_back(batch); }),
               std::logic_error);
  EXPECT_EQ(written.size(), 50u);
}

TEST(SectionsRun, AnIdMetAgainBeforeAWrongLineIsReportedFirstWhateverTheBatches) {
  // The second "b" on line 3, a line of one cell on line 4: line 3 is the first wrong one,
  // whether lines 3 and 4 are in one batch or in two.
  struct Case {
    std::string sections, baseline, refusal;
    bool in_baseline;
  } cases[] = {
      {"id,V4\nb,3\n", "id,V4\nb,3\nb,3\nx\n",
       "line 3, column 1 (id): a second section with the id \"b\" (the first is on line 2)", true},
      {"id,V4\nb,3\nb,4\nx\n", "id,V4\nb,3\n",
       "line 3, column 1 (id): a second section with the id \"b\" (the first is on line 2)", false},
  };
  SectionsOptions options = speed_and_total();
  options.baseline = true;
  for (const Case& c : cases) {
    for (const size_t batch_runs : {size_t(1), size_t(4096)}) {
      std::istringstream sections(c.sections);
      std::istringstream baseline(c.baseline);
      SectionsRunOptions run;
      run.jobs = 1;
      run.batch_runs = batch_runs;
      run.baseline = &baseline;
      run.write = [](std::string_view) {};
      try {
        run_sections(sections, one_truck(), options, nullptr, run);
        ADD_FAILURE() << "no error";
      } catch (const SectionsInputError& e) {
        EXPECT_EQ(e.what(), c.refusal) << "batches of " << batch_runs;
        EXPECT_EQ(dynamic_cast<const BaselineInputError*>(&e) != nullptr, c.in_baseline);
      }
    }
  }
}

}  // namespace
}  // namespace gux
