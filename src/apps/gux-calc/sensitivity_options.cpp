/*
 * Registers options that several commands share, so that their names, value forms and exclusions
 * stay the same everywhere. The values are stored as text; nothing here converts or checks a
 * number.
 */
#include "sensitivity_options.h"

#include "command_arguments.h"

namespace gux::calc {

OptionRef add_varied_option(CommandOptions& app, const std::string& name, std::string& value,
                            const std::string& description) {
  return app.add(name, value, description)->type_name("N:MIN:MAX")->required();
}

OptionRef add_shown_result_option(CommandOptions& app, std::string& value,
                                  const std::string& what) {
  // The numbers are offset by one from the result vector: 12 is R(13), and the range 1 to 69
  // covers R(2) to R(70).
  return app
      .add("--result", value,
           "the " + what + " to write, 1 to 69 (" + what +
               " M is R(M + 1)); the\n"
               "files and svg write 12, the total cost, without it, and\n"
               "csv and json all 69")
      ->type_name("M");
}

OptionRef add_numbers_format_option(CommandOptions& app, std::string& format,
                                    std::initializer_list<std::string> choices,
                                    const std::string& description, OptionRef layout,
                                    std::string& encoding) {
  OptionRef format_option = add_choice_option(app, "format", format, choices, description);
  // The encoding option is created here, so a command that calls this must not add it again.
  format_option->excludes(layout)->excludes(add_encoding_option(app, encoding));
  return format_option;
}

}  // namespace gux::calc
