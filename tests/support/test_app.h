// A whole data set on the in-memory terminal, with the shipped English labels.
#pragma once

#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/app.h"
#include "support/shipped_language.h"

namespace gux::testing {

struct TestApp {
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};

  TestApp() { app.labels = shipped_labels(); }
};

}  // namespace gux::testing
