#pragma once
// Percent-encoding of URL query and form values (application/x-www-form-urlencoded).
// Every value placed in a query or a form body goes through these functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

struct FormField {
    std::string name;
    std::string value;
};

// The UTF-8 bytes of `text` with every byte outside the RFC 3986 unreserved set
// (A-Z a-z 0-9 - . _ ~) written as %XX (upper-case hex). A space becomes %20.
std::string percentEncode(std::string_view text);

// Reverses percentEncode. "+" reads as a space (form bodies); a "%" not followed by two hex
// digits is kept as it stands.
std::string percentDecode(std::string_view text);

// "name=value&name=value", names and values percent-encoded, in the order given.
std::string encodeForm(const std::vector<FormField>& fields);

// `url` followed by "?" and the encoded fields ("&" when the url already has a query).
std::string appendQuery(std::string_view url, const std::vector<FormField>& fields);

// The fields of a query or form body, decoded, in order. Empty pieces are skipped; a piece
// without "=" is a field with an empty value.
std::vector<FormField> parseForm(std::string_view text);

// The value of the first field named `name`.
std::optional<std::string> findField(const std::vector<FormField>& fields, std::string_view name);

}  // namespace vek
