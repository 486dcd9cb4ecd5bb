#pragma once
// Decoding of query strings and form bodies on the server side of the test peers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

struct UrlField {
    std::string name;
    std::string value;
};

// "%XX" becomes the byte XX and "+" a space; a "%" without two hex digits stays as it is.
std::string decodeUrlComponent(std::string_view text);

// "a=1&b=2" as decoded fields, in order; empty pieces are skipped, a piece without "=" has an
// empty value.
std::vector<UrlField> parseUrlFields(std::string_view text);

std::optional<std::string> findUrlField(const std::vector<UrlField>& fields, std::string_view name);

}  // namespace vek
