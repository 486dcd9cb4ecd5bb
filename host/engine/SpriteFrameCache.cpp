/*
 * Maps frame names to sizes, filled one by one or from a JSON file.
 */
#include "host/engine/SpriteFrameCache.h"

#include <fstream>
#include <sstream>

#include "host/base/Value.h"

namespace vek {

// Adding a known name again replaces its size.
void SpriteFrameCache::addFrame(const std::string& name, Size size) { frames_[name] = size; }

bool SpriteFrameCache::hasFrame(const std::string& name) const { return frames_.count(name) != 0; }

Size SpriteFrameCache::frameSize(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? Size{} : it->second;
}

bool SpriteFrameCache::addFramesFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    Value table;
    // Only unparsable text or a top level that is not an object fails the load.
    if (!Value::parse(text.str(), table) || !table.isObject()) return false;
    table.forEachMember([this](const std::string& name, ValueRef size) {
        // Other entries are skipped without failing the load: {"a": [4, 2], "b": [4]} adds a and
        // still returns true.
        if (size.isArray() && size.size() == 2 && size[0].isNumber() && size[1].isNumber()) {
            addFrame(name, Size{size[0].asDouble(), size[1].asDouble()});
        }
    });
    return true;
}

}  // namespace vek
