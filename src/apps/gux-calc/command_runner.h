// Runs the body of a command with the conventions every gux-calc command keeps: the
// document goes to standard output whole and only on success; a failure writes its
// message to standard error and nothing to standard output.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/failure.h"
#include "subcommands.h"

namespace gux::calc {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the file, the model or the output failed
inline constexpr int kExitUsage = 2;    // the command line is wrong

// A data set the command will not work on, as the interactive program shows a note
// instead: what() holds the note's words, line ends included.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Failure of a file: its message names the file, as every error of gux-calc does:
// "gux-calc: road1.GUX: Division by zero (error 11)", "gux-calc: road1.GUX line 14:
// V(13): \"abc\" is not a number (error 13)" and a line end.
class FileFailure : public std::runtime_error {
 public:
  // `more`: lines said under the message, each ended by a line end.
  FileFailure(const std::string& file, int code, const std::string& more = "");
  // The failure's place in the file too, when it has one (core/located_failure.h).
  FileFailure(const std::string& file, const Failure& failure);
  int code() const { return code_; }

 private:
  int code_;
};

// The names of the standard streams in messages.
inline constexpr const char* kStandardInputName = "standard input";
inline constexpr const char* kStandardOutputName = "standard output";

// Runs `work`; a Failure on the way becomes a FileFailure of `file`. One that already
// names its file (an inner call) keeps its name.
template <typename Work>
decltype(auto) naming_file(const std::string& file, Work&& work) {
  try {
    return work();
  } catch (const Failure& failure) {
    throw FileFailure(file, failure);
  }
}

// Runs `body` and writes its document to standard output: exit 0. A FileFailure prints
// its message, a Refusal its words, any other exception "gux-calc: " and its text, each
// on standard error with exit 1; a failed write to standard output is a FileFailure of
// standard output.
int run_command_body(const CommandBody& body);

}  // namespace gux::calc
