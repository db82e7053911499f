// Where the help key F1 leads on the screen shown now: a help topic and its page, set by
// each screen that has help text for as long as it is shown.
#pragma once

#include "platform/screen.h"

namespace gux {

// Sets `place` as the screen's help place until the end of the scope, then puts back the
// one before it (the screen that opened this one).
class HelpPlaceScope {
 public:
  HelpPlaceScope(Screen& screen, HelpPlace place) : screen_(screen), saved_(screen.help_place()) {
    screen.set_help_place(place);
  }
  ~HelpPlaceScope() { screen_.set_help_place(saved_); }
  HelpPlaceScope(const HelpPlaceScope&) = delete;
  HelpPlaceScope& operator=(const HelpPlaceScope&) = delete;

 private:
  Screen& screen_;
  HelpPlace saved_;
};

}  // namespace gux
