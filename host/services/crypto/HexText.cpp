/*
 * Turns bytes into hex text, high digit first, so the byte 0x3A becomes "3a".
 */
#include "host/services/crypto/HexText.h"

namespace vek {

std::string hexText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kHex[static_cast<unsigned char>(c) & 0x0F]);
    }
    return out;
}

}  // namespace vek
