// The intro screen, shown while the program reads its language file at start-up.
#pragma once

#include "platform/screen.h"

namespace gux {

// The banner box with GUX in block letters, VELOMAR in line characters, the version
// lines and the blinking "Working..." notice; leaves bright white on black.
void show_intro_screen(Screen& screen);

}  // namespace gux
