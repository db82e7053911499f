#include "command_runner.h"

#include <string>

#include "core/failure_messages.h"
#include "platform/failure.h"
#include "standard_streams.h"

namespace gux::calc {

std::string failure_line(int code) {
  return failure_summary(code) + "\n";
}

int run_command_body(const CommandBody& body) {
  try {
    // The document is built whole before any of it is written, so a failure on the way
    // leaves standard output empty.
    const std::string document = body();
    write_standard_output(document);
    return kExitSuccess;
  } catch (const Failure& failure) {
    write_standard_error(failure_line(failure.code()));
  } catch (const Refusal& refusal) {
    write_standard_error(refusal.what());
  } catch (const std::exception& e) {
    write_standard_error(std::string("gux-calc: ") + e.what() + "\n");
  }
  return kExitFailure;
}

}  // namespace gux::calc
