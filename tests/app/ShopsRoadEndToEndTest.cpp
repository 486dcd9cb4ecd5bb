// The shops road: the shipped client logs in as the wanderer against both loopback peers,
// buys an offer in the trial's dragon-scale shop, refreshes that shop and closes it, then buys
// an offer in the arena's prestige shop, which the arena screen keeps with its list.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientProgram.h"
#include "arena/ArenaMainLayer.h"
#include "arena/ModeShop.h"
#include "bronzeMan/BronzeShop.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

struct BagChange {
    int goods = 0;
    long long added = 0;
};

// The goods whose counts differ between two bags, with how many more the second holds.
std::vector<BagChange> bagChanges(ValueRef before, ValueRef after) {
    std::vector<int> ids;
    for (ValueRef bag : {before, after}) {
        for (size_t i = 0; i < bag.size(); ++i) {
            const int id = bag[i]["i"].asInt();
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
    std::vector<BagChange> changes;
    for (const int id : ids) {
        const long long added = gamepeer::bagCount(after, id) - gamepeer::bagCount(before, id);
        if (added != 0) changes.push_back({id, added});
    }
    return changes;
}

// The pool entry of `shop` for goods `id`; null when none.
Value poolEntry(ValueRef data, const char* shop, int id) {
    const ValueRef pool = data["competitive"]["shops"][shop]["pool"];
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i]["id"].asInt() == id) return Value(pool[i]);
    }
    return Value();
}

TEST(ShopsRoadEndToEnd, TheWandererBuysInTheTrialAndArenaShopsAndTheServerCountsIt) {
    const Value data = peertest::gamePeerData();
    testkit::RoadRun road("shops_road.json", 240);
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.playToEnd());
    EXPECT_EQ(road.peer().counts().refused, 0) << road.out.str();
    const std::optional<gamepeer::Role>& before = road.before;
    const gamepeer::Role after = *road.wanderer();

    // The arena's offer: bought at position 0 of the list the arena screen keeps, its cell sold
    // out and only that one, the amount the server answered.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto arena = testkit::EngineKit::findFirst<ArenaMainLayer>(scene);
    ASSERT_TRUE(arena);
    ASSERT_TRUE(arena->getShopList());
    const modeshop::ShopList& list = *arena->getShopList();
    ASSERT_FALSE(list.offers.empty());
    const modeshop::ShopOffer& bought = list.offers[0];
    EXPECT_NE(bought.b, 0);
    EXPECT_EQ(bought.c, 0);
    EXPECT_EQ(list.amount, after.record["gBase"]["prestige"].asInt());
    ASSERT_TRUE(arena->getShopLayer());
    const std::vector<Ref<ShopGoodsCell>>& cells = arena->getShopLayer()->getCells();
    ASSERT_EQ(cells.size(), list.offers.size());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->isOnSale(), i != 0) << i;
    const ValueRef arenaKept = after.state["competitive"]["shops"]["arena"]["list"];
    ASSERT_EQ(arenaKept.size(), list.offers.size());
    EXPECT_EQ(arenaKept[0]["id"].asInt(), bought.id);
    EXPECT_EQ(arenaKept[0]["b"].asInt(), 1);

    // The trial's shop is closed; its buy took one pool offer's price in dragon scales and put
    // its goods in the bag, and the arena's took the prestige; the refresh took its gold.
    EXPECT_FALSE(testkit::EngineKit::findFirst<BronzeShop>(scene));
    const std::vector<BagChange> changes = bagChanges(before->record["bag"], after.record["bag"]);
    ASSERT_EQ(changes.size(), 2u);  // the pools share no goods
    int scalesSpent = -1;
    for (const BagChange& change : changes) {
        if (change.goods == bought.id) {
            EXPECT_EQ(change.added, arenaKept[0]["c"].asInt());
            continue;
        }
        const Value entry = poolEntry(data, "trial", change.goods);
        ASSERT_TRUE(entry.isObject()) << change.goods;
        EXPECT_EQ(change.added, entry["c"].asInt());
        scalesSpent = entry["price"].asInt();
    }
    EXPECT_GT(scalesSpent, 0);
    EXPECT_EQ(after.record["gBase"]["longlin"].asInt(), before->record["gBase"]["longlin"].asInt() - scalesSpent);
    EXPECT_EQ(after.record["gBase"]["prestige"].asInt(), before->record["gBase"]["prestige"].asInt() - bought.p);
    EXPECT_EQ(after.record["gBase"]["gold"].asInt(),
              before->record["gBase"]["gold"].asInt() - data["competitive"]["shops"]["trial"]["refresh_gold"].asInt());
    // The client holds the same.
    const PlayerData& player = shareVekMgr().getPlayerData();
    for (const BagChange& change : changes) {
        EXPECT_EQ(player.getGoodsNumFromBag(change.goods), gamepeer::bagCount(after.record["bag"], change.goods)) << change.goods;
    }
    for (const char* key : {"gold", "prestige", "longlin"}) EXPECT_EQ(player.gBase[key].asInt(), after.record["gBase"][key].asInt()) << key;
    // The refresh drew the trial's list anew: nothing of it is bought.
    const ValueRef trialKept = after.state["competitive"]["shops"]["trial"]["list"];
    ASSERT_GT(trialKept.size(), 0u);
    for (size_t i = 0; i < trialKept.size(); ++i) EXPECT_EQ(trialKept[i]["b"].asInt(), 0) << i;
}

}  // namespace
}  // namespace vek
