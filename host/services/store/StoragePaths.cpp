/*
 * Builds the config and data folder paths from environment values. The variants that take the
 * values as arguments hold the rules; the others just feed them getenv results, which may be null.
 */
#include "host/services/store/StoragePaths.h"

#include <cstdlib>

namespace vek {

namespace {

std::filesystem::path baseFrom(const char* xdg, const char* home, const char* homeRelative) {
    // "conf" or "" falls through to `home`; "/home/u" with ".config" then gives "/home/u/.config".
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg);
    if (home && home[0] == '/') return std::filesystem::path(home) / homeRelative;
    return std::filesystem::path(".") / homeRelative;
}

}  // namespace

std::filesystem::path configDirectoryFrom(const char* xdgConfigHome, const char* home) {
    return baseFrom(xdgConfigHome, home, ".config") / "vek";
}

std::filesystem::path dataDirectoryFrom(const char* xdgDataHome, const char* home) {
    return baseFrom(xdgDataHome, home, ".local/share") / "vek";
}

std::filesystem::path configDirectory() {
    return configDirectoryFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::filesystem::path dataDirectory() {
    return dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace vek
