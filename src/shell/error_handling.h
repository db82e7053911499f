// The error screen, the main error handling and the continuing error handling.
#pragma once

#include <functional>
#include <string_view>

#include "platform/failure.h"
#include "shell/app.h"

namespace gux {

// The message of a failure code, exactly as the error screen shows it; empty when the
// code has none.
std::string_view failure_message(int code);

// The error screen in the prompt area: message, ".   Error number " and the code, then
// " Press <Enter> to continue " until the user ends a line with Enter.
void show_error_screen(Screen& screen, int code);

// The main error handling: beep, close open files, error screen. The caller then starts
// a new cycle of the main loop.
void main_error_handling(App& app, const Failure& failure);

// Makes the continuing error handling the policy of reports and tables for the rest of the run.
void arm_continuing_handling(App& app);

// Runs one step of a report or table. Once continuing handling is armed, a Failure of
// the step is shown on the error screen and the operation goes on; before that it
// propagates to the main error handling.
void run_step(App& app, const std::function<void()>& step);

}  // namespace gux
