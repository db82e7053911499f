// The existence test: is there a file of this name? Used before a file is written, to ask
// whether to replace it.
#pragma once

#include <string>

namespace gux {

// True when something other than a directory has exactly the name `name`, whether or not
// it may be read (a file that is only writable is replaced all the same); false otherwise
// (no such name, a bad name, a directory); a symbolic link is true whatever it names, a
// link to nothing included (the file is written through it); never reports a failure. The name is
// taken as written: a file of the same name in other letter case is another file, which writing
// leaves alone.
bool existence_test(const std::string& name);

}  // namespace gux
