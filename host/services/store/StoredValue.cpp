/*
 * Reads a stored value as text or integer, whichever type it was set as, and decides whether a
 * store may take an entry.
 */
#include "host/services/store/StoredValue.h"

#include <charconv>

#include "host/base/Log.h"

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
    // from_chars takes no leading space or "+" and reports overflow as an error. "12" gives 12;
    // "12a" stops at the "a", short of `end`, and gives the fallback.
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || text.empty()) return fallback;
    return parsed;
}

bool acceptStoredEntry(const std::map<std::string, StoredValue>& values, const std::string& key, size_t valueBytes) {
    if (key.empty() || key.size() > kMaxStoredKeyBytes) {
        logWarn("settings: refused a key of " + std::to_string(key.size()) + " bytes (1 to " +
                std::to_string(kMaxStoredKeyBytes) + " allowed)");
        return false;
    }
    if (valueBytes > kMaxStoredValueBytes) {
        logWarn("settings: refused a value of " + std::to_string(valueBytes) + " bytes for \"" + key + "\" (at most " +
                std::to_string(kMaxStoredValueBytes) + " allowed)");
        return false;
    }
    // A full store still lets a key it holds be overwritten, since that adds no entry: with 1024
    // keys, just a new one is refused.
    if (values.size() >= kMaxStoredKeys && values.count(key) == 0) {
        logWarn("settings: refused a new key, the store already holds " + std::to_string(kMaxStoredKeys));
        return false;
    }
    return true;
}

}  // namespace vek
