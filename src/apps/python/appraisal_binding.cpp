// gux.appraise's compiled part: the base and each alternative as column arrays, their rows
// matched by the caller, appraised section by section on `jobs` threads with the GIL
// released, by the appraisal's own options, states, figures and plan.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bindings.h"
#include "network/appraisal_cash_flows.h"
#include "network/appraisal_cells.h"
#include "network/appraisal_options.h"
#include "network/appraisal_plan.h"
#include "network/appraisal_programme.h"
#include "network/appraisal_section.h"
#include "network/appraisal_states.h"
#include "network/appraisal_totals.h"
#include "network/baseline_ids.h"
#include "network/exact_sum.h"
#include "network/section_arrays.h"
#include "network/sections_run.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// One frame as the job takes it: the number columns as float32, the appraisal's columns
// (in the order _appraisal_columns gives them) as float64, its rows' names as row_place
// takes them; for an alternative, its row for each row of the base.
struct Frame {
  std::string what;  // "the base", "the alternative overlay"
  // All the frame's column names; the places that find_appraisal_columns gives are indexes into
  // this list.
  std::vector<std::string> names;
  std::vector<FloatArray> values;
  // Entry c belongs to the c-th column that find_appraisal_columns finds in `names`, not to the
  // c-th name; table_of checks that the two counts agree.
  std::vector<DoubleArray> appraisal;
  long count = 0;
  py::object row_names;
  // rows[k] is the alternative's own row for row k of the base, the form in which
  // match_alternative returns it. It is not read for the base.
  IndexArray rows;
};

// The columns of `names` that are the appraisal's, by their place.
std::vector<int> appraisal_columns(const std::vector<std::string>& names,
                                   const std::vector<std::string>& vehicle_names) {
  // table_of makes the same search over the same names, so arrays passed in the order of these
  // places line up with Table::appraisal entry by entry.
  std::vector<int> places;
  for (const AppraisalColumn& column :
       find_appraisal_columns(names, vehicle_short_names(vehicle_names))) {
    places.push_back(column.column);
  }
  return places;
}

// A frame's arrays, each value checked as a sections file's cell is.
struct Table {
  SectionArrays arrays;
  // appraisal[c] says what the numbers in frame->appraisal[c] mean, so the two lists must stay in
  // the same order.
  std::vector<AppraisalColumn> appraisal;
  // Not owned: the Frame must outlive the Table and stay where it is, because cells() reads its
  // arrays through this pointer.
  const Frame* frame;

  void cells(long k, size_t vehicles, AppraisalCells& cells) const {
    // The worker passes the same object for row after row, so it is reset first; otherwise a value
    // of the previous row could remain.
    cells = AppraisalCells{};
    // One slot a vehicle has to exist before the values are set, and a slot that no column fills
    // stays without a value.
    cells.growth.assign(vehicles, std::nullopt);
    for (size_t c = 0; c < appraisal.size(); ++c) {
      const double value = frame->appraisal[c].data()[k];
      set_appraisal_value(appraisal[c], std::isnan(value) ? 0 : value, cells);  // empty is 0
    }
  }
};

Table table_of(const Frame& frame, const std::vector<std::string>& short_names,
               const SectionsOptions& options, bool alternative) {
  // All checks of a frame's content happen here, before the worker threads start and while the GIL
  // is held, which row_place needs to read the Python row names. The workers then read the rows
  // without checking them again.
  const SectionColumns columns =
      table_columns(frame.names, short_names, options, alternative, frame.what.c_str());
  std::vector<const float*> cells;
  for (const FloatArray& array : frame.values) {
    // Only raw pointers go on to SectionArrays, which carry no length, so the shape is compared
    // with `count` before the pointer is taken.
    if (array.ndim() != 1 || array.shape(0) != py::ssize_t(frame.count)) {
      throw py::value_error(frame.what + ": every column holds one value a section");
    }
    // The pointer borrows from the array held in `frame.values`; the numbers are not copied.
    cells.push_back(array.data());
  }
  Table table{SectionArrays(columns, std::move(cells), frame.count),
              find_appraisal_columns(frame.names, short_names), &frame};
  // From here on both lists are read with the same index c, so a missing or extra array has to be
  // refused first.
  if (table.appraisal.size() != frame.appraisal.size()) {
    throw py::value_error(frame.what + ": an array for each of the appraisal's columns");
  }
  // Rows are checked in order, and in each row the number columns come before the appraisal's, so
  // the error names the first faulty row of the frame.
  for (long k = 0; k < frame.count; ++k) {
    const ArrayRefusal refused = table.arrays.refusal(k);
    // A negative row in the refusal means that the row passed.
    if (refused.row >= 0) {
      throw py::value_error(row_place(frame.what.c_str(), frame.row_names, k) + ", column " +
                            refused.column + ": " + refused.message);
    }
    for (size_t c = 0; c < table.appraisal.size(); ++c) {
      const double value = frame.appraisal[c].data()[k];
      // NaN passes this test on purpose, since cells() reads it as an empty cell; only the two
      // infinities are refused here.
      if (std::isinf(value)) {
        throw py::value_error(row_place(frame.what.c_str(), frame.row_names, k) + ", column " +
                              frame.names[size_t(table.appraisal[c].column)] +
                              ": not a finite number");
      }
      // A null pointer means that the value is accepted; otherwise it points to the reason. The
      // number goes through Python's own str, so the message shows 0.1 as 0.1 and not as 0.100000.
      if (const char* why = appraisal_value_refusal(table.appraisal[c].field, value)) {
        throw py::value_error(row_place(frame.what.c_str(), frame.row_names, k) + ", column " +
                              frame.names[size_t(table.appraisal[c].column)] + ": " +
                              py::str(py::float_(value)).cast<std::string>() +
                              " is out of range: " + why);
      }
    }
  }
  return table;
}

// The distinct error texts, numbered from 1.
class ErrorTexts {
 public:
  // The first new text gets 1, the next new one 2, and a repeated text gets its earlier number
  // again. With several threads the numbers follow the order in which the texts arrive, so they
  // may differ between runs; only the text behind a number counts.
  int number(const std::string& text) {
    if (text.empty()) return 0;
    // All workers share one ErrorTexts, and the map and the list must change together for number n
    // to stay the text at texts_[n - 1].
    const std::lock_guard lock(mutex_);
    // emplace leaves an existing entry as it is, and the size is taken before push_back: with two
    // texts held, a new one gets 3 and lands at index 2.
    const auto [at, added] = numbers_.emplace(text, int(texts_.size()) + 1);
    if (added) texts_.push_back(text);
    return at->second;
  }
  // Returned without the lock, so it may be called only once no thread is adding; appraise reads
  // it after all workers have been joined.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::mutex mutex_;
  std::map<std::string, int> numbers_;
  std::vector<std::string> texts_;
};

// The double that gux-calc's text of `value` reads back as (a line's figure, a cash flow's
// stream); NaN for none.
double as_written(double value) {
  std::string text;
  append_figure(text, value);
  // from_chars leaves `read` untouched when it matches no number, so a text without one comes back
  // as this NaN.
  double read = NAN;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return read;
}

// The cash flows of a run of sections: each line's section (its place in the base), its
// alternative, vehicle (-1: all), year (-1: none), error number and streams as written.
struct Flows {
  // The five lists run in parallel, one entry a line, while `streams` is flat: stream s of line i
  // is at i * kCashFlowStreams + s.
  std::vector<long> section;
  std::vector<int> alternative, vehicle, year, error;
  std::vector<double> streams;  // kCashFlowStreams a line

  // Every list grows in the same call, which keeps them aligned; a list added to Flows has to be
  // filled here too.
  void add(long k, const CashFlowLine& line, ErrorTexts& texts) {
    section.push_back(k);
    alternative.push_back(int(line.alternative));
    vehicle.push_back(int(line.vehicle));
    year.push_back(line.year);
    // No error gives 0, as an empty text does in ErrorTexts, and the numbers are shared with the
    // errors of the appraisal's own lines.
    error.push_back(line.error == nullptr ? 0 : texts.number(*line.error));
    for (const double value : line.streams) streams.push_back(as_written(value));
  }
};

template <typename T>
py::array_t<T> joined(const std::vector<Flows>& parts, std::vector<T> Flows::*field) {
  // The sizes are summed first so that the array is allocated once. Each part covers one run of
  // base rows and the parts are in thread order, so joining them end to end gives the lines in the
  // base's order.
  size_t size = 0;
  for (const Flows& part : parts) size += (part.*field).size();
  py::array_t<T> out{py::ssize_t(size)};
  T* at = out.mutable_data();
  // std::copy returns the place after the last element written, which is where the next part
  // begins.
  for (const Flows& part : parts) at = std::copy((part.*field).begin(), (part.*field).end(), at);
  return out;
}

// The cash flows as Python makes its frame of them: the columns (name, kind), the lines'
// arrays, the streams a row each, and the vehicle column's texts by vehicle + 1.
py::dict cash_flows_out(const AppraisalPlan& plan, const std::vector<Flows>& parts,
                        const std::vector<std::string>& vehicle_names) {
  py::list columns;
  for (const CashFlowColumn& column : cash_flow_columns(plan)) {
    // Stream columns keep this kind; the other cases replace it with a word that names what fills
    // the column.
    const char* kind = "float64";
    switch (column.value) {
      case CashFlowValue::kId:
        kind = "id";
        break;
      case CashFlowValue::kKeep:
        kind = "keep";
        break;
      case CashFlowValue::kAlternative:
        kind = "alternative";
        break;
      case CashFlowValue::kYear:
        kind = "year";
        break;
      case CashFlowValue::kVehicle:
        kind = "vehicle";
        break;
      case CashFlowValue::kError:
        kind = "error";
        break;
      case CashFlowValue::kStream:
        break;
    }
    columns.append(py::make_tuple(column.name, kind));
  }
  size_t lines = 0;
  for (const Flows& part : parts) lines += part.section.size();
  DoubleArray streams({py::ssize_t(kCashFlowStreams), py::ssize_t(lines)});
  double* stream_out = streams.mutable_data();
  // Counts on across the parts, unlike k, which starts again at 0 in each of them.
  size_t line = 0;
  for (const Flows& part : parts) {
    for (size_t k = 0; k < part.section.size(); ++k, ++line) {
      for (size_t s = 0; s < kCashFlowStreams; ++s) {
        stream_out[s * lines + line] = part.streams[k * kCashFlowStreams + s];
      }
    }
  }
  std::vector<std::string> vehicles;
  // Starts at -1 so that the text for all vehicles is at index 0; two vehicles give three texts.
  // The cast keeps the comparison signed: against an unsigned size, -1 would become a huge number
  // and the loop would not run.
  for (long v = -1; v < long(vehicle_names.size()); ++v) {
    vehicles.push_back(cash_flow_vehicle(vehicle_names, v));
  }
  py::dict out;
  out["columns"] = columns;
  out["section"] = joined(parts, &Flows::section);
  out["alternative"] = joined(parts, &Flows::alternative);
  out["vehicle"] = joined(parts, &Flows::vehicle);
  out["vehicles"] = vehicles;
  out["year"] = joined(parts, &Flows::year);
  out["errors"] = joined(parts, &Flows::error);
  out["streams"] = streams;
  return out;
}

using Parts = std::vector<double>;
// An alternative's totals as Python holds them between partitions: the parts of each sum
// (exact, so any order of merging gives the same totals) and the counts.
using PyTotals = std::tuple<std::vector<Parts>, std::vector<Parts>, std::vector<Parts>, Parts,
                            Parts, Parts, long, long>;

std::vector<Parts> parts_of(const std::vector<ExactSum>& sums) {
  std::vector<Parts> parts;
  parts.reserve(sums.size());
  // The parts are handed over instead of one rounded double, so that sums_of can rebuild a sum
  // that still merges exactly.
  for (const ExactSum& sum : sums) parts.push_back(sum.parts());
  return parts;
}

std::vector<ExactSum> sums_of(const std::vector<Parts>& parts) {
  std::vector<ExactSum> sums;
  sums.reserve(parts.size());
  for (const Parts& p : parts) sums.emplace_back(p);
  return sums;
}

PyTotals py_totals(const AlternativeTotals& t) {
  // The places in this tuple are a contract with totals_of. Several neighbours have the same type,
  // so the compiler would not notice two of them swapped on one side only.
  return {parts_of(t.benefit),  parts_of(t.operating),      parts_of(t.time),
          t.capital.parts(),    t.road_maintenance.parts(), t.residual.parts(),
          t.sections_appraised, t.sections_failed};
}

AlternativeTotals totals_of(const PyTotals& p) {
  AlternativeTotals t;
  // Reads the fields by place in the order py_totals writes them; a change to one function or to
  // PyTotals needs the same change in the others.
  t.benefit = sums_of(std::get<0>(p));
  t.operating = sums_of(std::get<1>(p));
  t.time = sums_of(std::get<2>(p));
  t.capital = ExactSum(std::get<3>(p));
  t.road_maintenance = ExactSum(std::get<4>(p));
  t.residual = ExactSum(std::get<5>(p));
  t.sections_appraised = std::get<6>(p);
  t.sections_failed = std::get<7>(p);
  return t;
}

// gux-calc appraise's --summary and, with a budget, --programme documents from the totals of
// each part of the network (one PyTotals an alternative each) and each line's capital
// increment, NPV and failure, the lines in the base's order, `ids` the sections'.
py::dict documents(const std::vector<std::vector<PyTotals>>& parts, const DoubleArray& capital,
                   const DoubleArray& npv, const py::array_t<bool>& failed,
                   const std::vector<std::string>& ids, const std::vector<std::string>& names,
                   double discount_rate, std::optional<double> budget) {
  const size_t alternatives = names.size();
  // Begins with 0 years, where appraise passes the period's, because the number of years is not
  // among the arguments here.
  AppraisalTotals network(alternatives, 0);
  for (const std::vector<PyTotals>& part : parts) {
    // Totals are merged by place, so every part must list the same number of alternatives, in the
    // order of `names`.
    if (part.size() != alternatives) throw py::value_error("totals for each alternative");
    std::vector<AlternativeTotals> totals;
    totals.reserve(part.size());
    for (const PyTotals& alternative : part) totals.push_back(totals_of(alternative));
    network.add(AppraisalTotals(std::move(totals)));
  }
  py::dict out;
  // Declared outside the branch because the summary below takes its address; without a budget it
  // stays empty and is not passed on.
  Programme chosen;
  if (budget) {
    const size_t lines = ids.size() * alternatives;
    // The loop below reads the arrays through raw pointers, so their sizes are compared first.
    // Without a budget neither these arrays nor the ids are looked at.
    if (size_t(capital.size()) != lines || size_t(npv.size()) != lines ||
        size_t(failed.size()) != lines) {
      throw py::value_error("a capital, NPV and failure for each section and alternative");
    }
    ProgrammeFrontiers frontiers;
    std::vector<AlternativeValue> values(alternatives);
    for (size_t k = 0; k < ids.size(); ++k) {
      for (size_t a = 0; a < alternatives; ++a) {
        const size_t line = k * alternatives + a;
        values[a] = {capital.data()[line], npv.data()[line], failed.data()[line]};
      }
      frontiers.add_section(values);
    }
    // The choice weighs the sections against one budget, so it comes after all of them have been
    // added.
    chosen = choose_programme(frontiers, *budget);
    // Sections were added in the order of `ids`, so k finds the name of the k-th one. The explicit
    // return type keeps the lambda from copying the string.
    out["programme"] = programme_document(names, frontiers, chosen,
                                          [&](size_t k) -> const std::string& { return ids[k]; });
  }
  // A null programme is what tells a run without a budget from one with a budget of 0, since both
  // pass 0 as the amount.
  out["summary"] = appraisal_summary_document(names, network, discount_rate,
                                              {budget.value_or(0), budget ? &chosen : nullptr});
  return out;
}

// Runs in three stages: with the GIL held it checks the options and frames and allocates the
// result arrays; without the GIL the workers fill them, each for its own run of base rows; with
// the GIL again it packs the arrays and the merged totals into a dict.
py::dict appraise(const Frame& base, const std::vector<Frame>& alternatives,
                  const std::vector<const PyDataSet*>& vehicle_sets,
                  const std::vector<std::string>& vehicle_names, const AppraisalOptions& options,
                  int jobs, bool cash_flows) {
  // The option checks throw their own exception type, which is turned into a ValueError here, its
  // message spelled for Python options.
  try {
    check_appraisal_options(options, OptionSpelling::kPython);
    check_jobs(jobs, OptionSpelling::kPython);
  } catch (const SectionsOptionError& e) {
    throw py::value_error(e.what());
  }
  // Frames and alternative names are paired by place from here on.
  if (alternatives.size() != options.alternatives.size()) {
    throw py::value_error("a frame for each alternative");
  }
  std::vector<SectionVehicle> vehicles;
  for (size_t v = 0; v < vehicle_sets.size(); ++v) {
    vehicles.push_back({vehicle_names[v], vehicle_sets[v]->data});
  }
  const std::vector<std::string> short_names = vehicle_short_names(vehicle_names);
  const Table base_table = table_of(base, short_names, options.sections, false);
  // A reference into base_table, which the plan and every worker's states use, so base_table has
  // to live until the end of the function.
  const SectionColumns& columns = base_table.arrays.columns();
  // A column place below 0 means that the base has no such column.
  const bool all_traffic =
      columns.length_column >= 0 &&
      std::all_of(columns.traffic_columns.begin(), columns.traffic_columns.end(),
                  [](int column) { return column >= 0; });
  if (!all_traffic) {
    throw py::value_error("the base needs a length and an aadt.NAME column for each vehicle");
  }
  std::vector<Table> tables;
  // The loop variable has to be a reference: each Table keeps a pointer to its Frame, and a
  // pointer to a copy would dangle after the iteration.
  for (const Frame& frame : alternatives) {
    tables.push_back(table_of(frame, short_names, options.sections, true));
    if (frame.rows.size() != base.count) throw py::value_error("a row for each section");
  }
  const AppraisalPlan plan = plan_appraisal(columns, options);
  const size_t count = size_t(base.count);
  const size_t alternative_count = alternatives.size();
  const size_t lines = count * alternative_count;
  // Entry c is also row c of figure_values. The pointers go into plan.columns, which is not
  // changed after this.
  std::vector<const AppraisalPlanColumn*> figures;
  for (const AppraisalPlanColumn& column : plan.columns) {
    if (column.value == AppraisalValue::kFigure) figures.push_back(&column);
  }
  DoubleArray figure_values({py::ssize_t(figures.size()), py::ssize_t(lines)});
  py::array_t<int> errors{py::ssize_t(lines)};
  py::array_t<int> best{py::ssize_t(count)};
  // The raw pointers are taken while the GIL is still held, so that the workers can write the
  // numbers without touching a Python object.
  double* figure_out = figure_values.mutable_data();
  int* error_out = errors.mutable_data();
  int* best_out = best.mutable_data();
  ErrorTexts texts;
  const AppraisalPeriod period{options.discount_rate(), options.years()};
  DoubleArray capital{py::ssize_t(lines)};
  DoubleArray npv{py::ssize_t(lines)};
  py::array_t<bool> failed{py::ssize_t(lines)};
  double* capital_out = capital.mutable_data();
  double* npv_out = npv.mutable_data();
  bool* failed_out = failed.mutable_data();

  // Appraises the base rows from `first` up to but not including `end`. Its working objects are
  // local, so each thread has its own; threads share for writing only the output arrays, where
  // each has its own rows, and the locked error texts.
  const auto appraise_rows = [&](size_t first, size_t end, AppraisalTotals& totals, Flows& flows) {
    AppraisalStates builder(vehicles, short_names, options);
    SectionAppraisal appraisal;
    SectionRow row;
    AppraisalCells cells;
    // One row and one set of cells for each alternative, since build() is given all alternatives
    // of a section together. The vectors keep their size, so the pointers stored in `sources` stay
    // valid.
    std::vector<SectionRow> own_rows(alternative_count);
    std::vector<AppraisalCells> own_cells(alternative_count);
    std::vector<StateSource> sources(alternative_count);
    for (size_t k = first; k < end; ++k) {
      base_table.arrays.fill(long(k), row);
      base_table.cells(long(k), vehicles.size(), cells);
      for (size_t a = 0; a < alternative_count; ++a) {
        // The alternative may list its sections in another order than the base; this is its row
        // for the same section.
        const long at = alternatives[a].rows.data()[k];
        tables[a].arrays.fill(at, own_rows[a]);
        tables[a].cells(at, vehicles.size(), own_cells[a]);
        sources[a] = {&tables[a].arrays.columns(), &own_rows[a], &own_cells[a]};
      }
      appraisal.appraise(builder.build({&columns, &row, &cells}, sources), vehicle_names, period);
      best_out[k] = appraisal.best();
      for (size_t a = 0; a < alternative_count; ++a) {
        const AlternativeAppraisal& alternative = appraisal.alternative(a);
        const size_t line = k * alternative_count + a;
        for (size_t c = 0; c < figures.size(); ++c) {
          // `figure` is a pointer to a member of the figures, so one loop serves every figure
          // column; a failed alternative gives NaN in all of them.
          const double value = alternative.failed() ? NAN : alternative.figures.*figures[c]->figure;
          // One row a figure, one column a line. With 4 sections and 2 alternatives there are 8
          // lines, so figure 1 of section 3 and alternative 0 is at 1 * 8 + 6 = 14.
          figure_out[c * lines + line] = as_written(value);
        }
        // A line that did not fail can still carry a text, the reasons kept with its figures; an
        // empty one gives 0.
        error_out[line] =
            texts.number(alternative.failed() ? alternative.error : alternative.figures.reasons);
        // Capital and NPV are kept as computed, not passed through as_written, because documents()
        // calculates with them. They are stored for failed lines too, so `failed` has to be read
        // with them.
        capital_out[line] = alternative.increment.capital;
        npv_out[line] = alternative.figures.npv;
        failed_out[line] = alternative.failed();
      }
      totals.add_section(appraisal);
      if (cash_flows) {
        for_each_cash_flow(appraisal, vehicles.size(),
                           [&](const CashFlowLine& line) { flows.add(long(k), line, texts); });
      }
    }
  };
  AppraisalTotals network(alternative_count, period.years);
  // Declared outside the block because cash_flows_out needs the GIL and reads them after it.
  std::vector<Flows> flows;
  {
    // Until this block ends nothing may touch a Python object. The destructor takes the GIL back,
    // also when an exception leaves the block, so pybind11 holds it when it raises the Python
    // error.
    const py::gil_scoped_release released;
    // No more threads than sections: 8 threads asked for and 3 sections give 3. The lower bound of
    // 1 gives an empty base one worker with no rows and keeps the divisions below from dividing by
    // 0.
    const size_t threads = std::min(size_t(sections_threads(jobs)), std::max<size_t>(1, count));
    std::vector<std::thread> workers;
    // Each thread has its own slot, so no lock is needed.
    std::vector<std::exception_ptr> failures(threads);
    std::vector<AppraisalTotals> totals(threads, AppraisalTotals(alternative_count, period.years));
    flows.resize(threads);
    for (size_t t = 0; t < threads; ++t) {
      // `t` is captured by value because the loop goes on changing it while the thread runs;
      // everything else is captured by reference and outlives the joins.
      workers.emplace_back([&, t] {
        try {
          // Neighbouring runs share their bound, so no row is left out or done twice: 10 rows on 3
          // threads split into 0 to 3, 3 to 6 and 6 to 10, each end excluded.
          appraise_rows(count * t / threads, count * (t + 1) / threads, totals[t], flows[t]);
        } catch (...) {
          // An exception that left the thread's function would end the whole process, so it is
          // kept and thrown again on the calling thread.
          failures[t] = std::current_exception();
        }
      });
    }
    // All threads are joined before any failure is thrown again, as the others may still be
    // writing and destroying a joinable thread ends the process.
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures) {
      // With several failures, the one from the earliest run of rows is thrown, whichever came
      // first in time.
      if (failure) std::rethrow_exception(failure);
    }
    for (const AppraisalTotals& part : totals) network.add(part);  // exact: any order
  }

  py::list plan_columns;
  for (const AppraisalPlanColumn& column : plan.columns) {
    // The columns that keep this kind are the rows of `figures`, in the same order.
    const char* kind = "float64";
    switch (column.value) {
      case AppraisalValue::kId:
        kind = "id";
        break;
      case AppraisalValue::kKeep:
        kind = "keep";
        break;
      case AppraisalValue::kAlternative:
        kind = "alternative";
        break;
      case AppraisalValue::kBest:
        kind = "best";
        break;
      case AppraisalValue::kError:
        kind = "error";
        break;
      case AppraisalValue::kFigure:
        break;
    }
    plan_columns.append(py::make_tuple(column.name, kind));
  }
  py::dict out;
  out["columns"] = plan_columns;
  out["figures"] = figure_values;
  out["errors"] = errors;
  // Number n in `errors` is the text at index n - 1 of this list; 0 stands for no text.
  out["texts"] = texts.texts();
  out["best"] = best;
  // The pieces of the summary and the programme, which documents() puts together.
  py::list totals;
  for (const AlternativeTotals& alternative : network.alternatives()) {
    totals.append(py_totals(alternative));
  }
  out["totals"] = totals;
  out["capital"] = capital;
  out["npv"] = npv;
  out["failed"] = failed;
  if (cash_flows) out["cash_flows"] = cash_flows_out(plan, flows, vehicle_names);
  return out;
}

// For each row of the base, the row of the alternative `name` with its id, by codes that
// stand for the ids (equal ids, equal codes): one to one both ways, or a ValueError in the
// words gux-calc appraise uses for its files, naming the rows (`base_rows`, `rows`: the
// frames' rows as row_place takes them).
IndexArray match_alternative(const IndexArray& base_codes, const IndexArray& codes,
                             const py::object& base_rows, const py::object& rows_named,
                             const std::string& name) {
  // Works in three passes: note each base code's row, put each row of the alternative at its base
  // row, then look for base rows left over. Base codes 5, 7, 9 and alternative codes 9, 5, 7 give
  // the rows 1, 2, 0.
  const std::string what = "the alternative " + name;
  // Always throws, so the code after a call to it is not reached; the loops rely on that, for
  // instance before they use `at` as an index.
  const auto fail = [](const std::string& place, const std::string& message) {
    throw py::value_error(place + ", column id: " + message);
  };
  BaselineIds<long> known;
  const long* base = base_codes.data();
  for (long k = 0; k < base_codes.size(); ++k) {
    try {
      // Throws when the code is already there, that is when the base repeats an id; `first` in the
      // mismatch is the earlier row, named in the message.
      known.add_baseline(base[k], k);
    } catch (const IdMismatch& mismatch) {
      fail(row_place("the base", base_rows, k),
           id_mismatch_message(mismatch, row_id(base_rows, k),
                               "row " + row_label(base_rows, mismatch.first)));
    }
  }
  IndexArray rows(base_codes.size());
  long* out = rows.mutable_data();
  // -1 marks a base row without a partner, which the two loops below test for.
  std::fill(out, out + rows.size(), -1L);
  const long* own = codes.data();
  for (long k = 0; k < codes.size(); ++k) {
    const long at = known.find(own[k]);
    if (at < 0) {
      fail(row_place(what.c_str(), rows_named, k),
           "the section \"" + row_id(rows_named, k) + "\" is not in the base");
    }
    // An earlier row of the alternative already took this base row, so the id stands twice in the
    // alternative; out[at] still holds that earlier row for the message.
    if (out[at] >= 0) {
      fail(row_place(what.c_str(), rows_named, k),
           id_mismatch_message({IdMismatch::kSecondInSections, k}, row_id(rows_named, k),
                               "row " + row_label(rows_named, out[at])));
    }
    out[at] = k;
  }
  // Can only be checked at the end, since the rows of the alternative may come in any order.
  for (long k = 0; k < rows.size(); ++k) {
    if (out[k] < 0) {
      fail(row_place("the base", base_rows, k),
           "the section \"" + row_id(base_rows, k) + "\" is not in " + what);
    }
  }
  return rows;
}

}  // namespace

void bind_appraisal(py::module_& m) {
  m.def("_match_alternative", &match_alternative, py::arg("base_codes"), py::arg("codes"),
        py::arg("base_rows"), py::arg("rows"), py::arg("name"));
  py::class_<Frame>(m, "_AppraisalFrame")
      .def(py::init([](std::string what, std::vector<std::string> names,
                       std::vector<FloatArray> values, std::vector<DoubleArray> appraisal,
                       long count, py::object row_names, IndexArray rows) {
             // Moves the arguments in. The Frame then holds references to the arrays, which keeps
             // the numbers behind the raw pointers alive while it exists.
             return Frame{
                 std::move(what), std::move(names),     std::move(values), std::move(appraisal),
                 count,           std::move(row_names), std::move(rows)};
           }),
           py::arg("what"), py::arg("names"), py::arg("values"), py::arg("appraisal"),
           py::arg("count"), py::arg("row_names"), py::arg("rows"));
  m.def("_appraisal_columns", &appraisal_columns, py::arg("names"), py::arg("vehicle_names"),
        "The places of the appraisal's columns among `names`, in the order _appraise takes "
        "their arrays.");
  m.def(
      "_appraise",
      [](const Frame& base, const std::vector<Frame>& alternatives,
         const std::vector<const PyDataSet*>& vehicles,
         const std::vector<std::string>& vehicle_names,
         const std::vector<std::string>& alternative_names, const SectionsOptions& job,
         const std::vector<std::pair<std::string, double>>& vehicle_growth, int jobs,
         std::optional<double> budget, bool cash_flows) {
        AppraisalOptions options;
        options.sections = job;
        options.alternatives = alternative_names;
        options.vehicle_growth = vehicle_growth;
        options.budget = budget;  // checked with the other options
        // A programme is asked for exactly when a budget is given, even a budget of 0.
        options.programme = budget.has_value();
        return appraise(base, alternatives, vehicles, vehicle_names, options, jobs, cash_flows);
      },
      py::arg("base"), py::arg("alternatives"), py::arg("vehicles"), py::arg("vehicle_names"),
      py::arg("alternative_names"), py::arg("options"), py::arg("vehicle_growth"), py::arg("jobs"),
      py::arg("budget") = py::none(), py::arg("cash_flows") = false,
      R"(Appraises every section of `base` against each alternative (each frame's `rows`:
its row for each base row) for every vehicle on `jobs` threads (0: every core), the GIL
released. Returns the plan's columns (name, kind), the figures as float64 (a row per figure
column, a column per line, alternatives inner; NaN where there is none) as gux-calc writes
them, each line's error number (0 for none) with the texts they stand for, from 1, and
each section's best alternative (-1 for the base); and the pieces of the summary and the
programme: the totals, and each line's capital increment, NPV and failure. With
`cash_flows`, also gux-calc appraise's --cash-flows: its columns (name, kind), each line's
section, alternative, vehicle (-1: all; the vehicle column's texts by vehicle + 1), year
(-1: none) and error number, and the streams as gux-calc writes them (a row a stream).)");
  m.def("_appraisal_documents", &documents, py::arg("totals"), py::arg("capital"), py::arg("npv"),
        py::arg("failed"), py::arg("ids"), py::arg("alternative_names"), py::arg("discount_rate"),
        py::arg("budget"),
        "gux-calc appraise's --summary (and with a budget its --programme) from the pieces "
        "of every part of the network, the lines in the base's order.");
}

}  // namespace gux::python
