// The rows of a table as numbers for scripts (--format csv|json): named columns, an input
// or a result named as the sections file and `gux-calc results` name them (V4, R13), the
// others by what they hold (change, adt). Every number is a single-precision value in its
// shortest text, every column one kind whatever the data.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "core/json_writer.h"
#include "core/labels.h"

namespace gux::calc {

// A cell: none (empty in csv, null in json), a number or a text.
using RowCell = std::variant<std::monostate, float, std::string>;
using Row = std::vector<RowCell>;

class TableRows {
 public:
  // Adds a column; its cell in every row comes in this order.
  TableRows& input(int i);  // V(i)
  TableRows& result(int i);
  TableRows& named(std::string name);
  // R(26) to R(36), the eleven cost items' shares of the total in %.
  TableRows& shares();

  void add(Row row);

  // A header and one line a row, CR LF line ends. `labelled`, the header gives an input's
  // or result's column its heading ("R(26) Fuel (% of total)", "R(26)" without `labels`)
  // instead of its name.
  std::string csv(bool labelled, const LabelTables* labels) const;
  // The rows as an array of objects keyed by the column names.
  void write_rows(JsonWriter& json) const;
  // One row as an object.
  void write_row(JsonWriter& json, const Row& row) const;
  // The labels of the input and result columns, by name ("R26": "Fuel (% of total)");
  // each null without a language file.
  void write_labels(JsonWriter& json, const LabelTables* labels) const;

 private:
  struct Column {
    std::string name;
    int input = 0;   // the V(input) the column holds, or 0
    int result = 0;  // the R(result), or 0
  };
  std::vector<Column> columns_;
  std::vector<Row> rows_;
};

// The cells of the eleven shares, for a row after TableRows::shares().
void append_shares(Row& row, const std::array<float, 11>& shares);

}  // namespace gux::calc
