// The instructions menu (F3) and its two sub-menus: the main menu options and the input
// data, each leading to its topics.
#pragma once

#include "help/topic_viewer.h"

namespace gux::help {

// Runs until 0, a selection out of range, or Esc in a topic.
void instructions_menu(HelpSession& help);

}  // namespace gux::help
