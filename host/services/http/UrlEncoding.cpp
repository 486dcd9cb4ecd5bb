/*
 * Turns name and value pairs into query or form text and back. encodeForm() escapes each part
 * before joining with "&" and "=", and parseForm() splits on those characters before decoding, so
 * a "&" or "=" inside a value survives the round trip. appendQuery() builds on encodeForm(), and
 * findField() searches a list such as parseForm() returns.
 */
#include "host/services/http/UrlEncoding.h"

namespace vek {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Through unsigned char, as a negative char would give a negative index into kHex. Byte
        // 0xE9 gives E and 9, written "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The loop's own ++i steps over the "%",
            // the 2 added below over the digits.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string encodeForm(const std::vector<FormField>& fields) {
    std::string out;
    for (const FormField& field : fields) {
        if (!out.empty()) out.push_back('&');
        out += percentEncode(field.name);
        out.push_back('=');
        out += percentEncode(field.value);
    }
    return out;
}

std::string appendQuery(std::string_view url, const std::vector<FormField>& fields) {
    std::string out(url);
    if (fields.empty()) return out;
    const size_t mark = out.find('?');
    if (mark == std::string::npos) {
        out.push_back('?');
    } else if (mark + 1 != out.size() && out.back() != '&') {
        // A url ending in "?" or "&" can take the fields directly; "a?x=1" needs the "&" first.
        out.push_back('&');
    }
    out += encodeForm(fields);
    return out;
}

std::vector<FormField> parseForm(std::string_view text) {
    std::vector<FormField> fields;
    size_t start = 0;
    // An end at the text's size makes start one past it, which stops the loop; empty text passes
    // once with an empty piece and yields nothing.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // Only the first "=" splits: "a=b=c" is the name a with the value "b=c".
            const size_t eq = piece.find('=');
            if (eq == std::string_view::npos) {
                fields.push_back({percentDecode(piece), ""});
            } else {
                fields.push_back({percentDecode(piece.substr(0, eq)), percentDecode(piece.substr(eq + 1))});
            }
        }
        start = end + 1;
    }
    return fields;
}

std::optional<std::string> findField(const std::vector<FormField>& fields, std::string_view name) {
    for (const FormField& field : fields) {
        if (field.name == name) return field.value;
    }
    return std::nullopt;
}

}  // namespace vek
