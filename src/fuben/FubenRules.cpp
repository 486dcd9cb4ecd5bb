/*
 * Computes the counts, texts and positions the dungeon screens show, in functions that keep no
 * state. Lists from tables and replies are checked whole before they are read, so a malformed one
 * gives an empty result, not a partial one. enemySlot, enemyInSlot and placeOfSlot share the
 * offset kEnemySlots - count and must change together.
 */
#include "fuben/FubenRules.h"

#include <algorithm>

namespace vek::fuben {

namespace {

// An empty array passes; a single entry of another kind fails the whole list.
bool allObjects(ValueRef list) {
    if (!list.isArray()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) return false;
    }
    return true;
}

}  // namespace

int sweepCount(bool elite, int tickets, int triesLeft) {
    const int count = elite ? std::min({tickets, kMaxFightCount, triesLeft}) : std::min(tickets, kMaxNormalSweeps);
    // triesLeft does not clamp, so 4 fights give -1 here, which becomes 0.
    return std::max(count, 0);
}

std::string sweepTitle(int count) { return "扫荡" + std::to_string(count) + "次"; }

int sweepRequestCount(int count) { return count > 0 ? count : 1; }

int triesLeft(int fightCount) { return kMaxFightCount - fightCount; }

std::string triesText(int left) { return std::to_string(left) + "/" + std::to_string(kMaxFightCount); }

bool buyButtonShows(int left) { return left <= 0; }

int tryPrice(ValueRef energyCost, int boughtToday) { return energyCost[std::to_string(boughtToday + 1)].asInt(0); }

// Enemies fill the slots from the right: of 2, enemy 1 takes slot 2 and enemy 2 slot 3.
int enemySlot(int index, int count) { return index + kEnemySlots - count; }

std::optional<int> enemyInSlot(int slot, int count) {
    // Inverse of enemySlot: with 2 enemies, slot 3 gives enemy 2, while slot 1 gives 0 and so
    // none.
    const int index = slot + count - kEnemySlots;
    if (slot < 1 || slot > kEnemySlots || index < 1 || index > count) return std::nullopt;
    return index;
}

int placeOfSlot(int slot, int count) { return slot - (kEnemySlots - count); }

std::vector<int> stageEnemyIds(ValueRef npcs) {
    std::vector<int> ids;
    if (!npcs.isArray()) return ids;
    for (size_t i = 0; i < npcs.size(); ++i) {
        // Checked before the cut to three, so a bad fourth entry also empties the list.
        if (!npcs[i].isInt()) return {};
    }
    for (size_t i = 0; i < npcs.size() && ids.size() < static_cast<size_t>(kEnemySlots); ++i) {
        ids.push_back(npcs[i].asInt(0));
    }
    return ids;
}

const char* fallsKeyFor(int profession) { return profession == 2 ? "21" : "20"; }

std::vector<int> rewardGoods(ValueRef falls, int profession) {
    std::vector<int> goods;
    const ValueRef list = falls[fallsKeyFor(profession)];
    if (!allObjects(list)) return goods;
    for (size_t i = 0; i < list.size() && goods.size() < static_cast<size_t>(kRewardSlots - 1); ++i) {
        goods.push_back(list[i]["prop"].asInt(0));
    }
    return goods;
}

std::vector<GoodsEntry> goodsListOf(ValueRef props) {
    std::vector<GoodsEntry> goods;
    if (!allObjects(props)) return goods;
    for (size_t i = 0; i < props.size(); ++i) goods.push_back(goodsEntryOf(props[i]));
    return goods;
}

std::vector<SweepGain> sweepsOf(ValueRef reply) {
    std::vector<SweepGain> sweeps;
    const ValueRef get = reply["get"];
    if (!allObjects(get)) return sweeps;
    for (size_t i = 0; i < get.size(); ++i) {
        const ValueRef one = get[i];
        sweeps.push_back({one["money"].asInt(0), one["exp"].asInt(0), goodsListOf(one["props"])});
    }
    return sweeps;
}

Point sweepGoodsPosition(int k) { return {(k - 1) * 80.0 - 240.0, 40.0}; }

Point resultRowPosition(Point frame, int k, int count) {
    // Rows stand 60 apart, centred on frame.y - 190: three rows lie at -130, -190 and -250 from
    // the frame.
    return {frame.x - 270.0, frame.y - 190.0 + 30.0 * (count - 1) - 60.0 * (k - 1)};
}

std::string giftFrame(int goodsId, int iconId) {
    return (isFragmentGoods(goodsId) ? "ico_" : "") + std::to_string(iconId) + ".png";
}

}  // namespace vek::fuben
