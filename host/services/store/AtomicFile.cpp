/*
 * Replaces a file by filling, syncing and closing a temporary one, renaming it over the target and
 * then syncing the folder. That order is what keeps a half-written target from ever being seen.
 * Each step that fails ends the write with false and, when the caller passed a string, a text
 * naming the step and the path.
 */
#include "host/services/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vek {

namespace {

std::string describe(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// write() may take fewer bytes than asked, so the loop goes on from what was accepted; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Syncing a file does not cover its entry in the folder, so a rename needs this to last through a
// power cut.
bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Staying in the target's folder keeps both names on one file system, which rename() requires.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool ensureDirectory(const std::filesystem::path& folder, mode_t mode, std::string* error) {
    if (folder.empty()) return true;
    std::error_code code;
    if (std::filesystem::is_directory(folder, code)) return true;
    const std::filesystem::path parent = folder.parent_path();
    // Parents are made first. The comparison ends the recursion at "/", which is its own parent.
    if (!parent.empty() && parent != folder && !ensureDirectory(parent, mode, error)) return false;
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        setError(error, describe("cannot create folder", folder, errno));
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string* error,
                         const std::function<bool()>& beforeRename) {
    // A bare file name has no parent part; "." gives syncFolder a folder to open.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!ensureDirectory(folder, 0700, error)) return false;
    const std::filesystem::path temp = temporaryPathFor(path);
    // O_TRUNC reuses a file left by an interrupted write, and O_NOFOLLOW refuses a symbolic link
    // under that name. Writes to one path must not overlap, since they would share this file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        setError(error, describe("cannot create", temp, errno));
        return false;
    }
    // The mode given to open() is narrowed by the umask; set it exactly.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // The text is made before close() and unlink(), which may change errno.
        setError(error, describe("cannot write", temp, errno));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        setError(error, describe("cannot write", temp, errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename()) {
        setError(error, "write stopped before replacing " + path.string());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, describe("cannot replace", path, errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(folder)) {
        // The new contents are in place; only their durability across a power cut is unsure.
        setError(error, describe("cannot sync folder", folder, errno));
        return false;
    }
    return true;
}

}  // namespace vek
