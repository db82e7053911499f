// The collect-defaults screen: the note and the question before a class's defaults are taken.
#pragma once

#include "shell/app.h"

namespace gux {

// Shows the screen for class c and, when the user accepts, collects its defaults and
// shows input page 2; otherwise the chosen class becomes 0.
void collect_defaults_dialog(App& app, int c);

}  // namespace gux
