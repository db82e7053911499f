// A whole data set on the in-memory terminal, with the shipped English labels.
#pragma once

#include <string>

#include "core/language_file.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/app.h"

namespace gux::testing {

inline std::string source_path(const std::string& relative) {
  return std::string(GUX_SOURCE_DIR) + "/" + relative;
}

struct TestApp {
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};

  TestApp() { app.labels = read_language_file(source_path("resources/GUX.EN")); }
};

}  // namespace gux::testing
