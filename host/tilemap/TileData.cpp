/*
 * Turns tile data between base64 text and bytes, and between bytes and zlib or gzip streams.
 * Base64 decoding runs on a lookup table built at compile time. inflateBounded allocates the
 * output and leaves the work to inflateInto, which can also fill a caller's own buffer. Decoders
 * check their limit as they go and report failure by null or a status, while deflateBytes reports
 * it by an empty string.
 */
#include "host/tilemap/TileData.h"

#include <zlib.h>

#include <array>
#include <algorithm>
#include <climits>
#include <cstring>

namespace vek::tilemap {

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The three markers lie outside 0 to 63, the values of the alphabet's characters, so one table
// lookup tells them all apart.
constexpr int kSkip = -2;
constexpr int kInvalid = -1;
constexpr int kPad = 64;

constexpr std::array<int, 256> decodeTable() {
    std::array<int, 256> table{};
    // Everything starts invalid; the alphabet, white space and "=" are then carved out, so this
    // loop has to come first.
    for (int& v : table) v = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char c : {' ', '\n', '\r', '\t'}) table[static_cast<unsigned char>(c)] = kSkip;
    table[static_cast<unsigned char>('=')] = kPad;
    return table;
}
constexpr std::array<int, 256> kDecode = decodeTable();

// Adding 16 to the window bits makes zlib read or write a gzip wrapper instead of its own.
int windowBits(Compression compression) { return compression == Compression::Gzip ? 16 + MAX_WBITS : MAX_WBITS; }

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text, size_t maxBytes) {
    std::string out;
    // The estimate is capped by `maxBytes`, so long text cannot reserve more than the caller
    // allows; the extra 3 covers an unpadded last group.
    out.reserve(std::min(maxBytes, text.size() / 4 * 3 + 3));
    unsigned buffer = 0;
    int bits = 0;
    int quad = 0;     // characters of the current group of four, padding included
    int padding = 0;  // "=" seen; only more padding and white space may follow
    for (char c : text) {
        const int v = kDecode[static_cast<unsigned char>(c)];
        if (v == kSkip) continue;
        if (v == kInvalid) return std::nullopt;
        if (v == kPad) {
            // Padding completes a group of which at least two characters stand.
            if (quad < 2) return std::nullopt;
            // "QQ==" takes `quad` from 2 through 3 to 4 and back to 0. "QQ=" leaves it at 3, which
            // the check after the loop refuses, and a third "=" meets `quad` 0 and is refused at
            // once.
            ++padding;
            ++quad;
            if (quad == 4) quad = 0;
            continue;
        }
        if (padding > 0) return std::nullopt;
        // Older bits may shift out of the top harmlessly, as just the lowest `bits` bits are still
        // wanted. For "TW", 19 and 22 make 1238 with 12 bits; shifting right by 4 gives 77, "M",
        // and 4 bits wait for the next character.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        quad = (quad + 1) % 4;
        if (bits >= 8) {
            bits -= 8;
            if (out.size() >= maxBytes) return std::nullopt;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // A lone character cannot make a byte; an unpadded group of two or three may end the text.
    if (quad == 1 || (padding > 0 && quad != 0)) return std::nullopt;
    return out;
}

std::string encodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for input shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(n >> shift) & 63]);
    }
    // One or two bytes are left over, and the missing ones count as zero bits. "M" (77) gives 19
    // and 16, so "TQ==".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

InflateResult::Status inflateInto(std::string_view stream, Compression compression, char* out, size_t capacity,
                                  size_t& produced) {
    using S = InflateResult::Status;
    produced = 0;
    if (compression == Compression::None) {
        if (stream.size() > capacity) return S::TooLarge;
        std::memcpy(out, stream.data(), stream.size());
        produced = stream.size();
        return S::Ok;
    }
    // zlib counts in uInt, so the casts below would cut larger sizes short.
    if (stream.size() > UINT_MAX || capacity > UINT_MAX) return S::Corrupt;
    z_stream z{};
    if (inflateInit2(&z, windowBits(compression)) != Z_OK) return S::Corrupt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(capacity);
    int code = inflate(&z, Z_FINISH);
    // Taken before the probe below, so the extra byte is never counted as output.
    produced = capacity - z.avail_out;
    if (code != Z_STREAM_END && z.avail_out == 0) {
        // Full: one more byte of room tells a stream that fits from one that holds more.
        char probe = 0;
        // The probe byte goes to a local, keeping the write out of the caller's full buffer.
        z.next_out = reinterpret_cast<Bytef*>(&probe);
        z.avail_out = 1;
        code = inflate(&z, Z_FINISH);
        if (z.avail_out == 0) {
            inflateEnd(&z);
            return S::TooLarge;
        }
    }
    inflateEnd(&z);
    return code == Z_STREAM_END ? S::Ok : S::Corrupt;
}

InflateResult inflateBounded(std::string_view stream, Compression compression, size_t maxBytes) {
    InflateResult result;
    // Uncompressed data needs no more room than its own size, while a compressed stream gets the
    // full `maxBytes` up front because its output size is not known.
    result.bytes.resize(compression == Compression::None ? std::min(maxBytes, stream.size()) : maxBytes);
    size_t produced = 0;
    result.status = inflateInto(stream, compression, result.bytes.data(), result.bytes.size(), produced);
    // On failure whatever was written is dropped, so `bytes` holds data just when the status is
    // Ok.
    result.bytes.resize(result.status == InflateResult::Status::Ok ? produced : 0);
    return result;
}

std::string deflateBytes(std::string_view bytes, Compression compression) {
    if (compression == Compression::None) return std::string(bytes);
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits(compression), 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        // Empty can stand for failure with zlib and gzip, since even empty input compresses to a
        // header and trailer.
        return "";
    }
    // deflateBound needs the initialised stream, as its answer depends on the settings. With that
    // much room a single deflate call can finish.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int code = deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return code == Z_STREAM_END ? out : std::string();
}

}  // namespace vek::tilemap
