// The records of a sections file read a chunk at a time and split apart, as the workers of
// a pass split them, against the records the reader returns one by one: the same records
// on the same lines, and the same refusal, wherever the chunks are cut.
#include "network/record_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "network/sections_csv.h"

namespace gux {
namespace {

struct Records {
  std::vector<std::string> texts;
  std::vector<long> lines;
  std::optional<std::string> refusal;
  bool operator==(const Records&) const = default;
};

// The reader's records, one at a time.
Records one_by_one(const std::string& bytes) {
  Records out;
  std::istringstream in(bytes);
  CsvRecordReader reader(in, 1);
  RecordBatch batch;
  try {
    while (reader.read_batch(batch, 1)) {
      out.texts.emplace_back(batch.text(batch.records.front()));
      out.lines.push_back(batch.records.front().line);
    }
  } catch (const SectionsInputError& e) {
    out.refusal = e.what();
  }
  return out;
}

// Whether the cells' reading refuses `record`.
bool refused_by_cells(std::string_view record) {
  std::vector<CellView> cells;
  try {
    cell_views(record, 1, cells);
    return false;
  } catch (const SectionsInputError&) {
    return true;
  }
}

// The records from a miscut chunk's record on, read again one by one as the job reads
// them again. That record or one of the chunk's before it (`before`) is one the cells'
// reading refuses, which the job reports first.
void read_again(std::istream& in, size_t read_size, const MiscutChunk& miscut, bool refused_before,
                Records& out) {
  in.clear();
  in.seekg(std::streamoff(miscut.offset()));
  CsvRecordReader reader(in, read_size);
  reader.resume(miscut.line());
  RecordBatch batch;
  try {
    for (bool first = true; reader.read_batch(batch, 1); first = false) {
      const RecordBatch::Record& record = batch.records.front();
      if (first) {
        EXPECT_TRUE(refused_before || refused_by_cells(batch.text(record)));
      }
      out.texts.emplace_back(batch.text(record));
      out.lines.push_back(record.line);
    }
  } catch (const SectionsInputError& e) {
    out.refusal = e.what();
  }
}

// The same file in chunks of about `size` bytes and `max_records` records, cut by the count
// of their quotes or by the records' own scan.
Records by_chunks(const std::string& bytes, size_t read_size, size_t size, size_t max_records,
                  bool count_quotes = false) {
  Records out;
  std::istringstream in(bytes);
  CsvRecordReader reader(in, read_size);
  RecordChunk chunk;
  std::vector<RecordBatch::Record> records;
  long next_line = 1;
  try {
    while (reader.read_chunk(chunk, size, max_records, count_quotes)) {
      EXPECT_GE(chunk.first_line, next_line);
      next_line = chunk.first_line;
      try {
        split_chunk(chunk, records);
      } catch (const SectionsInputError& e) {
        bool refused_before = false;
        for (const RecordBatch::Record& record : records) {
          out.texts.emplace_back(chunk.text(record));
          out.lines.push_back(record.line);
          refused_before = refused_before || refused_by_cells(chunk.text(record));
        }
        if (const auto* miscut = dynamic_cast<const MiscutChunk*>(&e)) {
          EXPECT_TRUE(count_quotes);
          read_again(in, read_size, *miscut, refused_before, out);
          return out;
        }
        out.refusal = e.what();
        return out;
      }
      EXPECT_LE(records.size(), max_records);
      for (const RecordBatch::Record& record : records) {
        out.texts.emplace_back(chunk.text(record));
        out.lines.push_back(record.line);
        // The record stands in the file where the chunk's offset says.
        EXPECT_EQ(bytes.substr(chunk.offset + record.begin, record.end - record.begin),
                  chunk.text(record));
      }
    }
  } catch (const SectionsInputError& e) {
    out.refusal = e.what();
  }
  return out;
}

TEST(RecordChunks, SplitAsTheReaderReadsWhereverTheyAreCut) {
  const std::vector<std::string> files = {
      "id,V4\na,1\nb,2\nc,3\n",
      "id,V4\r\na,1\r\n\r\n\nb,2\r\nc,3",  // CR LF, empty lines, no last end
      "\xEF\xBB\xBFid,V4\n\xEF\xBB\xBF"
      "a,1\n",                                         // a mark before the header only
      "id,V4\n\"a\nb\",1\n\"c\"\"\n\",2\n\n\"\",3\n",  // line ends and quotes in quotes
      "id,V4\nA 5\" pipe,3\n\"b,4\nc\",5\n",           // a quote inside an unquoted cell
      "id,V4\nx\"y,\"z\nw\",1\nv,2\n",                 // and a quoted cell after it
      "id,V4\n\"x\"y,1\n\"z\",\"2\"\r\n",              // text after a closing quote
      "id,V4\na,1\n\"b,2\nc,3\n",                      // a quote never closed
      "id,V4\na,1\nb,\"2\n",
      "\n\n\r\nid\n\r",
      "\"",
      "",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Records expected = one_by_one(file);
    for (size_t read_size : {size_t(1), size_t(3), size_t(1) << 20}) {
      for (size_t max_records : {size_t(1), size_t(2), size_t(1) << 20}) {
        for (size_t size = 1; size <= file.size() + 1; ++size) {
          for (const bool count_quotes : {false, true}) {
            EXPECT_EQ(by_chunks(file, read_size, size, max_records, count_quotes), expected)
                << "reads of " << read_size << ", chunks of " << size << " bytes and "
                << max_records << " records, quotes counted " << count_quotes;
          }
        }
      }
    }
  }
}

TEST(RecordChunks, ARecordLongerThanOneMebibyteIsRefusedOnItsLineAfterTheOnesBefore) {
  const std::string long_cell(kLongestRecord, 'x');
  const std::vector<std::string> files = {
      "id,V4\na,1\n\n" + long_cell + ",1\nb,2\n",        // too long, with its end
      "id,V4\na,1\n\n" + long_cell + ",1",               // to the end of the file
      "id,V4\na,1\n\n" + long_cell + long_cell,          // beyond any chunk
      "id,V4\na,1\n\n\"" + long_cell + "\n\",1\nb,2\n",  // in quotes
      "id,V4\na,1\n\n" + long_cell.substr(1) + "\r\n",   // just short enough with its CR
      "id,V4\na,1\n\n" + long_cell + "\r\n",             // the longest, its CR not counted
      "id,V4\na,1\n\n" + long_cell + "\r",               // the longest, its CR at the end
      "id,V4\na,1\n\n" + long_cell + "x\r\n",            // one byte too long with its CR
  };
  for (const std::string& file : files) {
    const Records expected = one_by_one(file);
    EXPECT_EQ(expected.refusal.has_value(), &file < &files[4] || &file == &files.back());
    for (size_t read_size : {size_t(4096), size_t(1) << 20}) {
      for (size_t size : {size_t(5), size_t(1) << 16, size_t(1) << 20}) {
        for (const bool count_quotes : {false, true}) {
          EXPECT_EQ(by_chunks(file, read_size, size, 1 << 20, count_quotes), expected)
              << file.size() << " bytes, reads of " << read_size << ", chunks of " << size
              << ", quotes counted " << count_quotes;
        }
      }
    }
  }
}

TEST(RecordChunks, LineEndsAreCountedAndFoundAsOneByOne) {
  // Runs of line ends longer than a byte counter holds, and line ends at every place of the
  // blocks the counting takes at a time.
  std::vector<std::string> texts = {"", "\n", "a", std::string(5000, '\n'),
                                    std::string(70000, '\n') + "x"};
  uint64_t state = 12345;
  for (size_t size : {15, 16, 17, 63, 64, 65, 4095, 4096, 4097, 20000}) {
    std::string text(size, 'x');
    for (char& c : text) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      if ((state >> 60) < 3) c = '\n';
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::vector<size_t> afters;  // after each line end
    for (size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '\n') afters.push_back(at + 1);
    }
    EXPECT_EQ(count_line_ends(text), afters.size()) << text.size();
    for (size_t offset : {size_t(0), size_t(1), size_t(7)}) {
      if (offset > text.size()) continue;
      EXPECT_EQ(count_line_ends(std::string_view(text).substr(offset)),
                size_t(std::count(text.begin() + long(offset), text.end(), '\n')));
    }
    EXPECT_EQ(after_line_ends(text, 0), 0u);
    for (size_t count = 1; count <= afters.size() + 1; ++count) {
      EXPECT_EQ(after_line_ends(text, count),
                count <= afters.size() ? afters[count - 1] : std::string_view::npos)
          << text.size() << " bytes, line end " << count;
    }
  }
}

TEST(RecordChunks, TheTallyIsTheReadersWhateverTheChunks) {
  const std::string file = "id,V4\r\na,1\r\n\"b\nc\",2\r\n\r\nd,3";
  const auto tally = [&](size_t size) {
    std::istringstream in(file);
    CsvRecordReader reader(in, 2);
    RecordChunk chunk;
    RecordBatch header;
    reader.read_batch(header, 1);
    while (reader.read_chunk(chunk, size, 2)) {
    }
    return reader.tally();
  };
  const ReadTally whole = tally(1 << 20);
  EXPECT_EQ(whole.bytes, file.size());
  for (size_t size = 1; size <= file.size(); ++size) EXPECT_TRUE(tally(size) == whole) << size;
}

}  // namespace
}  // namespace gux
