// gux-calc sections run as a program: a small network against gux-calc run one data set
// at a time, the errors of a wrong file with nothing on standard output, a failing row
// among good ones, and the same bytes for one job and several.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"
#include "core/data_set.h"

namespace gux::network_test {
namespace {

// Drives the sections command as a child process and compares its exit status, standard output and
// standard error byte for byte. Before each test the fixture saves two vehicles as files and keeps
// the same data sets in memory, so a test can rebuild by hand what a section should have changed
// and cost it through results_alone. Tests write a small csv network, run the command on it and
// split the output into lines. Refused files go through one parameterized test fed by a table of
// cases. Two tests start the process their own way, through a shell and through a pseudo-terminal,
// because they depend on what stands behind its output descriptors.
class SectionsCommand : public NetworkCommand {
 protected:
  void SetUp() override {
    truck_ = testing::vehicle_on_road(8, {.paved = 1, .curvature = 100, .altitude = 300});
    car_ = testing::vehicle_on_road(2, {.paved = 1, .roughness = 2});
    write_bytes(dir_ / "TRUCK.GUX", format_data_file("Truck", truck_.v));
    write_bytes(dir_ / "car.GUX", format_data_file("Car", car_.v));
  }

  // R(12) to R(24) as `gux-calc --format csv` prints them for `data` saved on its own.
  std::vector<std::string> results_alone(const DataSet& data) {
    // Each call overwrites ONE.GUX, so the results belong to the latest data set and calls can't
    // overlap.
    write_bytes(dir_ / "ONE.GUX", format_data_file("", data.v));
    const RunResult run = calc({"--format", "csv", "ONE.GUX"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = split(run.out, "\r\n");
    std::vector<std::string> values;
    for (int i = 12; i <= 24; ++i) values.push_back(split(lines.at(size_t(i)), ",").at(1));
    return values;
  }

  DataSet truck_, car_;
};

TEST_F(SectionsCommand, EachLineHoldsWhatGuxCalcComputesForThatDataSetAlone) {
  // A header with the id last; roughness, grades, curvature (which sets V(9) through the
  // paved surface) and altitude.
  write_bytes(dir_ / "roads.csv",
              "V4,V5,V6,V8,V10,id\r\n"
              "3.5,2,2,150,500,\"A1, north\"\r\n"
              "8,0,6,0,2500,B2\r\n"
              "12,4,0,400,0,C3\r\n");
  struct Section {
    const char* id;
    float v4, v5, v6, v8, v10;
  };
  // The same numbers as in roads.csv above, in the same order; a change to one needs the same
  // change in the other.
  const std::vector<Section> sections = {
      {"A1, north", 3.5f, 2, 2, 150, 500}, {"B2", 8, 0, 6, 0, 2500}, {"C3", 12, 4, 0, 400, 0}};
  // The second vehicle is given without its extension: car.GUX is found, but the vehicle column
  // must repeat the word as typed, "car".
  const RunResult run = calc({"sections", "roads.csv", "TRUCK.GUX", "car"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = split(run.out, "\r\n");
  // The header, three sections for two vehicles, and the empty piece that split leaves after the
  // last line end: 8 in all.
  ASSERT_EQ(lines.size(), 1 + 3 * 2 + 1u) << run.out;
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[0],
            "\"id\",\"vehicle\",\"R12\",\"R13\",\"R14\",\"R15\",\"R16\",\"R17\",\"R18\","
            "\"R19\",\"R20\",\"R21\",\"R22\",\"R23\",\"R24\",\"error\"");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), ",\"error\"") << lines[0];

  size_t line = 1;
  for (const Section& s : sections) {
    // The vehicles are the inner loop because the output gives a section's vehicles together, in
    // command line order. The first element spells out std::pair so that the type of the list can
    // be deduced; the second then converts to it.
    for (const auto& [name, vehicle] : {std::pair{"TRUCK.GUX", truck_}, {"car", car_}}) {
      DataSet data = vehicle;
      data.v(4) = s.v4;
      data.v(5) = s.v5;
      data.v(6) = s.v6;
      data.v(8) = s.v8;
      data.v(10) = s.v10;
      // The network has no V9 column, yet the command derives it from V8, while the single run
      // reads it from the data file and so needs it set here. For V8 = 150 it is 0.018. Without
      // this line the two runs would cost different roads.
      data.v(9) = 0.00012f * s.v8;  // paved
      std::string expected = "\"" + std::string(s.id) + "\",\"" + name + "\"";
      for (const std::string& value : results_alone(data)) expected += "," + value;
      // The closing comma stands before an empty error cell, which is how a successful run ends
      // its line.
      EXPECT_EQ(lines.at(line++), expected + ",");
    }
  }
}

TEST_F(SectionsCommand, JsonLinesHaveOneObjectForEachSectionAndVehicle) {
  write_bytes(dir_ / "roads.csv", "id,V4\nA,3\nB,6\n");
  const RunResult run =
      calc({"sections", "--format", "json", "--results", "13,12", "roads.csv", "TRUCK"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = split(run.out, "\n");
  // Two objects and the empty piece after the last newline; JSON lines have no header.
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (const char* id : {"A", "B"}) {
    const std::string& object = lines[id[0] == 'A' ? 0 : 1];
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // computed value of R13 open.
    EXPECT_EQ(
        object.rfind("{\"id\": \"" + std::string(id) + "\", \"vehicle\": \"TRUCK\", \"R13\": ", 0),
        0u)
        << object;
    EXPECT_NE(object.find(", \"R12\": "), std::string::npos) << object;
    EXPECT_EQ(object.find("R(14)"), std::string::npos) << object;
    // The expected ending is 16 characters long, hence the 16.
    EXPECT_EQ(object.substr(object.size() - 16), ", \"error\": null}") << object;
  }
}

// The id literal is split after \x9f because a hexadecimal escape takes in every hex digit that
// follows, and the "e" of the name would become part of it.
TEST_F(SectionsCommand, JsonLinesParseWhateverBytesTheIdsAndNamesHold) {
  // An id of bytes that are not UTF-8 is read as code page 437; one in UTF-8 stays as it is.
  write_bytes(dir_ / "roads.csv",
              "id,V4\n\xff\xfe,3\n\"Stra\xc3\x9f"
              "e \"\"1\"\"\",4\n");
  // The byte E4 is not valid UTF-8 before a full stop, so the name is read as code page 437 as
  // well, where E4 is the capital sigma expected below.
  write_bytes(dir_ / "Lkw\xe4.GUX", format_data_file("Truck", truck_.v));
  const RunResult run = calc({"sections", "--format", "json", "roads.csv", "Lkw\xe4.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = split(run.out, "\n");
  ASSERT_EQ(lines.size(), 3u) << run.out;
  const char* ids[] = {" \u25a0", "Stra\u00dfe \"1\""};
  for (size_t k = 0; k < 2; ++k) {
    // Checked before parsing, since parse throws on malformed text and the offending line would
    // not be shown.
    ASSERT_TRUE(nlohmann::json::accept(lines[k])) << lines[k];
    const nlohmann::json object = nlohmann::json::parse(lines[k]);
    EXPECT_EQ(object["id"], ids[k]);
    EXPECT_EQ(object["vehicle"], "Lkw\u03a3.GUX");
    EXPECT_TRUE(object["error"].is_null());
  }
}

TEST_F(SectionsCommand, KeptColumnsFollowTheIdUnchangedAndOtherColumnsAreIgnoredOrRefused) {
  // A road name with a comma and quotes, a WKT geometry, the appraisal's capital and the
  // traffic of a bus, which is not costed.
  write_bytes(dir_ / "roads.csv",
              "id,road,V4,capital,aadt.bus,WKT\n"
              "a,\"Main St, \"\"north\"\"\",3,1e6,40,\"LINESTRING (0 0, 1 1)\"\n");
  // The columns are asked for as "wkt,road": the match ignores case, the order is that of the
  // option, and the header keeps the spelling of the file, "WKT".
  const RunResult run =
      calc({"sections", "--results", "13", "--keep", "wkt,road", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = split(run.out, "\r\n");
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "\"id\",\"WKT\",\"road\",\"vehicle\",\"R13\",\"error\"");
  EXPECT_EQ(lines[1].rfind(
                "\"a\",\"LINESTRING (0 0, 1 1)\",\"Main St, \"\"north\"\"\",\"TRUCK.GUX\",", 0),
            0u)
      << lines[1];
  const RunResult json = calc({"sections", "--format", "json", "--results", "13", "--keep",
                               "road,WKT", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"id\": \"a\", \"road\": \"Main St, \\\"north\\\"\", \"WKT\": "
                           "\"LINESTRING (0 0, 1 1)\", \"vehicle\": \"TRUCK.GUX\", \"R13\": ",
                           0),
            0u)
      << json.out;

  // Without --keep the attribute is an unknown column; with --strict so is the bus.
  const RunResult plain = calc({"sections", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err,
            "gux-calc: roads.csv line 1, column 2: unknown column \"road\" (id, length, "
            "aadt.NAME or V3 to V108 expected)\n");
  // With road and WKT kept, the first column refused is the fifth. The capital column before it
  // passes even under --strict.
  const RunResult strict =
      calc({"sections", "--strict", "--keep", "road,wkt", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err,
            "gux-calc: roads.csv line 1, column 5: unknown column \"aadt.bus\": no vehicle file "
            "is named bus\n");
}

// One refused network. The message is what follows "gux-calc: roads.csv " on standard error, and
// the name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadFile {
  const char* name;
  const char* bytes;
  const char* message;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class SectionsCommandBadFile : public SectionsCommand,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(SectionsCommandBadFile, NamesTheLineAndColumnAndWritesNothing) {
  write_bytes(dir_ / "roads.csv", GetParam().bytes);
  const RunResult run = calc({"sections", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(run.status, 1);
  // Some cases have good rows before the bad one, as NotANumber has two, so this holds only if the
  // whole file is checked before the first line of output.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string("gux-calc: roads.csv ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionsCommandBadFile,
    ::testing::Values(
        BadFile{
            "UnknownColumn", "id,V4,Roughness\r\na,3,4\r\n",
            "line 1, column 3: unknown column \"Roughness\" (id, length, aadt.NAME or V3 to V108 "
            "expected)"},
        BadFile{"NotANumber", "id,V4\r\na,3\r\nb,3\r\nc,three\r\nd,4\r\n",
                "line 4, column 2 (V4): \"three\" is not a number"},
        BadFile{"RaggedRow", "id,V4,V5\na,3,1\nb,3\n",
                "line 3, column 3: 2 cells where the header has 3"},
        BadFile{"QuoteNotClosed", "id,V4\na,3\n\"b,3\n", "line 3: a quoted cell is not closed"},
        BadFile{"Empty", "", "line 1: no header line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionsCommand, AFailingRowIsReportedAndTheOthersGoOn) {
  // V(32) = 0 divides by zero in the model.
  write_bytes(dir_ / "roads.csv", "id,V32\r\nok1,0.85\r\nbad,0\r\nok2,0.7\r\n");
  const RunResult run = calc({"sections", "--results", "13", "roads.csv", "TRUCK.GUX", "car"});
  // One failed run is enough for status 1, although all the other lines are written.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: 2 of 6 section runs failed (see the error column)\n");
  const std::vector<std::string> lines = split(run.out, "\r\n");
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_EQ(lines[3], "\"bad\",\"TRUCK.GUX\",,\"Error --> Division by zero (error 11)\"");
  EXPECT_EQ(lines[4], "\"bad\",\"car\",,\"Error --> Division by zero (error 11)\"");
  for (size_t k : {1u, 2u, 5u, 6u}) {
    const std::vector<std::string> cells = split(lines[k], ",");
    // Id, vehicle, R13 and error. Splitting at plain commas works here because none of these cells
    // holds one.
    ASSERT_EQ(cells.size(), 4u) << lines[k];
    EXPECT_NE(cells[2], "") << lines[k];
    EXPECT_EQ(cells[3], "") << lines[k];
  }
}

TEST_F(SectionsCommand, OneJobAndSeveralWriteTheSameBytes) {
  std::string file = "id,V3,V4,V8,V32\n";
  // V32 is 0 where k % 1000 is 5, which gives 20 failing sections (5, 1005, up to 19005) and, with
  // two vehicles, the 40 failures of 40000 expected below. Failures spread over the file also test
  // that their lines keep their place among several jobs.
  for (int k = 0; k < 20000; ++k) {
    file += "s" + std::to_string(k) + "," + (k % 3 == 0 ? "0" : "1") + "," +
            std::to_string(2 + k % 13) + "," + std::to_string((k * 7) % 600) + "," +
            (k % 1000 == 5 ? "0" : "0.85") + "\n";
  }
  write_bytes(dir_ / "net.csv", file);
  const RunResult one = calc({"sections", "--jobs", "1", "net.csv", "TRUCK.GUX", "car"});
  const RunResult several = calc({"sections", "--jobs", "6", "net.csv", "TRUCK.GUX", "car"});
  const RunResult all = calc({"sections", "net.csv", "TRUCK.GUX", "car"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "gux-calc: 40 of 40000 section runs failed (see the error column)\n");
  EXPECT_EQ(split(one.out, "\r\n").size(), 40002u);
  // Compared inside EXPECT_TRUE so that a difference does not print both outputs, 40000 lines
  // each.
  EXPECT_TRUE(one.out == several.out) << "1 and 6 jobs differ";
  EXPECT_TRUE(one.out == all.out) << "1 job and every core differ";
  EXPECT_EQ(several.err, one.err);
}

TEST_F(SectionsCommand, AFileBehindStandardOutputGetsTheSameBytesWhereverItStands) {
  std::string file = "id,V3,V4,V8,V32\n";
  for (int k = 0; k < 20000; ++k) {
    file += "s" + std::to_string(k) + "," + (k % 3 == 0 ? "0" : "1") + "," +
            std::to_string(2 + k % 13) + "," + std::to_string((k * 7) % 600) + ",0.85\n";
  }
  write_bytes(dir_ / "net.csv", file);
  const std::string lines = calc({"sections", "--jobs", "1", "net.csv", "TRUCK.GUX", "car"}).out;
  // Guards the test itself: a smaller output would not exercise writing at this size.
  ASSERT_GT(lines.size(), size_t(1) << 20);
  // Written at offsets (after what the shell wrote first, and leaving the offset at the end
  // for what it writes after), appended to, and written over in place.
  struct Case {
    const char* redirection;
    std::string before;  // the file's bytes before the command
    std::string expected;
  };
  // 100 bytes longer than the output. The two printf calls add 4 bytes, so writing over it in
  // place must leave its last 96 bytes.
  const std::string longer(lines.size() + 100, 'z');
  // ">" empties the file, ">>" adds at its end, and "1<>" opens it without truncating. The 1 is
  // needed because a bare "<>" would redirect standard input.
  for (const Case& c :
       {Case{">", "", "x\n" + lines + "y\n"}, Case{">>", "old\n", "old\nx\n" + lines + "y\n"},
        Case{"1<>", longer, "x\n" + lines + "y\n" + longer.substr(lines.size() + 4)}}) {
    for (const char* jobs : {"1", "6"}) {
      write_bytes(dir_ / "out.csv", c.before);
      // The braces make both printf calls and the command share one open file and its offset, so a
      // command that left the offset wrong would have its output overwritten by the final "y". The
      // program's path is passed as $0, which spares quoting it in the script.
      const RunResult run =
          run_program("/bin/sh",
                      {"-c",
                       std::string("{ printf 'x\\n'; \"$0\" sections --jobs ") + jobs +
                           " net.csv TRUCK.GUX car; printf 'y\\n'; } " + c.redirection + " out.csv",
                       kCalc},
                      dir_.path());
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(read_bytes(dir_ / "out.csv") == c.expected) << c.redirection << " " << jobs;
    }
  }
}

TEST_F(SectionsCommand, ShowsItsProgressOnlyOnATerminalAndClearsItAtTheEnd) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\nb,4\nc,5\n");
  int master = -1, terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  const std::string out_file = (dir_.path() / "costs.csv").string();
  const pid_t pid = fork();
  // The child gets the file as standard output and the terminal as standard error. It leaves
  // through _exit so that it neither runs the test program's exit handlers nor flushes buffers
  // copied from the parent.
  if (pid == 0) {
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (chdir(dir_.path().c_str()) != 0 || out < 0 || dup2(out, 1) < 0 || dup2(terminal, 2) < 0) {
      _exit(126);
    }
    execl(kCalc.c_str(), kCalc.c_str(), "sections", "roads.csv", "TRUCK.GUX", nullptr);
    _exit(127);
  }
  // The parent must drop its copy of the terminal side, or the read loop below would never see the
  // end once the child has exited.
  close(terminal);
  std::string shown;
  char buffer[256];
  // Reads until the child's side is closed, which Linux reports as an error and not as 0 bytes;
  // both end the loop. Reading comes before waitpid, since a child blocked on a full terminal
  // buffer would never exit.
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, size_t(n));
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  const std::string line = "gux-calc: costed 3 of 3 sections";
  // The line is drawn once, then blanked with as many spaces as it has characters, 32, and the
  // cursor returns to the start.
  EXPECT_EQ(shown, "\r" + line + "\r" + std::string(line.size(), ' ') + "\r");
  // Standard output is the same as without a terminal.
  EXPECT_EQ(read_bytes(out_file), calc({"sections", "roads.csv", "TRUCK.GUX"}).out);
}

TEST_F(SectionsCommand, AMissingFileIsReportedByItsNameAndCode) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\n");
  // Each list ends with the name expected in the message, which is taken off before the run. The
  // arguments are copied for that reason. A vehicle given as NOWHERE is reported as NOWHERE.GUX,
  // with the extension added.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"sections", "nowhere.csv", "TRUCK.GUX", "nowhere.csv"},
        {"sections", "roads.csv", "TRUCK.GUX", "NOWHERE", "NOWHERE.GUX"}}) {
    const std::string missing = args.back();
    args.pop_back();
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "gux-calc: " + missing + ": File not found (error 53)\n");
  }
}

TEST_F(SectionsCommand, AWrongCommandLineIsAUsageError) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\n");
  // In order: no vehicle file, a result number below the range, one above it beside a valid one,
  // zero jobs, and a format that sections does not offer.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sections", "roads.csv"},
        {"sections", "--results", "0", "roads.csv", "TRUCK.GUX"},
        {"sections", "--results", "12,73", "roads.csv", "TRUCK.GUX"},
        {"sections", "--jobs", "0", "roads.csv", "TRUCK.GUX"},
        {"sections", "--format", "text", "roads.csv", "TRUCK.GUX"}}) {
    const RunResult run = calc(args);
    // Status 2 sets a wrong command line apart from the status 1 of bad files and failed runs.
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

}  // namespace
}  // namespace gux::network_test
