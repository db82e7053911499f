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
  // Opened by F1 on a screen other than the main menu: Enter and Esc both go back to it.
  bool back_to_screen = false;
};

// Shows the pages of topic 1-27, from its page `page` (from 1), until Enter (back to the
// caller) or Esc (both flags).
void show_topic(HelpSession& help, int topic, int page = 1);

}  // namespace gux::help
