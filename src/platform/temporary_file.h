// Temporary files: in the folder TMPDIR names, as other programs put theirs, and /tmp
// when it names none.
#pragma once

#include <string>
#include <string_view>

namespace gux {

// The temporary folder: TMPDIR, or /tmp when it is unset or empty.
std::string temporary_folder();

struct TemporaryFile {
  int fd;            // open for reading and writing; the caller closes it
  std::string path;  // the caller removes it
};

// A new file of a unique name beginning with `stem` in the temporary folder. A failure is
// a SubjectFailure naming the folder, "temporary folder /data/tmp (TMPDIR)", not the file
// the caller works on: a TMPDIR that does not exist is no missing input.
TemporaryFile make_temporary_file(std::string_view stem);

}  // namespace gux
