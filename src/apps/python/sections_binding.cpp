/*
 * Costs a table of road sections for several vehicles on many threads and returns the figures as
 * numpy arrays. With the GIL held, cost_sections checks its arguments, lays out the output columns
 * and allocates the arrays; the workers then read and write through raw pointers only. Baseline
 * rows, when given, are costed to the end before the sections that are compared with them. A
 * failed run becomes NaN with an error number, whereas a value out of range refuses the whole call
 * once the rows have been checked.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bindings.h"
#include "network/ordered_pipeline.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"

namespace py = pybind11;

namespace gux::python {

namespace {

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;
using IndexArray = py::array_t<long, py::array::c_style | py::array::forcecast>;

// Sections a batch of the costing takes: enough that the threads seldom meet.
constexpr long kBatchSections = 512;

// The distinct error texts of a costing, numbered from 1 in the order they first came.
class ErrorTexts {
 public:
  // Workers call this at once, so search and append share one lock; otherwise one text could get
  // two numbers. Number 0 is never given out, as it marks a run that succeeded. Which text comes
  // first can depend on the threads' timing.
  int number(const std::string& text) {
    const std::lock_guard lock(mutex_);
    for (size_t k = 0; k < texts_.size(); ++k) {
      if (texts_[k] == text) return int(k + 1);
    }
    texts_.push_back(text);
    return int(texts_.size());
  }
  // Takes no lock, so it may be called only after the workers have finished.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
};

std::string number_text(float value) {
  char buffer[32];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // float, so 0.1f shows as 0.1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A frame of sections: its columns as a sections file's header gives them (`id` among
// them or not), and the values of every other column, an array a column, as the frame
// holds them.
struct SectionTable {
  SectionColumns columns;
  // Keeps alive the buffers that `cells` points into, so the arrays must last as long as the table
  // is read.
  std::vector<FloatArray> arrays;
  std::vector<const float*> cells;  // the values of each column but the id
  long rows = 0;

  SectionTable(const std::vector<std::string>& names, std::vector<FloatArray> values, long count,
               const std::vector<std::string>& vehicle_names, const char* what)
      : arrays(std::move(values)), rows(count) {
    // Header faults come as SectionsInputError and are passed on as ValueError, with `what`
    // telling the sections from the baseline.
    try {
      columns = parse_sections_header(names, 1, vehicle_names);
    } catch (const SectionsInputError& e) {
      throw py::value_error(std::string(what) + "' columns: " + e.what());
    }
    // The id column has no array: names of id, one input and length call for two arrays.
    const size_t numbers = names.size() - (columns.id_column >= 0 ? 1 : 0);
    if (arrays.size() != numbers) {
      throw py::value_error(std::string(what) + ": one array of values per column but the id");
    }
    for (const FloatArray& array : arrays) {
      // The workers index the raw pointers up to `rows` with no bounds check, so a shorter or
      // two-dimensional array has to be refused here.
      if (array.ndim() != 1 || array.shape(0) != py::ssize_t(rows)) {
        throw py::value_error(std::string(what) + ": every column holds one value a section");
      }
      cells.push_back(array.data());
    }
  }

  // Why section `k` cannot be costed, as a sections file's cell would be refused: a page-1
  // input outside the range value entry accepts, a negative length or traffic. Empty
  // when it can.
  std::string refusal(long k, const char* what) const {
    // `c` counts all columns and `at` only those with an array. With id first, column 1 reads
    // cells[0]; with id in the middle, the columns before it keep the same index in both.
    size_t at = 0;
    for (size_t c = 0; c < columns.columns.size(); ++c) {
      const SectionColumn& column = columns.columns[c];
      if (column.kind == SectionColumn::kId) continue;
      const float value = cells[at++][k];
      if (const char* message = section_value_refusal(column, value)) {
        return std::string(what) + ", row " + std::to_string(k) + ", column " + columns.names[c] +
               ": " + number_text(value) + " is out of range: " + message;
      }
    }
    return {};
  }

  // Section `k` as the costing takes it.
  void fill(long k, SectionRow& row) const {
    // The caller reuses one row for many sections, so what the previous section left is cleared
    // first.
    row.values.clear();
    row.length = 0;
    // A traffic entry that no column fills stays at -1, which cannot be mistaken for a checked
    // value because negative traffic is refused.
    row.traffic.assign(columns.traffic_columns.size(), -1.0f);
    size_t at = 0;
    for (const SectionColumn& column : columns.columns) {
      switch (column.kind) {
        case SectionColumn::kId:
          // This continues the for loop, not just the switch, and so skips ++at: the id uses up no
          // array.
          continue;
        case SectionColumn::kInput:
          row.values.push_back(cells[at][k]);
          break;
        case SectionColumn::kLength:
          row.length = cells[at][k];
          break;
        case SectionColumn::kTraffic:
          row.traffic[size_t(column.index)] = cells[at][k];
          break;
      }
      ++at;
    }
  }
};

// Costs sections [0, count) on `jobs` threads through the pipeline gux-calc sections runs
// on: `cost(begin, end)` takes one batch, the batches running at once on disjoint rows.
template <typename Cost>
void cost_in_batches(long count, int jobs, Cost&& cost) {
  struct Batch {
    long begin = 0;
    long end = 0;
  };
  // Shared by all calls of the first function and not locked, so the pipeline must make those
  // calls one at a time.
  long next = 0;
  run_ordered_pipeline<Batch>(
      sections_threads(jobs),
      [&](Batch& batch) {
        if (next >= count) return false;
        batch.begin = next;
        // The last batch is cut at `count`: 1200 sections give [0, 512), [512, 1024) and [1024,
        // 1200). A count of 0 ends the pipeline at the first call.
        batch.end = next = std::min(count, next + kBatchSections);
        return true;
      },
      [&](Batch& batch) { cost(batch.begin, batch.end); }, [](Batch&) {});
}

// The refusal of the first section refused, in row order, among rows checked at once.
class FirstRefusal {
 public:
  void note(long k, std::string text) {
    const std::lock_guard lock(mutex_);
    // The lowest row wins whatever the order of arrival: if row 700 is noted before row 40, row 40
    // replaces it. The starting -1 means that none was refused.
    if (row_ < 0 || k < row_) {
      row_ = k;
      text_ = std::move(text);
    }
  }
  // Raised as a ValueError, when a section was refused.
  void raise() const {
    // Reads without the lock, so it belongs after the batches have ended. It only throws a C++
    // exception, which is why cost_all can call it without the GIL.
    if (row_ >= 0) throw py::value_error(text_);
  }

 private:
  std::mutex mutex_;
  long row_ = -1;
  std::string text_;
};

// The appraisal settings as Python fills them in; cost_sections copies them into the run options.
// Whether there is a baseline is told by the baseline columns instead.
struct Appraisal {
  bool present_value = false;
  double discount_rate = 0;
  int years = 0;
  double traffic_growth = 0;
};

// Everything that makes or inspects a Python object comes before the costing or after it, since
// the workers run without the GIL. Runs are numbered section by section with the vehicles inner,
// and the costs, errors and vehicle-km all use that number.
py::dict cost_sections(const std::vector<std::string>& names, std::vector<FloatArray> values,
                       long count, const std::vector<const PyDataSet*>& vehicle_sets,
                       const std::vector<std::string>& vehicle_names,
                       const std::vector<int>& results, const std::vector<std::string>& headers,
                       int jobs, const std::optional<std::vector<std::string>>& baseline_names,
                       std::optional<std::vector<FloatArray>> baseline_values, long baseline_count,
                       std::optional<IndexArray> baseline_rows, const Appraisal& appraisal,
                       bool want_vehicle_km, const py::object& meanwhile) {
  for (const int i : results) {
    // Checked here because the workers pass these numbers straight to cost.r().
    if (i < 1 || i > kResultCount) {
      throw py::value_error("result numbers are 1 to 72, not " + std::to_string(i));
    }
  }
  if (headers.size() != results.size() || vehicle_names.size() != vehicle_sets.size()) {
    throw py::value_error("a heading per result and a name per vehicle");
  }
  if (const auto clash = vehicles_of_one_name(vehicle_names)) {
    throw py::value_error("the vehicles " + vehicle_names[clash->first] + " and " +
                          vehicle_names[clash->second] + " have the same name " +
                          vehicle_short_name(vehicle_names[clash->first]) +
                          " (the name of their aadt columns)");
  }
  std::vector<SectionVehicle> vehicles;
  for (size_t v = 0; v < vehicle_sets.size(); ++v) {
    vehicles.push_back({vehicle_names[v], vehicle_sets[v]->data});
  }
  // Both tables are parsed against these names, so a vehicle's traffic column is matched the same
  // way in the sections and in the baseline.
  const std::vector<std::string> short_names = vehicle_short_names(vehicles);
  const SectionTable sections(names, std::move(values), count, short_names, "the sections");

  SectionsOutput output;
  output.results = results;
  output.headers = headers;
  SectionsRunOptions options;
  std::istringstream baseline_marker;  // plan_sections_output asks only whether there is one
  if (baseline_names) options.appraisal.baseline = &baseline_marker;
  options.appraisal.present_value = appraisal.present_value;
  options.appraisal.discount_rate = appraisal.discount_rate;
  options.appraisal.years = appraisal.years;
  options.appraisal.traffic_growth = appraisal.traffic_growth;
  try {
    // Fills in `output`, whose flags decide which extra columns follow and whose header is
    // returned at the end, so it must run before the arrays are sized.
    plan_sections_output(sections.columns, options, output);
  } catch (const SectionsInputError& e) {
    throw py::value_error(std::string("the sections' columns: ") + e.what());
  }

  // The values after the results, in the order of the header.
  std::vector<float SectionCost::*> extras;
  // The order of these tests is the order of the columns, and must agree with sections_header(). A
  // baseline alone adds two, so with one result and no other extra the width is 3.
  if (output.annual_cost) extras.push_back(&SectionCost::annual_cost);
  if (output.baseline) {
    extras.push_back(&SectionCost::baseline_r13);
    extras.push_back(&SectionCost::saving);
  }
  if (output.annual_saving) extras.push_back(&SectionCost::annual_saving);
  if (output.pv_saving) extras.push_back(&SectionCost::pv_saving);

  const size_t vehicle_count = vehicles.size();
  const size_t width = results.size() + extras.size();
  const size_t runs = size_t(count) * vehicle_count;
  // Column by column, as pandas holds a frame's columns of one type.
  FloatArray costs({py::ssize_t(width), py::ssize_t(runs)});
  py::array_t<int> errors{py::ssize_t(runs)};
  // Left with no elements when not asked for; the workers then never write through km_out.
  py::array_t<double> vehicle_km{py::ssize_t(want_vehicle_km ? runs : 0)};
  // The pointers are taken while the GIL is held; the workers use them without touching the array
  // objects.
  float* out = costs.mutable_data();
  int* error_out = errors.mutable_data();
  double* km_out = vehicle_km.mutable_data();
  ErrorTexts texts;
  FirstRefusal refused;

  std::optional<SectionTable> baseline;
  std::vector<BaselineCost> baseline_costs;
  const long* baseline_of = nullptr;
  if (baseline_names) {
    // The size test matters because a row number is read for each section below. Row numbers may
    // repeat, so several sections can share one baseline row.
    if (!baseline_values || !baseline_rows || baseline_rows->size() != count) {
      throw py::value_error("a baseline needs its values and the baseline row of each section");
    }
    baseline.emplace(*baseline_names, std::move(*baseline_values), baseline_count, short_names,
                     "the baseline");
    baseline_of = baseline_rows->data();
    for (long k = 0; k < count; ++k) {
      // A row number outside the baseline would make the workers read past baseline_costs, so it
      // is refused before any costing.
      if (baseline_of[k] < 0 || baseline_of[k] >= baseline->rows) {
        throw py::value_error("section " + std::to_string(k) + " has no baseline row");
      }
    }
    // Sized in full beforehand, so that the workers fill separate elements without a lock and
    // nothing is reallocated under them.
    baseline_costs.resize(size_t(baseline->rows) * vehicle_count);
  }

  // The costing, on `jobs` threads; it touches no Python object.
  const auto cost_all = [&] {
    if (baseline) {
      // The baseline's runs: only their total cost, or why there is none, is kept.
      const SectionsOutput plain;
      cost_in_batches(baseline->rows, jobs, [&](long begin, long end) {
        SectionRow row;
        SectionCost cost;
        for (long k = begin; k < end; ++k) {
          if (std::string why = baseline->refusal(k, "the baseline"); !why.empty()) {
            // The loop goes on after a refusal so that later rows are still checked; the call
            // fails in any case.
            refused.note(k, std::move(why));
            continue;
          }
          baseline->fill(k, row);
          for (size_t v = 0; v < vehicle_count; ++v) {
            cost_section_run(baseline->columns, row, vehicles[v], v, plain, nullptr, cost);
            // R(13) is kept only for a costed run; otherwise the outcome and failure tell the
            // sections' runs why there is no total.
            baseline_costs[size_t(k) * vehicle_count + v] = {
                cost.outcome, cost.failure, cost.outcome == RunOutcome::kCosted ? cost.r(13) : NAN};
          }
        }
      });
      // Raised before the sections start, so that no section reads the cost of a refused baseline
      // row, and baseline and section row numbers never compete in `refused`.
      refused.raise();
    }
    cost_in_batches(count, jobs, [&](long begin, long end) {
      // Row and cost belong to the batch, so threads share neither, and their storage is reused
      // from section to section.
      SectionRow row;
      SectionCost cost;
      for (long k = begin; k < end; ++k) {
        if (std::string why = sections.refusal(k, "the sections"); !why.empty()) {
          refused.note(k, std::move(why));
          continue;
        }
        sections.fill(k, row);
        for (size_t v = 0; v < vehicle_count; ++v) {
          // The baseline's runs are laid out like the sections' own, vehicles inner, so the same
          // vehicle `v` is picked from the matching row.
          const BaselineCost* base =
              baseline ? &baseline_costs[size_t(baseline_of[k]) * vehicle_count + v] : nullptr;
          cost_section_run(sections.columns, row, vehicles[v], v, output, base, cost);
          // With 3 sections and 2 vehicles there are 6 runs, and section 1 with vehicle 1 is run
          // 3. Its value in column c lies at out[c * 6 + 3], so stepping by `runs` moves to the
          // next column.
          const size_t run = size_t(k) * vehicle_count + v;
          float* column = out + run;
          if (want_vehicle_km) km_out[run] = cost.ok() ? cost.vehicle_km : NAN;
          if (!cost.ok()) {
            error_out[run] = texts.number(section_error(cost));
            // All columns are set, the extras included, because the array's memory is not cleared
            // when it is made.
            for (size_t c = 0; c < width; ++c) column[c * runs] = NAN;
            continue;
          }
          error_out[run] = 0;
          for (size_t c = 0; c < results.size(); ++c) column[c * runs] = cost.r(results[c]);
          for (size_t c = 0; c < extras.size(); ++c) {
            column[(results.size() + c) * runs] = cost.*extras[c];
          }
        }
      }
    });
  };
  // With one thread, or nothing to call, the costing runs on this thread. If it throws,
  // `meanwhile` is not called, and the GIL is taken back as the exception leaves the block.
  if (meanwhile.is_none() || sections_threads(jobs) <= 1) {
    py::gil_scoped_release released;
    cost_all();
    if (!meanwhile.is_none()) {
      py::gil_scoped_acquire acquired;
      meanwhile();
    }
  } else {
    // The calling thread, idle while the workers cost, runs `meanwhile` (holding the GIL
    // only for it, as it would after the costing) and then waits with the GIL released.
    std::exception_ptr failure;
    std::thread costing([&] {
      try {
        cost_all();
      } catch (...) {
        // An exception that left the thread's function would end the process, so it is carried
        // over and thrown again after the join.
        failure = std::current_exception();
      }
    });
    try {
      meanwhile();
    } catch (...) {
      // The thread uses this function's locals, and destroying a std::thread that is not joined
      // ends the process, so the join comes before the rethrow. The exception from `meanwhile` is
      // the one reported, even if the costing failed too.
      const py::gil_scoped_release released;
      costing.join();
      throw;
    }
    {
      // The inner block ends the release, so the GIL is held again before `failure` is rethrown.
      // `failure` is read only after the join, when the thread can no longer write it.
      const py::gil_scoped_release released;
      costing.join();
    }
    if (failure) std::rethrow_exception(failure);
  }
  // The sections' refusals are raised only now, when each row has been checked, and the arrays are
  // dropped with them.
  refused.raise();
  py::dict costed;
  costed["header"] = sections_header(output);
  costed["values"] = costs;
  costed["errors"] = errors;
  costed["texts"] = texts.texts();
  costed["vehicle_km"] = want_vehicle_km ? py::object(vehicle_km) : py::object(py::none());
  return costed;
}

}  // namespace

void bind_sections(py::module_& m) {
  // Registered before _cost_sections so that pybind11 can show the Python type name in that
  // function's signature.
  py::class_<Appraisal>(m, "_Appraisal")
      .def(py::init<>())
      .def_readwrite("present_value", &Appraisal::present_value)
      .def_readwrite("discount_rate", &Appraisal::discount_rate)
      .def_readwrite("years", &Appraisal::years)
      .def_readwrite("traffic_growth", &Appraisal::traffic_growth);
  m.def("_cost_sections", &cost_sections, py::arg("names"), py::arg("values"), py::arg("count"),
        py::arg("vehicles"), py::arg("vehicle_names"), py::arg("results"), py::arg("headers"),
        py::arg("jobs"), py::arg("baseline_names"), py::arg("baseline_values"),
        py::arg("baseline_count"), py::arg("baseline_rows"), py::arg("appraisal"),
        py::arg("vehicle_km"), py::arg("meanwhile") = py::none(),
        R"(Costs `count` sections (`values`: an array for each column of `names` but the id)
for every vehicle on `jobs` threads (0: every core), the GIL released, through the costing
gux-calc sections runs, against the baseline's rows when given. Returns the csv header of
gux-calc sections, the values after id and vehicle (a row per column, a column per run,
vehicles inner; NaN where the run failed), each run's error number (0 when it succeeded)
with the error texts they stand for, from 1, and the vehicle-km when asked for.
`meanwhile`, when given, is called (with the GIL) while the workers cost, or after the
costing on one thread.)");
  // Lets Python ask how many threads a jobs value leads to, by the same function the costing uses.
  m.def("_sections_threads", &sections_threads, py::arg("jobs"));
  m.def("_default_section_results", &default_section_results);
}

}  // namespace gux::python
