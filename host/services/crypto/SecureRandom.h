#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vek {

// `count` bytes from the system's cryptographic random source; none when it fails.
std::optional<std::string> secureRandomBytes(size_t count);

}  // namespace vek
