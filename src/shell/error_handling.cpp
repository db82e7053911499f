/*
 * Shows failures to the user and decides how far they travel. run_in_model marks model failures by
 * type, and run_step relies on that type to let them through even when it may pass over others.
 * Both handlers end in draw_error_screen, which waits for Enter before control goes back.
 */
#include "shell/error_handling.h"

#include <string>

#include "core/failure_messages.h"
#include "core/number_format.h"
#include "platform/colours.h"
#include "platform/line_prompt.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

void draw_error_screen(Screen& screen, std::string_view message, int code,
                       FailureNote note = FailureNote::kNone) {
  prepare_prompt_area(screen);
  screen.color(colour::kWhite, colour::kBlack);
  screen.print(message);
  screen.print(".   Error number ");
  screen.print(format_picture("#####", double(code)));
  screen.newline();
  screen.newline();
  int prompt_row = 22;
  if (const std::string_view line = failure_note_text(note); !line.empty()) {
    // The note takes row 22, and the prompt moves down to row 23.
    screen.print_at(22, 3, line);
    prompt_row = 23;
    // Black on black blanks row 23: 77 spaces from column 2 reach column 78, and the prompt is
    // then drawn over them.
    screen.color(colour::kBlack, colour::kBlack);
    screen.print_at(prompt_row, 2, std::string(77, ' '));
  }
  screen.locate(prompt_row, 20);
  screen.color(colour::blinking(colour::kYellow), colour::kBlack);
  line_prompt(screen, " Press <Enter> to continue ");
  screen.color(colour::kWhite, colour::kBlack);
}

// The continuing handling: the error screen, no beep, the operation's files stay open.
void continuing_error_handling(App& app, const Failure& failure) {
  const int code = failure.code();
  // Device faults are shown by their number alone here.
  const std::string_view message =
      code == failure_code::kDeviceFault ? std::string_view() : failure_message_text(code);
  // For a device fault the message is empty, so the line begins at the full stop before the error
  // number.
  draw_error_screen(app.screen, message, code, failure.note());
}

}  // namespace

void show_error_screen(Screen& screen, int code, FailureNote note) {
  draw_error_screen(screen, failure_message_text(code), code, note);
}

void main_error_handling(App& app, const Failure& failure) {
  app.screen.beep();
  show_error_screen(app.screen, failure.code(), failure.note());
}

void arm_continuing_handling(App& app) {
  app.shell.error_policy = ErrorPolicy::kContinuing;
}

void run_in_model(const std::function<void()>& work) {
  try {
    work();
  } catch (const ModelFailure&) {
    // This clause must come first, as ModelFailure is itself a Failure; the bare rethrow keeps the
    // whole object, its note included.
    throw;
  } catch (const Failure& failure) {
    throw ModelFailure(failure.code());
  }
}

void run_step(App& app, const std::function<void()>& step, const SpecialHandling& special) {
  try {
    step();
  } catch (const ModelFailure&) {
    // Placed ahead of the Failure clause, which under the continuing policy would show the model's
    // failure and go on.
    throw;
  } catch (const Failure& failure) {
    if (app.shell.error_policy != ErrorPolicy::kContinuing) throw;
    // An empty special counts as false, so the failure goes to the error screen, as it does when
    // special declines it.
    if (special && special(app, failure)) return;
    continuing_error_handling(app, failure);
  }
}

}  // namespace gux
