// The existence test: can a named file be opened for reading? Used before a file is
// written, to ask whether to replace it.
#pragma once

#include <string>

#include "shell/app.h"

namespace gux {

// Sets the file-exists flag to 'Y' when `name`, or the one name that differs from it only in
// letter case when it is missing (as reading would take it), opens for reading as a file;
// 'N' for any failure (no such file, bad name, a directory, no permission); never reports one.
// Returns true for 'Y'.
bool existence_test(App& app, const std::string& name);

}  // namespace gux
