/*
 * Assembles CLI11's help parts in another order; make_help reaches the stored root usage through
 * the make_usage override.
 */
#include "help_format.h"

namespace gux::calc {

std::string HelpFormat::make_help(const CLI::App* app, std::string name,
                                  CLI::AppFormatMode mode) const {
  // A subcommand expanded inside its parent's help gets no usage line of its own.
  if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
  return make_usage(app, name) + make_description(app) + make_positionals(app) +
         make_groups(app, mode) + make_subcommands(app, mode) + "\n" + make_footer(app);
}

std::string HelpFormat::make_usage(const CLI::App* app, std::string name) const {
  if (app->get_parent() == nullptr) return root_usage_;
  return CLI::Formatter::make_usage(app, std::move(name));
}

}  // namespace gux::calc
