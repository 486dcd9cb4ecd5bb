/*
 * Seals and opens texts with OpenSSL's EVP interface, drawing the nonce for each seal from
 * secureRandomBytes. Both directions set the cipher, nonce length, key and nonce, feed the
 * associated data, then the text, then finish. Sealing reads the tag after the finish, while
 * opening supplies it before, because there the finish does the check. The associated data is not
 * stored in the sealed text, so the opener must pass the same bytes again.
 */
#include "host/services/crypto/AesGcm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "host/services/crypto/SecureRandom.h"

namespace vek {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// EVP takes lengths as int, so larger sizes are refused before the casts below; the limit stays 64
// below INT_MAX.
bool fitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX) - 64; }

}  // namespace

std::optional<std::string> sealAesGcm(std::string_view key, std::string_view plaintext, std::string_view associated) {
    if (key.size() != kAesGcmKeyBytes || !fitsInt(plaintext.size()) || !fitsInt(associated.size())) return std::nullopt;
    const std::optional<std::string> nonce = secureRandomBytes(kAesGcmNonceBytes);
    if (!nonce) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    std::string sealed = *nonce;
    // Five bytes of plaintext give 12 + 5 + 16 = 33 bytes, with the tag at offset 17. The resize
    // may move the buffer, so `out` is taken only afterwards.
    sealed.resize(kAesGcmNonceBytes + plaintext.size() + kAesGcmTagBytes);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data()) + kAesGcmNonceBytes;
    int length = 0;
    // The nonce length has to be set after the cipher is chosen and before the nonce is passed,
    // hence two init calls.
    bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kAesGcmNonceBytes, nullptr) == 1 &&
              EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(*nonce)) == 1;
    // A null output buffer marks these bytes as associated data: covered by the tag but not
    // encrypted. They must go in before any plaintext.
    if (ok && !associated.empty()) {
        ok = EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(associated),
                               static_cast<int>(associated.size())) == 1;
    }
    int written = 0;
    if (ok && !plaintext.empty()) {
        ok = EVP_EncryptUpdate(context.get(), out, &length, bytesOf(plaintext), static_cast<int>(plaintext.size())) == 1;
        written = length;
    }
    // GCM adds no bytes here, but the tag can be read only after this call.
    ok = ok && EVP_EncryptFinal_ex(context.get(), out + written, &length) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kAesGcmTagBytes,
                                   out + plaintext.size()) == 1;
    if (!ok) {
        OPENSSL_cleanse(sealed.data(), sealed.size());
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> openAesGcm(std::string_view key, std::string_view sealed, std::string_view associated) {
    // Nonce and tag alone make 28 bytes, which is a valid sealed empty text; anything shorter is
    // refused, so the substr sizes below cannot wrap.
    if (key.size() != kAesGcmKeyBytes || sealed.size() < kAesGcmNonceBytes + kAesGcmTagBytes ||
        !fitsInt(sealed.size()) || !fitsInt(associated.size())) {
        return std::nullopt;
    }
    const std::string_view nonce = sealed.substr(0, kAesGcmNonceBytes);
    const std::string_view cipher = sealed.substr(kAesGcmNonceBytes, sealed.size() - kAesGcmNonceBytes - kAesGcmTagBytes);
    // A copy, because the control call takes a non-const pointer.
    std::string tag(sealed.substr(sealed.size() - kAesGcmTagBytes));
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    std::string plain(cipher.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int length = 0;
    bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kAesGcmNonceBytes, nullptr) == 1 &&
              EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce)) == 1;
    if (ok && !associated.empty()) {
        ok = EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(associated),
                               static_cast<int>(associated.size())) == 1;
    }
    int written = 0;
    if (ok && !cipher.empty()) {
        ok = EVP_DecryptUpdate(context.get(), out, &length, bytesOf(cipher), static_cast<int>(cipher.size())) == 1;
        written = length;
    }
    ok = ok && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kAesGcmTagBytes, tag.data()) == 1;
    // The tag is compared here. Until this succeeds, `plain` holds unverified output, which is why
    // failure wipes it instead of returning it.
    ok = ok && EVP_DecryptFinal_ex(context.get(), out + written, &length) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace vek
