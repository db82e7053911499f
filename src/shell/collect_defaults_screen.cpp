#include "shell/collect_defaults_screen.h"

namespace gux {

void collect_defaults_dialog(App&, int) {}

}  // namespace gux
