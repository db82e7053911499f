// The small notes other commands show: incomplete inputs, missing fixed speed, a vehicle
// not yet chosen, and the continue prompt.
#pragma once

#include "shell/app.h"

namespace gux {

// Both notes clear the screen, beep, set the display mode to input pages and wait for a key.
void incomplete_input_note(App& app);
void speed_note(App& app);

// "  Press <Enter> to continue  " at row 23; waits for a key, then clears the screen.
void continue_prompt(Screen& screen);

// In the prompt area: Input and Modify on pages 3 to 9 need a vehicle class first.
void vehicle_not_chosen_message(Screen& screen);

}  // namespace gux
