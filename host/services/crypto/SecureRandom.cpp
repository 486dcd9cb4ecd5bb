/*
 * Fills a string from OpenSSL's RAND_bytes, refusing counts beyond int; zero gives an empty
 * string, not a failure.
 */
#include "host/services/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace vek {

std::optional<std::string> secureRandomBytes(size_t count) {
    if (count > static_cast<size_t>(INT_MAX)) return std::nullopt;
    std::string bytes(count, '\0');
    if (count == 0) return bytes;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

}  // namespace vek
