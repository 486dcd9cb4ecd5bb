/*
 * Builds a node tree over parsed map data: a TileMap with one TileMapLayer child per tile layer.
 * Parent and children share ownership of the same read-only data, and each layer finds its own
 * part by index, so a layer kept after its map node is gone still reads valid data.
 */
#include "host/tilemap/TileMap.h"

#include "host/base/Runtime.h"
#include "host/tilemap/TileMapCache.h"

namespace vek {

Ref<TileMapLayer> TileMapLayer::create(std::shared_ptr<const tilemap::TileMapData> map, size_t index) {
    auto node = std::make_shared<TileMapLayer>();
    // Stays valid after the move below, which hands over ownership without moving the data.
    // `index` is not checked here, so it must be below the number of layers.
    const tilemap::TileLayer& layer = map->layers[index];
    node->map_ = std::move(map);
    node->index_ = index;
    node->setName(layer.name);
    node->setVisible(layer.visible);
    node->setAnchorPoint({0, 0});
    // The cast comes first so that the product is worked out in double: 64 columns of 32 pixels
    // give 2048.
    node->setContentSize({static_cast<double>(layer.width) * node->map_->tileWidth,
                          static_cast<double>(layer.height) * node->map_->tileHeight});
    return node;
}

Size TileMapLayer::getLayerSize() const {
    return {static_cast<double>(layer().width), static_cast<double>(layer().height)};
}

void TileMapLayer::describeFields(std::string& out) const {
    out += " layer=\"" + layer().name + "\" " + std::to_string(layer().width) + "x" + std::to_string(layer().height);
}

Ref<TileMap> TileMap::create(const std::string& file) {
    std::shared_ptr<const tilemap::TileMapData> map = rt().get<TileMapCache>().map(file);
    if (!map) return nullptr;
    return createWithData(std::move(map), file);
}

Ref<TileMap> TileMap::createWithData(std::shared_ptr<const tilemap::TileMapData> map, const std::string& file) {
    // The other methods dereference `map_` unchecked, so no node may be made without data.
    if (!map) return nullptr;
    auto node = std::make_shared<TileMap>();
    node->map_ = std::move(map);
    node->file_ = file;
    node->setAnchorPoint({0, 0});
    node->setContentSize({static_cast<double>(node->map_->width) * node->map_->tileWidth,
                          static_cast<double>(node->map_->height) * node->map_->tileHeight});
    for (size_t i = 0; i < node->map_->layers.size(); ++i) {
        // The loop index picks the layer and is also passed to addChild, which ties the children
        // to the file's layer order.
        node->addChild(TileMapLayer::create(node->map_, i), static_cast<int>(i));
    }
    return node;
}

Size TileMap::getMapSize() const { return {static_cast<double>(map_->width), static_cast<double>(map_->height)}; }

Size TileMap::getTileSize() const {
    return {static_cast<double>(map_->tileWidth), static_cast<double>(map_->tileHeight)};
}

Ref<TileMapLayer> TileMap::layerNamed(const std::string& name) const {
    for (const Ref<Node>& child : getChildren()) {
        // Children of other kinds give null here and are passed over.
        auto layer = std::dynamic_pointer_cast<TileMapLayer>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

void TileMap::describeFields(std::string& out) const {
    if (!file_.empty()) out += " file=\"" + file_ + "\"";
    out += " " + std::to_string(map_->width) + "x" + std::to_string(map_->height);
}

}  // namespace vek
