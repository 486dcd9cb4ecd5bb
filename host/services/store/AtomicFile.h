#pragma once
// Crash-safe whole-file writes: the new contents go to a temporary file beside the target, are
// synced, and replace the target by rename; the folder is synced last. After a crash at any
// point the target holds either the old or the new contents. (Reads: host/base/FileRead.h.)

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/base/FileRead.h"

namespace vek {

// The temporary file a write to `path` goes through: "<path>.tmp".
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Creates the folder and its missing parents, new ones with `mode`.
bool ensureDirectory(const std::filesystem::path& folder, mode_t mode, std::string* error);

// Writes `bytes` to `path` as described above, the file created with `mode`. `beforeRename`,
// when given, runs after the temporary file is complete and synced; returning false stops
// there as a crash would (the temporary file stays, the target is untouched). On failure
// `error` (when given) says why, without any of the contents.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string* error,
                         const std::function<bool()>& beforeRename = {});

}  // namespace vek
