// The game peer's top-ups and shop on the wanderer (VIP 2, 860 gold, 128000 copper): the
// energy purchase (394), the money bowl (110, 111) and the shop's purchase (40).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using WandererTopUps = peertest::WandererSession;

// Looks at the first purchase in detail, then runs the remaining ones by price alone. With VIP 2
// there are four a day, at 20, 20, 40 and 40 gold, so 120 of the 860 are spent before the fifth
// try is refused.
TEST_F(WandererTopUps, EnergyIsBoughtAtTheDaysPricesUntilTheVipLimit) {
    ASSERT_EQ(reply(395)["energyBuyNum"].asInt(), 4);  // VIP 2
    const int energy = base()["energy"].asInt();
    const std::vector<Value> out = ask(394);
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(desp(out.back()), "体力+60");
    EXPECT_EQ(base()["gold"].asInt(), 860 - 20);  // member "1" of energycost.data
    EXPECT_EQ(base()["energy"].asInt(), energy + 60);
    bool pushed = false;
    // The pushed value counts purchases made today, so it is 1 here, while 395 reports those still
    // left, 3 of 4.
    for (const Value& message : out) pushed = pushed || (message["push"].asString() == "g.buyEnergyNum" && message["value"].asInt() == 1);
    EXPECT_TRUE(pushed);
    EXPECT_EQ(reply(395)["energyBuyNum"].asInt(), 3);

    // The balance is read again in each round, so a price is checked alone and not as part of a
    // running sum.
    for (int price : {20, 40, 40}) {
        const int gold = base()["gold"].asInt();
        ASSERT_EQ(reply(394)["result"].asInt(-1), 0);
        EXPECT_EQ(base()["gold"].asInt(), gold - price);
    }
    EXPECT_EQ(reply(395)["energyBuyNum"].asInt(), 0);
    const int gold = base()["gold"].asInt();
    EXPECT_EQ(desp(reply(394)), "今日体力购买次数已用完");
    // The refused purchase must not take gold.
    EXPECT_EQ(base()["gold"].asInt(), gold);
}

// Five uses run through a fixed series of multipliers, so the expected sums can be written down.
// The price and base amount that 110 shows beforehand, 10 gold for 8000 copper, are those of the
// first draw.
TEST_F(WandererTopUps, TheBowlRunsThroughItsMultipliersAndItsUses) {
    Value info = reply(110);
    EXPECT_EQ(info["maxNum"].asInt(), 5);
    EXPECT_EQ(info["num"].asInt(), 5);
    EXPECT_EQ(info["gold"].asInt(), 10);
    EXPECT_EQ(info["money"].asInt(), 8000);

    struct Draw {
        int multiplier, gold, money;
    };
    // The price rises from 10 to 30 gold and the base amount grows by 500 copper a draw, whatever
    // the multiplier was.
    for (const Draw& d : {Draw{1, 10, 8000}, Draw{2, 10, 8500}, Draw{1, 20, 9000}, Draw{1, 20, 9500}, Draw{3, 30, 10000}}) {
        const int gold = base()["gold"].asInt();
        const int money = base()["money"].asInt();
        const Value drawn = reply(111);
        ASSERT_EQ(drawn["result"].asInt(-1), 0);
        EXPECT_EQ(drawn["baoji"].asInt(), d.multiplier);
        EXPECT_EQ(base()["gold"].asInt(), gold - d.gold);
        // The multiplier applies to the copper only: the second draw costs 10 gold and brings 8500
        // * 2 = 17000.
        EXPECT_EQ(base()["money"].asInt(), money + d.money * d.multiplier);
    }
    info = reply(110);
    EXPECT_EQ(info["num"].asInt(), 0);
    EXPECT_EQ(desp(reply(111)), "今日招财次数已用完");
}

// The starting balances are kept for the whole test and the expected totals add up over its
// purchases.
TEST_F(WandererTopUps, TheShopSellsItsListedGoodsInTheirOneCurrency) {
    const int gold = base()["gold"].asInt();
    const int money = base()["money"].asInt();
    const long long stones = held(6201);
    const std::vector<Value> out = ask(40, R"({"pid": 6201, "count": 2})");  // 10 gold each
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    // Two at 10 gold each.
    EXPECT_EQ(base()["gold"].asInt(), gold - 20);
    EXPECT_EQ(held(6201), stones + 2);

    ASSERT_EQ(reply(40, R"({"pid": 5001, "count": 3})")["result"].asInt(-1), 0);  // 200 copper each
    EXPECT_EQ(base()["money"].asInt(), money - 600);
    // Costs 10 gold, which takes the total from 20 to 30, and leaves the copper at 600 below the
    // start: an item with both prices is charged in gold alone.
    ASSERT_EQ(reply(40, R"({"pid": 5004, "count": 1})")["result"].asInt(-1), 0);  // both prices: gold
    EXPECT_EQ(base()["gold"].asInt(), gold - 30);
    EXPECT_EQ(base()["money"].asInt(), money - 600);

    struct Refusal {
        const char* members;
        const char* desp;
    };
    // The cases cover an item not on sale, a count below and one above the accepted range, and a
    // sum too large in either currency. At this point 830 gold and 127400 copper are left.
    for (const Refusal& r : {Refusal{R"({"pid": 8313, "count": 1})", "该物品不出售"},
                             Refusal{R"({"pid": 6201, "count": 0})", "购买数量不正确"},
                             Refusal{R"({"pid": 6201, "count": 10000})", "购买数量不正确"},
                             Refusal{R"({"pid": 6100, "count": 500})", "元宝不足"},
                             Refusal{R"({"pid": 6002, "count": 100})", "铜钱不足"}}) {
        const Value refused = reply(40, r.members);
        EXPECT_EQ(refused["result"].asInt(), 1) << r.members;
        EXPECT_EQ(desp(refused), r.desp) << r.members;
    }
    // The five refusals leave the balances where the three purchases put them.
    EXPECT_EQ(base()["gold"].asInt(), gold - 30);
    EXPECT_EQ(base()["money"].asInt(), money - 600);
}

}  // namespace
}  // namespace vek
