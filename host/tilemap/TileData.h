#pragma once
// The byte codecs of a tile layer's data: base64 text and zlib or gzip streams. Both are
// bounded: a decoder never produces more than its caller's limit, so a small file cannot ask
// for a large allocation.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek::tilemap {

enum class Compression { None, Zlib, Gzip };

// The bytes of base64 text (RFC 4648 alphabet, "=" padding); white space between characters
// is skipped, as map files wrap their data. Null for any other character, misplaced padding,
// or a result longer than `maxBytes`.
std::optional<std::string> decodeBase64(std::string_view text, size_t maxBytes);

// The base64 text of `bytes` (no line breaks).
std::string encodeBase64(std::string_view bytes);

struct InflateResult {
    enum class Status { Ok, Corrupt, TooLarge };
    Status status = Status::Corrupt;
    std::string bytes;
};

// Inflates a whole zlib or gzip stream. TooLarge when it holds more than `maxBytes`; Corrupt
// when it is not a complete stream of that kind. `None` hands the bytes back (TooLarge above
// the limit).
InflateResult inflateBounded(std::string_view stream, Compression compression, size_t maxBytes);

// Inflates a whole zlib or gzip stream into `out`, which has room for `capacity` bytes;
// `produced` tells how many it wrote. TooLarge when the stream holds more than that.
InflateResult::Status inflateInto(std::string_view stream, Compression compression, char* out, size_t capacity,
                                  size_t& produced);

// A zlib or gzip stream of `bytes` (for tests and the map tools).
std::string deflateBytes(std::string_view bytes, Compression compression);

}  // namespace vek::tilemap
