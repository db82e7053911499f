#include "shell/notes.h"

namespace gux {

void incomplete_input_note(App&) {}
void speed_note(App&) {}
void continue_prompt(Screen&) {}

}  // namespace gux
