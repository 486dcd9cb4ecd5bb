/*
 * Turns layout paths into parsed JSON documents. document() tries the cache first, then refuses
 * names that leave the roots, finds the file through resolve(), reads it within the size limit and
 * checks its shape. Only a document that passes is stored, so a path that failed is tried again on
 * the next call.
 */
#include "host/layout/LayoutCache.h"

#include <cstdlib>

#include "host/base/FileRead.h"
#include "host/base/Log.h"

namespace vek {

namespace {

// Layout files larger than this are refused as malformed.
constexpr size_t kMaxLayoutBytes = 16u << 20;

std::string baseRoot() {
    const char* env = std::getenv("VEK_RESOURCES");
    // A variable that is set but empty counts as not set.
    const std::string resources = (env && *env) ? env : VEK_RESOURCE_DIR;
    return resources + "/layouts";
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void LayoutCache::addSearchPath(const std::string& directory) {
    if (!directory.empty()) extraRoots_.push_back(directory);
}

std::vector<std::string> LayoutCache::searchPaths() const {
    std::vector<std::string> roots(extraRoots_.rbegin(), extraRoots_.rend());
    roots.push_back(baseRoot());
    return roots;
}

std::string LayoutCache::resolve(const std::string& layoutPath) const {
    if (!isConfinedName(layoutPath)) return "";
    // "a.ccbi" becomes "a.ccbi.json", while "a.json" stays as it is.
    return findUnderRoots(searchPaths(), endsWith(layoutPath, ".json") ? layoutPath : layoutPath + ".json");
}

const Value* LayoutCache::document(const std::string& layoutPath) {
    auto cached = documents_.find(layoutPath);
    if (cached != documents_.end()) return &cached->second;
    if (!layoutPath.empty() && !isConfinedName(layoutPath)) {
        logWarn("layout refused: \"" + layoutPath + "\" names a file outside the layout folders");
        return nullptr;
    }
    const std::string file = resolve(layoutPath);
    if (file.empty()) {
        logWarn("layout not found: " + layoutPath);
        return nullptr;
    }
    const FileReadResult read = readWholeFile(file, kMaxLayoutBytes);
    Value doc;
    if (read.status != FileReadResult::Status::Ok || !Value::parse(read.bytes, doc) || !doc.isObject() ||
        !doc["root"].isObject()) {
        logWarn("layout malformed: " + layoutPath);
        return nullptr;
    }
    // Adding to a std::map does not move its entries, so a builder can keep this pointer while
    // nested layouts load further documents. clear() makes it invalid.
    return &documents_.emplace(layoutPath, std::move(doc)).first->second;
}

}  // namespace vek
