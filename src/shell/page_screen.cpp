#include "shell/page_screen.h"

namespace gux {

void draw_page_screen(App&) {}

}  // namespace gux
