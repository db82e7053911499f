// The procedures of the shell's own commands, each over the whole data set.
#pragma once

#include "shell/app.h"

namespace gux {

void exit_prompt(App& app);      // Q
void compute_command(App& app);  // G
void input_command(App& app);    // I
void modify_command(App& app);   // M
void clear_command(App& app);    // C
void name_command(App& app);     // N

}  // namespace gux
