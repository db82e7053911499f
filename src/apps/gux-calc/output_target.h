// An output file a command writes at its end (--summary): checked before any work, so
// that it can neither replace a file the command reads or the file its lines go to, nor
// fail only after a long costing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_replacement.h"

namespace gux::calc {

// A file the command reads, as the user knows it: "the sections file roads.csv", and
// its name ("-" for standard input).
struct ReadFile {
  std::string what;
  std::string name;
};

// Refuses (std::runtime_error, naming `option`) a `name` that is the same regular file
// (device and inode) as one of `inputs`, or as standard input, output or error; a device
// or a pipe is never refused.
void refuse_replacing_input(std::string_view option, const std::string& name,
                            const std::vector<ReadFile>& inputs);

// An output the command writes, as the user named it: the option and the file's name.
struct WrittenFile {
  std::string_view option;
  std::string name;
};

// Refuses (std::runtime_error, naming both) two of `outputs` that would write the same
// regular file: one there already (device and inode, links followed), or one still to be
// made (the same name in the same folder); a device or a pipe is never refused.
void refuse_shared_outputs(const std::vector<WrittenFile>& outputs);

class OutputTarget {
 public:
  // Refuses a `name` that would replace an input (refuse_replacing_input), then prepares
  // its replacement: a file that cannot be made is a failure naming it now, and nothing
  // is left of it until commit().
  OutputTarget(std::string_view option, const std::string& name,
               const std::vector<ReadFile>& inputs);

  // Makes `bytes` the file's contents; a failure names it.
  void commit(std::string_view bytes);

 private:
  std::string name_;
  std::unique_ptr<FileReplacement> replacement_;
};

}  // namespace gux::calc
