/*
 * Checks the digest, random-byte and AES-GCM helpers by their results: known digests, sizes, and a
 * round trip that must fail once key, header or length differs. The random and cipher helpers
 * report failure as an empty optional, which keeps it apart from a successful empty result.
 */
#include <gtest/gtest.h>

#include "host/services/crypto/AesGcm.h"
#include "host/services/crypto/Md5.h"
#include "host/services/crypto/SecureRandom.h"

namespace vek {
namespace {

TEST(Md5Hex, MatchesKnownDigests) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5Hex(std::string("a\0b", 3)), md5Hex(std::string("a\0b", 3)));
    // The length 3 keeps the zero byte and the "b" after it; a digest that stopped at the zero
    // would equal that of "a".
    EXPECT_NE(md5Hex(std::string("a\0b", 3)), md5Hex("a"));
}

TEST(SecureRandom, GivesTheCountAskedForAndDiffers) {
    const auto a = secureRandomBytes(32);
    const auto b = secureRandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(secureRandomBytes(0), std::string());
}

TEST(AesGcm, RoundTripsAndRejectsAnyChange) {
    const std::string key = *secureRandomBytes(kAesGcmKeyBytes);
    const std::string plain = "remembered secret";
    const auto sealed = sealAesGcm(key, plain, "header");
    ASSERT_TRUE(sealed);
    // GCM does not pad, so the 17 bytes of text give 17 bytes of ciphertext between nonce and tag.
    EXPECT_EQ(sealed->size(), kAesGcmNonceBytes + plain.size() + kAesGcmTagBytes);
    EXPECT_EQ(openAesGcm(key, *sealed, "header"), plain);

    // The header is authenticated but not stored in the sealed bytes, so the reader must supply
    // the same one.
    EXPECT_EQ(openAesGcm(key, *sealed, "other header"), std::nullopt);
    EXPECT_EQ(openAesGcm(*secureRandomBytes(kAesGcmKeyBytes), *sealed, "header"), std::nullopt);
    // One byte short of nonce plus tag, the least a sealed message can have.
    EXPECT_EQ(openAesGcm(key, sealed->substr(0, kAesGcmNonceBytes + kAesGcmTagBytes - 1), "header"), std::nullopt);
    EXPECT_EQ(sealAesGcm("short key", plain, ""), std::nullopt);

    const auto empty = sealAesGcm(key, "", "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(openAesGcm(key, *empty, ""), std::string());
}

}  // namespace
}  // namespace vek
