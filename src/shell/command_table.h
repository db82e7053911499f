// The main loop's dispatch table: what each command letter of the main menu runs, and
// the function-key help it hands on to the help feature.
#pragma once

#include <functional>
#include <map>

#include "platform/screen.h"

namespace gux {

struct App;

// A command of the main menu.
struct Command {
  std::function<void(App&)> run;
  // Modify, Load, Clear and Input change the inputs: on the result pages they only beep.
  bool input_pages_only = false;
};

// What the main menu returns: a command letter, a page request or a function key.
struct MenuChoice {
  enum class Kind { kCommand, kPage, kHelp };
  Kind kind = Kind::kCommand;
  char letter = 0;  // kCommand: 'D', 'G' ...
  int number = 0;   // kPage: page 1-9; kHelp: function key 1, 3, 5, 7 or 9
  friend bool operator==(const MenuChoice&, const MenuChoice&) = default;
};

// A function key pressed at the main menu; the help finds the topic it shows from the
// shell state (the item under the menu cursor for F5, the page shown for F7).
struct HelpRequest {
  int function_key = 0;
};

struct CommandTable {
  std::map<char, Command> commands;
  // Filled by the help feature; without it the function keys beep.
  std::function<void(App&, const HelpRequest&)> help;
  // F1 on the other screens, filled by the help feature too; without it F1 does nothing.
  std::function<void(App&, HelpPlace)> screen_help;
};

// Registers the commands of the shell itself: Q, G, D, M, C, I and N.
void add_shell_commands(CommandTable& table);

}  // namespace gux
