// The help that F1, F3, F5, F7 and F9 open from the main menu.
#pragma once

#include "help/help_file.h"
#include "shell/app.h"
#include "shell/command_table.h"

namespace gux::help {

// Carries out one function key: F1 topic 26, F3 the instructions menu, F5 the topic of
// the highlighted menu item, F7 the topic of the page shown, F9 topic 27.
void help_on_key(App& app, const HelpRequest& request, const HelpFileLocator& locate);

// F1 on a screen other than the main menu: the topic of `place` from its page, then back.
void help_on_screen(App& app, HelpPlace place, const HelpFileLocator& locate);

}  // namespace gux::help

namespace gux {

// Makes the function keys of the main menu open the help, read from the help file that
// `locate` finds (gux.hlp, looked up as the language file is).
void add_help_commands(CommandTable& table, help::HelpFileLocator locate = help::find_help_file);

}  // namespace gux
