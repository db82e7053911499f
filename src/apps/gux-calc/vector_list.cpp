/*
 * Builds the input and result lists as rows of named cells, then renders them as text, CSV or
 * JSON. The row builders decide the columns and their order, and the renderers know nothing of
 * their meaning. Headings come from the first row, so a list needs at least one row, and its rows
 * must have the same cells in the same order. A value that does not exist is therefore an absent
 * cell, not a missing one.
 */
#include "vector_list.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/input_ranges.h"
#include "core/item_table.h"
#include "core/json_writer.h"
#include "core/number_format.h"
#include "core/vector_units.h"
#include "core/vectors.h"
#include "platform/cp437_unicode.h"
#include "script_text.h"

namespace gux::calc {

namespace {

constexpr int kVehicleClassInput = 13;

// One line of a list: named cells in column order, each a text or absent (json null).
struct Cell {
  // A view, not a copy: it must refer to text that outlives the row, such as the literals used
  // below.
  std::string_view name;
  std::string text;
  bool number = false;  // written bare in json
  bool present = true;
  // JSON writes this value, while text and CSV write the string in `text`, so a number cell has to
  // fill both.
  float value = 0;  // of a number
};
using Row = std::vector<Cell>;

// Strips spaces only. Text that is all spaces gives an empty string; the early return keeps npos
// from reaching substr, which would throw.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Cell text_cell(std::string_view name, std::string text) {
  return {name, std::move(text), false, true};
}
// No value gives an absent cell with empty text and 0 as a filler that is not to be printed.
Cell number_cell(std::string_view name, std::optional<float> value) {
  return {name, value ? value_text(*value) : "", true, value.has_value(), value.value_or(0)};
}

// Every input a section may set: the data items of the pages and the vehicle class.
std::vector<Row> input_rows(const LabelTables* labels) {
  std::vector<Row> rows;
  // An item of 0 means that the input has no item number on its page, and the cell is then absent.
  // An input without a range likewise gets absent low, high and range cells, so the columns still
  // line up.
  const auto add = [&](int i, int page, int item) {
    const InputRange* range = input_range(i);
    const std::string label =
        labels != nullptr ? trimmed(cp437_to_utf8(input_item_text(labels->input_label(i)))) : "";
    rows.push_back({
        text_cell("input", "V" + std::to_string(i)),
        number_cell("page", float(page)),
        number_cell("item", item > 0 ? std::optional<float>(float(item)) : std::nullopt),
        {"label", label, false, labels != nullptr},
        text_cell("unit", std::string(input_unit(i))),
        number_cell("low", range != nullptr ? std::optional<float>(range->low) : std::nullopt),
        number_cell("high", range != nullptr ? std::optional<float>(range->high) : std::nullopt),
        {"range", range != nullptr ? range->message : "", false, range != nullptr},
        text_cell("part", is_road_input(i) ? "road" : "vehicle"),
    });
  };
  for (int page = 1; page <= 9; ++page) {
    // The vehicle class is not among the numbered items of its page, so it is added by hand ahead
    // of them.
    if (page == 2) add(kVehicleClassInput, 2, 0);
    for (int k = 1; k <= item_count(page); ++k) add(item_index(page, k), page, k);
  }
  return rows;
}

// Every result the model computes, R(2) to R(70).
std::vector<Row> result_rows(const LabelTables* labels) {
  std::vector<Row> rows;
  for (int i = 2; i <= 70; ++i) {
    const std::string label =
        labels != nullptr ? trimmed(cp437_to_utf8(label_only_text(labels->result_label(i)))) : "";
    rows.push_back({
        text_cell("result", "R" + std::to_string(i)),
        number_cell("page", float(page_of(i))),
        number_cell("line", float(line_of(i))),
        {"label", label, false, labels != nullptr},
        text_cell("unit", std::string(result_unit(i))),
    });
  }
  return rows;
}

// The first row supplies the heading line, and lines end in CR LF.
std::string render_csv(const std::vector<Row>& rows) {
  std::string out;
  for (size_t k = 0; k < rows.front().size(); ++k) {
    if (k > 0) out += ',';
    out += csv_string(std::string(rows.front()[k].name));
  }
  out += "\r\n";
  for (const Row& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) {
      if (k > 0) out += ',';
      // The comma is already written, so an absent cell still holds its column: a row without low
      // and high keeps two empty fields there.
      if (!row[k].present) continue;
      out += row[k].number ? row[k].text : csv_string(row[k].text);
    }
    out += "\r\n";
  }
  return out;
}

std::string render_json(const std::vector<Row>& rows) {
  std::string out;
  JsonWriter json(out);
  json.begin_array(JsonWriter::Wrap::kLines);
  for (const Row& row : rows) {
    json.begin_object();
    for (const Cell& cell : row) {
      json.key(cell.name);
      // Absence is tested first because an absent number still has the value 0 and would otherwise
      // be written as a real zero.
      if (!cell.present) {
        json.null();
      } else if (cell.number) {
        json.number(cell.value);
      } else {
        json.utf8_string(cell.text);
      }
    }
    json.end_object();
  }
  json.end_array().end_line();
  return out;
}

// Aligned columns under a heading line; the label, the widest, last but for the range.
std::string render_text(const std::vector<Row>& rows) {
  // Each width starts at its heading and grows to the longest cell below, so the subtraction in
  // `line` cannot go below zero. A column 6 wide holding "V13" gets 3 + 2 spaces after it.
  std::vector<size_t> widths(rows.front().size());
  for (size_t k = 0; k < widths.size(); ++k) widths[k] = rows.front()[k].name.size();
  for (const Row& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].text.size());
  }
  const auto line = [&](const std::vector<std::string_view>& cells) {
    std::string out;
    for (size_t k = 0; k < cells.size(); ++k) {
      out += cells[k];
      if (k + 1 < cells.size()) out.append(widths[k] - cells[k].size() + 2, ' ');
    }
    // Drops the padding left by empty cells at the end. For a line of spaces only, npos + 1 wraps
    // to 0 and the whole line is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\n";
  };
  std::vector<std::string_view> cells;
  // The views point into `rows`, which stays unchanged while the lines are built.
  for (const Cell& cell : rows.front()) cells.push_back(cell.name);
  std::string out = line(cells);
  for (const Row& row : rows) {
    cells.clear();
    for (const Cell& cell : row) cells.push_back(cell.text);
    out += line(cells);
  }
  return out;
}

std::string render(ListFormat format, const std::vector<Row>& rows) {
  switch (format) {
    case ListFormat::kCsv:
      return render_csv(rows);
    case ListFormat::kJson:
      return render_json(rows);
    // Text leaves the switch, so the function has a result on every path.
    case ListFormat::kText:
      break;
  }
  return render_text(rows);
}

}  // namespace

// Any other name, the empty one included, means text; an unknown name is not reported here.
ListFormat list_format_named(const std::string& name) {
  if (name == "csv") return ListFormat::kCsv;
  if (name == "json") return ListFormat::kJson;
  return ListFormat::kText;
}

std::string render_input_list(ListFormat format, const LabelTables* labels) {
  return render(format, input_rows(labels));
}

std::string render_result_list(ListFormat format, const LabelTables* labels) {
  return render(format, result_rows(labels));
}

}  // namespace gux::calc
