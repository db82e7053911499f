// The key loop the matrix and chart screens share: their help page, the page drawn after
// every key, F1 for the help, and the key legend drawn again after each key.
#pragma once

#include <functional>

#include "core/help_places.h"
#include "platform/key.h"
#include "shell/app.h"

namespace gux {

// With `screen`'s help page for F1: `draw_page` and a key, then `act` on the key, until
// `act` returns false (Esc). The frame is the caller's, drawn before.
void browse_pages(App& app, help::HelpScreen screen, const std::function<void()>& draw_page,
                  const std::function<bool(Key)>& act);

}  // namespace gux
