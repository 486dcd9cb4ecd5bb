/*
 * Joins text and salt in one buffer reserved up front, so md5Hex hashes them in one call.
 */
#include "sfight/FightDigest.h"

#include "host/services/crypto/Md5.h"

namespace vek::sfight {

std::string fightDigest(std::string_view text, std::string_view salt) {
    std::string salted;
    salted.reserve(text.size() + salt.size());
    salted.append(text).append(salt);
    return md5Hex(salted);
}

}  // namespace vek::sfight
