/*
 * Cleans up the texts of the fleet cells and decides from them which rows count. The trimming and
 * padding functions return new strings, and the row tests only read the list, so nothing here
 * changes it.
 */
#include "tables/fleet_list.h"

#include "core/number_reading.h"
#include "platform/failure.h"

namespace gux {

std::string without_leading_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // substr from npos would throw std::out_of_range, hence the test for an empty or all-blank text.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string without_trailing_blanks(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string without_blanks_around(std::string_view text) {
  return without_leading_blanks(without_trailing_blanks(text));
}

std::string padded(std::string_view text, int width) {
  std::string out(text);
  // The test also keeps the unsigned subtraction from wrapping to a huge count when the text is
  // longer than `width`.
  if (int(out.size()) < width) out.append(size_t(width) - out.size(), ' ');
  return out;
}

float adt_value(std::string_view text) {
  try {
    return read_number(text);
  } catch (const Failure&) {
    return 0;  // a traffic beyond single precision is no traffic the table can weigh
  }
}

bool row_taken(const FleetListRow& row) {
  return !row.file_name.empty() && adt_value(row.adt) > 0;
}

bool no_file_named(const ShellState& shell) {
  for (const FleetListRow& row : shell.fleet) {
    if (!row.file_name.empty()) return false;
  }
  return true;
}

}  // namespace gux
