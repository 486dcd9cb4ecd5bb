// The commerce area's recharge catalogue (103) and the credit of a paid recharge, on the
// prepared wanderer (VIP 2, 600 paid, 60 gold bought before, a month card until 2027-01-20).

#include <gtest/gtest.h>

#include "host/base/Value.h"
#include "peers/common/TimeText.h"
#include "peers/game/CommerceArea.h"
#include "peers/game/GamePeer.h"

namespace vek {
namespace {

// Unreadable data is recorded as a failure and an empty object returned, since a function that
// returns a value cannot use a fatal assertion.
Value peerData() {
    std::string error;
    std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    EXPECT_TRUE(data) << error;
    return data ? *data : Value::object();
}

class RechargePeer : public ::testing::Test {
protected:
    RechargePeer() : peer_(peerData(), "salt") {}
    void SetUp() override {
        ASSERT_EQ(ask(R"({"cmd": 9001, "id": 2, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})")["result"].asInt(-1), 0);
    }
    // The reply among what came back (a login is followed by other messages).
    Value ask(const std::string& json) {
        const std::vector<std::string> out = peer_.handle(1, json);
        // Searches from the end for a message with an id, because other messages may follow a
        // login's reply. If none is found, the test is marked failed and a null value returned.
        for (auto it = out.rbegin(); it != out.rend(); ++it) {
            Value message;
            if (Value::parse(*it, message) && message.has("id")) return message;
        }
        ADD_FAILURE() << "no reply to " << json;
        return Value();
    }
    gamepeer::Role wanderer() const { return *peer_.role("qk_wanderer", 1); }

    GamePeer peer_;
};

TEST_F(RechargePeer, TheCatalogueGivesTheCardThePackagesTheTiersAndWhatTheRoleBought) {
    const Value reply = ask(R"({"cmd": 103, "id": 3})");
    EXPECT_EQ(reply["result"].asInt(-1), 0);
    EXPECT_EQ(reply["active"]["yue"].size(), 3u);
    EXPECT_EQ(reply["active"]["pu"].size(), 5u);
    EXPECT_EQ(reply["active"]["shou"].size(), 3u);
    EXPECT_EQ(reply["quotaCharge"].toCompactString(), "[60]");
    // The first price, 2500, is the month card's; the five others belong to the packages.
    EXPECT_EQ(peer_.rechargePrices(), (std::vector<long long>{2500, 600, 3000, 9800, 19800, 64800}));
}

TEST_F(RechargePeer, APackageCreditsGoldWithItsBonusThePaidTotalTheVipLevelAndATier) {
    // A package gives a tenth of its price in gold: 3000 gives 300, doubled here by the
    // first-purchase bonus. The bonus stays out of the paid total (600 + 300 = 900) and out of the
    // day's gold.
    ASSERT_TRUE(peer_.creditRecharge("qk_wanderer", 1, 3000));
    gamepeer::Role role = wanderer();
    EXPECT_EQ(role.record["gBase"]["gold"].asInt(), 860 + 300 + 300);  // first purchase: its bonus
    EXPECT_EQ(role.record["gBase"]["pay"].asInt(), 900);
    EXPECT_EQ(role.base2["vip"].asInt(), 3);  // VIP 3 begins at 800
    EXPECT_EQ(role.pushes["g.firstChargeState"].toCompactString(), "[1,1,0]");
    EXPECT_EQ(role.state["commerce"]["dayChargeGold"].asInt(), 300);
    EXPECT_EQ(ask(R"({"cmd": 103, "id": 4})")["quotaCharge"].toCompactString(), "[60,300]");

    // The same package again: the repeat bonus; a percentage bonus of the 1980 package.
    ASSERT_TRUE(peer_.creditRecharge("qk_wanderer", 1, 3000));
    ASSERT_TRUE(peer_.creditRecharge("qk_wanderer", 1, 19800));
    role = wanderer();
    // The repeat bonus is 15 instead of 300, and the first 19800 purchase gives 1980 + 396, so the
    // gold ends at 4151.
    EXPECT_EQ(role.record["gBase"]["gold"].asInt(), 1460 + 300 + 15 + 1980 + 1980 * 20 / 100);
    EXPECT_EQ(role.record["gBase"]["pay"].asInt(), 900 + 300 + 1980);
    EXPECT_EQ(role.base2["vip"].asInt(), 5);  // 3180: VIP 5 begins at 3000
    EXPECT_EQ(role.pushes["g.firstChargeState"].toCompactString(), "[1,1,1]");
    EXPECT_EQ(role.state["commerce"]["dayChargeGold"].asInt(), 300 + 300 + 1980);
}

TEST_F(RechargePeer, TheMonthCardRunsThirtyDaysFromItsEndAndUnknownPricesOrRolesCreditNothing) {
    // The card is still running, so the thirty days are added to its old end and not to the
    // present day. It credits 300 gold and counts as 300 paid, not as a tenth of its price like
    // the packages.
    ASSERT_TRUE(peer_.creditRecharge("qk_wanderer", 1, 2500));
    const gamepeer::Role role = wanderer();
    EXPECT_EQ(role.record["gBase"]["monthCard"].asString(), "2027-02-19 00:00:00");
    EXPECT_EQ(role.record["gBase"]["gold"].asInt(), 860 + 300);
    EXPECT_EQ(role.record["gBase"]["pay"].asInt(), 900);

    // Three misses follow: a price that is not in the catalogue, the right name with another
    // server number, and an unknown name. Each must return false and leave the record as it was.
    const std::string before = wanderer().record.toCompactString();
    EXPECT_FALSE(peer_.creditRecharge("qk_wanderer", 1, 3001));
    EXPECT_FALSE(peer_.creditRecharge("qk_wanderer", 2, 3000));
    EXPECT_FALSE(peer_.creditRecharge("nobody", 1, 3000));
    EXPECT_EQ(wanderer().record.toCompactString(), before);
    EXPECT_EQ(utcTimeText(0), "1970-01-01 00:00:00");
}

}  // namespace
}  // namespace vek
