// Whole reads and writes on a file descriptor, retried when a signal interrupts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gux {

// Writes every byte; the errno of a failed write, 0 when all went out.
int write_all(int fd, std::string_view bytes);

// Reads to the end, or until `limit` bytes have come (so an endless device cannot fill
// the memory). A read error throws its mapped Failure.
std::string read_up_to(int fd, std::size_t limit);

}  // namespace gux
