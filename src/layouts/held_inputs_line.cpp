/*
 * Prints heading lines for the values a table holds fixed, reading the input vector and the label
 * tables and leaving both unchanged. Each function builds the text common to both layouts first,
 * then branches on the document's layout and ends the line itself, so a caller can stack calls.
 */
#include "layouts/held_inputs_line.h"

#include "core/defaults_table.h"
#include "core/number_format.h"

namespace gux {

void write_held_inputs(Document& doc, const InputVector& v, const LabelTables& labels,
                       const HeldInputs& line) {
  TextChannel& out = doc.out;
  const std::string right_label = label_piece(labels.input_label(line.right), 4, 31);
  const std::string right_value = format_picture(line.right_picture, double(v(line.right)));
  if (doc.layout == Layout::kDelimited) {
    out.print("\"" + label_piece(labels.input_label(line.left), 4, 31));
    out.tab(30);
    // The delimited layout uses this fixed picture and label end 31, whatever the HeldInputs entry
    // says for the left side.
    out.print(format_picture("#####.##", double(v(line.left))));
    out.tab(40);
    out.print(right_label);
    out.tab(70);
    out.print(right_value);
    out.line_end();
    return;
  }
  doc.at(0);
  // With label end 33 the piece has at most 30 characters, which leaves two blanks before a value
  // at column 32.
  out.print(label_piece(labels.input_label(line.left), 4, line.left_label_end));
  doc.at(line.left_value_at);
  out.print(format_picture(line.left_picture, double(v(line.left))));
  doc.at(40);
  out.print(right_label);
  doc.at(70);
  out.print(right_value);
  out.line_end();
}

void write_vehicle_class_line(Document& doc, const InputVector& v, const LabelTables& labels) {
  const std::string name = vehicle_class_name(labels, class_column(v(13)));
  if (doc.layout == Layout::kDelimited) {
    write_items(doc.out, {csv_string(name)});
    return;
  }
  doc.at(0);
  doc.out.print(name);
  doc.out.line_end();
}

}  // namespace gux
