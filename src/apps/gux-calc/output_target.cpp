/*
 * Keeps a command's outputs from destroying files it still needs. Paths are compared by what stat
 * finds behind them, so links and different spellings of one file are caught. OutputTarget makes
 * this check first, then prepares the replacement, and changes the contents only in commit.
 */
#include "output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "command_runner.h"
#include "platform/os_file.h"

namespace gux::calc {

namespace {

// An inode number is unique only within its device, so both must match.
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
  // A redirected stream has no name to compare, so its open descriptor is asked instead. This also
  // covers inputs given as "-", skipped above.
  for (const auto& stream : streams) {
    if (::fstat(stream.fd, &other) == 0 && same_file(target, other)) return stream.what;
  }
  return {};
}

// Whether the outputs `a` and `b` would write the same regular file.
bool same_output(const std::string& a, const std::string& b) {
  struct stat at_a {
  }, at_b{};
  const bool a_there = ::stat(a.c_str(), &at_a) == 0;
  const bool b_there = ::stat(b.c_str(), &at_b) == 0;
  // If only one of them exists they cannot be the same file. If both do, they must be one regular
  // file, so two outputs to /dev/null pass.
  if (a_there || b_there)
    return a_there && b_there && S_ISREG(at_a.st_mode) && same_file(at_a, at_b);
  // Neither there yet: the same name in the same folder.
  const std::filesystem::path path_a(a), path_b(b);
  // A bare name has no parent path and lies in the current folder: "out.csv" and "./out.csv" both
  // give "." and are found to be the same output.
  const auto folder = [](const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
  };
  return path_a.filename() == path_b.filename() && ::stat(folder(path_a).c_str(), &at_a) == 0 &&
         ::stat(folder(path_b).c_str(), &at_b) == 0 && same_file(at_a, at_b);
}

}  // namespace

void refuse_shared_outputs(const std::vector<WrittenFile>& outputs) {
  // Each pair is compared once, the later output against those before it; none or one passes at
  // once.
  for (size_t k = 1; k < outputs.size(); ++k) {
    for (size_t j = 0; j < k; ++j) {
      if (same_output(outputs[j].name, outputs[k].name)) {
        throw std::runtime_error(std::string(outputs[k].option) + " " + outputs[k].name +
                                 " is the same file as " + std::string(outputs[j].option) + " " +
                                 outputs[j].name + ": one would replace the other");
      }
    }
  }
}

void refuse_replacing_input(std::string_view option, const std::string& name,
                            const std::vector<ReadFile>& inputs) {
  struct stat target {};
  // Where nothing exists yet there is nothing to replace, and devices and pipes are written to
  // rather than replaced.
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
  // Made only after the refusal above, so a refused name has no replacement begun for it.
  naming_file(name_, [&] { replacement_ = std::make_unique<FileReplacement>(name_); });
}

void OutputTarget::commit(std::string_view bytes) {
  naming_file(name_, [&] { replacement_->commit(bytes); });
}

}  // namespace gux::calc
