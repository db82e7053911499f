// The main loop's dispatch table: a command text ("G", "S", "H1" ...) and its procedure.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace gux {

struct App;

using Command = std::function<void(App&)>;
using CommandTable = std::map<std::string, Command, std::less<>>;

// Registers the commands of the shell itself: Q, G, D, M, C, I and N.
void add_shell_commands(CommandTable& table);

}  // namespace gux
