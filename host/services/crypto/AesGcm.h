#pragma once
// Authenticated encryption with AES-256-GCM. A sealed text is nonce (12 bytes), ciphertext,
// tag (16 bytes); every seal draws a fresh random nonce.

#include <optional>
#include <string>
#include <string_view>

namespace vek {

constexpr size_t kAesGcmKeyBytes = 32;
constexpr size_t kAesGcmNonceBytes = 12;
constexpr size_t kAesGcmTagBytes = 16;

// None when the key is not 32 bytes or the cipher fails.
std::optional<std::string> sealAesGcm(std::string_view key, std::string_view plaintext, std::string_view associated);
// None when the key is wrong, the text is too short, or anything in it (or in `associated`)
// was changed.
std::optional<std::string> openAesGcm(std::string_view key, std::string_view sealed, std::string_view associated);

}  // namespace vek
