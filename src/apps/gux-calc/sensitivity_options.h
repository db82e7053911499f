// The options the chart, matrix and sensitivity commands register alike: the varied
// inputs, the chart or matrix written, and --format, which writes numbers instead of a
// layout.
#pragma once

#include <initializer_list>
#include <string>

#include "command_options.h"

namespace gux::calc {

// --NAME N:MIN:MAX, required: an input by its list number and its range (varied_argument
// reads it).
OptionRef add_varied_option(CommandOptions& app, const std::string& name, std::string& value,
                            const std::string& description);

// --result M: the chart or matrix (`what`) the files write (shown_number reads it).
OptionRef add_shown_result_option(CommandOptions& app, std::string& value, const std::string& what);

// --format with one of `choices`, then --encoding: the format writes numbers, so it
// excludes `layout` and the layout's encoding.
OptionRef add_numbers_format_option(CommandOptions& app, std::string& format,
                                    std::initializer_list<std::string> choices,
                                    const std::string& description, OptionRef layout,
                                    std::string& encoding);

}  // namespace gux::calc
