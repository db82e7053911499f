#include "result_output.h"

#include "core/json_writer.h"
#include "core/number_format.h"
#include "core/script_names.h"
#include "platform/cp437_unicode.h"
#include "script_text.h"

namespace gux::calc {

namespace {

// "13  0.5" and, with labels, the label from column 23: from its character 2, each byte as
// the glyph the screen shows for it, in UTF-8 (so no control byte reaches a terminal); no
// blank at the end. One buffer for every line, the label converted into it: the program's
// start is mostly this and the load.
std::string render_text(const ResultVector& r, const LabelTables* labels) {
  std::string out;
  std::string line;
  for (int i = 1; i <= kResultCount; ++i) {
    line.assign(i < 10 ? " " : "");
    line += std::to_string(i);
    line += "  ";
    line += value_text(r(i));
    if (labels != nullptr) {
      if (line.size() < 20) line.append(20 - line.size(), ' ');
      line += "  ";
      append_cp437_as_utf8(line, label_only_view(labels->result_label(i)));
    }
    line.erase(line.find_last_not_of(' ') + 1);  // the index is never blank
    out += line;
    out += '\n';
  }
  return out;
}

std::string render_csv(const ResultVector& r, const LabelTables* labels) {
  std::string out = "index,value,label,name\r\n";
  for (int i = 1; i <= kResultCount; ++i) {
    const std::string label = labels != nullptr ? result_label_text(*labels, i) : "";
    out += std::to_string(i) + "," + value_text(r(i)) + "," + csv_string(label) + "," +
           csv_string(result_name(i)) + "\r\n";
  }
  return out;
}

std::string render_json(const std::string& title, const ResultVector& r,
                        const LabelTables* labels) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string(title);
  json.key("results").begin_array(JsonWriter::Wrap::kLines);
  for (int i = 1; i <= kResultCount; ++i) {
    json.begin_object().key("index").integer(i).key("value").number(r(i)).key("label");
    if (labels != nullptr) {
      json.utf8_string(result_label_text(*labels, i));
    } else {
      json.null();
    }
    json.key("name").utf8_string(result_name(i));
    json.end_object();
  }
  json.end_array().end_object().end_line();
  return out;
}

}  // namespace

std::string render_results(OutputFormat format, const std::string& title, const ResultVector& r,
                           const LabelTables* labels) {
  switch (format) {
    case OutputFormat::kCsv:
      return render_csv(r, labels);
    case OutputFormat::kJson:
      return render_json(title, r, labels);
    case OutputFormat::kText:
      break;
  }
  return render_text(r, labels);
}

}  // namespace gux::calc
