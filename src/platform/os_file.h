// Files of the operating system as the program uses them: a file written from the start,
// a file read whole up to a limit, the safe replacement of a file's contents, the test
// whether a file exists, and the lookup of a name whose letter case differs.
//
// Every failure is thrown as the Failure its errno maps to (platform/os_error.h). Named
// pipes and devices never make the program wait: opened without one to serve them, a
// reader sees an empty file and a writer fails with 68 (device unavailable); one that is
// served but takes its time is written without blocking, through a PrintWait.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/descriptor_io.h"
#include "platform/file_replacement.h"
#include "platform/stream_writer.h"

namespace gux {

// A file written from its start (or, in append mode, at its end), in blocks as the bytes
// come. A plain file, or a new one, is replaced as replace_file_contents replaces it
// (through a FileReplacement): close() makes the bytes its contents, and a failure leaves
// the old file as it was; the opening failures come when it is made. A pipe, device or
// socket is written without blocking, waiting through `wait` (without one, as long as it
// takes).
class OutputFile {
 public:
  enum class Mode { kReplace, kAppend };

  explicit OutputFile(const std::filesystem::path& path, Mode mode = Mode::kReplace,
                      PrintWait* wait = nullptr);
  // Closes the file if close() was not called, with what was written up to then; a
  // failure then is lost.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Writes what is left and closes; reports a failure that only shows at this point.
  // Closing again does nothing; writing after it is a failure.
  void close();

 private:
  // Sends what is gathered to a stream or an appended file.
  void flush();
  // Writes what is left (a replaced file: all of it) and closes; the errno-mapped Failure.
  void finish();

  Descriptor appended_;                           // append mode
  std::unique_ptr<FileReplacement> replacement_;  // otherwise
  bool closed_ = false;
  std::string pending_;
};

// The bytes of a file, at most about `limit` of them (a name such as /dev/zero ends
// instead of filling the memory).
std::string read_file_up_to(const std::filesystem::path& path, std::size_t limit);

// Whether something other than a directory has exactly the name `path` (a symbolic link
// counts as what it names), whether or not this process may read or write it. Never fails.
bool file_exists(const std::filesystem::path& path);

// Whether `path` is a symbolic link, whatever it names (nothing included). Never fails.
bool is_symbolic_link(const std::filesystem::path& path);

// Saves `bytes` as the whole contents of `path` so that a failure leaves the user with no
// less than before:
// - A new file, or a plain file whose identity a rename keeps, is written to a temporary
//   file beside it, flushed to disk and renamed over it: the old contents stay whole until
//   the new are complete, and the temporary file never stays behind. The replacement keeps
//   the file's permission bits, owner and group; a new file gets the default for new files.
// - A plain file is written in place when a rename could not keep it what it was: its
//   directory may not be written (a writable file in a read-only directory), it has other
//   hard links (st_nlink > 1), or its owner or group cannot be given to the new file (fchown
//   refused, as for a user writing another's file). The old bytes are read first, the new
//   are written from the start, and only then is the file cut to the new length: a write
//   that fails part-way (a full disk) puts the old bytes back with the old length; where
//   even that fails (or they could not be read), the Failure carries the note
//   FailureNote::kFileNotRestored.
// - A device or named pipe is written where it stands (a pipe without a reader is 68),
//   without blocking: while it takes nothing, the save waits through `wait` (without one,
//   as long as it takes), and a wait the user stops is 68 too.
// The temporary file's name holds the process id (".NAME.tmp-PID-XXXXXX"): one that a
// process ended before it could remove it is removed by the next save of that name.
// A symbolic link is followed, a link to nothing included: the file it names is saved
// (beside it the temporary file; a folder of it that does not exist is 53) and the link
// stays a link. A file that may not be written is left alone (70).
void replace_file_contents(const std::filesystem::path& path, std::string_view bytes,
                           PrintWait* wait = nullptr);

// The name to open for reading `path`. Names on this system differ in letter case where
// the program's rules (the extensions it adds) came from a system where they did not: when
// nothing has the exact name, and exactly one entry of the same directory that is not a
// directory has the last component's name in other letter case (ASCII letters), that
// entry's path is returned. Otherwise, several such names included, `path` is returned
// unchanged, so opening it fails as the exact name does. Names to write are never resolved.
std::filesystem::path resolve_existing_name(const std::filesystem::path& path);

// Whether the directory of `path` holds an entry whose name is the last component's in
// other letter case (ASCII letters), such as ROAD1.GUX beside road1.GUX. Never fails.
bool other_case_exists(const std::filesystem::path& path);

}  // namespace gux
