// The message of each failure code, exactly as the error screen shows it, and the one-line
// messages of the command line made from them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace gux {

struct FailureMessage {
  int code;
  std::string_view message;
};

// Every failure code the program can show with words, in order of code: the error screen
// shows its message, and the help lists them (make-help-file builds that page from here).
inline constexpr std::array<FailureMessage, 15> kFailureMessages{{
    {5, "  Error --> Value out of range"},
    {6, "  Error --> Overflow"},
    {11, " Error --> Division by zero"},
    {13, "  Error --> Type mismatch"},
    {25, " Error --> Device fault"},
    {27, "  Error --> Printer not ready"},
    {53, "  Error --> File not found"},
    {61, "  Error --> Disk full"},
    {62, "  Error --> Input past end of file"},
    {64, "  Error --> Bad file name"},
    {67, "  Error --> To many files"},
    {68, "  Error --> Device unavailable"},
    {70, "  Error --> Disk write protect"},
    {71, "  Error --> Disk not ready"},
    {75, "  Error --> Access denied"},
}};

// Leading blanks included; empty for a code without a message.
std::string_view failure_message_text(int code);

// "Division by zero": the message without its leading blanks and "Error --> "; empty for a
// code without a message.
std::string_view failure_message_words(int code);

// The line the error screen shows under the message for a note; empty for none.
std::string_view failure_note_text(FailureNote note);

// "Error --> Division by zero (error 11)": the message without its leading blanks (a
// generic one for a code without a message) and the code, for one-line reports.
std::string failure_summary(int code);

// "Division by zero (error 11)": the summary without its "Error --> ", for messages that
// name the file before it.
std::string failure_reason(int code);

// The one-line message of a failure of the file `file` (of its own subject for a
// SubjectFailure): where it is and what is wrong,
// "road.GUX line 14: V(13): \"abc\" is not a number (error 13)", for a LocatedFailure,
// "road.GUX: File not found (error 53)" for any other, or the words of its errno where the
// code's message would mislead ("summary.csv: the reader closed the pipe (error 68)").
std::string file_failure_text(const std::string& file, const Failure& failure);

// A file's text as such a message quotes it: between double quotes, printable ASCII as it
// is, other bytes (the quote and the backslash too) as \xNN, cut after 40 bytes.
std::string quoted_file_text(std::string_view text);

}  // namespace gux
