#pragma once
// The tile-map node: a map drawn at its origin (anchor (0, 0), content size its width and
// height in pixels). Headless, it keeps what the game reads: one TileMapLayer child per tile
// layer, in the file's order, whose visibility is the layer's own; and the object groups as
// read.

#include <memory>
#include <string>

#include "host/engine/Node.h"
#include "host/tilemap/TileMapData.h"

namespace vek {

// One tile layer of a map, a child of its TileMap.
class TileMapLayer : public Node {
public:
    static Ref<TileMapLayer> create(std::shared_ptr<const tilemap::TileMapData> map, size_t index);
    const char* kind() const override { return "TileMapLayer"; }

    const std::string& getLayerName() const { return layer().name; }
    // Columns and rows.
    Size getLayerSize() const;
    // The tile id at a cell (columns from the left, rows from the top); 0 for none or outside.
    uint32_t tileGIDAt(int column, int row) const { return layer().gidAt(column, row); }
    const Value& getProperties() const { return layer().properties; }

protected:
    void describeFields(std::string& out) const override;

private:
    const tilemap::TileLayer& layer() const { return map_->layers[index_]; }
    std::shared_ptr<const tilemap::TileMapData> map_;
    size_t index_ = 0;
};

class TileMap : public Node {
public:
    // The map of a file through the runtime's TileMapCache; null when it cannot be read.
    static Ref<TileMap> create(const std::string& file);
    static Ref<TileMap> createWithData(std::shared_ptr<const tilemap::TileMapData> map, const std::string& file = "");
    const char* kind() const override { return "TileMap"; }

    const std::string& getFile() const { return file_; }
    // Columns and rows; the tile size in pixels.
    Size getMapSize() const;
    Size getTileSize() const;
    // The layer of that name (the first when several share it); null when none.
    Ref<TileMapLayer> layerNamed(const std::string& name) const;
    // The object group of that name; null when none. Valid while the map node lives.
    const tilemap::ObjectGroup* getObjectGroup(const std::string& name) const { return map_->groupNamed(name); }
    const Value& getProperties() const { return map_->properties; }
    const tilemap::TileMapData& data() const { return *map_; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::shared_ptr<const tilemap::TileMapData> map_;
    std::string file_;
};

}  // namespace vek
