#include "shell/startup.h"

namespace gux {

int run_gux(Screen&, const std::vector<std::string>&, const CommandTable&) { return 1; }
void show_intro_screen(Screen&) {}

}  // namespace gux
