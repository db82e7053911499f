// gux-calc sections as an appraisal tool: annual costs of the traffic, the network's
// totals, savings against a baseline and their present value, worked out by hand; the
// baseline's ids; cells checked as value entry checks them; the file from standard input,
// a directory or a FIFO; the command line's limits; and the same bytes for any jobs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"
#include "core/data_set.h"

namespace gux::network_test {
namespace {

// Runs gux-calc sections on small csv files in the scratch folder and checks its output, messages,
// exit status and summary file. SetUp saves the two vehicles, so a test writes just its sections
// and, where it needs one, a baseline. Expected money comes from totals_alone, a plain run without
// traffic or baseline, multiplied by hand. Status 0 means that the runs were costed, 1 that a file
// was refused or some runs failed, and 2 that the command line was wrong. SectionsAppraisalRefusal
// puts a table of refused files through one test body.
class SectionsAppraisal : public NetworkCommand {
 protected:
  void SetUp() override { save_truck_and_car(); }

  // R(13) of each section of `file` for `vehicle`, from a run without any extras.
  std::vector<double> totals_alone(const std::string& file, const std::string& vehicle) {
    const RunResult run = calc({"sections", "--results", "13", file, vehicle});
    // EXPECT and not ASSERT, since ASSERT returns without a value and so needs a void function.
    // Callers index the result, so the file must hold sections that the model can cost.
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<double> out;
    const std::vector<std::string> lines = split(run.out, "\r\n");
    // Starts after the header and stops before the empty piece that split leaves after the last
    // line end. With one vehicle there is one line per section in file order, and cell 2 is R13,
    // after id and vehicle.
    for (size_t k = 1; k + 1 < lines.size(); ++k) out.push_back(number(split(lines[k], ",")[2]));
    return out;
  }
};

TEST_F(SectionsAppraisal, AnnualCostsSavingsPresentValuesAndTotalsAreWorkedOutByHand) {
  // Lengths and traffics chosen so that length x AADT x 365 is 365 000 vehicle-km or
  // nothing; section C fails in the model (V32 = 0) for both vehicles.
  write_bytes(dir_ / "roads.csv",
              "id,V4,V32,length,aadt.truck,AADT.CAR\r\n"
              "A,3,0.85,2,500,1000\r\n"
              "B,8,0.85,4,250,0\r\n"
              "C,5,0,1,100,100\r\n");
  // The baseline: the same sections, rougher, in another order, with upper-case names.
  write_bytes(dir_ / "base.csv", "ID,v4,V32\nC,6,0.85\nB,10,0.85\nA,6,0.85\n");
  // The baseline values of base.csv again, in the order A, B, so that index 0 is A and index 1 is
  // B in the lists below.
  write_bytes(dir_ / "base_sorted.csv", "id,V4,V32\nA,6,0.85\nB,10,0.85\n");
  // Section C is left out here, because its failure would turn the status of totals_alone to 1.
  write_bytes(dir_ / "project.csv", "id,V4,V32\nA,3,0.85\nB,8,0.85\n");

  const RunResult run =
      calc({"sections", "--results", "13", "--baseline", "base.csv", "--discount-rate", "0.08",
            "--years", "3", "--summary", "sum.csv", "roads.csv", "TRUCK.GUX", "car"});
  // Three sections for two vehicles make six runs, and C fails for both. The failures set the
  // status to 1, yet the lines of the other runs are still written.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: 2 of 6 section runs failed (see the error column)\n");
  const std::vector<std::string> lines = split(run.out, "\r\n");
  // A header, six runs and the empty piece after the last line end.
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_EQ(lines[0],
            "\"id\",\"vehicle\",\"R13\",\"annual_cost\",\"baseline_R13\",\"saving\","
            "\"baseline_annual_cost\",\"annual_saving\",\"pv_saving\",\"error\"");

  // 1/1.08 + 1/1.08^2 + 1/1.08^3
  const double factor = 0.92592593 + 0.85733882 + 0.79383224;
  const std::vector<double> truck = totals_alone("project.csv", "TRUCK.GUX");
  const std::vector<double> car = totals_alone("project.csv", "car");
  const std::vector<double> truck_base = totals_alone("base_sorted.csv", "TRUCK.GUX");
  const std::vector<double> car_base = totals_alone("base_sorted.csv", "car");
  struct Line {
    const char* start;
    double r13, base, days;  // days: length x AADT x 365 / 1000 / 365, as worked out
  };
  // Lines go by section, then by vehicle as named on the command line. The last number is length x
  // AADT / 1000: 2 x 500 gives 1 for the truck on A, 2 x 1000 gives 2 for the car, 4 x 250 gives 1
  // for the truck on B, and no cars give 0.
  const std::vector<Line> expected = {{"\"A\",\"TRUCK.GUX\"", truck[0], truck_base[0], 1},
                                      {"\"A\",\"car\"", car[0], car_base[0], 2},
                                      {"\"B\",\"TRUCK.GUX\"", truck[1], truck_base[1], 1},
                                      {"\"B\",\"car\"", car[1], car_base[1], 0}};
  for (size_t k = 0; k < expected.size(); ++k) {
    const Line& e = expected[k];
    // A plain split is enough because no cell compared here holds a comma. It leaves the quotes
    // on, which is why the expected starts carry them.
    const std::vector<std::string> cells = split(lines[k + 1], ",");
    ASSERT_EQ(cells.size(), 10u) << lines[k + 1];
    EXPECT_EQ(cells[0] + "," + cells[1], e.start);
    expect_close(number(cells[2]), e.r13, "R13 " + lines[k + 1]);
    // R13 / 1000 x length x AADT x 365: 2 x 500 x 365 / 1000 = 365 a year for truck on A.
    expect_close(number(cells[3]), e.r13 * 365 * e.days, "annual cost " + lines[k + 1]);
    expect_close(number(cells[4]), e.base, "baseline " + lines[k + 1]);
    // A saving is the baseline less the project, so it is positive where the project is cheaper.
    expect_close(number(cells[5]), e.base - e.r13, "saving " + lines[k + 1]);
    // The baseline has no length or traffic of its own: the section's stand for both.
    expect_close(number(cells[6]), e.base * 365 * e.days, "baseline cost " + lines[k + 1]);
    expect_close(number(cells[7]), (e.base - e.r13) * 365 * e.days, "annual " + lines[k + 1]);
    expect_close(number(cells[8]), (e.base - e.r13) * 365 * e.days * factor, "pv " + lines[k + 1]);
    EXPECT_EQ(cells[9], "");
    // Keeps the comparison from passing on zeros: if the baseline were read as the project itself,
    // the savings would vanish. It also holds for the car on B, whose annual saving is 0 for want
    // of traffic.
    EXPECT_GT(e.base, e.r13) << "a smoother road costs less";
  }
  // A failed run keeps its id and vehicle and leaves the seven number cells empty, the baseline's
  // included, although the baseline gives C a usable V32.
  EXPECT_EQ(lines[5], "\"C\",\"TRUCK.GUX\",,,,,,,,\"Error --> Division by zero (error 11)\"");

  // The totals: vehicle-km, annual cost, the cost per 1000 vehicle-km weighted by them,
  // the sections costed and failed, the savings.
  const std::vector<std::string> sums = split(read_bytes(dir_ / "sum.csv"), "\r\n");
  // A header, two vehicles, the line for both together and the empty piece after the last line
  // end.
  ASSERT_EQ(sums.size(), 5u);
  EXPECT_EQ(sums[0],
            "\"vehicle\",\"vehicle_km\",\"annual_cost\",\"cost_per_1000_vkm\",\"sections_costed\","
            "\"sections_failed\",\"runs_costed\",\"runs_failed\",\"savings_failed\","
            "\"annual_saving\",\"pv_saving\"");
  struct Total {
    const char* name;
    double vkm, cost, saving;
    const char* counts;
  };
  // R13 is a cost per 1000 vehicle-km, and A and B carry 365 thousand a year each for the truck.
  // The car has 730 thousand on A and none on B, so B drops out of its sums.
  const double truck_cost = (truck[0] + truck[1]) * 365;
  const double car_cost = car[0] * 730;
  const double truck_saving = (truck_base[0] - truck[0] + truck_base[1] - truck[1]) * 365;
  const double car_saving = (car_base[0] - car[0]) * 730;
  // The five counts follow the header from sections_costed to savings_failed. In the last line the
  // runs add up to 4 and 2, while the sections stay at 2 and 1, as a section is not counted again
  // for the second vehicle.
  const std::vector<Total> totals = {
      {"\"TRUCK.GUX\"", 730000, truck_cost, truck_saving, "2,1,2,1,0"},
      {"\"car\"", 730000, car_cost, car_saving, "2,1,2,1,0"},
      // All: the sections A and B costed for both vehicles, C failed; the runs counted too.
      {"\"all\"", 1460000, truck_cost + car_cost, truck_saving + car_saving, "2,1,4,2,0"}};
  for (size_t k = 0; k < totals.size(); ++k) {
    const Total& t = totals[k];
    const std::vector<std::string> cells = split(sums[k + 1], ",");
    ASSERT_EQ(cells.size(), 11u) << sums[k + 1];
    EXPECT_EQ(cells[0], t.name);
    EXPECT_EQ(cells[1], std::to_string(int(t.vkm)));
    expect_close(number(cells[2]), t.cost, sums[k + 1]);
    // For the truck this is (R13 of A + R13 of B) x 365 / 730, the plain mean, because both
    // sections carry the same vehicle-km.
    expect_close(number(cells[3]), t.cost / t.vkm * 1000, sums[k + 1]);
    EXPECT_EQ(cells[4] + "," + cells[5] + "," + cells[6] + "," + cells[7] + "," + cells[8],
              t.counts);
    expect_close(number(cells[9]), t.saving, sums[k + 1]);
    expect_close(number(cells[10]), t.saving * factor, sums[k + 1]);
  }
  EXPECT_EQ(sums[4], "");
}

TEST_F(SectionsAppraisal, TrafficGrowthAndJsonLinesCarryTheSameColumns) {
  // 2 km x 500 x 365 is 365 000 vehicle-km, so the annual saving is 365 times the saving per 1000.
  write_bytes(dir_ / "roads.csv", "id,V4,length,aadt.TRUCK\nA,3,2,500\n");
  write_bytes(dir_ / "base.csv", "id,V4\nA,6\n");
  const RunResult run = calc({"sections", "--format", "json", "--results", "13", "--baseline",
                              "base.csv", "--discount-rate", "0.08", "--years", "2",
                              "--traffic-growth", "0.05", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& line = run.out;
  // Reads the number after a key; the 4 covers its two quotes, the colon and the blank. Searching
  // with the opening quote keeps "saving" from matching inside "annual_saving".
  const auto value = [&line](const std::string& name) {
    const size_t at = line.find("\"" + name + "\": ");
    EXPECT_NE(at, std::string::npos) << name << " in " << line;
    return std::strtod(line.c_str() + at + name.size() + 4, nullptr);
  };
  const double saving = value("saving");
  expect_close(value("annual_saving"), saving * 365, line);
  // 1/1.08 + 1.05/1.08^2
  expect_close(value("pv_saving"), saving * 365 * (0.92592593 + 0.90020576), line);
  EXPECT_LT(line.find("\"annual_cost\""), line.find("\"baseline_R13\""));
  // Where csv leaves the error cell empty, json writes null.
  EXPECT_NE(line.find(", \"error\": null}\n"), std::string::npos) << line;
}

TEST_F(SectionsAppraisal, WithoutTheNewColumnsAndOptionsTheLinesAreAsBefore) {
  // Traffic without a length adds nothing.
  write_bytes(dir_ / "roads.csv", "id,V4,aadt.truck\nA,3,400\n");
  const RunResult run = calc({"sections", "--results", "13", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The annual_cost column needs both a length and a traffic column, so here the header stays at
  // four names.
  EXPECT_EQ(split(run.out, "\r\n")[0], "\"id\",\"vehicle\",\"R13\",\"error\"");
}

// One refused input. An empty base means a run without --baseline; message is the text after
// "gux-calc: ". The name becomes part of the test's name, where GoogleTest accepts letters, digits
// and underscores.
struct Refusal {
  const char* name;
  std::string roads;
  std::string base;
  std::string message;
};

class SectionsAppraisalRefusal : public SectionsAppraisal,
                                 public ::testing::WithParamInterface<Refusal> {};

TEST_P(SectionsAppraisalRefusal, NamesTheFileLineAndColumnAndWritesNothing) {
  write_bytes(dir_ / "roads.csv", GetParam().roads);
  std::vector<std::string> args = {"sections", "roads.csv", "TRUCK.GUX"};
  if (!GetParam().base.empty()) {
    write_bytes(dir_ / "base.csv", GetParam().base);
    // Options go in right after the command word, ahead of the files.
    args.insert(args.begin() + 1, {"--baseline", "base.csv"});
  }
  const RunResult run = calc(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "gux-calc: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionsAppraisalRefusal,
    ::testing::Values(
        Refusal{"OutOfRange", "id,V5,V4\n1,0,3\n2,0,3\n3,0,3\n4,0,3\n5,0,3\n6,1,30\n", "",
                "roads.csv line 7, column 3 (V4): 30 is out of range: Valid range is from 1 to "
                "25."},
        Refusal{"SurfaceNeitherPavedNorNot", "id,V3\na,2\n", "",
                "roads.csv line 2, column 2 (V3): 2 is out of range: Enter 0 OR 1."},
        Refusal{"NegativeLength", "id,V4,length\na,3,-2\n", "",
                "roads.csv line 2, column 3 (length): -2 is out of range: a length is 0 km or "
                "more."},
        Refusal{"QuoteInsideAnUnquotedCell", "id,V4\nA 5\" pipe,3\nb,4\n", "",
                "roads.csv line 2, column 1: a quote inside an unquoted cell"},
        Refusal{"MissingFromTheBaseline", "id,V4\na,3\nb,4\nc,5\n", "id,V4\nc,6\na,6\n",
                "roads.csv line 3, column 1 (id): the section \"b\" is not in the baseline"},
        Refusal{"MissingFromTheSections", "id,V4\na,3\nc,5\n", "id,V4\nc,6\nd,6\na,6\ne,6\n",
                "base.csv line 3, column 1 (id): the section \"d\" is not among the sections"},
        Refusal{"TwiceInTheBaseline", "id,V4\na,3\n", "id,V4\na,6\nb,5\na,6\n",
                "base.csv line 4, column 1 (id): a second section with the id \"a\" (the first is "
                "on line 2)"},
        Refusal{"BaselineOutOfRange", "id,V4\na,3\n", "id,V4\na,26\n",
                "base.csv line 2, column 2 (V4): 26 is out of range: Valid range is from 1 to "
                "25."},
        Refusal{"BaselineWithoutIds", "V4\n3\n", "id,V4\na,3\n",
                "roads.csv line 1: a baseline needs an id column to match the sections by"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionsAppraisal, ARecordLongerThanOneMebibyteIsRefused) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\n\"b" + std::string(1 << 20, 'x') + ",3\nc,4\n");
  const RunResult run = calc({"sections", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "gux-calc: roads.csv line 3: record longer than 1 MiB\n");
}

TEST_F(SectionsAppraisal, ARecordOfOneMebibyteIsReadWithEitherLineEnd) {
  // 1 048 574 letters and ",3" make 1 048 576 bytes, exactly the limit. The line end does not
  // count towards it, neither as one byte nor as two.
  const std::string record = std::string((1 << 20) - 2, 'x') + ",3";
  write_bytes(dir_ / "lf.csv", "id,V4\n" + record + "\n");
  write_bytes(dir_ / "crlf.csv", "id,V4\r\n" + record + "\r\n");
  const RunResult lf = calc({"sections", "lf.csv", "TRUCK.GUX"});
  const RunResult crlf = calc({"sections", "crlf.csv", "TRUCK.GUX"});
  ASSERT_EQ(lf.status, 0) << lf.err;
  EXPECT_EQ(crlf.status, 0) << crlf.err;
  EXPECT_TRUE(crlf.out == lf.out) << "the lines differ";  // not the MiB-long lines printed
}

TEST_F(SectionsAppraisal, TheTotalsNeedTheTrafficOfEveryVehicle) {
  // The traffic column is for the car alone, so the truck has none. Without --summary a vehicle
  // may lack traffic; the totals refuse it at the header, before any output.
  write_bytes(dir_ / "roads.csv", "id,V4,length,aadt.car\na,3,1,10\n");
  const RunResult run = calc({"sections", "--summary", "sum.csv", "roads.csv", "TRUCK.GUX", "car"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "gux-calc: roads.csv line 1: the totals need a length column and an aadt.NAME column "
            "for each vehicle\n");
}

TEST_F(SectionsAppraisal, AByteOrderMarkAndUpperCaseNamesReadAsTheFileWithout) {
  write_bytes(dir_ / "plain.csv", "id,v4,V8\na,3,100\n");
  // Differs from plain.csv in the mark, the case of the names and the line ends. Were the mark
  // kept as text, the first column would not be found as id.
  write_bytes(dir_ / "marked.csv", "\xEF\xBB\xBFID,V4,v8\r\na,3,100\r\n");
  const RunResult plain = calc({"sections", "plain.csv", "TRUCK.GUX"});
  const RunResult marked = calc({"sections", "marked.csv", "TRUCK.GUX"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.out, plain.out);
}

TEST_F(SectionsAppraisal, DashReadsTheSectionsFromStandardInputCheckedBeforeAnyOutput) {
  const std::string file = "id,V4\na,3\nb,4\n";
  write_bytes(dir_ / "roads.csv", file);
  const RunResult from_file = calc({"sections", "roads.csv", "TRUCK.GUX"});
  const RunResult from_input = calc({"sections", "-", "TRUCK.GUX"}, file);
  ASSERT_EQ(from_input.status, 0) << from_input.err;
  EXPECT_EQ(from_input.out, from_file.out);
  // Sections and baseline both ask for standard input, which the first of them would use up.
  const RunResult twice = calc({"sections", "--baseline", "-", "-", "TRUCK.GUX"}, file);
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err,
            "gux-calc: - names standard input more than once: it can be read only once\n");
  // The bad cell comes after two good sections, so an empty output shows that the input is read to
  // its end and checked before the first line is written. Messages say "standard input" where they
  // would name a file.
  const RunResult wrong = calc({"sections", "-", "TRUCK.GUX"}, file + "c,x\n");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "gux-calc: standard input line 4, column 2 (V4): \"x\" is not a number\n");
}

// Standard input that ends without a line end may have been cut short on its way: it is
// costed, with a warning; a file so ended is common and gets none.
TEST_F(SectionsAppraisal, StandardInputWithoutItsLastLineEndIsCostedWithAWarning) {
  const std::string whole = "id,V4\na,3\nb,4\n";
  write_bytes(dir_ / "roads.csv", whole);
  // Must run before roads.csv is rewritten below, since it gives the reference output for the file
  // with its last line end.
  const RunResult expected = calc({"sections", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::string warning =
      "gux-calc: warning: standard input ends inside line 3 (no line end after it): its last "
      "cell may have been cut short\n";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  // A lone CR at the end is not a whole line end and brings the warning, yet it must not become
  // part of the cell: the output still equals the reference. The last case leaves standard input
  // unused, so the unfinished roads.csv passes without a warning.
  const std::vector<Case> cases = {
      {{"sections", "-", "TRUCK.GUX"}, whole, ""},
      {{"sections", "-", "TRUCK.GUX"}, "id,V4\r\na,3\r\nb,4\r\n", ""},
      {{"sections", "-", "TRUCK.GUX"}, "id,V4\na,3\nb,4", warning},
      {{"sections", "-", "TRUCK.GUX"}, "id,V4\na,3\r\nb,4\r", warning},
      {{"sections", "roads.csv", "--baseline", "-", "TRUCK.GUX"}, "id,V4\na,3\nb,4", warning},
      {{"sections", "roads.csv", "TRUCK.GUX"}, "", ""},
  };
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\nb,4");  // a file: no warning
  for (const Case& c : cases) {
    const RunResult run = calc(c.args, c.input);
    EXPECT_EQ(run.status, 0) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
    // Three arguments mean a run without a baseline. The baseline case has five and writes extra
    // columns, so its output cannot equal the reference.
    if (c.args.size() == 3) {
      EXPECT_EQ(run.out, expected.out) << c.input;
    }
  }
  // A quote left open is refused as from a file, the warning first.
  const RunResult open = calc({"sections", "-", "TRUCK.GUX"}, "id,V4\na,3\n\"b,4");
  // The warning alone leaves the status at 0; the open quote turns it to 1.
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err,
            "gux-calc: warning: standard input ends inside line 3 (no line end after it): its "
            "last cell may have been cut short\ngux-calc: standard input line 3: a quoted cell "
            "is not closed\n");
  EXPECT_EQ(open.out, "");
}

TEST_F(SectionsAppraisal, ADirectoryOrAFifoIsNamedForWhatItIs) {
  std::filesystem::create_directory(dir_ / "roads");
  // Nothing writes to this FIFO. A plain open for reading would wait for a writer, and run_program
  // polls without a time limit, so the program has to recognise the FIFO before it opens it.
  ASSERT_EQ(mkfifo((dir_ / "pipe.csv").c_str(), 0600), 0);
  const RunResult directory = calc({"sections", "roads", "TRUCK.GUX"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, "gux-calc: roads is a directory\n");
  const RunResult fifo = calc({"sections", "pipe.csv", "TRUCK.GUX"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err,
            "gux-calc: pipe.csv is a FIFO: the sections are read twice, so give a file, or - to "
            "read them from standard input\n");
}

TEST_F(SectionsAppraisal, TheCommandLineIsCheckedBeforeAnything) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\n");
  write_bytes(dir_ / "base.csv", "id,V4\na,3\n");
  std::filesystem::create_directory(dir_ / "other");
  // Same bytes in another folder, with the case of name and extension changed. Folder, extension
  // and case do not tell vehicles apart, so CAR.gux and car clash; an aadt.car column could not
  // say which one it means.
  write_bytes(dir_ / "other" / "CAR.gux", read_bytes(dir_ / "car.GUX"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The jobs values lie on both sides of 1 to 1024 or are not whole numbers. A discount rate needs
  // years and years need a rate, and the pair needs a baseline to save against. A rate of -1 would
  // make the divisor 1 + rate zero.
  const std::vector<Case> cases = {
      {{"--jobs", "0"}, "--jobs must be from 1 to 1024"},
      {{"--jobs", "1025"}, "--jobs must be from 1 to 1024"},
      {{"--jobs", "50000"}, "--jobs must be from 1 to 1024"},
      {{"--jobs", "-3"}, "--jobs must be from 1 to 1024"},
      {{"--jobs", "2x"}, "--jobs must be from 1 to 1024"},
      {{"--baseline", "base.csv", "--discount-rate", "0.08"}, "--years"},
      {{"--baseline", "base.csv", "--years", "3"}, "--discount-rate"},
      {{"--discount-rate", "0.08", "--years", "3"}, "--baseline"},
      {{"--baseline", "base.csv", "--discount-rate", "-1", "--years", "3"}, "fraction"},
      {{"--baseline", "base.csv", "--discount-rate", "0.08", "--years", "0"}, "--years"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"sections"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"roads.csv", "TRUCK.GUX"});
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const RunResult same_name = calc({"sections", "roads.csv", "car", "other/CAR.gux"});
  EXPECT_EQ(same_name.status, 2);
  EXPECT_NE(same_name.err.find("the vehicle files car and other/CAR.gux have the same name car"),
            std::string::npos)
      << same_name.err;
}

TEST_F(SectionsAppraisal, EveryOptionGivesTheSameBytesForOneTwoSixAndEveryJob) {
  // Runs that fail in the model (V32 = 0), that Compute refuses (V52 = 0), and runs
  // whose baseline Compute refuses.
  std::string roads = "id,V3,V4,V8,V32,V52,length,aadt.truck,aadt.car\n";
  // This header is 13 bytes long with its line end, the offset at which the loop inserts each
  // record. A change to the header must change that offset too.
  std::string base = "id,V4,V8,V52\n";
  for (int k = 0; k < 12000; ++k) {
    const std::string id = "s" + std::to_string(k);
    roads += id + "," + (k % 3 == 0 ? "0" : "1") + "," + std::to_string(2 + k % 13) + "," +
             std::to_string((k * 7) % 600) + "," + (k % 1000 == 5 ? "0" : "0.85") + "," +
             (k % 997 == 11 ? "0" : "45000") + "," + std::to_string(1 + k % 7) + ".5," +
             std::to_string(k % 900) + "," + std::to_string((k * 13) % 5000) + "\n";
    // In reverse order, so that matching goes by id.
    base.insert(13, "s" + std::to_string(k) + "," + std::to_string(3 + k % 15) + ",300," +
                        (k % 1201 == 13 ? "0" : "45000") + "\n");
  }
  write_bytes(dir_ / "roads.csv", roads);
  write_bytes(dir_ / "base.csv", base);
  for (const char* format : {"csv", "json"}) {
    std::string first_out, first_summary;
    // The empty entry leaves --jobs out and so takes the program's default.
    for (const char* jobs : {"1", "2", "6", ""}) {
      std::vector<std::string> args = {"sections", "--format",         format,      "--baseline",
                                       "base.csv", "--discount-rate",  "0.06",      "--years",
                                       "20",       "--traffic-growth", "0.03",      "--summary",
                                       "sum.csv",  "--results",        "1,13,12,72"};
      if (*jobs) args.insert(args.end(), {"--jobs", jobs});
      args.insert(args.end(), {"roads.csv", "TRUCK.GUX", "car"});
      const RunResult run = calc(args);
      EXPECT_EQ(run.status, 1) << run.err;
      // V32 = 0 hits 12 sections and V52 = 0 hits 13, with k = 2005 in both, which leaves 24. Ten
      // more have a baseline with V52 = 0. 34 sections for two vehicles make 68, so a run whose
      // baseline fails counts as failed.
      EXPECT_EQ(run.err, "gux-calc: 68 of 24000 section runs failed (see the error column)\n");
      // Read right after the run, because the next one writes to the same name.
      const std::string summary = read_bytes(dir_ / "sum.csv");
      // The run with one job comes first and is the reference for the other three, separately for
      // each format.
      if (first_out.empty()) {
        first_out = run.out;
        first_summary = summary;
        // At least 60 bytes a run on average, so that equal but cut-off outputs do not pass.
        EXPECT_GT(run.out.size(), 24000u * 60) << format;
      } else {
        EXPECT_TRUE(run.out == first_out) << format << ", jobs " << jobs;
        EXPECT_EQ(summary, first_summary) << format << ", jobs " << jobs;
      }
    }
  }
}

}  // namespace
}  // namespace gux::network_test
