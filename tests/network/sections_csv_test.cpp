// Reading a sections file: records across line ends and quotes, cells, the header and the
// section rows, and the line and column every error names.
#include "network/sections_csv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_reading.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// Checks how a sections file is taken apart in stages: bytes into records, a record into cells,
// and cells into typed values under a parsed header. The record tests mostly go through
// records_of, which drains a reader over a string and copies out each record with the line it
// starts on, so that whole lists can be compared at different batch and read sizes. The row tests
// first parse a header, because parse_section_row needs its columns to know what a cell means.
// Refusals are mostly compared word for word, with the line and column they name, many of them
// from tables of cases run by parameterised tests.
struct ReadRecord {
  std::string text;
  long line;
  bool operator==(const ReadRecord&) const = default;
};

// Reads until read_batch returns false and gathers all batches in one list. The small default of 3
// rows makes even short inputs span batches. A SectionsInputError passes through to the caller,
// and the records gathered before it are lost, so tests that need those drive the reader
// themselves.
std::vector<ReadRecord> records_of(const std::string& bytes, size_t batch_rows = 3,
                                   size_t read_size = kSectionsReadSize) {
  std::istringstream in(bytes);
  CsvRecordReader reader(in, read_size);
  RecordBatch batch;
  std::vector<ReadRecord> out;
  // The same batch is filled again on each turn, which is why the record's text is copied into a
  // string of its own below.
  while (reader.read_batch(batch, batch_rows)) {
    EXPECT_LE(batch.records.size(), batch_rows);
    for (const auto& record : batch.records)
      out.push_back({std::string(batch.text(record)), record.line});
  }
  return out;
}

TEST(CsvRecordReader, SplitsAtLineEndsOutsideQuotesAndCountsLines) {
  const std::vector<ReadRecord> expected = {
      {"id,V4", 1}, {"a,1", 2}, {"\"b\r\nc\",2", 4}, {"\"d,\"\"e\"\"\",3", 7}, {"f,4", 8}};
  // CR LF, an empty line, a quoted line end, a doubled quote, an LF line, no final line end.
  EXPECT_EQ(records_of("id,V4\r\na,1\r\n\r\n\"b\r\nc\",2\r\n\n\"d,\"\"e\"\"\",3\nf,4"), expected);
  // Batches of one record, and a final line end added: it closes the last record and must not
  // yield an empty one after it.
  EXPECT_EQ(records_of("id,V4\r\na,1\r\n\r\n\"b\r\nc\",2\r\n\n\"d,\"\"e\"\"\",3\nf,4\r\n", 1),
            expected);
}

TEST(CsvRecordReader, SmallReadsGiveTheSameRecords) {
  // Reads of a few bytes split CR LF pairs, quotes and doubled quotes between refills.
  const std::string bytes = "id,V4\r\na,1\r\n\r\n\"b\r\nc\",2\r\n\n\"d,\"\"e\"\"\",3\nf,4\r\n";
  const std::vector<ReadRecord> expected = {
      {"id,V4", 1}, {"a,1", 2}, {"\"b\r\nc\",2", 4}, {"\"d,\"\"e\"\"\",3", 7}, {"f,4", 8}};
  // One byte a read separates every pair the reader has to look at together; 2, 3 and 7 move the
  // cuts to other places in the same bytes.
  for (size_t read_size : {size_t(1), size_t(2), size_t(3), size_t(7)}) {
    SCOPED_TRACE(read_size);
    EXPECT_EQ(records_of(bytes, 2, read_size), expected);
    try {
      records_of("id,V4\na,1\n\"b,2\nc,3\n", 100, read_size);
      ADD_FAILURE() << "no error";
    } catch (const SectionsInputError& e) {
      EXPECT_STREQ(e.what(), "line 3: a quoted cell is not closed");
    }
  }
}

// Input with nothing but line ends counts as empty: the first read_batch returns false and nothing
// is thrown. Asking for a header is left to the caller.
TEST(CsvRecordReader, AnEmptyFileHasNoRecords) {
  EXPECT_TRUE(records_of("").empty());
  EXPECT_TRUE(records_of("\r\n\n").empty());
}

TEST(CsvRecordReader, RecordsAcrossTheReadBufferComeWhole) {
  // Far beyond one read of the reader, with a quoted line end in every record.
  std::string bytes;
  constexpr int kRecords = 150000;
  for (int k = 0; k < kRecords; ++k) bytes += "\"s" + std::to_string(k) + "\nx\",12.5\r\n";
  const std::vector<ReadRecord> records = records_of(bytes, 4096);
  ASSERT_EQ(records.size(), size_t(kRecords));
  // Only every 997th record is compared, to keep the test quick. As 997 is odd and the batches
  // hold 4096, the samples fall at different places within their batches.
  for (int k = 0; k < kRecords; k += 997) {
    EXPECT_EQ(records[size_t(k)],
              (ReadRecord{"\"s" + std::to_string(k) + "\nx\",12.5", 2L * k + 1}));
  }
}

TEST(CsvRecordReader, AQuoteOpenAtTheEndIsAnErrorOnTheLineItOpened) {
  try {
    records_of("id,V4\na,1\n\"b,2\nc,3\n");
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_STREQ(e.what(), "line 3: a quoted cell is not closed");
  }
}

// One call meets both the good records and the open quote. It must return the records and hold the
// error back until the next call, so that the caller gets to parse "a,x" first.
TEST(CsvRecordReader, TheRecordsBeforeAnOpenQuoteComeBeforeItsError) {
  // So that a wrong cell before it is the error reported, whatever the batch size.
  std::istringstream in("id,V4\na,x\n\"b,2\nc,3\n");
  CsvRecordReader reader(in);
  RecordBatch batch;
  ASSERT_TRUE(reader.read_batch(batch, 100));
  ASSERT_EQ(batch.records.size(), 2u);
  EXPECT_EQ(batch.text(batch.records[1]), "a,x");
  EXPECT_THROW(reader.read_batch(batch, 100), SectionsInputError);
}

TEST(CsvRecordReader, SkipsAByteOrderMarkBeforeTheHeaderOnly) {
  EXPECT_EQ(records_of("\xEF\xBB\xBFid,V4\na,1\n"),
            (std::vector<ReadRecord>{{"id,V4", 1}, {"a,1", 2}}));
  // With reads of one byte the mark arrives in three pieces and must still be recognised.
  EXPECT_EQ(records_of("\xEF\xBB\xBFid,V4\n", 3, 1), (std::vector<ReadRecord>{{"id,V4", 1}}));
  EXPECT_EQ(records_of("id\n\xEF\xBB\xBF\n"),
            (std::vector<ReadRecord>{{"id", 1}, {"\xEF\xBB\xBF", 2}}));
}

TEST(CsvRecordReader, AQuoteInsideAnUnquotedCellOpensNothing) {
  // The cells' reading refuses it on its own line, instead of the rest of the file
  // becoming one record.
  const std::vector<ReadRecord> expected = {{"id,V4", 1}, {"A 5\" pipe,3", 2}, {"b,4", 3}};
  for (size_t read_size : {size_t(1), size_t(2), size_t(4), size_t(5), kSectionsReadSize}) {
    EXPECT_EQ(records_of("id,V4\nA 5\" pipe,3\nb,4\n", 3, read_size), expected);
    // The quote just after a refill of the buffer, in the cell's middle.
    EXPECT_EQ(records_of("id,V4\n\xFF\xFE,\x01\xC3\xA9\",4\n", 7, read_size),
              (std::vector<ReadRecord>{{"id,V4", 1}, {"\xFF\xFE,\x01\xC3\xA9\",4", 2}}))
        << read_size;
  }
  // A quote after a closing quote is text, too; a doubled one stays inside the cell.
  EXPECT_EQ(records_of("\"a\"b\"c\nd\n\"e\"\"\nf\"\n"),
            (std::vector<ReadRecord>{{"\"a\"b\"c", 1}, {"d", 2}, {"\"e\"\"\nf\"", 3}}));
}

TEST(CsvRecordReader, ARecordLongerThanOneMebibyteIsRefusedOnTheLineItStarts) {
  // An unclosed quote and a file without line ends: both stop at the limit, whatever the
  // read size, after the records before them.
  const std::string long_cell(kLongestRecord + 10, 'x');
  for (const std::string& bytes :
       {"id,V4\na,1\n\"b," + long_cell + "\nc,2\n", "id,V4\na,1\nb," + long_cell}) {
    // With reads of 4096 bytes a record at the limit is pieced together over hundreds of refills,
    // so the length has to be counted across them and not within one buffer.
    for (size_t read_size : {size_t(4096), kSectionsReadSize}) {
      std::istringstream in(bytes);
      CsvRecordReader reader(in, read_size);
      RecordBatch batch;
      // The two good records come back first, and the refusal waits for the next call, the same
      // order as for an open quote.
      ASSERT_TRUE(reader.read_batch(batch, 100));
      EXPECT_EQ(batch.records.size(), 2u);
      try {
        reader.read_batch(batch, 100);
        ADD_FAILURE() << "no error";
      } catch (const SectionsInputError& e) {
        EXPECT_STREQ(e.what(), "line 3: record longer than 1 MiB");
      }
    }
  }
  // One of exactly the limit is read, with either line end (the CR is not the record's),
  // and with none at the end of the file; one byte more is not, whatever the line end.
  const std::string longest(kLongestRecord, 'y');
  for (const char* end : {"\n", "\r\n", "\r", ""}) {
    for (size_t read_size : {size_t(4096), kSectionsReadSize}) {
      SCOPED_TRACE(testing::Message()
                   << "line end " << std::string(end).size() << ", reads of " << read_size);
      EXPECT_EQ(records_of("id\r\n" + longest + end, 3, read_size),
                (std::vector<ReadRecord>{{"id", 1}, {longest, 2}}));
      // The extra y is what exceeds the limit. With the CR LF and CR ends this also shows that
      // leaving the CR out of the count does not let a longer record through.
      EXPECT_THROW(records_of("id\r\n" + longest + "y" + end, 3, read_size), SectionsInputError);
    }
  }
}

// The tally is what tells two readings of the same bytes apart from readings of different ones, so
// it must not depend on how the bytes were cut into reads or batches.
TEST(CsvRecordReader, TheTallyIsTheSameForAnyReadSizeAndChangesWithAnyByte) {
  const auto tally_of = [](const std::string& bytes, size_t read_size, size_t batch) {
    std::istringstream in(bytes);
    CsvRecordReader reader(in, read_size);
    RecordBatch records;
    // The loop has no body because only the tally is wanted. It is taken after the last record,
    // when the whole input has been counted.
    while (reader.read_batch(records, batch)) {
    }
    return reader.tally();
  };
  const std::string bytes = "id,V4\r\na,1\r\n\r\n\"b\r\nc\",2\r\nlast,3";
  const ReadTally whole = tally_of(bytes, kSectionsReadSize, 100);
  // Every byte counts, those of line ends and of the empty line included, while the empty line
  // adds no record: four records from five line-ended stretches.
  EXPECT_EQ(whole.bytes, bytes.size());
  EXPECT_EQ(whole.records, 4u);
  for (size_t read_size : {size_t(1), size_t(3), size_t(9)}) {
    EXPECT_TRUE(tally_of(bytes, read_size, 1) == whole) << read_size;
  }
  std::string changed = bytes;
  // Byte 20 is the comma after the closing quote. Replacing it keeps both the length and the
  // number of records, so the tally has to depend on the content and not just on the two counts.
  changed[20] = 'x';
  EXPECT_FALSE(tally_of(changed, kSectionsReadSize, 100) == whole);
  // Here the last byte is missing: still four records, but one byte fewer.
  EXPECT_FALSE(tally_of(bytes.substr(0, bytes.size() - 1), kSectionsReadSize, 100) == whole);
}

TEST(SplitCells, TakesQuotesOffAndKeepsEmptyCells) {
  std::vector<std::string> cells;
  // A comma at the end opens one more, empty cell, which makes six. Inside quotes a comma is text
  // and a doubled quote stands for one; spaces around an unquoted cell are kept, since trimming is
  // left to whoever reads the cell.
  split_cells("a,\"b,c\",,\"\"\"q\"\"\", d ,", 1, cells);
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "b,c", "", "\"q\"", " d ", ""}));
  // The vector still holds six cells from the call before, so this also checks that split_cells
  // replaces its contents. An empty record is one empty cell, not none.
  split_cells("", 1, cells);
  EXPECT_EQ(cells, (std::vector<std::string>{""}));
}

// A record to split and the refusal expected; the column counts cells from 1, and the message is
// the part after the position.
struct BadCells {
  const char* record;
  int column;
  const char* message;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const BadCells& c, std::ostream* os) {
  *os << "record=" << ::testing::PrintToString(std::string(c.record)) << " "
      << "column=" << c.column << " "
      << "message=" << ::testing::PrintToString(std::string(c.message));
}

class SplitCellsError : public ::testing::TestWithParam<BadCells> {};

TEST_P(SplitCellsError, NamesTheColumn) {
  std::vector<std::string> cells;
  try {
    // The 9 is an arbitrary line: split_cells sees one record only and repeats the line it is
    // given in its errors.
    split_cells(GetParam().record, 9, cells);
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_EQ(e.line(), 9);
    EXPECT_EQ(e.column(), GetParam().column);
    EXPECT_EQ(e.what(),
              "line 9, column " + std::to_string(GetParam().column) + ": " + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitCellsError,
                         ::testing::Values(BadCells{"a,b\"c", 2, "a quote inside an unquoted cell"},
                                           BadCells{"\"a\"b,c", 1,
                                                    "text after the closing quote of a cell"},
                                           BadCells{"a,\"b", 2, "a quoted cell is not closed"}),
                         gux_test::PrintedCaseName());

TEST(SectionsHeader, NamesTheIdAndTheInputsOfEveryColumn) {
  // Names are matched without regard to case or to spaces around them.
  const SectionColumns columns = parse_sections_header({"V4", " ID ", "v108", "V3", "V13"}, 1);
  ASSERT_EQ(columns.columns.size(), 5u);
  EXPECT_EQ(columns.columns[1].kind, SectionColumn::kId);
  EXPECT_EQ(columns.columns[2].kind, SectionColumn::kInput);
  EXPECT_EQ(columns.columns[2].index, 108);
  // The V numbers stand in the order of the columns, not sorted, because the values of a row are
  // stored in the same order.
  EXPECT_EQ(columns.inputs, (std::vector<int>{4, 108, 3, 13}));
  EXPECT_EQ(columns.id_column, 1);
  // Minus one means that the header has no such column; 0 would be the first column.
  EXPECT_EQ(columns.length_column, -1);
  EXPECT_FALSE(columns.has_traffic());
  EXPECT_EQ(parse_sections_header({"V4"}, 1).id_column, -1);
}

TEST(SectionsHeader, NamesTheLengthAndEachVehiclesTrafficWithoutRegardToCase) {
  const SectionColumns columns =
      parse_sections_header({"id", "Length", "AADT.truck", "V4", "aadt.Car"}, 1, {"TRUCK", "car"});
  EXPECT_EQ(columns.length_column, 1);
  // One entry for each vehicle, in the order of the vehicles given and not of the columns: TRUCK
  // is in column 2 and car in column 4, both counted from 0.
  EXPECT_EQ(columns.traffic_columns, (std::vector<int>{2, 4}));
  EXPECT_EQ(columns.columns[4].kind, SectionColumn::kTraffic);
  // For a traffic column the index is the vehicle's place in the list given, here 1 for car,
  // whereas for an input it is the V number.
  EXPECT_EQ(columns.columns[4].index, 1);
  EXPECT_EQ(columns.inputs, (std::vector<int>{4}));
  EXPECT_TRUE(columns.has_traffic());
  // Traffic without a length gives no annual figures.
  EXPECT_FALSE(parse_sections_header({"aadt.car"}, 1, {"car"}).has_traffic());
}

TEST(SectionsHeader, KeepsNamedColumnsAndIgnoresTheAppraisalsAndOtherVehiclesTraffic) {
  const std::vector<std::string> cells = {"id",       "Road",       "V4",        "capital",
                                          "aadt.bus", "growth.car", "district ", "RESIDUAL"};
  // The braces hold the names to keep, then whether each must be present, then whether another
  // vehicle's traffic is refused instead of ignored. The last three checks of this test switch the
  // two flags.
  const SectionColumns columns =
      parse_sections_header(cells, 1, {"car"}, {{"district", "road"}, true, false});
  std::vector<SectionColumn::Kind> kinds;
  for (const SectionColumn& column : columns.columns) kinds.push_back(column.kind);
  EXPECT_EQ(kinds, (std::vector<SectionColumn::Kind>{
                       SectionColumn::kId, SectionColumn::kKeep, SectionColumn::kInput,
                       SectionColumn::kIgnored, SectionColumn::kIgnored, SectionColumn::kIgnored,
                       SectionColumn::kKeep, SectionColumn::kIgnored}));
  EXPECT_EQ(columns.keep_columns, (std::vector<int>{6, 1}));  // in the order asked for
  EXPECT_EQ(columns.inputs, (std::vector<int>{4}));

  // The kept cells as they stand, quotes taken off; the ignored ones not read as numbers.
  SectionRow row;
  parse_section_row(columns, "a,\"Main St, north\",3,lots,x,y,East,z", 2, row);
  EXPECT_EQ(row.kept, (std::vector<std::string>{"East", "Main St, north"}));
  EXPECT_EQ(row.values, (std::vector<float>{3}));

  // Strict, another vehicle's traffic is refused; a kept column that is not there too.
  EXPECT_THROW(parse_sections_header(cells, 1, {"car"}, {{}, true, true}), SectionsInputError);
  EXPECT_THROW(parse_sections_header({"id", "V4"}, 1, {"car"}, {{"road"}, true, false}),
               SectionsInputError);
  EXPECT_NO_THROW(parse_sections_header({"id", "V4"}, 1, {"car"}, {{"road"}, false, false}));
}

// The extension starts at the last dot of the file name itself: a dot in a directory does not
// count, an earlier dot stays in the name, and a dot in first place starts no extension.
TEST(VehicleShortName, DropsTheDirectoryAndTheExtension) {
  EXPECT_EQ(vehicle_short_name("fleet/TRUCK.GUX"), "TRUCK");
  EXPECT_EQ(vehicle_short_name("car"), "car");
  EXPECT_EQ(vehicle_short_name("a.b/bus.old.gux"), "bus.old");
  EXPECT_EQ(vehicle_short_name(".hidden"), ".hidden");
}

struct BadHeader {
  std::vector<std::string> cells;
  int column;
  std::string message;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const BadHeader& c, std::ostream* os) {
  *os << "column=" << c.column << " "
      << "message=" << ::testing::PrintToString(std::string(c.message));
}

class SectionsHeaderError : public ::testing::TestWithParam<BadHeader> {};

TEST_P(SectionsHeaderError, NamesTheColumn) {
  try {
    // Only car is known and both flags are on, so a column for any other vehicle is an error here.
    parse_sections_header(GetParam().cells, 1, {"car"}, {{}, true, true});
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_EQ(e.what(),
              "line 1, column " + std::to_string(GetParam().column) + ": " + GetParam().message);
  }
}

// V2 and V109 lie just outside the range. V04 is refused although its number is valid, so an input
// has one spelling apart from case. A repeated column is reported where it occurs the second time,
// and the message names the vehicle or input in its own spelling, not the header's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionsHeaderError,
    ::testing::Values(
        BadHeader{{"id", "V2"},
                  2,
                  "unknown column \"V2\" (id, length, aadt.NAME or V3 to V108 expected)"},
        BadHeader{
            {"V109"}, 1, "unknown column \"V109\" (id, length, aadt.NAME or V3 to V108 expected)"},
        BadHeader{{"V4", "V04"},
                  2,
                  "unknown column \"V04\" (id, length, aadt.NAME or V3 to V108 expected)"},
        BadHeader{{"V4", "V4x"},
                  2,
                  "unknown column \"V4x\" (id, length, aadt.NAME or V3 to V108 expected)"},
        BadHeader{{"aadt.bus"}, 1, "unknown column \"aadt.bus\": no vehicle file is named bus"},
        BadHeader{{"length", "LENGTH"}, 2, "a second length column"},
        BadHeader{{"aadt.car", "AADT.CAR"}, 2, "a second column for the traffic of car"},
        BadHeader{
            {"V4", ""}, 2, "unknown column \"\" (id, length, aadt.NAME or V3 to V108 expected)"},
        BadHeader{{"V4", "v4"}, 2, "a second column for V4"},
        BadHeader{{"id", "V5", "id"}, 3, "a second id column"}),
    gux_test::PrintedCaseName());

TEST(SectionRow, ReadsTheIdAndTheValuesInColumnOrder) {
  const SectionColumns columns = parse_sections_header({"V8", "id", "V27"}, 1);
  SectionRow row;
  // Spaces around a number are allowed, and -.5E1 needs no digit before the point: -0.5 times 10
  // is -5. The id goes to its own field, so the values hold V8 and V27 only.
  parse_section_row(columns, " 150 ,\"Km 3, \"\"north\"\"\",-.5E1", 2, row);
  EXPECT_EQ(row.id, "Km 3, \"north\"");
  EXPECT_EQ(row.values, (std::vector<float>{150, -5}));
  // D exponents as in data files; a negative zero is stored as zero.
  parse_section_row(columns, "1D2,x,-0", 3, row);
  EXPECT_EQ(row.values, (std::vector<float>{100, 0}));
  // The comparison above cannot see the sign, since -0 == 0 for floats; only the sign bit shows
  // that it was dropped.
  EXPECT_FALSE(std::signbit(row.values[1]));
}

TEST(SectionRow, TakesTheBoundsOfEveryRangeAndReadsLengthAndTraffic) {
  const SectionColumns columns = parse_sections_header(
      {"V3", "V4", "V9", "V10", "V11", "length", "aadt.bus", "aadt.car"}, 1, {"car", "bus", "van"});
  SectionRow row;
  // As a float 0.2 is slightly more than the double 0.2, so comparing the stored float with a
  // double bound would refuse the very bound this record holds.
  parse_section_row(columns, "1,25,0.2,5000,0,12.5,300,0", 2, row);
  EXPECT_EQ(row.values, (std::vector<float>{1, 25, 0.2f, 5000, 0}));
  EXPECT_EQ(row.length, 12.5f);
  // For each vehicle, in the order given: car, bus, and none for the van.
  EXPECT_EQ(row.traffic, (std::vector<float>{0, 300, -1}));
  parse_section_row(columns, "0.5,1,0,0,1,0,0,0", 3, row);
  EXPECT_EQ(row.values, (std::vector<float>{0.5f, 1, 0, 0, 1}));
}

TEST(SectionRow, ReadsEveryNumberAsValueEntryDoes) {
  // Plain decimals of every length around the short-cut, signs, points and exponents: the
  // same float, bit for bit, as a value typed at the value prompt.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0.0",
                                    ".5",
                                    "-.25",
                                    "5.",
                                    "+7",
                                    "1e3",
                                    "1D-2",
                                    "16777217",
                                    "0.1",
                                    "3.4e38",
                                    "1e-45",
                                    "1e-50",
                                    "-1e-46",
                                    "123456789012345678901234",
                                    "0.0000000000000000000001",
                                    "1234567890123456789012345"};
  // A fixed seed gives the same 20000 texts on every run, so a failure can be repeated. The upper
  // bits of the state are used because the low bits of such a generator repeat after short
  // periods.
  std::uint64_t state = 12345;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  for (int k = 0; k < 20000; ++k) {
    std::string text = next() % 4 == 0 ? "-" : "";
    // Up to 11 digits before the point and 13 after it, so the texts have from 1 to 24 digits.
    const int whole = int(next() % 12), fraction = int(next() % 14);
    for (int d = 0; d < whole; ++d) text += char('0' + next() % 10);
    // With neither part drawn, a point and one digit are still written, so that no text is empty
    // or a bare sign.
    if (fraction > 0 || whole == 0) text += "." + std::string(1, char('0' + next() % 10));
    for (int d = 1; d < fraction; ++d) text += char('0' + next() % 10);
    texts.push_back(text);
  }
  // An input off page 1, which takes any number.
  const SectionColumns columns = parse_sections_header({"V27"}, 1);
  SectionRow row;
  for (const std::string& text : texts) {
    parse_section_row(columns, text, 2, row);
    const float expected = read_typed_value(text);
    // The bits are compared because == would take 0 and -0 for equal. The fixed texts include
    // cases where rounding shows: 16777217 is 2^24 + 1 and has no float of its own, and 1e-50 is
    // too small for any.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(row.values.at(0)),
              std::bit_cast<std::uint32_t>(expected))
        << text;
  }
}

// The message starts right after the column number: with the column's name in brackets when a
// value is wrong, with a plain colon when the record could not be split or has the wrong number of
// cells.
struct BadRow {
  const char* record;
  int column;
  std::string message;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const BadRow& c, std::ostream* os) {
  *os << "record=" << ::testing::PrintToString(std::string(c.record)) << " "
      << "column=" << c.column << " "
      << "message=" << ::testing::PrintToString(std::string(c.message));
}

class SectionRowError : public ::testing::TestWithParam<BadRow> {};

TEST_P(SectionRowError, NamesTheLineAndColumn) {
  const SectionColumns columns =
      parse_sections_header({"id", "V4", "V8", "length", "aadt.car", "V9"}, 1, {"car"});
  SectionRow row;
  try {
    parse_section_row(columns, GetParam().record, 12, row);
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_EQ(e.line(), 12);
    EXPECT_EQ(e.column(), GetParam().column);
    EXPECT_EQ(e.what(),
              "line 12, column " + std::to_string(GetParam().column) + GetParam().message);
  }
}

// A wrong number of cells is reported at the first missing or surplus one: column 3 for two cells,
// column 7 for seven. Forms that C's own number reading accepts, such as 0x10 and inf, are
// refused. 1e39 is a number but above the largest float, about 3.4e38, so it has a message of its
// own. Numbers out of range are quoted without the spaces around them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionRowError,
    ::testing::Values(
        BadRow{"a,3", 3, ": 2 cells where the header has 6"},
        BadRow{"a,3,4,1,5,0,7", 7, ": 7 cells where the header has 6"},
        BadRow{"a,3,abc,1,5,0", 3, " (V8): \"abc\" is not a number"},
        BadRow{"a,,4,1,5,0", 2, " (V4): \"\" is not a number"},
        BadRow{"a,3 4,4,1,5,0", 2, " (V4): \"3 4\" is not a number"},
        BadRow{"a,0x10,4,1,5,0", 2, " (V4): \"0x10\" is not a number"},
        BadRow{"a,inf,4,1,5,0", 2, " (V4): \"inf\" is not a number"},
        BadRow{"a,3,1e39,1,5,0", 3, " (V8): \"1e39\" is beyond single precision"},
        // The ranges value entry checks on page 1, and lengths and traffics of 0 or more.
        BadRow{"a,30,4,1,5,0", 2, " (V4): 30 is out of range: Valid range is from 1 to 25."},
        BadRow{"a, 0.5 ,4,1,5,0", 2, " (V4): 0.5 is out of range: Valid range is from 1 to 25."},
        BadRow{"a,3,1001,1,5,0", 3, " (V8): 1001 is out of range: Valid range is from 0 to 1000."},
        BadRow{"a,3,4,1,5,0.25", 6, " (V9): 0.25 is out of range: Valid range is from 0 to .20."},
        BadRow{"a,3,4,-1,5,0", 4, " (length): -1 is out of range: a length is 0 km or more."},
        BadRow{"a,3,4,1,-5,0", 5,
               " (aadt.car): -5 is out of range: a traffic is 0 vehicles a day or more."},
        BadRow{"a,3,\"4\"x,1,5,0", 3, ": text after the closing quote of a cell"},
        BadRow{"a 5\" pipe,3,4,1,5,0", 1, ": a quote inside an unquoted cell"}),
    gux_test::PrintedCaseName());

}  // namespace
}  // namespace gux
