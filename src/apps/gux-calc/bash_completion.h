// The bash completion of gux-calc, made from its command line: the commands, each one's
// options, the choices of an option, the files each argument takes and the language codes.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace gux::calc {

// The script that `complete` loads: the function _gux_calc, registered for gux-calc.
// `languages` are the codes --lang completes (EN, FR ...).
std::string bash_completion_script(const CLI::App& program,
                                   const std::vector<std::string>& languages);

}  // namespace gux::calc
