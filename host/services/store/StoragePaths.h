#pragma once
// Where the program keeps its files: the user's config folder for settings and credentials,
// the user's data folder for the credential key (kept apart from the data it protects).

#include <filesystem>

namespace vek {

// "<XDG_CONFIG_HOME>/vek", else "<HOME>/.config/vek". A relative or empty XDG value is ignored
// (as the XDG rules say); with no usable HOME either, "./.config/vek".
std::filesystem::path configDirectoryFrom(const char* xdgConfigHome, const char* home);
// "<XDG_DATA_HOME>/vek", else "<HOME>/.local/share/vek", with the same fallbacks.
std::filesystem::path dataDirectoryFrom(const char* xdgDataHome, const char* home);

// The same, from this process's environment.
std::filesystem::path configDirectory();
std::filesystem::path dataDirectory();

}  // namespace vek
