#include "host/layout/LayoutCache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/base/FileRead.h"
#include "host/base/Log.h"

namespace vek {

namespace {

// Layout files larger than this are refused as malformed.
constexpr size_t kMaxLayoutBytes = 16u << 20;

std::string baseRoot() {
    const char* env = std::getenv("VEK_RESOURCES");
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
    const std::string file = endsWith(layoutPath, ".json") ? layoutPath : layoutPath + ".json";
    for (const std::string& root : searchPaths()) {
        const std::filesystem::path full = std::filesystem::path(root) / file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) continue;
        // A link inside the root may still point out of it.
        const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
        const std::filesystem::path real = std::filesystem::weakly_canonical(full, ec);
        if (ec) continue;
        const auto mismatch = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
        if (mismatch.first == base.end()) return full.string();
    }
    return "";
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
    return &documents_.emplace(layoutPath, std::move(doc)).first->second;
}

}  // namespace vek
