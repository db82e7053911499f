// The Files command: the directory listing of a file specification, one screenful at a
// time. The typed pattern is matched by the program, never given to a shell.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "files/file_prompt.h"
#include "platform/colours.h"
#include "platform/directory_listing.h"

namespace gux {

namespace {

constexpr int kPageRows = 22;  // listing rows 1 to 22; row 23 holds the final prompt
constexpr int kPauseRow = 24;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kSizeWidth = 12;

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string date_and_time(std::time_t t) {
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return std::string(17, '?');
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d  %H:%M", &local);
  return buf;
}

std::string directory_heading(const std::string& specification) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(listed_directory(specification), ec);
  std::string text = dir.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return " Directory of " + text;
}

// One line per entry: the name, the size or <DIR>, the date and time.
std::string entry_line(const DirectoryEntry& e) {
  std::string line = e.name;
  line += e.name.size() < kNameWidth ? std::string(kNameWidth - e.name.size(), ' ') : " ";
  line += right_aligned(e.is_directory ? "<DIR>" : std::to_string(e.size), kSizeWidth);
  line += "  " + date_and_time(e.modified);
  return line;
}

std::vector<std::string> listing_lines(const std::string& specification) {
  const std::vector<DirectoryEntry> entries = list_directory(specification);
  std::vector<std::string> lines = {directory_heading(specification), ""};
  if (entries.empty()) {
    lines.push_back("File not found");
    return lines;
  }
  std::uintmax_t files = 0, bytes = 0;
  for (const DirectoryEntry& e : entries) {
    lines.push_back(entry_line(e));
    if (!e.is_directory) {
      ++files;
      bytes += e.size;
    }
  }
  lines.push_back("");
  lines.push_back("    " + std::to_string(files) + " file(s)  " + std::to_string(bytes) + " bytes");
  return lines;
}

// Writes the lines from the top of the screen; when the next line no longer fits on the
// page, waits for a key and starts a fresh page.
void show_paged(Screen& screen, const std::vector<std::string>& lines) {
  int row = 1;
  for (const std::string& line : lines) {
    const int rows = std::max(1, int((line.size() + kScreenCols - 1) / kScreenCols));
    if (row > 1 && row + rows - 1 > kPageRows) {
      screen.print_at(kPauseRow, 1, "Press any key to continue . . .");
      screen.read_key();
      screen.cls();
      row = 1;
    }
    screen.print_at(row, 1, line);
    row += rows;
  }
}

}  // namespace

void files_command(App& app) {
  Screen& screen = app.screen;
  std::string specification =
      ask_in_prompt_area(screen, "Enter filespec (i.e., a:\\, c:\\gux\\, b:\\*.*, *.gux): ");
  if (specification.empty()) specification = "*.*";
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  show_paged(screen, listing_lines(specification));
  screen.newline();
  screen.locate(23, 25);
  screen.color(colour::kBlack, colour::kWhite);
  screen.print(" Press <Enter> to continue ");
  screen.read_key();
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace gux
