#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bindings.h"
#include "core/language_file.h"
#include "network/section_arrays.h"
#include "network/sections_options.h"
#include "network/sections_plan.h"
#include "network/sections_run.h"
#include "reused_memory.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// How often the calling thread looks for a signal (Ctrl-C) while the costing runs.
constexpr std::chrono::milliseconds kSignalPoll{20};

// The distinct error texts of a costing, numbered from 1 in the order they first came,
// and the runs that failed with the number of each one's text.
class ErrorTexts {
 public:
  void add(size_t run, const std::string& text) {
    const std::lock_guard lock(mutex_);
    runs_.push_back(py::ssize_t(run));
    numbers_.push_back(number(text));
  }
  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<py::ssize_t>& runs() const { return runs_; }
  const std::vector<int>& numbers() const { return numbers_; }

 private:
  int number(const std::string& text) {
    for (size_t k = 0; k < texts_.size(); ++k) {
      if (texts_[k] == text) return int(k + 1);
    }
    texts_.push_back(text);
    return int(texts_.size());
  }

  std::mutex mutex_;
  std::vector<std::string> texts_;
  std::vector<py::ssize_t> runs_;
  std::vector<int> numbers_;
};

// An object array of `size` whose items the workers set without the GIL, each to one of
// a few Python objects, and whose references are counted once, after: an item is a pointer
// that takes no reference as it is set. Until done() the items are not references, and
// the array is emptied (every item NULL, which numpy skips) when it is given up.
class SharedItems {
 public:
  explicit SharedItems(size_t size)
      : array_(py::dtype("O"), std::vector<py::ssize_t>{py::ssize_t(size)}),
        items_(static_cast<PyObject**>(array_.mutable_data())),
        size_(size) {}
  SharedItems(const SharedItems&) = delete;
  SharedItems& operator=(const SharedItems&) = delete;
  ~SharedItems() {
    if (!done_) std::fill(items_, items_ + size_, nullptr);
  }

  void set(size_t at, PyObject* item) { items_[at] = item; }

  // With the GIL, once every item is set: each object's references for the items that
  // hold it (`counts` by object of `objects`).
  py::array done(const std::vector<py::object>& objects, const std::vector<py::ssize_t>& counts) {
    for (size_t k = 0; k < objects.size(); ++k) {
      Py_SET_REFCNT(objects[k].ptr(), Py_REFCNT(objects[k].ptr()) + counts[k]);
    }
    done_ = true;
    return array_;
  }

 private:
  py::array array_;  // made by numpy with every item NULL
  PyObject** items_;
  size_t size_;
  bool done_ = false;
};

// The values of each column that has them, as the frame holds them.
SectionArrays table_arrays(const SectionColumns& columns, const std::vector<FloatArray>& arrays,
                           long rows, const char* what) {
  std::vector<const float*> cells;
  for (const FloatArray& array : arrays) {
    if (array.ndim() != 1 || array.shape(0) != py::ssize_t(rows)) {
      throw py::value_error(std::string(what) + ": every column holds one value a section");
    }
    cells.push_back(array.data());
  }
  size_t numbers = 0;
  for (const SectionColumn& column : columns.columns) {
    numbers += column.kind == SectionColumn::kInput || column.kind == SectionColumn::kLength ||
               column.kind == SectionColumn::kTraffic;
  }
  if (cells.size() != numbers) {
    throw py::value_error(std::string(what) + ": an array of values for each number column");
  }
  return {columns, std::move(cells), rows};
}

void raise_refusal(const ArrayRefusal& refused, const char* what, const py::object& rows) {
  if (refused.row < 0) return;
  throw py::value_error(row_place(what, rows, refused.row) + ", column " + refused.column + ": " +
                        refused.message);
}

std::vector<SectionVehicle> section_vehicles(const std::vector<const PyDataSet*>& sets,
                                             const std::vector<std::string>& names) {
  if (names.size() != sets.size()) throw py::value_error("a name per vehicle");
  if (const auto clash = vehicles_of_one_name(names)) {
    throw py::value_error("the vehicles " + names[clash->first] + " and " + names[clash->second] +
                          " have the same name " + vehicle_short_name(names[clash->first]) +
                          " (the name of their aadt columns)");
  }
  std::vector<SectionVehicle> vehicles;
  for (size_t v = 0; v < sets.size(); ++v) vehicles.push_back({names[v], sets[v]->data});
  return vehicles;
}

const char* kind_name(PlanValue value) {
  switch (value) {
    case PlanValue::kId:
      return "id";
    case PlanValue::kKeep:
      return "keep";
    case PlanValue::kVehicle:
      return "vehicle";
    case PlanValue::kResult:
    case PlanValue::kRate:
      return "float32";
    case PlanValue::kMoney:
      return "float64";
    case PlanValue::kError:
      break;
  }
  return "error";
}

// The first value of `columns` that is not finite, in column order and then row order: the
// column's place and the row, or nothing. The columns are cut into pieces scanned on up to
// `jobs` threads (0: every core) with the GIL released.
std::optional<std::pair<size_t, long>> first_not_finite(const std::vector<FloatArray>& columns,
                                                        int jobs) {
  struct Piece {
    size_t column;
    long begin, end;
    long found = -1;
  };
  constexpr long kPieceValues = 1L << 18;
  std::vector<Piece> pieces;
  std::vector<const float*> values;
  for (size_t c = 0; c < columns.size(); ++c) {
    values.push_back(columns[c].data());
    const long rows = long(columns[c].size());
    for (long begin = 0; begin < rows; begin += kPieceValues) {
      pieces.push_back({c, begin, std::min(rows, begin + kPieceValues)});
    }
  }
  {
    const py::gil_scoped_release released;
    std::atomic<size_t> next{0};
    const auto scan = [&] {
      for (size_t p = next++; p < pieces.size(); p = next++) {
        Piece& piece = pieces[p];
        const float* column = values[piece.column];
        for (long k = piece.begin; k < piece.end; ++k) {
          if (!std::isfinite(column[k])) {
            piece.found = k;
            break;
          }
        }
      }
    };
    // A thread for four pieces at least: its start costs about what a piece's scan does.
    const size_t threads = std::min((pieces.size() + 3) / 4, size_t(sections_threads(jobs)));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(scan);
    scan();
    for (std::thread& helper : helpers) helper.join();
  }
  // The pieces are in column order and then row order: the first found is the first.
  for (const Piece& piece : pieces) {
    if (piece.found >= 0) return std::pair(piece.column, piece.found);
  }
  return std::nullopt;
}

struct Baseline {
  std::vector<std::string> names;
  std::vector<FloatArray> values;
  long count = 0;
  IndexArray rows;  // for each section, its baseline row
  py::object row_names;
};

py::dict cost_sections(const std::vector<std::string>& names, const std::vector<FloatArray>& values,
                       long count, const py::object& row_names,
                       const std::vector<const PyDataSet*>& vehicle_sets,
                       const std::vector<std::string>& vehicle_names,
                       const SectionsOptions& options,
                       const std::optional<std::string>& language_file, int jobs,
                       const std::optional<Baseline>& baseline, bool want_vehicle_km,
                       const py::object& meanwhile,
                       const std::optional<std::pair<long, long>>& index_range) {
  check_sections_options(options, OptionSpelling::kPython);
  check_jobs(jobs, OptionSpelling::kPython);
  const std::vector<SectionVehicle> vehicles = section_vehicles(vehicle_sets, vehicle_names);
  const std::vector<std::string> short_names = vehicle_short_names(vehicles);
  const SectionArrays sections(
      table_arrays(table_columns(names, short_names, options, false, "the sections"), values, count,
                   "the sections"));
  std::optional<LabelTables> label_tables;
  if (language_file) label_tables = read_language_file(*language_file);
  SectionsPlan plan;
  try {
    plan = plan_sections(sections.columns(), options, label_tables ? &*label_tables : nullptr);
  } catch (const SectionsInputError& e) {
    throw py::value_error(header_refusal("the sections", e));
  }

  std::vector<const PlanColumn*> singles;
  std::vector<const PlanColumn*> doubles;
  for (const PlanColumn& column : plan.columns) {
    if (column.value == PlanValue::kResult || column.value == PlanValue::kRate) {
      singles.push_back(&column);
    } else if (column.value == PlanValue::kMoney) {
      doubles.push_back(&column);
    }
  }
  py::list columns;
  for (const PlanColumn& column : plan.columns) {
    columns.append(py::make_tuple(column.name, options.labels ? column.heading : column.name,
                                  kind_name(column.value)));
  }
  const size_t vehicle_count = vehicles.size();
  const size_t runs = size_t(count) * vehicle_count;
  // Column by column, as pandas holds a frame's columns of one type.
  // In memory kept from the last costing's arrays once Python gave them up: every value
  // is written, and the pages need no zeroing by the kernel.
  py::array_t<float> single_values =
      reused_array<float>({py::ssize_t(singles.size()), py::ssize_t(runs)});
  py::array_t<double> double_values =
      reused_array<double>({py::ssize_t(doubles.size()), py::ssize_t(runs)});
  py::array_t<double> vehicle_km = reused_array<double>({py::ssize_t(want_vehicle_km ? runs : 0)});
  // The vehicle column, an error column of no errors yet, and the index of a range of row
  // labels, set by the workers as they cost.
  std::vector<py::object> vehicle_texts;
  std::vector<PyObject*> vehicle_objects;
  vehicle_texts.reserve(vehicle_count);
  vehicle_objects.reserve(vehicle_count);
  for (const SectionVehicle& vehicle : vehicles) {
    vehicle_texts.push_back(py::str(vehicle.name));
    vehicle_objects.push_back(vehicle_texts.back().ptr());
  }
  const py::object no_error = py::str("");
  SharedItems vehicle_items(runs);
  SharedItems error_items(runs);
  PyObject* const no_error_object = no_error.ptr();
  py::array_t<std::int64_t> index =
      reused_array<std::int64_t>({py::ssize_t(index_range ? runs : 0)});
  std::int64_t* index_out = index.mutable_data();
  float* single_out = single_values.mutable_data();
  double* double_out = double_values.mutable_data();
  double* km_out = vehicle_km.mutable_data();
  ErrorTexts texts;

  std::optional<SectionArrays> base_table;
  std::vector<BaselineCost> baseline_costs;
  const long* baseline_of_row = nullptr;
  if (baseline) {
    base_table.emplace(
        table_arrays(table_columns(baseline->names, short_names, options, true, "the baseline"),
                     baseline->values, baseline->count, "the baseline"));
    if (baseline->rows.size() != count) throw py::value_error("a baseline row for each section");
    baseline_of_row = baseline->rows.data();
    baseline_costs.resize(size_t(baseline->count) * vehicle_count);
  }
  const auto no_baseline = [](long, size_t) -> const BaselineCost* { return nullptr; };

  // The costing, on `jobs` threads; it touches no Python object.
  ArrayRefusal refused;
  bool refused_in_baseline = false;
  const auto cost_all = [&](const std::atomic<bool>* stopped) {
    if (base_table) {
      refused = cost_section_arrays(
          *base_table, vehicles, plan, jobs, no_baseline,
          [&](long k, size_t v, const SectionRow& row, const SectionCost& cost) {
            baseline_costs[size_t(k) * vehicle_count + v] =
                gux::baseline_of(base_table->columns(), row, v, cost);
          },
          stopped);
      if (refused.row >= 0) {
        refused_in_baseline = true;
        return;
      }
    }
    refused = cost_section_arrays(
        sections, vehicles, plan, jobs,
        [&](long k, size_t v) -> const BaselineCost* {
          if (!base_table) return nullptr;
          return &baseline_costs[size_t(baseline_of_row[k]) * vehicle_count + v];
        },
        [&](long k, size_t v, const SectionRow&, const SectionCost& cost) {
          const size_t run = size_t(k) * vehicle_count + v;
          if (want_vehicle_km)
            km_out[run] = cost.outcome == RunOutcome::kCosted ? cost.vehicle_km : NAN;
          vehicle_items.set(run, vehicle_objects[v]);
          error_items.set(run, no_error_object);
          if (index_range) index_out[run] = index_range->first + index_range->second * k;
          if (!cost.ok()) texts.add(run, section_error(cost));
          float* single = single_out + run;
          for (const PlanColumn* column : singles) {
            *single = plan_value(*column, cost);
            single += runs;
          }
          double* value_out = double_out + run;
          for (const PlanColumn* column : doubles) {
            const float value = plan_value(*column, cost);
            *value_out = std::isfinite(value) ? written_value(value) : NAN;
            value_out += runs;
          }
        },
        stopped);
  };
  // The costing has a thread of its own, at one job too, so that the calling thread can
  // take Ctrl-C: it waits with the GIL released, taking it back between waits to check for
  // signals; a KeyboardInterrupt (or a failure of `meanwhile`) stops the workers between
  // batches, and the thread is joined before the exception goes on.
  std::atomic<bool> stop{false};
  std::exception_ptr failure;
  std::mutex done_mutex;
  std::condition_variable done_signal;
  bool done = false;
  std::thread costing([&] {
    try {
      cost_all(&stop);
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(done_mutex);
    done = true;
    done_signal.notify_all();
  });
  const bool beside = !meanwhile.is_none() && sections_threads(jobs) > 1;
  try {
    // With several threads, `meanwhile` runs while they cost; on one, after the costing.
    if (beside) meanwhile(columns);
    for (;;) {
      {
        const py::gil_scoped_release released;
        std::unique_lock lock(done_mutex);
        if (done_signal.wait_for(lock, kSignalPoll, [&] { return done; })) break;
      }
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
  } catch (...) {
    stop = true;
    const py::gil_scoped_release released;
    costing.join();
    throw;
  }
  costing.join();
  if (failure) std::rethrow_exception(failure);
  if (!meanwhile.is_none() && !beside) meanwhile(columns);
  if (refused_in_baseline) {
    raise_refusal(refused, "the baseline", baseline->row_names);
  } else {
    raise_refusal(refused, "the sections", row_names);
  }

  py::dict costed;
  costed["columns"] = columns;
  costed["singles"] = single_values;
  costed["doubles"] = double_values;
  // Every run was costed (none refused, none stopped): every item is set.
  costed["vehicle"] = vehicle_items.done(
      vehicle_texts, std::vector<py::ssize_t>(vehicle_texts.size(), py::ssize_t(count)));
  costed["error"] = error_items.done({no_error}, {py::ssize_t(runs)});
  costed["index"] = index_range ? py::object(index) : py::object(py::none());
  costed["error_runs"] = py::array(py::ssize_t(texts.runs().size()), texts.runs().data());
  costed["error_numbers"] = py::array(py::ssize_t(texts.numbers().size()), texts.numbers().data());
  costed["texts"] = texts.texts();
  costed["vehicle_km"] = want_vehicle_km ? py::object(vehicle_km) : py::object(py::none());
  return costed;
}

}  // namespace

void bind_sections(py::module_& m) {
  py::class_<Baseline>(m, "_Baseline")
      .def(py::init([](std::vector<std::string> names, std::vector<FloatArray> values, long count,
                       IndexArray rows, py::object row_names) {
             return Baseline{std::move(names), std::move(values), count, std::move(rows),
                             std::move(row_names)};
           }),
           py::arg("names"), py::arg("values"), py::arg("count"), py::arg("rows"),
           py::arg("row_names"));
  m.def(
      "_cost_sections",
      [](const std::vector<std::string>& names, const std::vector<FloatArray>& values, long count,
         const py::object& row_names, const std::vector<const PyDataSet*>& vehicles,
         const std::vector<std::string>& vehicle_names, const SectionsOptions& options,
         const std::optional<std::string>& language_file, int jobs,
         const std::optional<Baseline>& baseline, bool vehicle_km, const py::object& meanwhile,
         const std::optional<std::pair<long, long>>& index_range) {
        try {
          return cost_sections(names, values, count, row_names, vehicles, vehicle_names, options,
                               language_file, jobs, baseline, vehicle_km, meanwhile, index_range);
        } catch (const SectionsOptionError& e) {
          throw py::value_error(e.what());
        }
      },
      py::arg("names"), py::arg("values"), py::arg("count"), py::arg("row_names"),
      py::arg("vehicles"), py::arg("vehicle_names"), py::arg("options"), py::arg("language_file"),
      py::arg("jobs"), py::arg("baseline"), py::arg("vehicle_km"),
      py::arg("meanwhile") = py::none(), py::arg("index_range") = py::none(),
      R"(Costs `count` sections (`values`: an array for each number column of `names`) for
every vehicle on `jobs` threads (0: every core), the GIL released, by the plan of `options`,
against the baseline when given. Returns the plan's columns (name, heading, kind), the
float32 and float64 values (a row per column of that kind, a column per run, vehicles
inner; NaN where there is none), the vehicle column, an error column of "" and, for
`index_range` (start, step), the index of the row labels start + step x k, each label
repeated for every vehicle; the runs that failed (error_runs, in no order) with the
number of each one's error text (error_numbers, from 1) and the texts, and the vehicle-km
when asked for. `meanwhile`, when given, is called with the plan's columns (with the GIL)
while the workers cost, or after the costing on one thread.)");
  m.def("_sections_threads", &sections_threads, py::arg("jobs"));
  m.def("_first_not_finite", &first_not_finite, py::arg("columns"), py::arg("jobs"),
        "The first value of the float32 `columns` that is not finite, by column and then "
        "row: (the column's place, the row), or None; scanned on `jobs` threads.");
  m.def("_default_section_results", &default_section_results);
}

}  // namespace gux::python
