#pragma once
// One value of the key-value store, and how it reads as either type.

#include <string>
#include <variant>

namespace vek {

using StoredValue = std::variant<std::string, int>;

std::string storedText(const StoredValue& value);
// The integer, or the text's value when the whole text is a decimal integer in range, else
// `fallback`.
int storedInteger(const StoredValue& value, int fallback);

}  // namespace vek
