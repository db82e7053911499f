/*
 * Applies the rules of the sections job to frames that Python holds: it checks the options, tells
 * what each column is and pairs the sections with their baseline rows by id. The rules come from
 * the network headers; the code here calls them and turns what they throw into a ValueError that
 * names a row or column of a frame, since a frame has no file lines. Rows are named from a pair
 * that Python passes along, the index labels and the ids or None. The functions that word these
 * places are declared in bindings.h for the module's other bindings too.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bindings.h"
#include "network/baseline_ids.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"

namespace py = pybind11;

namespace gux::python {

namespace {

// What each column of a frame is to the job: "id", "input", "length", "traffic", "keep" or
// "ignored", by the rule the sections file's header follows.
std::vector<std::string> column_roles(const std::vector<std::string>& names,
                                      const std::vector<std::string>& vehicle_names,
                                      const SectionsOptions& options, bool baseline) {
  // A frame that the header rule refuses throws here, so the roles below are given for all columns
  // or for none.
  const SectionColumns columns =
      table_columns(names, vehicle_short_names(vehicle_names), options, baseline,
                    baseline ? "the baseline" : "the sections");
  // Indexed by the column's kind, so the words must stand in the order of that enum's values; a
  // new kind needs its word here at the same position.
  static const char* const kRoles[] = {"id", "input", "length", "traffic", "keep", "ignored"};
  std::vector<std::string> roles;
  for (const SectionColumn& column : columns.columns) roles.emplace_back(kRoles[column.kind]);
  return roles;
}

// For each section, the baseline row with its id, by codes that stand for the ids (equal
// ids, equal codes): one to one both ways, or a ValueError naming the rows. `section_rows`
// and `baseline_rows` name the frames' rows as row_place takes them.
IndexArray match_baseline(const IndexArray& section_codes, const IndexArray& baseline_codes,
                          const py::object& section_rows, const py::object& baseline_rows) {
  // The order of the three steps matters: all baseline ids go in first, then each section looks up
  // its own, then finish checks what is left. With baseline codes 7, 9 and section codes 9, 7 the
  // result is 1, 0: the baseline row for each section, in the sections' order.
  BaselineIds<long> ids;
  const long* section = section_codes.data();
  const long* base = baseline_codes.data();
  // Always throws. `in_baseline` says which frame the mismatch's row numbers belong to, and so
  // whose labels and ids name them.
  const auto fail = [&](const IdMismatch& mismatch, bool in_baseline) {
    const py::object& named = in_baseline ? baseline_rows : section_rows;
    // A negative `first` means that the mismatch has no other row to point to; the message then
    // gets an empty text for it.
    const std::string first =
        mismatch.first >= 0 ? "row " + row_label(named, mismatch.first) : std::string();
    throw py::value_error(
        row_place(in_baseline ? "the baseline" : "the sections", named, mismatch.place) +
        ", column id: " + id_mismatch_message(mismatch, row_id(named, mismatch.place), first));
  };
  for (long k = 0; k < baseline_codes.size(); ++k) {
    try {
      // Passes the row's number from 0 as its place, so that a mismatch brings back an index that
      // row_place can use directly.
      ids.add_baseline(base[k], k);
    } catch (const IdMismatch& mismatch) {
      fail(mismatch, true);
    }
  }
  IndexArray rows(section_codes.size());
  long* out = rows.mutable_data();
  for (long k = 0; k < section_codes.size(); ++k) {
    try {
      out[k] = ids.match_section(section[k], k);
    } catch (const IdMismatch& mismatch) {
      fail(mismatch, false);
    }
  }
  // A baseline row that no section has matched can be known only after the last section, so this
  // check cannot move up; its mismatch names a row of the baseline.
  try {
    ids.finish();
  } catch (const IdMismatch& mismatch) {
    fail(mismatch, true);
  }
  return rows;
}

}  // namespace

// `k` is the row's position from 0, not its label. The label goes through Python's str, so an
// integer or a date in the index reads as Python prints it.
std::string row_label(const py::object& rows, long k) {
  return py::str(rows[py::int_(0)][py::int_(k)]).cast<std::string>();
}

// The second item of `rows` is None for a frame without an id column; the label then stands in for
// the id.
std::string row_id(const py::object& rows, long k) {
  const py::object ids = rows[py::int_(1)];
  return ids.is_none() ? row_label(rows, k) : py::str(ids[py::int_(k)]).cast<std::string>();
}

std::string row_place(const char* what, const py::object& rows, long k) {
  std::string text = std::string(what) + ", row " + row_label(rows, k);
  // Asks for the ids itself, because row_id falls back on the label: without the test a frame with
  // no ids would read "row r7 (id "r7")".
  if (!rows[py::int_(1)].is_none()) text += " (id \"" + row_id(rows, k) + "\")";
  return text;
}

SectionColumns table_columns(const std::vector<std::string>& names,
                             const std::vector<std::string>& vehicle_names,
                             const SectionsOptions& options, bool baseline, const char* what) {
  try {
    return parse_sections_header(names, 1, vehicle_names,
                                 {options.keep, !baseline, options.strict});
  } catch (const SectionsInputError& e) {
    throw py::value_error(header_refusal(what, e));
  }
}

std::string column_place(const char* what, int column) {
  // The possessive follows the last letter: "the sections" takes an apostrophe alone, "the
  // baseline" takes 's.
  std::string text = std::string(what) + (std::string_view(what).ends_with('s') ? "'" : "'s");
  text += " columns";
  if (column > 0) text += ", column " + std::to_string(column);
  return text;
}

// Puts the place together from the error's column and bare message; a column of 0 names the
// columns as a whole.
std::string header_refusal(const char* what, const SectionsInputError& e) {
  return column_place(what, e.column()) + ": " + e.message();
}

void bind_job_rules(py::module_& m) {
  // The list fields are converted to new Python lists at each read, so options.keep.append("x")
  // changes a copy; Python has to assign the whole list.
  py::class_<SectionsOptions>(m, "_SectionsOptions")
      .def(py::init<>())
      .def_readwrite("results", &SectionsOptions::results)
      .def_readwrite("baseline", &SectionsOptions::baseline)
      .def_readwrite("discount_rate", &SectionsOptions::discount_rate)
      .def_readwrite("years", &SectionsOptions::years)
      .def_readwrite("traffic_growth", &SectionsOptions::traffic_growth)
      .def_readwrite("totals", &SectionsOptions::totals)
      .def_readwrite("keep", &SectionsOptions::keep)
      .def_readwrite("strict", &SectionsOptions::strict)
      .def_readwrite("labels", &SectionsOptions::labels)
      .def(py::pickle(
          [](const SectionsOptions& o) {
            // Saved by position: the function below reads the fields back in this order, so a new
            // field has to be added to both at the same place.
            return py::make_tuple(o.results, o.baseline, o.discount_rate, o.years, o.traffic_growth,
                                  o.totals, o.keep, o.strict, o.labels);
          },
          [](const py::tuple& t) {
            SectionsOptions o;
            o.results = t[0].cast<std::vector<int>>();
            o.baseline = t[1].cast<bool>();
            // An option that was not given travels as None and comes back as an empty optional, so
            // it stays distinct from 0.
            o.discount_rate = t[2].cast<std::optional<double>>();
            o.years = t[3].cast<std::optional<double>>();
            o.traffic_growth = t[4].cast<std::optional<double>>();
            o.totals = t[5].cast<bool>();
            o.keep = t[6].cast<std::vector<std::string>>();
            o.strict = t[7].cast<bool>();
            o.labels = t[8].cast<bool>();
            return o;
          }));
  m.def(
      "_check_options",
      [](const SectionsOptions& options) {
        try {
          // Asks for the Python spelling, so that the message names an option as the Python caller
          // writes it.
          check_sections_options(options, OptionSpelling::kPython);
        } catch (const SectionsOptionError& e) {
          throw py::value_error(e.what());
        }
      },
      py::arg("options"), "Raises ValueError naming the option the job refuses.");
  m.def("_column_roles", &column_roles, py::arg("names"), py::arg("vehicle_names"),
        py::arg("options"), py::arg("baseline"),
        "What each column of a frame is to the job, by the sections file's header rule.");
  m.def("_match_baseline", &match_baseline, py::arg("section_codes"), py::arg("baseline_codes"),
        py::arg("section_rows"), py::arg("baseline_rows"));
  m.def(
      "_column_place",
      [](const std::string& what, int column) { return column_place(what.c_str(), column); },
      py::arg("what"), py::arg("column"),
      "\"the sections' columns, column 3\": the column of a frame (from 1) in messages.");
  m.def(
      "_row_place",
      [](const std::string& what, const py::object& rows, long k) {
        return row_place(what.c_str(), rows, k);
      },
      py::arg("what"), py::arg("rows"), py::arg("k"),
      "\"the sections, row r7 (id \\\"S02\\\")\": the row k of a frame in messages.");
}

}  // namespace gux::python
