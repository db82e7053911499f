// The roughness and coefficients tables against fixtures written from their layout
// descriptions. The fixtures were derived by tests/layouts/fixtures/derive_table_fixtures.py,
// which lays every heading line, picture, separator column, margin and pause out from
// the tables' descriptions (in Python, independently of this code) and takes only the
// model's numbers from gux-calc's results output, row by row. Regenerate them with
// `python3 tests/layouts/fixtures/derive_table_fixtures.py build/gux-calc` after a
// change to the cost model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/string_sink.h"
#include "layouts/coefficients_table.h"
#include "layouts/roughness_table.h"
#include "layouts/table_fixture.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

using Writer = std::function<void(Document&, DataSet&, const LabelTables&)>;

enum class Form { kText, kDelimited, kPrinter, kScreen };

// The table written in one form: file layouts at margin 0; the printer's text at margin
// 12 (the form feed is the table run's); the screen's text with its pauses marked.
std::string written(const Writer& write, Form form) {
  DataSet data = testing::road_data_set();
  const LabelTables labels = testing::shipped_labels();
  StringSink sink;
  TextChannel out(sink, 132);
  Document doc{out,
               form == Form::kDelimited ? Layout::kDelimited : Layout::kText,
               form == Form::kPrinter ? 12 : 0,
               {}};
  if (form == Form::kScreen) doc.pause = [&sink] { sink.write("<pause>"); };
  write(doc, data, labels);
  return sink.bytes();
}

struct FormCase {
  const char* table;
  Writer write;
  Form form;
  const char* fixture;
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.table << " -> " << c.fixture;
}

class TableLayout : public ::testing::TestWithParam<FormCase> {};

TEST_P(TableLayout, WritesExactlyTheBytesOfItsLayout) {
  const FormCase& c = GetParam();
  const std::string expected = testing::fixture_bytes(c.fixture);
  ASSERT_FALSE(expected.empty()) << "missing fixture " << c.fixture;
  EXPECT_EQ(written(c.write, c.form), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableLayout,
    ::testing::Values(
        FormCase{"roughness", write_roughness_table, Form::kText, "roughness_text.txt"},
        FormCase{"roughness", write_roughness_table, Form::kDelimited, "roughness_delimited.txt"},
        FormCase{"roughness", write_roughness_table, Form::kPrinter, "roughness_printer.txt"},
        FormCase{"roughness", write_roughness_table, Form::kScreen, "roughness_screen.txt"},
        FormCase{"coefficients", write_coefficients_table, Form::kText, "coefficients_text.txt"},
        FormCase{"coefficients", write_coefficients_table, Form::kDelimited,
                 "coefficients_delimited.txt"},
        FormCase{"coefficients", write_coefficients_table, Form::kPrinter,
                 "coefficients_printer.txt"},
        FormCase{"coefficients", write_coefficients_table, Form::kScreen,
                 "coefficients_screen.txt"}),
    gux_test::PrintedCaseName());

}  // namespace
}  // namespace gux
