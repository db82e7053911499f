#include "shell/main_loop.h"

namespace gux {

void run_main_loop(App&, const CommandTable&) {}
void dispatch(App&, const CommandTable&, const std::string&) {}
std::string main_menu(App&) { return "Q"; }

}  // namespace gux
