#pragma once
// One value of the key-value store, and how it reads as either type.

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace vek {

using StoredValue = std::variant<std::string, int>;

std::string storedText(const StoredValue& value);
// The integer, or the text's value when the whole text is a decimal integer in range, else
// `fallback`.
int storedInteger(const StoredValue& value, int fallback);

// What one store may hold: keys and values are bounded so that text from outside (an account
// name becomes a key) cannot grow the settings file without end.
constexpr size_t kMaxStoredKeyBytes = 256;
constexpr size_t kMaxStoredValueBytes = 4096;
constexpr size_t kMaxStoredKeys = 1024;

// True when `values` may take `key` with a value of `valueBytes`; otherwise says why in the log
// (never the value itself) and gives false.
bool acceptStoredEntry(const std::map<std::string, StoredValue>& values, const std::string& key, size_t valueBytes);

}  // namespace vek
