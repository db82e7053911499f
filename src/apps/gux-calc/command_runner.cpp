#include "command_runner.h"

#include <string>

#include "core/failure_messages.h"
#include "platform/failure.h"
#include "standard_streams.h"

namespace gux::calc {

FileFailure::FileFailure(const std::string& file, int code, const std::string& more)
    : std::runtime_error("gux-calc: " + file + ": " + failure_reason(code) + "\n" + more),
      code_(code) {}

FileFailure::FileFailure(const std::string& file, const Failure& failure)
    : std::runtime_error("gux-calc: " + file_failure_text(file, failure) + "\n"),
      code_(failure.code()) {}

int run_command_body(const CommandBody& body) {
  try {
    // The document is built whole before any of it is written, so a failure on the way
    // leaves standard output empty.
    const std::string document = body();
    naming_file(kStandardOutputName, [&] { write_standard_output(document); });
    return kExitSuccess;
  } catch (const FileFailure& failure) {
    write_message(failure.what());
  } catch (const Failure& failure) {
    // Every command names the file it works on; this is a guard.
    write_message("gux-calc: " + failure_reason(failure.code()) + "\n");
  } catch (const Refusal& refusal) {
    write_message(refusal.what());
  } catch (const std::exception& e) {
    write_message(std::string("gux-calc: ") + e.what() + "\n");
  }
  return kExitFailure;
}

}  // namespace gux::calc
