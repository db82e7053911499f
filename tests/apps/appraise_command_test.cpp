// gux-calc appraise: the user benefits equal to what gux-calc sections gives for a
// baseline when nothing but the road changes; the figures, cash flows, summary and
// programme agreeing with one another; refusals of files, ids and cells naming their
// file, line and column; a section the model refuses; JSON lines; and the same bytes for
// any number of jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "apps/network_command_fixture.h"
#include "core/data_set.h"

namespace gux::network_test {
namespace {

// The lines of a csv document as maps from the header's names to the cells.
std::vector<std::map<std::string, std::string>> table(const std::string& csv) {
  std::vector<std::string> lines = split(csv, "\r\n");
  EXPECT_FALSE(lines.empty());
  // A document that ends in a line break leaves an empty last piece, which would otherwise be
  // taken for a row.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  const std::vector<std::string> names = csv_cells(lines.front());
  std::vector<std::map<std::string, std::string>> rows;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> cells = csv_cells(lines[k]);
    EXPECT_EQ(cells.size(), names.size()) << lines[k];
    std::map<std::string, std::string> row;
    // The count check above does not stop the test, so the loop is bounded by both lengths. A name
    // left without a cell is absent from the map, and a later at() on it throws instead of giving
    // an empty string.
    for (size_t c = 0; c < cells.size() && c < names.size(); ++c) row[names[c]] = cells[c];
    rows.push_back(row);
  }
  return rows;
}

// Within the rounding of single precision, in which every figure is written (looser than
// expect_close).
void expect_written_close(double actual, double expected, const std::string& what) {
  // The relative part allows for rounding in large sums and the fixed part keeps an expected 0
  // usable. For 7460.556 the tolerance is about 0.031, for 0 it is 0.001.
  EXPECT_NEAR(actual, expected, std::abs(expected) * 4e-6 + 1e-3) << what;
}

// Gives each test a folder with the vehicle files, a base and one alternative called works. The
// tests with agency costs derive from it and write a base of their own over this one.
class AppraiseCommand : public NetworkCommand {
 protected:
  void SetUp() override {
    save_truck_and_car();
    // Three sections today: A smoothed in place, B realigned shorter, C drawing traffic.
    write_bytes(dir_ / "base.csv",
                "id,length,aadt.truck,aadt.car,V4\r\n"
                "A,2,500,1000,6\r\n"
                "B,4,250,300,8\r\n"
                "C,3,100,800,5\r\n");
    // The ids stand in the base's order and there is no capital, maintenance or residual column,
    // so user benefits are all that can make up the net present value. B shrinks from 4 to 3.2 in
    // length, and C grows from 100 to 130 trucks and from 800 to 900 cars.
    write_bytes(dir_ / "works.csv",
                "id,length,aadt.truck,aadt.car,V4\r\n"
                "A,2,500,1000,3\r\n"
                "B,3.2,250,300,2.5\r\n"
                "C,3,130,900,4\r\n");
  }
};

// Points a different output option at each kind of input: the base, an alternative and a vehicle
// file. The bytes of all three are read before the first run and compared after the last, so a
// refusal that came only after the file had been opened for writing would be noticed.
TEST_F(AppraiseCommand, AnOutputThatIsAFileItReadsIsRefusedBeforeAnyCosting) {
  const std::string base = read_bytes(dir_ / "base.csv"), works = read_bytes(dir_ / "works.csv");
  const std::string truck = read_bytes(dir_ / "TRUCK.GUX");
  for (const auto& [option, target, what] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"--summary", "base.csv", "the base base.csv"},
           {"--cash-flows", "works.csv", "the alternative works.csv"},
           {"--programme", "TRUCK.GUX", "the vehicle file TRUCK.GUX"}}) {
    std::vector<std::string> words = {"appraise",      "--base",          "base.csv",
                                      "--alternative", "works=works.csv", "--discount-rate",
                                      "0.08",          "--years",         "12"};
    // A programme without a budget is a usage error with status 2, which would hide the refusal
    // under test. A budget without a programme is refused too, so it is added for this option
    // alone.
    if (option == "--programme") words.insert(words.end(), {"--budget", "1e9"});
    // The vehicle is named without its extension, yet the refusal is expected to name TRUCK.GUX:
    // the comparison has to use the file that is really read, not the word typed.
    words.insert(words.end(), {option, target, "TRUCK"});
    const RunResult run = calc(words);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.out, "") << option;
    EXPECT_EQ(run.err, "gux-calc: " + option + " " + target + " is the same file as " + what +
                           ": it would be replaced\n");
  }
  EXPECT_EQ(read_bytes(dir_ / "base.csv"), base);
  EXPECT_EQ(read_bytes(dir_ / "works.csv"), works);
  EXPECT_EQ(read_bytes(dir_ / "TRUCK.GUX"), truck);
  // A summary that cannot be made ends the run before any line.
  const RunResult missing =
      calc({"appraise", "--base", "base.csv", "--alternative", "works=works.csv", "--discount-rate",
            "0.08", "--years", "12", "--summary", "no/such/folder/s.csv", "TRUCK"});
  // A path that cannot be opened fails the run with status 1, unlike a wrong option, which gives
  // 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
}

// Covers what makes two paths one file: the same text for a file not yet there, another spelling
// of such a file, and another spelling of a file that exists. Comparing the texts alone would miss
// the last two.
TEST_F(AppraiseCommand, TwoOutputsNamingOneFileAreRefusedBeforeAnyCosting) {
  write_bytes(dir_ / "old.csv", "kept\n");
  // The folder has to exist because some systems resolve sub/.. by really entering sub; without it
  // the paths below would not lead back to this folder.
  std::filesystem::create_directory(dir_ / "sub");
  struct Case {
    std::string first_option, first, second_option, second;
  };
  for (const Case& c : std::vector<Case>{
           {"--summary", "out.csv", "--programme", "out.csv"},            // both still to make
           {"--cash-flows", "out.csv", "--summary", "./sub/../out.csv"},  // spelt otherwise
           {"--cash-flows", "old.csv", "--programme", "sub/../old.csv"},  // there already
       }) {
    std::vector<std::string> words = {"appraise",      "--base",          "base.csv",
                                      "--alternative", "works=works.csv", "--discount-rate",
                                      "0.08",          "--years",         "12"};
    if (c.second_option == "--programme") words.insert(words.end(), {"--budget", "1e9"});
    words.insert(words.end(), {c.first_option, c.first, c.second_option, c.second, "TRUCK"});
    const RunResult run = calc(words);
    EXPECT_EQ(run.status, 1) << c.second;
    EXPECT_EQ(run.out, "") << c.second;
    // The later option in the command line is the one reported, against the one before it, and
    // each path is repeated as it was typed.
    EXPECT_EQ(run.err, "gux-calc: " + c.second_option + " " + c.second + " is the same file as " +
                           c.first_option + " " + c.first + ": one would replace the other\n");
    // The refusal must come before either output is opened, since opening the first would already
    // have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.csv")) << c.second;
  }
  // Checks the third case, whose target held data before the run.
  EXPECT_EQ(read_bytes(dir_ / "old.csv"), "kept\n");
  // Two files of one folder, and a device named twice, are written.
  for (const auto& [summary, programme] : std::vector<std::pair<std::string, std::string>>{
           {"summary.csv", "programme.csv"}, {"/dev/null", "/dev/null"}}) {
    const RunResult run =
        calc({"appraise", "--base", "base.csv", "--alternative", "works=works.csv",
              "--discount-rate", "0.08", "--years", "12", "--budget", "1e9", "--summary", summary,
              "--programme", programme, "TRUCK"});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "summary.csv"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "programme.csv"));
}

TEST_F(AppraiseCommand, UserBenefitsEqualTheSectionsPresentValueOfTheSavingAgainstABaseline) {
  // No progression, no agency costs, one traffic growth: each section's pv_user_benefit is
  // the sum over the vehicles of the pv_saving of sections with the base as its baseline,
  // a realignment and generated traffic included.
  const RunResult appraisal =
      calc({"appraise", "--base", "base.csv", "--alternative", "works=works.csv", "--discount-rate",
            "0.08", "--years", "12", "--traffic-growth", "0.03", "TRUCK.GUX", "car"});
  ASSERT_EQ(appraisal.status, 0) << appraisal.err;
  const RunResult sections =
      calc({"sections", "works.csv", "--baseline", "base.csv", "--discount-rate", "0.08", "--years",
            "12", "--traffic-growth", "0.03", "--results", "13", "TRUCK.GUX", "car"});
  ASSERT_EQ(sections.status, 0) << sections.err;

  // The sections command writes a line for each vehicle, while the appraisal writes one for each
  // section and alternative. Adding under the id brings the two to the same footing, and a new key
  // starts from 0.
  std::map<std::string, double> pv_saving;
  for (const auto& line : table(sections.out))
    pv_saving[line.at("id")] += number(line.at("pv_saving"));
  const auto lines = table(appraisal.out);
  // Three sections times one alternative. The check stops the test, because with no lines the loop
  // below would pass without comparing anything.
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    const std::string& id = line.at("id");
    EXPECT_EQ(line.at("alternative"), "works");
    expect_written_close(number(line.at("pv_user_benefit")), pv_saving.at(id),
                         "pv_user_benefit " + id);
    // With no capital, maintenance or residual in either file, the net present value has to equal
    // the user benefit.
    expect_written_close(number(line.at("npv")), pv_saving.at(id), "npv " + id);
    // Operating and time savings are written as separate columns and must add up to the whole, so
    // nothing is counted in both or in neither.
    expect_written_close(number(line.at("pv_operating_saving")) + number(line.at("pv_time_saving")),
                         pv_saving.at(id), "the two parts " + id);
    EXPECT_EQ(line.at("pv_capital"), "0");
    EXPECT_EQ(line.at("npv_cost_ratio"), "") << "no capital to divide by";
    EXPECT_EQ(line.at("best"), "works");
    // The error column also explains a single figure that cannot be given. The line is not a
    // failed appraisal: its other figures are filled and the run ended with status 0.
    EXPECT_NE(line.at("error").find("npv_cost_ratio: the capital increment is not positive"),
              std::string::npos);
  }
  // The comparisons above would also hold if both commands gave 0 throughout; this makes sure
  // there was a real saving to compare.
  EXPECT_GT(pv_saving.at("B"), 0) << "the realignment pays";
}

// The agency's costs and the progression over three years at 10 %: each line's figures
// agree with its cash flows, the summary with the lines, the programme with the budget.
class AppraiseWithCosts : public AppraiseCommand {
 protected:
  // The parent's set-up has to come first, because it writes its own base.csv, which is then
  // replaced here. Its works.csv stays in the folder and serves the tests of wrong options.
  void SetUp() override {
    AppraiseCommand::SetUp();
    write_bytes(dir_ / "base.csv",
                "id,road,length,aadt.truck,aadt.car,V4,road_maintenance,iri_growth,"
                "growth.car\r\n"
                "A,North,2,5000,10000,6,4000,0.1,0.05\r\n"
                "B,South,4,2500,3000,8,4000,0.05,\r\n");
    // The overlay gives only what it changes, in another order.
    write_bytes(dir_ / "overlay.csv",
                "id,V4,capital,road_maintenance,iri_increase\r\n"
                "B,2.5,400000,1000,0.2\r\n"
                "A,2,300000,1000,0.1\r\n");
    // There is no road_maintenance column, so the base's 4000 a year carries over and the
    // maintenance saving of this alternative is 0. The ids are in the base's order, unlike those
    // of the overlay.
    write_bytes(dir_ / "realign.csv",
                "id,V4,capital,length,residual,aadt.car\r\n"
                "A,2,900000,1.8,200000,11000\r\n"
                "B,2,1500000,3.5,300000,3300\r\n");
  }

  // Builds a complete, valid command line with the caller's options placed before the vehicles.
  // The order of the two alternatives fixes the order of the output that tests index: 0 is A
  // overlay, 1 is A realign, 2 is B overlay and 3 is B realign.
  std::vector<std::string> args(std::vector<std::string> more) {
    std::vector<std::string> all = {"appraise",
                                    "--base",
                                    "base.csv",
                                    "--alternative",
                                    "overlay=overlay.csv",
                                    "--alternative",
                                    "realign=realign.csv",
                                    "--discount-rate",
                                    "0.1",
                                    "--years",
                                    "3",
                                    "--traffic-growth",
                                    "0.02",
                                    "--keep",
                                    "road"};
    all.insert(all.end(), more.begin(), more.end());
    // The traffic columns are aadt.truck and aadt.car, so the name of this file has to match its
    // column whatever the case of the letters.
    all.push_back("TRUCK.GUX");
    all.push_back("car.GUX");
    return all;
  }
};

// Recomputes each output from another one. The figures of a line are rebuilt from its cash flows,
// the summary's totals from the lines, and the programme's totals from its own rows. The budget of
// 700000 is exactly the capital of both overlays, 300000 and 400000.
TEST_F(AppraiseWithCosts, FiguresCashFlowsSummaryAndProgrammeAgree) {
  const RunResult run = calc(args({"--cash-flows", "flows.csv", "--summary", "summary.csv",
                                   "--budget", "700000", "--programme", "programme.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = table(run.out);
  ASSERT_EQ(lines.size(), 4u);
  // Compared as raw text because the maps used below look cells up by name and would not notice a
  // change in the order of the columns. The kept column, road, comes straight after the id.
  EXPECT_EQ(split(run.out, "\r\n")[0],
            "\"id\",\"road\",\"alternative\",\"pv_user_benefit\",\"pv_operating_saving\","
            "\"pv_time_saving\",\"pv_maintenance_saving\",\"pv_residual\",\"pv_capital\",\"npv\","
            "\"bcr\",\"npv_cost_ratio\",\"irr\",\"fyrr\",\"switch_benefits\",\"switch_capital\","
            "\"best\",\"error\"");
  const auto flows = table(read_bytes(dir_ / "flows.csv"));
  // Year 0 and, for each of 3 years, a line a vehicle and one for all: 10 a section and
  // alternative.
  ASSERT_EQ(flows.size(), 40u);

  // Net present values under keys such as "A overlay", gathered in this loop and used afterwards
  // to check the summary and the programme.
  std::map<std::string, double> npv_of;
  for (const auto& line : lines) {
    const std::string key = line.at("id") + " " + line.at("alternative");
    const double pvub = number(line.at("pv_user_benefit"));
    const double npv = number(line.at("npv"));
    npv_of[key] = npv;
    // Neither alternative file has a road column, so the kept value has to come from the base.
    EXPECT_EQ(line.at("road"), line.at("id") == "A" ? "North" : "South");
    // npv = pv_user_benefit + pv_maintenance_saving + pv_residual - pv_capital
    expect_written_close(npv,
                         pvub + number(line.at("pv_maintenance_saving")) +
                             number(line.at("pv_residual")) - number(line.at("pv_capital")),
                         "npv " + key);
    // Maintenance 3000 a year less for the overlay, none for the realignment: 3000 x
    // (1/1.1 + 1/1.21 + 1/1.331) = 7460.556.
    expect_written_close(number(line.at("pv_maintenance_saving")),
                         line.at("alternative") == "overlay" ? 7460.556 : 0, "maintenance " + key);
    // The realignment's residual at the end of year 3: 200000 / 1.331 on A.
    if (key == "A realign")
      expect_written_close(number(line.at("pv_residual")), 150262.96, "residual");
    // The cash flows discounted again give the NPV; year 1's all line gives the FYRR.
    double discounted = 0, capital = 0;
    double benefit_sum = 0;
    for (const auto& flow : flows) {
      if (flow.at("id") != line.at("id") || flow.at("alternative") != line.at("alternative")) {
        continue;
      }
      // Only the lines for all vehicles carry a net benefit. The lines of single vehicles must
      // stay out of the discounted sum, where their benefits would count a second time, and their
      // empty cell is not a number to read.
      if (flow.at("vehicle") != "all") {
        EXPECT_EQ(flow.at("net_benefit"), "");
        benefit_sum += number(flow.at("user_benefit"));
        continue;
      }
      const double t = number(flow.at("year"));
      // The rate is the 0.1 of the command line. Year 0 is divided by 1, so the capital spent then
      // counts in full, while year 3 is divided by 1.331.
      discounted += number(flow.at("net_benefit")) / std::pow(1.1, t);
      // Kept for the first-year return below, which divides by it. This relies on the line of year
      // 0 standing before that of year 1 in the file; in the other order the divisor would still
      // be 0.
      if (t == 0) capital = number(flow.at("capital"));
      if (t == 1) {
        expect_written_close(number(line.at("fyrr")), number(flow.at("net_benefit")) / capital,
                             "fyrr " + key);
      }
    }
    expect_written_close(discounted, npv, "cash flows " + key);
    expect_written_close(capital, number(line.at("pv_capital")), "capital " + key);
    // Tests only that the vehicle lines carry benefits that come to more than 0; their sum is not
    // compared with the line for all vehicles.
    EXPECT_GT(benefit_sum, 0);
    // At the IRR the cash flows are worth nothing.
    double at_irr = 0;
    // Read back from the output, so it is already rounded. The cash flows need a second pass
    // because this rate takes the place of the 0.1 used above.
    const double irr = number(line.at("irr"));
    for (const auto& flow : flows) {
      if (flow.at("id") == line.at("id") && flow.at("alternative") == line.at("alternative") &&
          flow.at("vehicle") == "all") {
        at_irr += number(flow.at("net_benefit")) / std::pow(1 + irr, number(flow.at("year")));
      }
    }
    // The rounding of the written rate leaves a remainder that grows with the sums involved, so
    // the tolerance is scaled by the capital: 3 for the overlay of A at 300000, 15 for the
    // realignment of B at 1500000.
    EXPECT_NEAR(at_irr, 0, 1e-5 * capital) << key;
  }

  // The summary: a line an alternative, the sums of the lines, then the programme.
  const auto summary = table(read_bytes(dir_ / "summary.csv"));
  ASSERT_EQ(summary.size(), 3u);
  for (size_t a = 0; a < 2; ++a) {
    // The rows follow the order in which the alternatives were given on the command line.
    const std::string name = a == 0 ? "overlay" : "realign";
    EXPECT_EQ(summary[a].at("alternative"), name);
    EXPECT_EQ(summary[a].at("sections_appraised"), "2");
    EXPECT_EQ(summary[a].at("sections_failed"), "0");
    expect_written_close(number(summary[a].at("npv")), npv_of["A " + name] + npv_of["B " + name],
                         "summary npv " + name);
  }
  EXPECT_EQ(summary[2].at("alternative"), "programme");
  EXPECT_EQ(summary[2].at("budget"), "700000");  // not 7e+05

  // The programme within 700 000. Each realignment earns the most, but its increment over
  // the overlay (600 000 more capital on A, 1 100 000 on B) earns about 1.1 and 0.3 a unit,
  // against 6.3 and 5.0 for the overlays: both overlays come first, spend 700 000 and
  // leave no room for a realignment.
  const auto programme = table(read_bytes(dir_ / "programme.csv"));
  ASSERT_EQ(programme.size(), 2u);
  EXPECT_EQ(lines[0].at("best"), "realign");
  EXPECT_EQ(lines[2].at("best"), "realign");
  EXPECT_EQ(programme[0].at("alternative"), "overlay");
  EXPECT_EQ(programme[1].at("alternative"), "overlay");
  double spent = 0, npv = 0;
  for (const auto& line : programme) {
    // A section left as it is has no line in the main output, so npv_of holds nothing to compare
    // it with, and its capital and net present value are 0.
    if (line.at("alternative") == "base") continue;
    spent += number(line.at("capital"));
    npv += number(line.at("npv"));
    expect_written_close(number(line.at("npv")),
                         npv_of[line.at("id") + " " + line.at("alternative")], "programme npv");
  }
  // The capitals are whole numbers that a double holds exactly, so no tolerance is needed.
  // Spending equal to the budget is allowed: the limit is inclusive.
  EXPECT_EQ(spent, 700000);
  expect_written_close(number(summary[2].at("pv_capital")), spent, "programme capital");
  expect_written_close(number(summary[2].at("npv")), npv, "programme npv");
}

TEST_F(AppraiseWithCosts, TheProgrammeOfAnAmpleBudgetIsTheBestOfEachSectionAndOfNoneIsTheBase) {
  // The dearest choice, both realignments, costs 900000 + 1500000 = 2400000, so a budget of 1e9
  // never binds.
  const RunResult run = calc(args({"--budget", "1e9", "--programme", "ample.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> best;
  // Both lines of a section write to the same key, which does no harm because they carry the same
  // best.
  for (const auto& line : table(run.out)) best[line.at("id")] = line.at("best");
  for (const auto& line : table(read_bytes(dir_ / "ample.csv"))) {
    EXPECT_EQ(line.at("alternative"), best.at(line.at("id"))) << line.at("id");
  }
  ASSERT_EQ(calc(args({"--budget", "0", "--programme", "none.csv"})).status, 0);
  // Sections without works still get a row, so the programme always has one for each section here.
  // The whole file is compared, which also fixes the quoting: text in quotes, numbers without.
  EXPECT_EQ(read_bytes(dir_ / "none.csv"),
            "\"id\",\"alternative\",\"capital\",\"npv\"\r\n\"A\",\"base\",0,0\r\n"
            "\"B\",\"base\",0,0\r\n");
}

TEST_F(AppraiseWithCosts, TheOutputIsTheSameForAnyNumberOfJobs) {
  // Each run writes its cash flows to a file of its own; with a shared name the second run would
  // replace what the first had written before the two could be compared.
  const RunResult one = calc(args({"--jobs", "1", "--cash-flows", "one.csv"}));
  const RunResult four = calc(args({"--jobs", "4", "--cash-flows", "four.csv"}));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, four.out);
  EXPECT_EQ(read_bytes(dir_ / "one.csv"), read_bytes(dir_ / "four.csv"));
}

TEST_F(AppraiseWithCosts, FilesFromStandardInputGiveWhatTheFilesGive) {
  // The overlay's sections are in another order than the base's, the realignment's in the
  // same: each is read its own way, and from standard input as from the file.
  const RunResult files = calc(args({}));
  ASSERT_EQ(files.status, 0) << files.err;
  std::vector<std::string> from_input = args({});
  // The replacement matches whole arguments, so the name of the alternative has to be part of both
  // strings. The file itself stays in the folder, and its bytes are handed to the run as standard
  // input.
  std::replace(from_input.begin(), from_input.end(), std::string("realign=realign.csv"),
               std::string("realign=-"));
  EXPECT_EQ(calc(from_input, read_bytes(dir_ / "realign.csv")).out, files.out);
  // Rebuilt from the start each time, so that just one argument reads standard input.
  from_input = args({});
  std::replace(from_input.begin(), from_input.end(), std::string("overlay=overlay.csv"),
               std::string("overlay=-"));
  EXPECT_EQ(calc(from_input, read_bytes(dir_ / "overlay.csv")).out, files.out);
  from_input = args({});
  // Only the argument that equals base.csv as a whole changes; those of the form name=file are
  // left alone.
  std::replace(from_input.begin(), from_input.end(), std::string("base.csv"), std::string("-"));
  EXPECT_EQ(calc(from_input, read_bytes(dir_ / "base.csv")).out, files.out);
  // Standard input is read once.
  from_input.push_back("-");
  // The base is still "-" from the step above, so the "-" added as a further vehicle is the second
  // use. The input can be empty, as the refusal is expected whatever it holds.
  const RunResult twice = calc(from_input, "");
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err,
            "gux-calc: - names standard input more than once: it can be read only once\n");
}

TEST_F(AppraiseWithCosts, JsonLinesCarryTheSameNames) {
  const RunResult run = calc(args({"--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = split(run.out, "\n");
  // Four objects and the empty piece after the last line break, which is not dropped here as it is
  // when a csv table is read.
  ASSERT_EQ(lines.size(), 5u);
  // Searching backwards from position 0 can match only at the start, so this tests how the line
  // begins, and with it the order of the names.
  EXPECT_EQ(lines[0].rfind("{\"id\": \"A\", \"road\": \"North\", \"alternative\": \"overlay\", "
                           "\"pv_user_benefit\": ",
                           0),
            0u)
      << lines[0];
  EXPECT_NE(lines[0].find(", \"pv_capital\": 3e+05, "), std::string::npos) << lines[0];
  // A line without an error carries null rather than an empty string.
  EXPECT_NE(lines[0].find(", \"best\": \"realign\", \"error\": null}"), std::string::npos)
      << lines[0];
  // The cash flows follow the format.
  ASSERT_EQ(calc(args({"--format", "json", "--cash-flows", "flows.json"})).status, 0);
  // The file is read as raw text, and its first object has to be the year 0 line for all vehicles,
  // which is the order that the cash flow checks of the csv rely on as well.
  const std::string flows = read_bytes(dir_ / "flows.json");
  EXPECT_EQ(flows.rfind("{\"id\": \"A\", \"road\": \"North\", \"alternative\": \"overlay\", "
                        "\"year\": 0, \"vehicle\": \"all\", ",
                        0),
            0u)
      << flows.substr(0, 200);
}

TEST_F(AppraiseWithCosts, ASectionTheModelRefusesIsAnErrorLineLeftOutOfTheSummary) {
  // The realignment of B has no drag coefficient: a division by zero in its first year.
  write_bytes(dir_ / "realign.csv", "id,V4,capital,V32\r\nA,2,900000,0.85\r\nB,2,1500000,0\r\n");
  const RunResult run = calc(args({"--summary", "summary.csv"}));
  // The run reports failure through its status and a count, but still writes everything that could
  // be worked out.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: 1 of 4 appraisals failed (see the error column)\n");
  const auto lines = table(run.out);
  // The failed appraisal keeps its line and its place, so the other lines can be found at their
  // usual positions.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].at("alternative"), "realign");
  EXPECT_EQ(lines[3].at("npv"), "");
  // The message names the year and the vehicle in which the model stopped; the truck is the first
  // vehicle on the command line.
  EXPECT_EQ(lines[3].at("error"), "year 1, TRUCK.GUX: Error --> Division by zero (error 11)");
  // The failed line still names the best choice of its section, the same as the line of the
  // overlay that worked.
  EXPECT_EQ(lines[3].at("best"), lines[2].at("best"));
  const auto summary = table(read_bytes(dir_ / "summary.csv"));
  EXPECT_EQ(summary[1].at("sections_appraised"), "1");
  EXPECT_EQ(summary[1].at("sections_failed"), "1");
  expect_written_close(number(summary[1].at("npv")), number(lines[1].at("npv")),
                       "the other section");
}

TEST_F(AppraiseWithCosts, AMoneyFigureBeyondSinglePrecisionIsAnErrorLineLeftOutOfTheSummary) {
  // The realignment of A: its capital, or a length and traffic whose benefits overflow.
  for (const auto& [a_line, column] : std::vector<std::pair<std::string, std::string>>{
           {"A,2,4e38,1.8,200000,11000", "pv_capital"},
           {"A,2,900000,1e30,200000,1e10", "pv_user_benefit"}}) {
    // A single-precision number ends at about 3.4e38. The first case gives a capital of 4e38,
    // already beyond it; in the second, length and traffic each fit, but their product of 1e40
    // does not. The row for B stays valid so that the summary has something left to add.
    write_bytes(dir_ / "realign.csv", "id,V4,capital,length,residual,aadt.car\r\n" + a_line +
                                          "\r\nB,2,1500000,3.5,300000,3300\r\n");
    const RunResult run = calc(args({"--summary", "summary.csv", "--cash-flows", "flows.csv",
                                     "--budget", "1e9", "--programme", "programme.csv"}));
    EXPECT_EQ(run.status, 1) << column;
    EXPECT_EQ(run.err, "gux-calc: 1 of 4 appraisals failed (see the error column)\n");
    const auto lines = table(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].at("alternative"), "realign");
    EXPECT_EQ(lines[1].at("error"), column + ": Error --> Overflow (error 6)");
    // Figures that would have fitted are blank as well: when the capital overflows, the user
    // benefit is not shown either, so half a result cannot be taken for a whole one.
    for (const char* figure : {"pv_user_benefit", "pv_capital", "npv", "bcr"})
      EXPECT_EQ(lines[1].at(figure), "") << column << " " << figure;
    // With its realignment out of the running, A's best falls back to the overlay.
    EXPECT_EQ(lines[0].at("best"), "overlay") << column;
    const auto summary = table(read_bytes(dir_ / "summary.csv"));
    EXPECT_EQ(summary[1].at("sections_appraised"), "1") << column;
    EXPECT_EQ(summary[1].at("sections_failed"), "1") << column;
    expect_written_close(number(summary[1].at("npv")), number(lines[3].at("npv")),
                         "the other section");
    // The budget of 1e9 would pay for anything, so the overlay is chosen for A because the failed
    // realignment is no candidate, not for want of money.
    for (const auto& line : table(read_bytes(dir_ / "programme.csv"))) {
      if (line.at("id") == "A") {
        EXPECT_EQ(line.at("alternative"), "overlay") << column;
      }
    }
    // Counted over the whole file: a failed appraisal leaves one error line in the cash flows, not
    // one for each year or vehicle.
    int error_lines = 0;
    for (const auto& line : table(read_bytes(dir_ / "flows.csv"))) {
      if (line.at("error").empty()) continue;
      ++error_lines;
      EXPECT_EQ(line.at("id") + " " + line.at("error"),
                "A " + column + ": Error --> Overflow (error 6)");
    }
    EXPECT_EQ(error_lines, 1) << column;
  }
  // Lines that fit whose sum does not: the summary writes the double, not inf.
  write_bytes(dir_ / "realign.csv", "id,V4,capital\r\nA,2,3e38\r\nB,2,3e38\r\n");
  const RunResult run = calc(args({"--summary", "summary.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto summary = table(read_bytes(dir_ / "summary.csv"));
  // Each capital of 3e38 fits in single precision and so neither line fails; their sum of 6e38
  // lies beyond the limit of about 3.4e38.
  EXPECT_EQ(summary[1].at("pv_capital"), "6e+38");
}

TEST_F(AppraiseWithCosts, WrongFilesIdsAndCellsAreRefusedNamingFileLineAndColumn) {
  struct Case {
    const char* file;
    const char* bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"overlay.csv", "id,V4\r\nB,2.5\r\n",
       "base.csv line 2, column 1 (id): the section \"A\" is not in the alternative overlay"},
      {"overlay.csv", "id,V4\r\nA,2\r\nB,2\r\nZ,2\r\n",
       "overlay.csv line 4, column 1 (id): the section \"Z\" is not in the base"},
      {"overlay.csv", "id,V4\r\nA,2\r\nB,2\r\nA,3\r\n",
       "overlay.csv line 4, column 1 (id): a second section with the id \"A\" (the first is on "
       "line 2)"},
      {"overlay.csv", "id,V4,capital\r\nA,2,100\r\nB,2,-5\r\n",
       "overlay.csv line 3, column 3 (capital): -5 is out of range: a capital cost is 0 or more."},
      {"overlay.csv", "V4\r\n2\r\n",
       "overlay.csv line 1: an alternative needs an id column to match its sections by"},
      {"base.csv", "id,road,length,aadt.truck,aadt.car,V4\r\nA,N,2,5,5,3\r\nA,N,2,5,5,3\r\n",
       "base.csv line 3, column 1 (id): a second section with the id \"A\" (the first is on line "
       "2)"},
      {"base.csv", "id,road,length,aadt.truck,V4\r\nA,N,2,5,3\r\n",
       "base.csv line 1: the base needs an id, a length and an aadt.NAME column for each "
       "vehicle"},
      {"base.csv", "id,road,length,aadt.truck,aadt.car,V4,iri_growth\r\nA,N,2,5,5,3,-1\r\n",
       "base.csv line 2, column 7 (iri_growth): -1 is out of range: a roughness growth is above "
       "-1."},
      {"base.csv", "id,road,length,aadt.truck,aadt.car,V4,growth.car\r\nA,N,2,5,5,3,8\r\n",
       "base.csv line 2, column 7 (growth.car): 8 is out of range: a traffic growth is a "
       "fraction: 0.02 for 2 %."},
      {"base.csv", "id,road,length,aadt.truck,aadt.car,V4\r\nA,N,2,5,5,30\r\n",
       "base.csv line 2, column 6 (V4): 30 is out of range: Valid range is from 1 to 25."},
  };
  const std::string base = read_bytes(dir_ / "base.csv");
  const std::string overlay = read_bytes(dir_ / "overlay.csv");
  for (const Case& c : cases) {
    // Both files are put back before each case, so the one written next is the only faulty file
    // and no case depends on the one before it.
    write_bytes(dir_ / "base.csv", base);
    write_bytes(dir_ / "overlay.csv", overlay);
    write_bytes(dir_ / c.file, c.bytes);
    const RunResult run = calc(args({}));
    EXPECT_EQ(run.status, 1) << c.message;
    // The whole of the error output is compared, so the run has to stop at the first fault with a
    // single message.
    EXPECT_EQ(run.err, std::string("gux-calc: ") + c.message + "\n");
    EXPECT_EQ(run.out, "") << "nothing is written before every file is checked";
  }
}

TEST_F(AppraiseWithCosts, WrongOptionsAreUsageErrors) {
  struct Case {
    std::vector<std::string> more;
    const char* message;
  };
  // Each case is added to a command line that is already complete, which is what makes some of
  // them repeats: the overlay and a growth of 0.02 for every vehicle are there from the start. CAR
  // clashes with car because vehicle names are compared without regard to case. The budget of -1
  // comes with a programme, so that its value is the only thing wrong.
  const std::vector<Case> cases = {
      {{"--alternative", "base=works.csv"},
       "--alternative: base is the name of the base, not of an alternative"},
      {{"--alternative", "overlay=works.csv"}, "--alternative: overlay is given twice"},
      {{"--alternative", "=works.csv"}, "--alternative: an alternative needs a name"},
      {{"--traffic-growth", "car=2"}, "--traffic-growth is a fraction: 0.02 for 2 %"},
      {{"--traffic-growth", "0.01"}, "--traffic-growth for every vehicle is given twice"},
      {{"--traffic-growth", "car=0.01,CAR=0.02"}, "--traffic-growth: CAR is given twice"},
      {{"--budget", "-1", "--programme", "p.csv"}, "--budget is 0 or more"},
      {{"--budget", "5"}, "--budget needs --programme"},
      {{"--programme", "p.csv"}, "--programme needs --budget"},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(args(c.more));
    // A wrong option gives status 2 and a pointer to the help, whereas faults inside files give 1.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err,
              std::string("gux-calc: ") + c.message + "\nRun 'gux-calc --help' for usage.\n");
  }
  // Without a discount rate or years there is no appraisal.
  const RunResult run = calc({"appraise", "--base", "base.csv", "--alternative",
                              "overlay=overlay.csv", "--years", "3", "TRUCK.GUX"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "gux-calc: an appraisal needs --discount-rate\nRun 'gux-calc --help' for "
            "usage.\n");
}

TEST_F(AppraiseCommand, TheReadmesExampleGivesWhatTheReadmeSays) {
  // The example files are copied into the test's own folder, replacing the base.csv of the set-up,
  // so the outputs below are written there and not beside the examples.
  for (const char* file : {"base.csv", "overlay.csv", "reconstruct.csv", "car.GUX", "truck.GUX"}) {
    write_bytes(dir_ / file, read_bytes(std::string(GUX_SOURCE_DIR "/examples/appraisal/") + file));
  }
  const RunResult run = calc({"appraise",
                              "--base",
                              "base.csv",
                              "--alternative",
                              "overlay=overlay.csv",
                              "--alternative",
                              "reconstruct=reconstruct.csv",
                              "--discount-rate",
                              "0.12",
                              "--years",
                              "15",
                              "--traffic-growth",
                              "0.03",
                              "--traffic-growth",
                              "truck=0.05",
                              "--keep",
                              "road",
                              "--cash-flows",
                              "flows.csv",
                              "--summary",
                              "network.csv",
                              "--budget",
                              "7e6",
                              "--programme",
                              "works.csv",
                              "car",
                              "truck"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = table(run.out);
  // Four sections times two alternatives.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2].at("npv"), "17203652");
  EXPECT_EQ(lines[3].at("npv"), "17956562");
  for (const auto& line : lines) {
    EXPECT_EQ(line.at("best"), line.at("id") == "R1-02" ? "reconstruct" : "overlay");
  }
  EXPECT_EQ(read_bytes(dir_ / "works.csv"),
            "\"id\",\"alternative\",\"capital\",\"npv\"\r\n"
            "\"R1-01\",\"overlay\",630000,6323936\r\n"
            "\"R1-02\",\"reconstruct\",4100000,17956562\r\n"
            "\"R2-01\",\"overlay\",465000,283798\r\n"
            "\"R2-02\",\"overlay\",1425000,13765103\r\n");
  const auto network = table(read_bytes(dir_ / "network.csv"));
  ASSERT_EQ(network.size(), 3u);
  // The sum of the four capitals above: 630000 + 4100000 + 465000 + 1425000. It leaves 380000 of
  // the budget of 7000000 unspent.
  EXPECT_EQ(network[2].at("pv_capital"), "6620000");
  // The four rows add up to 38329399. Single-precision numbers of this size lie 4 apart, and
  // 38329400 is the nearest of them.
  EXPECT_EQ(network[2].at("npv"), "38329400");
}

}  // namespace
}  // namespace gux::network_test
