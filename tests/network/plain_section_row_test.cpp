// The sections reader's short cut for plain records, held to the general reader: where it
// reads a record it reads it as the general reader does, bit for bit; every record it
// leaves, the general reader reads or refuses in its own words.
#include "network/plain_section_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/sections_csv.h"

namespace gux {
namespace {

// The row the general reader makes of `record`, or nothing when it refuses it.
std::optional<SectionRow> general_row(const SectionColumns& columns, const std::string& record) {
  SectionRow row;
  try {
    parse_section_row_by_cells(columns, record, 2, row);
  } catch (const SectionsInputError&) {
    return std::nullopt;
  }
  return row;
}

std::vector<std::uint32_t> bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> out;
  for (float value : values) out.push_back(std::bit_cast<std::uint32_t>(value));
  return out;
}

void expect_same_row(const SectionRow& plain, const SectionRow& general, const std::string& text) {
  EXPECT_EQ(plain.id, general.id) << text;
  EXPECT_EQ(bits(plain.values), bits(general.values)) << text;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.length),
            std::bit_cast<std::uint32_t>(general.length))
      << text;
  EXPECT_EQ(bits(plain.traffic), bits(general.traffic)) << text;
  EXPECT_EQ(plain.kept, general.kept) << text;
}

const SectionColumns& columns() {
  static const SectionColumns columns =
      parse_sections_header({"id", "V4", "V9", "length", "aadt.car", "name", "capital", "V27"}, 1,
                            {"bus", "car"}, {{"name"}, true, false});
  return columns;
}

TEST(PlainSectionRow, ReadsPlainRecordsAsTheGeneralReaderDoes) {
  const std::vector<std::string> plain = {
      "S1,4,0.2,12.5,300,Main St,100,-7.25",
      ",1,0,0,0,,,0",
      "x y,25,.2,0.,5.,a b,anything at all,-0",
      "S\r2,1.0,0.10,1234567,0,n,1e5,-.5",
      "S3,7,0.05,0.000000000000000000001,99999999999999999999999,k,,123456789012345678901234",
      "S4,25,0.2,9999999,1234.567,n,,-0.000001",
      "S5,2.5,0.0,0000001,0.1234567,n,,-9999.999",
      "S6,3.14159265,0.2,12345678,0.12345678,n,,-16777217",
      std::string(100, 'i') + ",4,0.2,12.5,300," + std::string(33, 'n') + "," +
          std::string(32, 'c') + ",0",
  };
  for (const std::string& record : plain) {
    SectionRow row;
    ASSERT_TRUE(parse_plain_section_row(columns(), record, row)) << record;
    const std::optional<SectionRow> general = general_row(columns(), record);
    ASSERT_TRUE(general.has_value()) << record;
    expect_same_row(row, *general, record);
  }
}

TEST(PlainSectionRow, LeavesEveryOtherRecordToTheGeneralReader) {
  // Each differs from a plain record in one cell (or in the count of cells).
  const std::vector<std::string> others = {
      "\"S1\",4,0.2,12.5,300,n,,0",   // a quoted id
      "S1,4,0.2,12.5,300,\"n\",,0",   // a quoted kept cell
      "S1,4,0.2,12.5,300,n,\"c\",0",  // a quoted ignored cell
      "S\"1,4,0.2,12.5,300,n,,0",     // a quote inside an id: refused by the general reader
      "S1, 4,0.2,12.5,300,n,,0",      // a blank before a number
      "S1,4 ,0.2,12.5,300,n,,0",      // after it
      "S1,+4,0.2,12.5,300,n,,0",      // a plus sign
      "S1,4,2e-1,12.5,300,n,,0",      // an exponent
      "S1,4,0.2,12.5,300,n,,1D2",     // a data file's exponent
      "S1,4,0.2,12.5,300,n,,1234567890123456789012345",  // 25 characters
      "S1,4,0.2,12.5,300,n,,inf",
      "S1,4,0.2,12.5,300,n,,-nan",
      "S1,4,0.2,12.5,300,n,,0x1",
      "S1,4,0.2,12.5,300,n,,.",
      "S1,4,0.2,12.5,300,n,,-",
      "S1,4,0.2,12.5,300,n,,1.2.3",
      "S1,4,0.2,12.5,300,n,,",                                 // an empty number
      "S1,0.5,0.2,12.5,300,n,,0",                              // V4 below its range
      "S1,26,0.2,12.5,300,n,,0",                               // above it
      "S1,4,0.21,12.5,300,n,,0",                               // V9 above its range
      "S1,4,0.2,-1,300,n,,0",                                  // a negative length
      "S1,4,0.2,12.5,-0.5,n,,0",                               // a negative traffic
      std::string(35, 'i') + "\"" + ",4,0.2,12.5,300,n,,0",    // a quote in a long id
      "S1,4,0.2,12.5,300," + std::string(32, 'n') + "\"n,,0",  // in a long kept cell
      "S1,4,0.2,12.5,300,n," + std::string(40, 'c') + "\",0",  // in a long ignored cell
      "S1,4,0.2,12.5,300,n,,0,",                               // a cell too many
      "S1,4,0.2,12.5,300,n,",                                  // a cell too few
      "",
  };
  for (const std::string& record : others) {
    SectionRow row;
    EXPECT_FALSE(parse_plain_section_row(columns(), record, row)) << record;
  }
  // The one record among them the general reader takes, it takes as it took it before.
  SectionRow row;
  parse_section_row(columns(), "S1, 4,0.2,12.5,300,n,,0", 2, row);
  EXPECT_EQ(row.values, (std::vector<float>{4, 0.2f, 0}));
}

TEST(PlainSectionRow, ReadsDecimalsOfUpToEightDigitsWithThePointAnywhereAsTheGeneralReaderDoes) {
  // Seven digits are read by one division, eight by from_chars: both round as the general
  // reader does, near the powers of two and the halfway points too.
  const SectionColumns any = parse_sections_header({"id", "V27"}, 1);
  std::uint64_t state = 28;
  std::vector<std::string> wholes = {"0",        "1",        "9999999",  "8388608",
                                     "8388609",  "16777215", "16777216", "16777217",
                                     "99999999", "1000000",  "0000005"};
  for (int k = 0; k < 20000; ++k) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const unsigned digits = 1 + unsigned(state >> 60) % 8;
    std::string whole = std::to_string((state >> 20) % 100000000);
    whole = whole.substr(0, std::min<size_t>(whole.size(), digits));
    wholes.push_back(whole);
  }
  for (const std::string& whole : wholes) {
    for (size_t point = 0; point <= whole.size(); ++point) {
      for (const char* sign : {"", "-"}) {
        const std::string cell = sign + (point == 0 ? whole
                                                    : whole.substr(0, whole.size() - point) + "." +
                                                          whole.substr(whole.size() - point));
        const std::string record = "S," + cell;
        SectionRow row;
        const std::optional<SectionRow> general = general_row(any, record);
        ASSERT_EQ(parse_plain_section_row(any, record, row), general.has_value()) << record;
        if (general) expect_same_row(row, *general, record);
      }
    }
  }
}

TEST(PlainSectionRow, ReadsRandomDecimalsAsTheGeneralReaderDoes) {
  // Cells of random digits, points and signs, in and out of range: read alike or left.
  std::uint64_t state = 2027;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  const auto number = [&] {
    static const char kChars[] = "0123456789.-+e ";
    std::string text;
    if (next() % 4 == 0) {  // any of these characters
      const int size = int(next() % 9);
      for (int k = 0; k < size; ++k) text += kChars[next() % 15];
      return text;
    }
    if (next() % 8 == 0) text += '-';
    for (int k = int(next() % 3); k > 0; --k) text += char('0' + next() % 10);
    if (next() % 2 == 0) text += '.';
    for (int k = int(next() % 4); k > 0; --k) text += char('0' + next() % (next() % 2 ? 3 : 10));
    return text;
  };
  int plain = 0;
  for (int k = 0; k < 50000; ++k) {
    const std::string record =
        "S," + number() + "," + number() + "," + number() + "," + number() + ",n,c," + number();
    SectionRow row;
    const bool read = parse_plain_section_row(columns(), record, row);
    const std::optional<SectionRow> general = general_row(columns(), record);
    if (!read) continue;
    ++plain;
    ASSERT_TRUE(general.has_value()) << record;
    expect_same_row(row, *general, record);
  }
  EXPECT_GT(plain, 200);  // the short cut is exercised
}

}  // namespace
}  // namespace gux
