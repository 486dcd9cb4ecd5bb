#include "host/services/store/StoredValue.h"

#include <charconv>

namespace vek {

std::string storedText(const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

int storedInteger(const StoredValue& value, int fallback) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    const std::string& text = std::get<std::string>(value);
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || text.empty()) return fallback;
    return parsed;
}

}  // namespace vek
