#pragma once

#include <string>
#include <string_view>

namespace vek {

// The HMAC-SHA256 of `message` under `key` as 64 lower-case hex digits; "" when it fails.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

// Compares two texts in a time that does not depend on where they differ.
bool sameSecretText(std::string_view a, std::string_view b);

}  // namespace vek
