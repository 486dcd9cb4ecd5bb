#pragma once
// Reading whole files that the program does not own the contents of (settings, keys, data
// tables, layouts): only regular files, opened without blocking on a FIFO or device, and of a
// bounded size; and the check that a name given from outside stays under its folder.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vek {

struct FileReadResult {
    // NotRegular: a FIFO, device, socket or folder stands there; it is never read (nor waited on).
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    std::string error;  // why it failed (no contents)
};

// Reads a regular file whole, opened without blocking; a file longer than `maxBytes` is
// TooLarge. A symbolic link is followed.
FileReadResult readWholeFile(const std::filesystem::path& path, size_t maxBytes);

// Opens `path` for reading without blocking on a FIFO or device: -1 with errno ENOENT when
// missing; -1 with errno EINVAL (after closing it) when it is not a regular file.
int openRegularForReading(const std::filesystem::path& path, int extraFlags = 0);

// True for a relative name without ".." parts (nor NUL or backslash): one that can only name a
// file under the folder it is looked up in.
bool isConfinedName(const std::string& name);

// The full name of the regular file `name` under the first of `roots` that has it; empty when
// none has it or the name is not confined. A file reached through a link that leads out of
// its root does not count.
std::string findUnderRoots(const std::vector<std::string>& roots, const std::string& name);

}  // namespace vek
