/*
 * Turns failure codes and Failure objects into text for the user, with kFailureMessages as the
 * source of the wording. The stored message is looked up, stripped of its lead, and joined with
 * its code by failure_reason(), on which the one-line forms build. A code that is not in the table
 * travels as empty text until failure_reason() puts "Failure" in its place.
 */
#include "core/failure_messages.h"

#include <algorithm>
#include <cstdio>

#include "core/located_failure.h"
#include "platform/os_error.h"

namespace gux {

std::string_view failure_message_text(int code) {
  for (const FailureMessage& m : kFailureMessages) {
    if (m.code == code) return m.message;
  }
  return {};
}

std::string_view failure_message_words(int code) {
  constexpr std::string_view kLead = "Error --> ";
  std::string_view message = failure_message_text(code);
  // On empty text the search returns npos; std::min turns that into the size, which
  // remove_prefix() can take.
  message.remove_prefix(std::min(message.find_first_not_of(' '), message.size()));
  if (message.starts_with(kLead)) message.remove_prefix(kLead.size());
  return message;
}

std::string_view failure_note_text(FailureNote note) {
  switch (note) {
    case FailureNote::kFileNotRestored:
      return "  The file could not be restored: it may hold part of the new data.";
    case FailureNote::kNone:
      break;
  }
  return {};
}

std::string failure_summary(int code) {
  return "Error --> " + failure_reason(code);
}

std::string failure_reason(int code) {
  const std::string_view message = failure_message_words(code);
  const std::string reason = message.empty() ? "Failure" : std::string(message);
  return reason + " (error " + std::to_string(code) + ")";
}

std::string file_failure_text(const std::string& file, const Failure& failure) {
  // The casts look at the object's real type, so callers must pass the caught exception by
  // reference; a copy made as a plain Failure would lose its subject and line.
  const auto* other = dynamic_cast<const SubjectFailure*>(&failure);
  const std::string& name = other != nullptr ? other->subject() : file;
  const auto* located = dynamic_cast<const LocatedFailure*>(&failure);
  if (located == nullptr) {
    const std::string_view words = os_error_words(failure.os_error());
    if (words.empty()) return name + ": " + failure_reason(failure.code());
    return name + ": " + std::string(words) + " (error " + std::to_string(failure.code()) + ")";
  }
  const std::string place = located->line() > 0 ? " line " + std::to_string(located->line()) : "";
  return name + place + ": " + located->problem() + " (error " + std::to_string(failure.code()) +
         ")";
}

std::string quoted_file_text(std::string_view text) {
  // Counts bytes of the input, not of the output: 40 escaped bytes become 160 characters.
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Where char is signed, a byte from 0x80 up would otherwise be negative and print as more than
    // two hex digits.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      out += char(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(byte));
      out += hex;
    }
  }
  return out + (text.size() > kShown ? "...\"" : "\"");
}

}  // namespace gux
