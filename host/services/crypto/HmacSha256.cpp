/*
 * Computes a keyed digest in one OpenSSL call and compares texts in constant time.
 */
#include "host/services/crypto/HmacSha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "host/services/crypto/HexText.h"

namespace vek {

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), digest, &length)) {
        return "";
    }
    // SHA-256 sets `length` to 32, so only that part of the larger buffer is encoded.
    return hexText(std::string_view(reinterpret_cast<const char*>(digest), length));
}

bool sameSecretText(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs equal sizes, so texts of different length are unequal at once.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace vek
