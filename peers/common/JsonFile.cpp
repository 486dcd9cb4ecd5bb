/*
 * Loads the whole file into memory, parses it and returns the value only if its top level is an
 * object.
 */
#include "peers/common/JsonFile.h"

#include <fstream>
#include <sstream>

namespace vek {

std::optional<Value> readJsonObjectFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Value data;
    if (!Value::parse(text.str(), data) || !data.isObject()) return std::nullopt;
    return data;
}

}  // namespace vek
