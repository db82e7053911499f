/*
 * Puts short messages on the screen and holds the program until a key is read. The two full-screen
 * notes share one helper that repaints everything, while the vehicle message stays inside the
 * prompt area. None of them puts back what it covered, so the next screen has to be drawn by the
 * code that runs afterwards.
 */
#include "shell/notes.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/data_set.h"
#include "platform/colours.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// The full-screen note: its lines from row 7, then the continue line at row 22.
void show_note(App& app, std::initializer_list<std::string_view> lines) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.beep();
  screen.locate(7, 1);
  for (std::string_view line : lines) {
    screen.print(line);
    screen.newline();
  }
  // The page screen picks its vector by this mode, so the next page drawn shows inputs even if
  // results were in view before the note.
  app.shell.mode = DisplayMode::kInput;
  screen.newline();
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(22, 20, " Press <Enter> to continue ");
  screen.color(colour::kWhite, colour::kBlack);
  // The key is not looked at, so another key than Enter continues as well.
  screen.read_key();
}

}  // namespace

void incomplete_input_note(App& app) {
  show_note(app, {"Note:", "",
                  // One line of the note, in two pieces.
                  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                  "The vehicle operating costs cannot be computed until all input pages are "
                  "filled.",
                  "", "Press F1 at the main screen for help."});
}

void speed_note(App& app) {
  show_note(app, {"Note:", "",
                  " If you want to set the vehicle speed (Page 9, Item 4), make sure that the",
                  " vehicle speed (Page 9, Item 5) you adopt is greater that zero. "});
}

void continue_prompt(Screen& screen) {
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(23, 25, "  Press <Enter> to continue  ");
  screen.color(colour::kWhite, colour::kBlack);
  screen.read_key();
  // Leaves an empty screen, whereas the full-screen notes leave their text standing.
  screen.cls();
}

void vehicle_not_chosen_message(Screen& screen) {
  // Also sets yellow on black, which the error line below relies on for its colour.
  prepare_prompt_area(screen);
  screen.print_at(21, 3, std::string("Error -->  ") + kVehicleFirstMessage);
  screen.color(colour::blinking(colour::kYellow), colour::kBlack);
  screen.print_at(22, 20, " Press <Enter> to continue ");
  screen.color(colour::kWhite, colour::kBlack);
  screen.read_key();
}

}  // namespace gux
