#include "output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "command_runner.h"
#include "platform/os_file.h"

namespace gux::calc {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What the output `target` would replace that the command reads or writes, or "".
std::string overwritten(const struct stat& target, const std::vector<ReadFile>& inputs) {
  const struct {
    int fd;
    const char* what;
  } streams[] = {{STDOUT_FILENO, "standard output"},
                 {STDERR_FILENO, "standard error"},
                 {STDIN_FILENO, "standard input"}};
  struct stat other {};
  for (const ReadFile& input : inputs) {
    if (input.name == "-") continue;  // standard input, below
    const std::string path = resolve_existing_name(input.name).string();
    if (::stat(path.c_str(), &other) == 0 && same_file(target, other)) return input.what;
  }
  for (const auto& stream : streams) {
    if (::fstat(stream.fd, &other) == 0 && same_file(target, other)) return stream.what;
  }
  return {};
}

}  // namespace

void refuse_replacing_input(std::string_view option, const std::string& name,
                            const std::vector<ReadFile>& inputs) {
  struct stat target {};
  if (::stat(name.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return;
  const std::string what = overwritten(target, inputs);
  if (!what.empty()) {
    throw std::runtime_error(std::string(option) + " " + name + " is the same file as " + what +
                             ": it would be replaced");
  }
}

OutputTarget::OutputTarget(std::string_view option, const std::string& name,
                           const std::vector<ReadFile>& inputs)
    : name_(name) {
  refuse_replacing_input(option, name, inputs);
  naming_file(name_, [&] { replacement_ = std::make_unique<FileReplacement>(name_); });
}

void OutputTarget::commit(std::string_view bytes) {
  naming_file(name_, [&] { replacement_->commit(bytes); });
}

}  // namespace gux::calc
