// The whole shell on a key script: the commands of gux on the in-memory terminal, in a
// scratch directory that holds one saved data file, ROAD.GUX. Whatever the keys, nothing crashes or
// hangs, nothing but a Failure leaves a command, and after every command the data set is
// consistent: the chosen class is none or V(13), every input and result finite, the
// title within its length and the shell's pages and menu cursor in their ranges.
//
// The bytes: the first says whether the run starts from a complete data set or an empty
// one; the rest is the key script. '/' and '\' are left out of it, so that every name
// typed stays inside the scratch directory.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/gux/gux_commands.h"
#include "codec/data_file.h"
#include "core/language_file.h"
#include "platform/failure.h"
#include "platform/os_file.h"
#include "platform/screen.h"
#include "platform/screen_text.h"
#include "shell/app.h"
#include "shell/main_loop.h"
#include "support/data_sets.h"
#include "support/fuzz_check.h"
#include "support/key_script_terminal.h"
#include "support/scratch.h"

namespace {

using gux::App;

void check_consistent(const App& app) {
  const gux::DataSet& d = app.data;
  FUZZ_CHECK(d.chosen_class == 0 || gux::fuzz::same_bits(d.chosen_class, d.v(13)));
  for (int i = 1; i <= gux::kInputCount; ++i) FUZZ_CHECK(std::isfinite(d.v(i)));
  for (int i = 1; i <= gux::kResultCount; ++i) FUZZ_CHECK(std::isfinite(d.r(i)));
  FUZZ_CHECK(d.title.size() <= std::size_t(gux::kTitleLength));
  const gux::ShellState& s = app.shell;
  FUZZ_CHECK(s.input_page >= 1 && s.input_page <= gux::kInputPages);
  FUZZ_CHECK(s.result_page >= 1 && s.result_page <= gux::kResultPages);
  FUZZ_CHECK(s.menu_row >= 1 && s.menu_row <= 2 && s.menu_col >= 1 && s.menu_col <= 6);
}

// gux's commands, each followed by the consistency check, also when it fails.
gux::CommandTable checked_commands() {
  gux::CommandTable table = gux::gux_commands();
  for (auto& [letter, command] : table.commands) {
    command.run = [run = command.run](App& app) {
      try {
        run(app);
      } catch (const gux::Failure&) {
        check_consistent(app);
        throw;
      }
      check_consistent(app);
    };
  }
  if (table.help) {
    table.help = [help = table.help](App& app, const gux::HelpRequest& request) {
      help(app, request);
      check_consistent(app);
    };
  }
  return table;
}

struct Setup {
  gux::LabelTables labels;
  gux::CommandTable commands;
  std::string saved_file;
};

const Setup& setup() {
  static const Setup s = [] {
    Setup s;
    s.labels = gux::read_language_file(std::string(GUX_SOURCE_DIR) + "/resources/GUX.EN");
    s.commands = checked_commands();
    // Another class than the complete data set's, so that loading it changes the class.
    const gux::DataSet car = gux::testing::vehicle_on_road(2, {.roughness = 6, .uphill = 4});
    s.saved_file = gux::format_data_file("A saved car", car.v);
    // Printing goes to GUX.PRN in the scratch directory.
    ::unsetenv("GUX_PRINTER");
    std::filesystem::current_path(gux::fuzz::scratch_directory());
    return s;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Setup& s = setup();
  gux::fuzz::empty_scratch_directory();
  gux::replace_file_contents("ROAD.GUX", s.saved_file);

  gux::fuzz::FuzzInput in(data, size);
  const bool complete = in.byte() % 2 == 1;
  std::string script;
  for (char c : in.rest())
    if (c != '/' && c != '\\') script += c;

  gux::fuzz::KeyScriptTerminal terminal(script);
  gux::Screen screen(terminal);
  App app(screen);
  app.labels = s.labels;
  if (complete) app.data = gux::testing::complete_data_set();
  bool exhausted = false;
  try {
    gux::run_main_loop(app, s.commands);
  } catch (const gux::KeyScriptExhausted&) {
    exhausted = true;  // the run ends where the keys do, perhaps inside a command
  }
  if (std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "%zu keys read, %s; the last screen:\n%s", terminal.keys_read(),
                 exhausted ? "keys ran out" : "quit",
                 gux::screen_rows_as_utf8(terminal.frame(), 1, 25).c_str());
  }
  if (!exhausted) check_consistent(app);
  return 0;
}
