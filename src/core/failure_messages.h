// The message of each failure code, exactly as the error screen shows it.
#pragma once

#include <string_view>

namespace gux {

// Leading blanks included; empty for a code without a message.
std::string_view failure_message_text(int code);

}  // namespace gux
