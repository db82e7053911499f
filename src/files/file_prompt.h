// The questions every command asks about a file to read or write: the file name, and
// whether to replace a file that exists.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// Reads a file name with the line prompt `prompt` at the cursor. Blanks before and after
// the name are never part of it ("hp  " is hp; blanks alone give ""). The line takes a name as long
// as the longest path the system knows, so a name it could take is never cut to another; a longer
// one stays too long and is refused (bad file name) when the file is opened.
std::string read_file_name(Screen& screen, std::string_view prompt);

// Prepares the prompt area, writes `question` at row 21, column 3 and ends the line, then
// reads a file name with the line prompt " " at row 22, column 2 (read_file_name).
std::string ask_in_prompt_area(Screen& screen, std::string_view question);

// The name in upper case, as the Replace question shows it (ASCII letters only).
std::string upper_case(std::string_view name);

// The name the Replace question shows for the file `name` that will be written: in upper
// case, unless its folder holds the name in other letter case too (road1.GUX beside
// ROAD1.GUX): then exactly as typed, so that the question names the file it replaces.
std::string name_to_replace(const std::string& name);

// The Replace question for a file that exists, at the cursor: the beep, "Replace NAME?
// (Y/N) " (NAME as name_to_replace gives it) and one more blank, the answer on the same
// line. Only the whole answer Y or y means replace.
bool ask_replace(Screen& screen, const std::string& name);

}  // namespace gux
