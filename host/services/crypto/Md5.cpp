/*
 * Hashes the bytes in one OpenSSL call and returns 32 hex digits, or "" when the digest fails.
 */
#include "host/services/crypto/Md5.h"

#include <openssl/evp.h>

#include "host/services/crypto/HexText.h"

namespace vek {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    return hexText(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace vek
