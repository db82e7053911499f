// Job control: whether the program's process group can be stopped and taken up again by
// the shell that started it.
#pragma once

namespace gux {

// True when the process group is orphaned: no process of it has a parent in another group
// of the same session, so no shell there can continue it after a stop (and the system
// drops a stop signal sent to it). Found from the program's line of parents within its
// group: the first one outside the group decides.
bool process_group_orphaned();

}  // namespace gux
