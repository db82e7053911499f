#include "tables/fleet_editor.h"

#include "core/number_reading.h"
#include "platform/colours.h"
#include "platform/failure.h"
#include "platform/os_file.h"
#include "shell/error_handling.h"
#include "shell/line_editor.h"
#include "shell/prompt_area.h"
#include "tables/fleet_list.h"

namespace gux {

namespace {

constexpr int kFirstListScreenRow = 5;  // list row i stands on screen row i + 4
constexpr int kNameColumn = 10, kAdtColumn = 55;
constexpr int kFirstGuideRow = 17;
// What an ADT cell shows for a traffic that is not above 0.
constexpr const char* kEmptyAdt = "0.0";

void show_lines(Screen& screen, int row, std::initializer_list<const char*> lines) {
  for (const char* line : lines) screen.print_at(row++, 1, line);
}

void show_key_guide(Screen& screen) {
  clear_rows(screen, 16, 23);
  show_lines(screen, kFirstGuideRow,
             {"  Press        To", "", "  <Enter>      Accept change and move to next vehicle",
              "  Up arrow     Move to previous vehicle ", "  Down arrow   Move to next vehicle ",
              "  Tab          Switch between filenames and Average Daily Traffic columns",
              "  Esc          Return to the Vehicle Fleet Table Menu "});
}

// Opens the vehicle file for reading and closes it again; a failure leaves as the Failure
// its error maps to (53 for a missing file, 64 for a name that cannot be one). A name whose
// exact form is missing is looked for in other letter case, as the table will read it.
void try_vehicle_file(const std::string& name) {
  if (name.empty()) throw Failure(failure_code::kFileNotFound);
  read_file_up_to(resolve_existing_name(name), 1);
}

// The file-name cell after editing: ".gux" for a name without a dot, then the test that
// the file is there. A name that cannot be found becomes blanks.
void complete_file_name(App& app, std::string& text) {
  if (without_blanks_around(text).empty()) return;
  if (text.find('.') == std::string::npos) {
    text = padded(without_trailing_blanks(text) + ".gux", kFleetNameWidth);
  }
  const SpecialHandling file_message = [&text](App& a, const Failure& failure) {
    if (failure.code() != failure_code::kFileNotFound &&
        failure.code() != failure_code::kBadFileName) {
      return false;
    }
    show_fleet_file_message(a.screen, text);
    text = std::string(kFleetNameWidth, ' ');
    return true;
  };
  bool tried = false;
  run_step(
      app,
      [&text, &tried] {
        try_vehicle_file(without_blanks_around(text));
        tried = true;
      },
      file_message);
  // Any other failure (a file that may not be read, 75) showed the error screen over the
  // key guide: the guide comes back, so that editing goes on under it.
  if (!tried && !without_blanks_around(text).empty()) show_key_guide(app.screen);
}

void complete_adt(std::string& text) {
  if (without_blanks_around(text).empty() || adt_value(text) > 0) return;
  text = padded(kEmptyAdt, kFleetAdtWidth);
}

}  // namespace

void show_fleet_file_message(Screen& screen, const std::string& name) {
  clear_rows(screen, 16, 23);
  screen.print_at(18, 5, "Error: File " + without_trailing_blanks(name) + " not found");
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(21, 25, " Press <Enter> to continue ");
  screen.color(colour::kWhite, colour::kBlack);
  screen.read_key();
  clear_rows(screen, 16, 23);
  show_lines(screen, kFirstGuideRow,
             {"  <Enter>    - Accept change ", "  Up arrow   - Move to previous line ",
              "  Down arrow - Move to next line ",
              "  Tab        - Switch between filenames and Average Daily Traffic (ADT)", "",
              "  Esc        - Return to the vehicle fleet menu "});
}

void edit_fleet_list(App& app) {
  Screen& screen = app.screen;
  show_key_guide(screen);
  int row = 1;
  bool names = true;
  for (;;) {
    FleetListRow& cell = app.shell.fleet[size_t(row - 1)];
    std::string& stored = names ? cell.file_name : cell.adt;
    std::string text = padded(stored, names ? kFleetNameWidth : kFleetAdtWidth);
    const int screen_row = row + kFirstListScreenRow - 1;
    const int column = names ? kNameColumn : kAdtColumn;
    screen.locate(screen_row, column);
    screen.color(colour::kBlack, colour::kWhite);
    // A cell showing the empty value "0.0" takes what is typed in its place.
    const FirstKey first =
        !names && without_blanks_around(text) == kEmptyAdt ? FirstKey::kReplaces : FirstKey::kEdits;
    // A traffic typed with a decimal comma is not left: it would be read cut at the comma.
    const int key = edit_line(screen, text, first, names ? nullptr : has_decimal_comma);
    screen.color(colour::kWhite, colour::kBlack);
    if (names) {
      complete_file_name(app, text);
    } else {
      complete_adt(text);
    }
    screen.print_at(screen_row, column, text);
    stored = without_leading_blanks(text);

    switch (key) {
      case kEditEnter:
      case kEditDown:
        row = std::min(row + 1, kFleetListRows);
        break;
      case kEditUp:
        row = std::max(row - 1, 1);
        break;
      case kEditPgUp:
        row = 1;
        break;
      case kEditPgDn:
        row = kFleetListRows;
        break;
      case kEditTab:
        names = !names;
        break;
      case kEditEsc:
        return;
    }
  }
}

}  // namespace gux
