#pragma once
// Whole-file reads and crash-safe whole-file writes: the new contents go to a temporary file
// beside the target, are synced, and replace the target by rename; the folder is synced last.
// After a crash at any point the target holds either the old or the new contents.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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

// The temporary file a write to `path` goes through: "<path>.tmp".
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Creates the folder and its missing parents, new ones with `mode`.
bool ensureDirectory(const std::filesystem::path& folder, mode_t mode, std::string* error);

// Writes `bytes` to `path` as described above, the file created with `mode`. `beforeRename`,
// when given, runs after the temporary file is complete and synced; returning false stops
// there as a crash would (the temporary file stays, the target is untouched). On failure
// `error` (when given) says why, without any of the contents.
// Opens `path` for reading without blocking on a FIFO or device: -1 with errno ENOENT when
// missing; -1 with errno EINVAL (after closing it) when it is not a regular file.
int openRegularForReading(const std::filesystem::path& path, int extraFlags = 0);

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string* error,
                         const std::function<bool()>& beforeRename = {});

}  // namespace vek
