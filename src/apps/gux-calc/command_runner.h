// Runs the body of a command with the conventions every gux-calc command keeps: the
// document goes to standard output whole and only on success; a failure writes its
// message to standard error and nothing to standard output.
#pragma once

#include <stdexcept>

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

// "Error --> Division by zero (error 11)" and a line end: the error screen's message
// without its leading blanks, and the code.
std::string failure_line(int code);

// Runs `body` and writes its document to standard output: exit 0. A Failure prints its
// failure line, a Refusal its words, any other exception "gux-calc: " and its text, each
// on standard error with exit 1; a failed write to standard output is a Failure too.
int run_command_body(const CommandBody& body);

}  // namespace gux::calc
