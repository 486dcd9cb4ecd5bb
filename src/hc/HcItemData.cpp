/*
 * Builds a recipe's record from the goods table and counts what the bag can make of it. init sets
 * the fixed part and update the changing part, so update has to follow init before the counts mean
 * anything.
 */
#include "hc/HcItemData.h"

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"

namespace vek {

void HcItemData::init(const hcrules::Recipe& recipe) {
    DataMap& data = shareMap();
    id = recipe.goodsId;
    yinbi = recipe.yinbi;
    const ValueRef product = data.getPropFromId(id);
    name = product["n"].asString();
    imgId = product["iconId"].asInt(0);
    materials.clear();
    materials.reserve(recipe.materials.size());
    for (const hcrules::Material& m : recipe.materials) {
        const ValueRef record = data.getPropFromId(m.id);
        // The third value is the bag count, left at 0 for update to fill.
        materials.push_back({m.id, m.num, 0, record["iconId"].asInt(0), record["t"].asInt(0)});
    }
    maxHcNum = 0;
}

void HcItemData::update() {
    const PlayerData& player = shareVekMgr().getPlayerData();
    std::vector<hcrules::Material> needs;
    needs.reserve(materials.size());
    for (Material& m : materials) {
        m.own = player.getGoodsNumFromBag(m.id);
        needs.push_back({m.id, m.num});
    }
    // The scarcest material decides: 7 owned at 3 each allow 2, whatever the others allow. The
    // lookup reads the counts stored just above, so the bag is read once per material.
    maxHcNum = hcrules::makeableCount(needs, [&](int goods) {
        for (const Material& m : materials)
            if (m.id == goods) return m.own;
        return 0;
    });
}

const HcItemData::Material* HcItemData::getMaterial(int n) const {
    return n >= 1 && n <= getMaterialSize() ? &materials[static_cast<size_t>(n - 1)] : nullptr;
}

}  // namespace vek
