#include "shell/error_handling.h"

namespace gux {

std::string_view failure_message(int) { return {}; }
void show_error_screen(Screen&, int) {}
void main_error_handling(App&, const Failure&) {}
void arm_continuing_handling(App& app) { app.shell.error_policy = ErrorPolicy::kContinuing; }
void run_step(App&, const std::function<void()>& step) { step(); }

}  // namespace gux
