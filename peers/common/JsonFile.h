#pragma once
// Reads a peer's data file: a JSON object, or nothing when the file is missing or not one.

#include <optional>
#include <string>

#include "host/base/Value.h"

namespace vek {

std::optional<Value> readJsonObjectFile(const std::string& path);

}  // namespace vek
