#pragma once
// A tile map as read from its XML file: an orthogonal grid of tiles with its tile layers and
// object groups. Plain data, shared read-only between the cache and the nodes built from it.
//
// Coordinates: a layer's cells count columns from the left and rows from the top, as the file
// stores them. Objects are given in the map node's space, y up from the map's bottom edge
// (the file's y counts down from the top): an object's (x, y) is its lower-left corner, the
// point itself for an object without size.
//
// readTileMap refuses a map, with the reason in `error` and no map, when the text is not XML
// or not a <map>, when the orientation is not orthogonal, when a size lies outside the bounds
// below, when a layer's data has an unknown encoding or compression, does not hold exactly
// width × height tiles or inflates to more than that. Attributes and properties of the wrong
// type read as their default (0, false, "").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Value.h"

namespace vek::tilemap {

// Bounds of what a map may ask for.
inline constexpr int kMaxTiles = 1024;      // columns or rows of a map or a layer
inline constexpr int kMaxTileSize = 4096;   // pixels of a tile side
inline constexpr size_t kMaxObjects = 65536;  // objects of all groups together
inline constexpr size_t kMaxLayers = 256;      // tile layers and object groups each

// Flip flags that the high bits of a stored tile id may carry; tile ids are kept without them.
inline constexpr uint32_t kFlipFlags = 0xE0000000u;

struct TileLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    double opacity = 1.0;
    std::vector<uint32_t> gids;  // row by row from the top, flip flags cleared
    Value properties = Value::object();

    // The tile id at a cell; 0 (no tile) outside the layer.
    uint32_t gidAt(int column, int row) const;
};

struct TileObject {
    int id = 0;
    std::string name;
    std::string type;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Custom properties by name: integers, reals, booleans and texts.
    Value properties = Value::object();

    // One object as a record: its custom properties, then "name", "type", "x", "y", "width"
    // and "height" (which win over properties of those names).
    Value record() const;
};

struct ObjectGroup {
    std::string name;
    bool visible = true;
    std::vector<TileObject> objects;  // in the file's order
    Value properties = Value::object();
};

struct TileMapData {
    int width = 0;  // in tiles
    int height = 0;
    int tileWidth = 0;  // in pixels
    int tileHeight = 0;
    std::vector<TileLayer> layers;  // in the file's order
    std::vector<ObjectGroup> groups;
    Value properties = Value::object();

    const TileLayer* layerNamed(std::string_view name) const;
    const ObjectGroup* groupNamed(std::string_view name) const;
};

struct TileMapRead {
    std::shared_ptr<const TileMapData> map;  // null when refused
    std::string error;                       // why it was refused
};

TileMapRead readTileMap(std::string_view xml);

}  // namespace vek::tilemap
