// Options and arguments that several commands share, so that they read the same in
// every command: the data file, the language, and a choice among named values.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "command_options.h"

namespace gux::calc {

// The data file as the positional argument FILE ("-" for standard input); an empty
// name is a usage error.
OptionRef add_data_file_argument(CommandOptions& app, std::string& file);

// --lang CODE: the labels of GUX.CODE instead of GUX.EN.
OptionRef add_language_option(CommandOptions& app, std::optional<std::string>& language);

// --encoding cp437|utf-8 for the layouts: the interactive program's bytes, or the same
// text in UTF-8 (text_encoding.h).
OptionRef add_encoding_option(CommandOptions& app, std::string& encoding);

// --NAME with one of `choices` (--format text|csv|json, --layout text|delimited); any
// other value is a usage error. `value` keeps its default when the option is not given.
OptionRef add_choice_option(CommandOptions& app, const std::string& name, std::string& value,
                            std::initializer_list<std::string> choices,
                            const std::string& description);

}  // namespace gux::calc
