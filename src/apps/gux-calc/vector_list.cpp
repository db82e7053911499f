#include "vector_list.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/input_ranges.h"
#include "core/item_table.h"
#include "core/json_writer.h"
#include "core/number_format.h"
#include "core/script_names.h"
#include "core/vector_units.h"
#include "core/vectors.h"
#include "network/sections_csv.h"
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

Cell text_cell(std::string_view name, std::string text) {
  return {name, std::move(text), false, true};
}
// No value gives an absent cell with empty text and 0 as a filler that is not to be printed.
Cell number_cell(std::string_view name, std::optional<float> value) {
  return {name, value ? value_text(*value) : "", true, value.has_value(), value.value_or(0)};
}

// Every column a sections file may have: the inputs a section may set (the data items of
// the pages and the vehicle class), then the columns that are no inputs.
std::vector<Row> input_rows(const LabelTables* labels) {
  std::vector<Row> rows;
  const auto add = [&](int i, int page, int item) {
    const InputRange* range = input_range(i);
    const std::string label = labels != nullptr ? input_label_text(*labels, i) : "";
    rows.push_back({
        text_cell("input", input_name(i)),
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
    if (page == 2) add(kVehicleClassInput, 2, 0);
    for (int k = 1; k <= item_count(page); ++k) add(item_index(page, k), page, k);
  }
  return rows;
}

// The columns of a sections file that are no inputs: the section's own, the appraisal's
// and the kept ones. `as_inputs`: with the cells of an input's row (for csv and json, one
// list); else only those that say something (for the text's second table).
std::vector<Row> other_column_rows(bool as_inputs) {
  std::vector<Row> rows;
  for (const SectionFileColumn& column : section_file_columns()) {
    const bool low = !std::isnan(column.low);
    const Cell low_cell = number_cell("low", low ? std::optional<float>(column.low) : std::nullopt);
    if (!as_inputs) {
      rows.push_back({text_cell("column", column.name), text_cell("unit", column.unit), low_cell,
                      text_cell("part", column.part), text_cell("label", column.what)});
      continue;
    }
    rows.push_back({
        text_cell("input", column.name),
        number_cell("page", std::nullopt),
        number_cell("item", std::nullopt),
        text_cell("label", column.what),
        text_cell("unit", column.unit),
        low_cell,
        number_cell("high", std::nullopt),
        {"range", column.refusal, false, low},
        text_cell("part", column.part),
    });
  }
  return rows;
}

// Every result the model computes, R(2) to R(70).
std::vector<Row> result_rows(const LabelTables* labels) {
  std::vector<Row> rows;
  for (int i = 2; i <= 70; ++i) {
    const std::string label = labels != nullptr ? result_label_text(*labels, i) : "";
    rows.push_back({
        text_cell("result", result_name(i)),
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

// The words of `text` in lines of at most `width` characters (a longer word alone).
std::vector<std::string> wrapped_lines(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find(' ', from);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(from, end - from);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    from = end + 1;
  }
  return lines;
}

// Aligned columns under a heading line, within 80 columns: the label, the widest, wraps
// onto lines of its own when the row would be wider. The range's message is left to csv
// and json (low and high give its numbers).
std::string render_text(const std::vector<Row>& rows) {
  constexpr size_t kLineWidth = 80;
  constexpr size_t kGap = 2;
  std::vector<size_t> shown;
  for (size_t k = 0; k < rows.front().size(); ++k) {
    if (rows.front()[k].name != "range") shown.push_back(k);
  }
  std::vector<size_t> widths(rows.front().size());
  for (size_t k : shown) widths[k] = rows.front()[k].name.size();
  for (const Row& row : rows) {
    for (size_t k : shown) widths[k] = std::max(widths[k], row[k].text.size());
  }
  size_t label = 0;
  size_t total = 0;
  for (size_t k : shown) {
    if (rows.front()[k].name == "label") label = k;
    total += widths[k] + kGap;
  }
  total -= kGap;
  if (total > kLineWidth) widths[label] -= std::min(widths[label] - 20, total - kLineWidth);

  const auto line = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (size_t n = 0; n < shown.size(); ++n) {
      const size_t k = shown[n];
      out += cells[k];
      if (n + 1 < shown.size()) out.append(widths[k] - cells[k].size() + kGap, ' ');
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\n";
  };
  std::vector<std::string> cells;
  for (const Cell& cell : rows.front()) cells.emplace_back(cell.name);
  std::string out = line(cells);
  for (const Row& row : rows) {
    const std::vector<std::string> label_lines = wrapped_lines(row[label].text, widths[label]);
    cells.clear();
    for (const Cell& cell : row) cells.push_back(cell.text);
    cells[label] = label_lines.front();
    out += line(cells);
    for (size_t n = 1; n < label_lines.size(); ++n) {
      std::vector<std::string> more(row.size());
      more[label] = label_lines[n];
      out += line(more);
    }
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
  std::vector<Row> rows = input_rows(labels);
  if (format == ListFormat::kText)
    return render(format, rows) + "\n" + render(format, other_column_rows(false));
  for (Row& row : other_column_rows(true)) rows.push_back(std::move(row));
  return render(format, rows);
}

std::string render_result_list(ListFormat format, const LabelTables* labels) {
  return render(format, result_rows(labels));
}

}  // namespace gux::calc
