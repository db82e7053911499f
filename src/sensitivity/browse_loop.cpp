#include "sensitivity/browse_loop.h"

#include "platform/help_place.h"
#include "sensitivity/browse_screen.h"

namespace gux {

void browse_pages(App& app, help::HelpScreen screen, const std::function<void()>& draw_page,
                  const std::function<bool(Key)>& act) {
  const HelpPlaceScope help(app.screen, help::help_place_of(screen));
  for (;;) {
    draw_page();
    const Key key = app.screen.read_key();
    if (key.is_ext(scan::kF1) && app.screen.show_help()) continue;
    if (!act(key)) return;
    // The error screen of a save or print that failed stands over the legend.
    draw_key_legend(app.screen);
  }
}

}  // namespace gux
