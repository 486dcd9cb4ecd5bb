/*
 * Splits a query string or form body at its separators first and decodes each name and value
 * afterwards, so an escaped "%26" or "%3D" stays data instead of splitting a field.
 */
#include "peers/common/UrlFields.h"

namespace vek {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string decodeUrlComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
            continue;
        }
        // Both digits must lie inside the text: "%41" passes with 2 < 3, while "%4" is kept
        // literally.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Steps over the two digits; the loop's own increment passes the "%".
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<UrlField> parseUrlFields(std::string_view text) {
    std::vector<UrlField> fields;
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (piece.empty()) continue;
        // Only the first "=" splits, so "a=b=c" gives the value "b=c".
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            fields.push_back({decodeUrlComponent(piece), ""});
        } else {
            fields.push_back({decodeUrlComponent(piece.substr(0, eq)), decodeUrlComponent(piece.substr(eq + 1))});
        }
    }
    return fields;
}

std::optional<std::string> findUrlField(const std::vector<UrlField>& fields, std::string_view name) {
    for (const UrlField& field : fields) {
        // Of repeated names the first one wins, and case matters.
        if (field.name == name) return field.value;
    }
    return std::nullopt;
}

}  // namespace vek
