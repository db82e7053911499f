// The one data set of a run: the user's data, the labels and the shell state, passed by
// reference to every command.
#pragma once

#include <array>
#include <string>

#include "core/data_set.h"
#include "core/labels.h"
#include "core/program_version.h"
#include "platform/screen.h"

namespace gux {

inline constexpr int kTitleLength = 75;

enum class DisplayMode { kInput, kResults };

// Which failures of report and table operations end the operation (main) or are shown
// and passed over (continuing, once armed).
enum class ErrorPolicy { kMain, kContinuing };

// The vehicle fleet table's list: ten rows of a vehicle file name and its average daily
// traffic as typed, empty at start-up, kept for the whole run and never saved.
inline constexpr int kFleetListRows = 10;
struct FleetListRow {
  std::string file_name;  // up to 35 characters, ".gux" added to a name without a dot
  std::string adt;        // up to 15 characters, read as a number where used
};

struct ShellState {
  DisplayMode mode = DisplayMode::kInput;
  int input_page = 1;   // 1-9
  int result_page = 1;  // 1-6
  int menu_row = 1;     // 1-2
  int menu_col = 1;     // 1-6
  ErrorPolicy error_policy = ErrorPolicy::kMain;
  std::array<FleetListRow, kFleetListRows> fleet;
  bool quit = false;  // set by the exit prompt
};

struct App {
  explicit App(Screen& s) : screen(s) {}

  Screen& screen;
  DataSet data;
  LabelTables labels;
  ShellState shell;

  int current_page() const {
    return shell.mode == DisplayMode::kInput ? shell.input_page : shell.result_page;
  }
};

}  // namespace gux
