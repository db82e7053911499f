// The message of each failure code, exactly as the error screen shows it.
#pragma once

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace gux {

// Leading blanks included; empty for a code without a message.
std::string_view failure_message_text(int code);

// The line the error screen shows under the message for a note; empty for none.
std::string_view failure_note_text(FailureNote note);

// "Error --> Division by zero (error 11)": the message without its leading blanks (a
// generic one for a code without a message) and the code, for one-line reports.
std::string failure_summary(int code);

// "Division by zero (error 11)": the summary without its "Error --> ", for messages that
// name the file before it.
std::string failure_reason(int code);

}  // namespace gux
