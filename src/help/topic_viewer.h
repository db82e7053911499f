// The topic viewer, the instructions menu with its two sub-menus, and the help that the
// function keys of the main menu ask for.
#pragma once

#include "help/help_file.h"
#include "shell/app.h"

namespace gux::help {

// One help request: where the help file is, and the two return flags. Esc in the viewer
// sets both, so that every help menu closes and the main screen comes back.
struct HelpSession {
  App& app;
  HelpFileLocator locate;
  bool leave_instructions = false;
  bool leave_submenu = false;
};

// Shows the pages of topic 1-27 until Enter (back to the caller) or Esc (both flags).
void show_topic(HelpSession& help, int topic);

}  // namespace gux::help
