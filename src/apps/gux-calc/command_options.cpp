/*
 * Passes each declaration of a command on to CLI11, so that the commands themselves need not
 * include it. CommandOptions adds an option to the app and wraps the resulting pointer in an
 * OptionRef, whose methods refine that option and return the same reference for chaining. The app
 * owns the options, so an OptionRef can be copied freely but must not outlive the app.
 */
#include "command_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>

namespace gux::calc {

OptionRef& OptionRef::type_name(const std::string& name) {
  option_->type_name(name);
  return *this;
}

OptionRef& OptionRef::required() {
  option_->required();
  return *this;
}

// CLI11 hands validators a modifiable string; the wrapper passes it on as const, so a check can
// reject a value but not change it.
OptionRef& OptionRef::check(std::function<std::string(const std::string&)> check) {
  option_->check(
      CLI::Validator([check = std::move(check)](std::string& value) { return check(value); }, ""));
  return *this;
}

// Joins the choices twice: "csv, json" for the error message and "csv json" for the validator's
// name. A choice must not contain a blank, or the second list could not be split again.
OptionRef& OptionRef::one_of(const std::vector<std::string>& choices) {
  std::string names;
  std::string words;
  for (const std::string& choice : choices) {
    names += (names.empty() ? "" : ", ") + choice;
    words += (words.empty() ? "" : " ") + choice;
  }
  option_->check(CLI::Validator(
      [choices, names](const std::string& value) {
        if (std::find(choices.begin(), choices.end(), value) != choices.end()) return std::string();
        return "'" + value + "' is not one of " + names;
      },
      "", std::string(kChoicesValidator) + words));
  return *this;
}

OptionRef& OptionRef::excludes(OptionRef other) {
  // CLI11 records the exclusion on both options, so one call covers either order.
  option_->excludes(other.option_);
  return *this;
}

// The parser writes into `value` later, so the variable must still exist when the command line is
// parsed.
OptionRef CommandOptions::add(const std::string& name, std::string& value,
                              const std::string& description) {
  return OptionRef(app_.add_option(name, value, description));
}

OptionRef CommandOptions::add(const std::string& name, std::vector<std::string>& values,
                              const std::string& description) {
  return OptionRef(app_.add_option(name, values, description));
}

OptionRef CommandOptions::add_function(const std::string& name,
                                       const std::function<void(const std::string&)>& take,
                                       const std::string& description) {
  return OptionRef(app_.add_option_function<std::string>(name, take, description));
}

OptionRef CommandOptions::add_flag(const std::string& name, bool& value,
                                   const std::string& description) {
  return OptionRef(app_.add_flag(name, value, description));
}

// CLI11 keeps one such callback per app, so a second call replaces the first.
void CommandOptions::callback(std::function<void()> check) {
  app_.callback(std::move(check));
}

bool CommandOptions::is_program() const {
  return app_.get_parent() == nullptr;
}

}  // namespace gux::calc
