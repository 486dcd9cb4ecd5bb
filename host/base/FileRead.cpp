/*
 * Reads size-limited regular files and finds names under folders. readWholeFile gets its
 * descriptor from openRegularForReading, which reports failure through errno, and turns that errno
 * into a status and a message. The name checks work apart from this: isConfinedName judges only
 * the text of a name, while findUnderRoots also looks at the disk and resolves links.
 */
#include "host/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vek {

namespace {

std::string describe(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

int openRegularForReading(const std::filesystem::path& path, int extraFlags) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
    // tell what it is. O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | extraFlags);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself; readWholeFile maps this value to
        // NotRegular.
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file do not block; the flag only mattered for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FileReadResult readWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    FileReadResult result;
    const int fd = openRegularForReading(path);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file counts as missing
        // too.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = FileReadResult::Status::Missing;
        } else if (errno == EINVAL) {
            result.status = FileReadResult::Status::NotRegular;
            result.error = path.string() + " is not a regular file";
            return result;
        }
        result.error = describe("cannot open", path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        result.status = FileReadResult::Status::TooLarge;
        result.error = "file too large: " + path.string();
        return result;
    }
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = describe("cannot read", path, errno);
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        // The fstat size only allows an early exit: the file may grow while it is read, so the
        // limit is checked again before each chunk is added.
        if (result.bytes.size() + static_cast<size_t>(got) > maxBytes) {
            result.bytes.clear();
            result.status = FileReadResult::Status::TooLarge;
            result.error = "file too large: " + path.string();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    result.status = FileReadResult::Status::Ok;
    return result;
}

bool isConfinedName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        return false;
    }
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string findUnderRoots(const std::vector<std::string>& roots, const std::string& name) {
    if (name.empty() || !isConfinedName(name)) return "";
    for (const std::string& root : roots) {
        const std::filesystem::path full = std::filesystem::path(root) / name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) continue;
        const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
        const std::filesystem::path real = std::filesystem::weakly_canonical(full, ec);
        if (ec) continue;
        // Compared by path parts, not characters: with base /data/res, the path /data/res2/x
        // differs at res2, where a plain text prefix would match.
        const auto mismatch = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
        if (mismatch.first == base.end()) return full.string();
    }
    return "";
}

}  // namespace vek
