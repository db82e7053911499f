// The error screen, the main error handling and the continuing error handling of
// reports and tables.
//
// Files are RAII objects owned by the command that opened them: a Failure unwinding out
// of the command closes them before the main loop's handler runs, so no registry of open
// channels is needed. Failures raised by the cost model or the road-dependent refresh
// must never be passed over by the continuing handling: callers run those through
// run_in_model(), which re-raises them as ModelFailure.
#pragma once

#include <functional>

#include "platform/failure.h"
#include "shell/app.h"

namespace gux {

// A Failure of the cost model or the road-dependent refresh. It always reaches the main
// error handling: run_step() lets it through whatever the policy.
class ModelFailure : public Failure {
 public:
  using Failure::Failure;
};

// The error screen in the prompt area: the message, ".   Error number " and the code,
// then at row 22, column 20, " Press <Enter> to continue " until the user ends a line
// with Enter (the text typed is discarded). A note takes row 22 from column 3 and moves
// the prompt to row 23. Ends in bright white on black.
void show_error_screen(Screen& screen, int code, FailureNote note = FailureNote::kNone);

// The main error handling: beep, then the error screen. The failed command's files are
// already closed by the unwinding; the caller then starts a new cycle of the main loop.
void main_error_handling(App& app, const Failure& failure);

// Makes the continuing error handling the policy of reports and tables for the rest of
// the run.
void arm_continuing_handling(App& app);

// Runs `work` (a call of the cost model or of the road-dependent refresh); a Failure it
// raises leaves as ModelFailure with the same code.
void run_in_model(const std::function<void()>& work);

// A caller's own handling of particular failures under the continuing policy: returns
// true when it has dealt with the failure (the fleet table's missing vehicle file).
using SpecialHandling = std::function<bool(App&, const Failure&)>;

// Runs one step of a report or table. Under the main policy a Failure of the step
// propagates to the main error handling and ends the operation. Once continuing handling
// is armed, the failure is offered to `special` (when given) and otherwise shown on the
// error screen without beep (code 25 by its number alone); then run_step returns and the
// operation goes on with its next step. A ModelFailure always propagates.
void run_step(App& app, const std::function<void()>& step, const SpecialHandling& special = {});

}  // namespace gux
