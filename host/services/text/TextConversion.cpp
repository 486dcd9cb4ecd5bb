#include "host/services/text/TextConversion.h"

#include <iconv.h>

#include <cerrno>

namespace vek {

namespace {

// The length of the UTF-8 sequence led by `lead`, or 1 for a byte that cannot lead one.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// One iconv descriptor per direction and thread, opened on first use: opening one costs far
// more than converting a short text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Converts with iconv; at each byte sequence it cannot convert it writes `replacement` and
// skips `skip(bytes)` input bytes.
template <class Skip>
std::string convert(const Converter& converter, std::string_view text, std::string_view replacement, Skip skip) {
    iconv_t cd = converter.get();
    if (!converter.valid()) {
        // No converter on this system: every byte is unconvertible.
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) out += replacement;
        return out;
    }
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    std::string out;
    out.reserve(text.size() * 2 + 8);
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result != static_cast<size_t>(-1)) continue;
        if (error == E2BIG) continue;
        if (error == EILSEQ || error == EINVAL) {
            // EINVAL: an incomplete sequence at the end, which no further input will complete.
            out += replacement;
            size_t count = error == EINVAL ? inLeft : skip(std::string_view(in, inLeft));
            if (count == 0 || count > inLeft) count = 1;
            in += count;
            inLeft -= count;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // Any other failure: replace what is left and stop.
        out += replacement;
        break;
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return out;
}

}  // namespace

std::string GB2312ToUTF8(std::string_view text) {
    thread_local const Converter converter("UTF-8", "GB18030");
    return convert(converter, text, "\xEF\xBF\xBD", [](std::string_view) { return size_t{1}; });
}

std::string UTF8ToGB2312(std::string_view text) {
    thread_local const Converter converter("GBK", "UTF-8");
    return convert(converter, text, "?", [](std::string_view rest) {
        // A whole character GBK lacks is skipped at once; a stray byte alone.
        const size_t length = utf8SequenceLength(static_cast<unsigned char>(rest[0]));
        if (length > rest.size()) return size_t{1};
        for (size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return size_t{1};
        }
        return length;
    });
}

}  // namespace vek
