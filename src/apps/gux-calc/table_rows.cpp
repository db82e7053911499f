/*
 * Holds a table as column descriptions and rows of cells, and writes it as csv or json. Columns
 * and cells are matched by position alone, so columns must be declared in the order in which the
 * rows supply their cells, and a row must not have more cells than there are columns. The same
 * column record gives the csv heading, the json key and the choice of label.
 */
#include "table_rows.h"

#include <utility>

#include "core/number_format.h"
#include "core/script_names.h"
#include "script_text.h"

namespace gux::calc {

namespace {

constexpr int kFirstShare = 26;  // R(26) to R(36)
constexpr int kShareCount = 11;

// An absent cell becomes an empty field, so the commas still keep later cells under their
// headings.
std::string csv_cell(const RowCell& cell) {
  if (const float* number = std::get_if<float>(&cell)) return value_text(*number);
  if (const std::string* text = std::get_if<std::string>(&cell)) return csv_string(*text);
  return "";
}

void write_cell(JsonWriter& json, const RowCell& cell) {
  if (const float* number = std::get_if<float>(&cell)) {
    json.number(*number);
  } else if (const std::string* text = std::get_if<std::string>(&cell)) {
    json.utf8_string(*text);
  } else {
    json.null();
  }
}

}  // namespace

TableRows& TableRows::input(int i) {
  columns_.push_back({input_name(i), i, 0});
  return *this;
}

TableRows& TableRows::result(int i) {
  columns_.push_back({result_name(i), 0, i});
  return *this;
}

TableRows& TableRows::named(std::string name) {
  columns_.push_back({std::move(name)});
  return *this;
}

// k runs from 0 to 10, which gives R(26) to R(36), the order in which append_shares expects its
// array.
TableRows& TableRows::shares() {
  for (int k = 0; k < kShareCount; ++k) result(kFirstShare + k);
  return *this;
}

void TableRows::add(Row row) {
  rows_.push_back(std::move(row));
}

std::string TableRows::csv(bool labelled, const LabelTables* labels) const {
  std::string out;
  for (size_t k = 0; k < columns_.size(); ++k) {
    const Column& c = columns_[k];
    std::string heading = c.name;
    // A named column has 0 for both numbers, so it keeps its name even when labels are asked for.
    if (labelled && c.input > 0) heading = input_heading(c.input, labels);
    if (labelled && c.result > 0) heading = result_heading(c.result, labels);
    out += (k > 0 ? "," : "") + csv_string(heading);
  }
  out += "\r\n";
  for (const Row& row : rows_) {
    for (size_t k = 0; k < row.size(); ++k) out += (k > 0 ? "," : "") + csv_cell(row[k]);
    out += "\r\n";
  }
  return out;
}

void TableRows::write_rows(JsonWriter& json) const {
  json.begin_array(JsonWriter::Wrap::kLines);
  for (const Row& row : rows_) write_row(json, row);
  json.end_array();
}

void TableRows::write_row(JsonWriter& json, const Row& row) const {
  json.begin_object();
  for (size_t k = 0; k < row.size(); ++k) {
    json.key(columns_[k].name);
    write_cell(json, row[k]);
  }
  json.end_object();
}

void TableRows::write_labels(JsonWriter& json, const LabelTables* labels) const {
  json.begin_object();
  for (const Column& c : columns_) {
    if (c.input == 0 && c.result == 0) continue;
    json.key(c.name);
    if (labels == nullptr) {
      json.null();
    } else {
      json.utf8_string(c.input > 0 ? input_label_text(*labels, c.input)
                                   : result_label_text(*labels, c.result));
    }
  }
  json.end_object();
}

// Fills the next eleven positions of the row, so it must be called at the point where shares()
// stands among the columns.
void append_shares(Row& row, const std::array<float, 11>& shares) {
  row.insert(row.end(), shares.begin(), shares.end());
}

}  // namespace gux::calc
