/*
 * Finds, reads and parses each named tile map once and keeps the outcome, failure included, under
 * the name asked for. map() goes from resolve() to the file read to the parser, and the first step
 * that fails supplies the error text.
 */
#include "host/tilemap/TileMapCache.h"

#include <cstdlib>

#include "host/base/FileRead.h"
#include "host/base/Log.h"

namespace vek {

namespace {

std::string resourceRoot() {
    const char* env = std::getenv("VEK_RESOURCES");
    // An empty variable counts as unset.
    return (env && *env) ? env : VEK_RESOURCE_DIR;
}

}  // namespace

void TileMapCache::addSearchPath(const std::string& directory) {
    if (!directory.empty()) extraRoots_.push_back(directory);
}

std::string TileMapCache::resolve(const std::string& name) const {
    // Reversed, so the latest added folder is listed first: adding "a" then "b" gives "b", "a",
    // then the resource root.
    std::vector<std::string> roots(extraRoots_.rbegin(), extraRoots_.rend());
    roots.push_back(resourceRoot());
    return findUnderRoots(roots, name);
}

std::shared_ptr<const tilemap::TileMapData> TileMapCache::map(const std::string& name) {
    auto cached = maps_.find(name);
    // This may be null: an earlier failure is neither retried nor logged again, even if a search
    // path was added since.
    if (cached != maps_.end()) return cached->second.map;
    Entry entry;
    const std::string file = resolve(name);
    if (file.empty()) {
        entry.error = "not found";
    } else {
        const FileReadResult read = readWholeFile(file, kMaxFileBytes);
        if (read.status == FileReadResult::Status::TooLarge) {
            entry.error = "file larger than " + std::to_string(kMaxFileBytes) + " bytes";
        } else if (read.status != FileReadResult::Status::Ok) {
            entry.error = "cannot be read: " + read.error;
        } else {
            tilemap::TileMapRead parsed = tilemap::readTileMap(read.bytes);
            entry.map = std::move(parsed.map);
            entry.error = std::move(parsed.error);
        }
    }
    if (!entry.map) logError("tile map \"" + name + "\" refused: " + entry.error);
    return maps_.emplace(name, std::move(entry)).first->second.map;
}

std::string TileMapCache::errorOf(const std::string& name) const {
    auto it = maps_.find(name);
    // A name that map() was never asked for also gives empty text.
    return it == maps_.end() ? "" : it->second.error;
}

}  // namespace vek
