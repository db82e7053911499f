// What the roughness and coefficients tables leave of the user's data set: on a normal
// end every input exactly as it was and the results of the user's inputs; after a
// failure in the middle the inputs and the results exactly as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/defaults_table.h"
#include "core/string_sink.h"
#include "layouts/coefficients_table.h"
#include "layouts/roughness_table.h"
#include "layouts/table_fixture.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

using Writer = std::function<void(Document&, DataSet&, const LabelTables&)>;

// A sink that fails like a full disk once `lines` lines are written.
class FailingSink : public TextSink {
 public:
  explicit FailingSink(int lines) : lines_left_(lines) {}
  void write(std::string_view) override {}
  void line_end() override {
    if (--lines_left_ == 0) throw Failure(failure_code::kDiskFull);
  }

 private:
  int lines_left_;
};

// The road data set with a superelevation that does not follow from its curvature and
// results that are not its own, so that what is put back shows.
DataSet user_data_set() {
  DataSet data = testing::road_data_set();
  data.v(9) = 0.05f;
  data.r.clear();
  data.r(13) = 123;
  return data;
}

void write_to(TextSink& sink, const Writer& write, DataSet& data) {
  const LabelTables labels = testing::shipped_labels();
  TextChannel out(sink, 132);
  Document doc{out, Layout::kText, 0, {}};
  write(doc, data, labels);
}

TEST(RoughnessTable, PutsBackEveryInputExactlyAndRerunsTheModel) {
  DataSet data = user_data_set();
  StringSink sink;
  write_to(sink, write_roughness_table, data);

  DataSet expected = user_data_set();  // V(9) as typed, not derived from V(8) again
  run_cost_model(expected.v, expected.r);
  EXPECT_EQ(data.v, expected.v);
  EXPECT_EQ(data.r, expected.r);
  EXPECT_EQ(data.title, expected.title);
}

TEST(CoefficientsTable, PutsBackTheRoughnessAndRerunsTheModel) {
  DataSet data = user_data_set();
  StringSink sink;
  write_to(sink, write_coefficients_table, data);

  DataSet expected = user_data_set();
  run_cost_model(expected.v, expected.r);
  EXPECT_EQ(data.v, expected.v);  // V(9) as the user had it: this table leaves it alone
  EXPECT_EQ(data.r, expected.r);
}

struct FailureCase {
  const char* table;
  Writer write;
  int lines;  // the line that fails: inside the rows of the second block or in the fits
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.table << " failing at line " << c.lines;
}

class TableFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TableFailure, LeavesInputsAndResultsExactlyAsTheyWere) {
  DataSet data = user_data_set();
  FailingSink sink(GetParam().lines);
  try {
    write_to(sink, GetParam().write, data);
    ADD_FAILURE() << "the failure did not leave the table";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), failure_code::kDiskFull);
  }
  const DataSet before = user_data_set();
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableFailure,
    ::testing::Values(FailureCase{"roughness", write_roughness_table, 40},
                      FailureCase{"coefficients", write_coefficients_table, 30},
                      FailureCase{"coefficients", write_coefficients_table, 45}),
    gux_test::PrintedCaseName());

TEST(RoughnessRows, GiveZeroChangeAtTheFirstRowOfEachCurvatureAndTheTotalsOfTheModel) {
  DataSet data = testing::road_data_set();
  const std::vector<RoughnessRow> rows = roughness_rows(data);
  ASSERT_EQ(rows.size(), 42u);
  for (size_t block = 0; block < 3; ++block) {
    const RoughnessRow& first = rows[block * 14];
    EXPECT_EQ(first.curvature, kRoughnessCurvatures[block]);
    EXPECT_EQ(first.iri, 2);
    EXPECT_EQ(first.change, 0);
  }
  // Row 150 / IRI 4 against the model run by hand with the same inputs.
  DataSet by_hand = testing::road_data_set();
  by_hand.v(4) = 4;
  by_hand.v(8) = 150;
  by_hand.v(9) = 150 * 0.00012f;
  run_cost_model(by_hand.v, by_hand.r);
  const RoughnessRow& row = rows[14 + 2];
  EXPECT_EQ(row.total, by_hand.r(13));
  EXPECT_EQ(row.speed, by_hand.r(12));
  EXPECT_EQ(row.shares[0], by_hand.r(26));
  EXPECT_EQ(row.shares[10], by_hand.r(36));
}

}  // namespace
}  // namespace gux
