#pragma once
// Where tile-map files are found and the parsed maps kept: rt().get<TileMapCache>().
//
// A map name such as "map/fuben3.tmx" names a file under the first map root that has it:
// those added with addSearchPath (the latest first), then the resource folder itself
// ($VEK_RESOURCES when set, else the build's resources/). Names are confined to the roots.
// A map is read once; a map that cannot be read is remembered as such and logged once, as
// an error with the reason.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/tilemap/TileMapData.h"

namespace vek {

class TileMapCache {
public:
    // Map files larger than this are refused.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    void addSearchPath(const std::string& directory);
    // Full file name of a map name; empty when no root has it or the name is not confined.
    std::string resolve(const std::string& name) const;
    // The parsed map; null when the file is missing, too large or refused by the reader.
    std::shared_ptr<const tilemap::TileMapData> map(const std::string& name);
    // Why the last failed read of `name` failed; empty when it was read or never tried.
    std::string errorOf(const std::string& name) const;
    void clear() { maps_.clear(); }

private:
    struct Entry {
        std::shared_ptr<const tilemap::TileMapData> map;
        std::string error;
    };
    std::vector<std::string> extraRoots_;
    std::map<std::string, Entry> maps_;
};

}  // namespace vek
