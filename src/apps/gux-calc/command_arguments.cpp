/*
 * Registers the options that commands share, each bound to a variable of the caller. The parse
 * writes through those references later, so the caller must keep the variables alive until the
 * command has read them. add_encoding_option() goes through add_choice_option(), which also builds
 * the list of names shown in the help.
 */
#include "command_arguments.h"

#include <vector>

#include "text_encoding.h"

namespace gux::calc {

OptionRef add_data_file_argument(CommandOptions& app, std::string& file) {
  return app
      .add("FILE", file,
           "the data file; \".GUX\" is added to a name without a dot,\n"
           "and - reads the data set from standard input")
      ->type_name("")
      ->check([](const std::string& name) {
        // An empty result accepts the name; any other text is the error message.
        return name.empty() ? std::string("no data file named") : std::string();
      });
}

OptionRef add_language_option(CommandOptions& app, std::optional<std::string>& language) {
  return app
      .add_function(
          "--lang", [&language](const std::string& code) { language = code; },
          "labels from the language file GUX.CODE instead of GUX.EN")
      ->type_name("CODE");
}

OptionRef add_encoding_option(CommandOptions& app, std::string& encoding) {
  return add_choice_option(app, "encoding", encoding, {kCp437Encoding, kUtf8Encoding},
                           "the layout's characters: cp437 (the default) as the\n"
                           "interactive program writes them, utf-8 the same text in UTF-8");
}

OptionRef add_choice_option(CommandOptions& app, const std::string& name, std::string& value,
                            std::initializer_list<std::string> choices,
                            const std::string& description) {
  const std::vector<std::string> allowed(choices);
  std::string names;
  // The bar goes before each name but the first, so text and csv give text|csv.
  for (const std::string& choice : allowed) names += (names.empty() ? "" : "|") + choice;
  return app.add("--" + name, value, description)->one_of(allowed)->type_name(names);
}

}  // namespace gux::calc
