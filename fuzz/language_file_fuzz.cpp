// The language file and the label pieces on any bytes. The file reads when its text (up
// to a Ctrl-Z) holds 180 lines, and then each label is its line without the line end;
// fewer lines are Failure 62. Every piece of a label is the part of the line its columns
// name, shorter or empty where the line is. The file name from the command line is
// "GUX." and one upper-case word.
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "core/labels.h"
#include "core/language_file.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"
#include "support/scratch.h"

namespace {

using gux::fuzz::FuzzInput;

constexpr int kLines = gux::kInputCount + gux::kResultCount;

// The lines of the text, each without LF or CR LF; a last line end starts no line.
std::vector<std::string> reference_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Characters a to b of the line, counted from 1, as far as the line goes.
std::string reference_piece(const std::string& line, int a, int b) {
  std::string out;
  for (int k = a; k <= b; ++k)
    if (k >= 1 && k <= int(line.size())) out += line[std::size_t(k - 1)];
  return out;
}

void check_pieces(const std::string& line, FuzzInput& in) {
  const int a = in.in_range(-3, 90);
  const int b = in.in_range(-3, 90);
  FUZZ_CHECK(gux::label_piece(line, a, b) == reference_piece(line, a, b));
  FUZZ_CHECK(gux::screen_text(line) == reference_piece(line, 2, 61));
  FUZZ_CHECK(gux::input_item_text(line) == reference_piece(line, 4, int(line.size())));
  FUZZ_CHECK(gux::label_only_text(line) == reference_piece(line, 2, int(line.size())));
  const char code = line.empty() ? ' ' : line[0];
  FUZZ_CHECK(gux::label_code(line) == code);
  FUZZ_CHECK(gux::is_data_item(line) == (code != '*'));
}

void check_language_file_name(std::string_view bytes) {
  std::vector<std::string> args;
  std::string arg;
  for (char c : bytes.substr(0, 64)) {
    if (c == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  const std::string name = gux::language_file_name(args);
  FUZZ_CHECK(name.rfind("GUX.", 0) == 0 && name.size() > 4);
  for (char c : name.substr(4)) {
    FUZZ_CHECK(c != ' ' && c != '\t');
    FUZZ_CHECK(!std::islower(static_cast<unsigned char>(c)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path path = gux::fuzz::scratch_directory() / "GUX.FZ";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(size));

  const std::vector<std::string> lines = reference_lines(bytes.substr(0, bytes.find('\x1a')));
  check_language_file_name(bytes);
  // The pieces of a few of the lines, chosen by the file's first bytes.
  FuzzInput in(data, size);
  for (int k = 0; k < 8 && !lines.empty(); ++k) check_pieces(lines[in.byte() % lines.size()], in);

  gux::LabelTables labels;
  try {
    labels = gux::read_language_file(path);
  } catch (const gux::Failure& f) {
    FUZZ_CHECK(f.code() == gux::failure_code::kInputPastEnd && lines.size() < kLines);
    return 0;
  }
  FUZZ_CHECK(lines.size() >= kLines);
  for (int i = 1; i <= gux::kInputCount; ++i) FUZZ_CHECK(labels.input_label(i) == lines[i - 1]);
  for (int i = 1; i <= gux::kResultCount; ++i)
    FUZZ_CHECK(labels.result_label(i) == lines[gux::kInputCount + i - 1]);
  for (int c = -1; c <= 11; ++c) {
    const std::string expected =
        c >= 1 && c <= 10 ? reference_piece(labels.input_label(14 + c), 12, 36) : std::string();
    FUZZ_CHECK(gux::vehicle_class_name(labels, c) == expected);
  }
  return 0;
}
