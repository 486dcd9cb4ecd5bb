// The game peer's daily helper and sign-in on the wanderer (VIP 2, one finished daily task of
// type 11, three sign-ins this month, none today): 350, 351, 290, 292, 293, 462 to 464.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// The base class builds a new peer and logs in for each test, so every claim starts from the
// shipped data and no test sees another's claims.
class WandererDaily : public peertest::WandererSession {
protected:
    Value record() { return peer_.role("qk_wanderer", 1)->record; }
    // An optional tells a push that never came from one whose value is 0 or null; the claim test
    // below needs this, as it expects a pushed 0.
    static std::optional<Value> pushed(const std::vector<Value>& out, const std::string& name) {
        for (const Value& message : out) {
            if (message["push"].asString() == name) return Value(message["value"]);
        }
        return std::nullopt;
    }
};

TEST_F(WandererDaily, TheHelpersDataListsTheEventsTasksAndSpecialRows) {
    const Value data = reply(350, R"({"isMust": 0})");
    std::vector<int> events;
    for (size_t i = 0; i < data["daily1"].size(); ++i) events.push_back(data["daily1"][i]["type"].asInt());
    // The whole vector is compared, so the order of the rows counts as well as their types.
    EXPECT_EQ(events, (std::vector<int>{18, 23, 25, 11, 14}));
    EXPECT_EQ(GB2312ToUTF8(data["daily1"][0]["name"].asString()), "排行榜");
    std::vector<int> tasks;
    for (size_t i = 0; i < data["daily2"].size(); ++i) tasks.push_back(data["daily2"][i]["type"].asInt());
    EXPECT_EQ(tasks, (std::vector<int>{12, 13, 16, 17, 22, 24, 27, 11}));
    // The finished task of type 11 is the last of the eight rows; row 0 is still short of its
    // need.
    const ValueRef finished = data["daily2"][7];
    EXPECT_EQ(finished["got"].asInt(), 3);
    EXPECT_EQ(finished["need"].asInt(), 3);
    EXPECT_LT(data["daily2"][0]["got"].asInt(), data["daily2"][0]["need"].asInt());
    EXPECT_EQ(data["getEnergy"]["state"].asInt(), 1);
    EXPECT_EQ(data["getEnergy"]["energy"].asInt(), 50);
    EXPECT_EQ(data["drawSaoDangJue"]["state"].asInt(), 0);
    EXPECT_EQ(data["drawSaoDangJue"]["num"].asInt(), 3);
    // The card's end is a date in the data, so whether it is still running depends on the day the
    // test runs. The expected value is worked out from the same date and the present time.
    const std::optional<long long> cardEnd = utcSecondsOf(record()["gBase"]["monthCard"].asString());
    EXPECT_EQ(data["monthCard"].asBool(), cardEnd && *cardEnd > unixNow());
}

TEST_F(WandererDaily, AFinishedTaskPaysOnceAndOnlyIt) {
    const Value before = record();
    // Type 12 is in the list but unfinished, so this refusal must come before anything is paid.
    EXPECT_EQ(desp(reply(351, R"({"type": 12})")), "任务尚未完成");
    const std::vector<Value> out = ask(351, R"({"type": 11})");
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), before["gBase"]["money"].asInt() + 2000);
    EXPECT_EQ(record()["gRole"]["exp"].asInt(), before["gRole"]["exp"].asInt() + 500);
    ASSERT_TRUE(pushed(out, "g.drawCanReceiveNum"));
    // The claimed task was the only one ready, so the pushed count falls to 0.
    EXPECT_EQ(pushed(out, "g.drawCanReceiveNum")->asInt(-1), 0);
    EXPECT_EQ(reply(351, R"({"type": 11})")["result"].asInt(), 1);
    EXPECT_EQ(reply(351, "{}")["result"].asInt(), 1);
    // Eight rows less the claimed one.
    EXPECT_EQ(reply(350)["daily2"].size(), 7u) << "a claimed task leaves the list";
}

TEST_F(WandererDaily, TheMealAndTheSweepTicketsComeOnce) {
    const int energy = record()["gBase"]["energy"].asInt();
    ASSERT_EQ(reply(290)["result"].asInt(-1), 0);
    EXPECT_EQ(record()["gBase"]["energy"].asInt(), energy + 50);
    EXPECT_EQ(desp(reply(290)), "今日已领取");
    const long long tickets = held(2009);
    ASSERT_EQ(reply(292)["result"].asInt(-1), 0);
    EXPECT_EQ(held(2009), tickets + 3);
    EXPECT_EQ(reply(292)["result"].asInt(), 1);
    const Value data = reply(350);
    // The two gifts mark a claim differently: the meal goes from 1 to 2, the sweep tickets from 0
    // to 1.
    EXPECT_EQ(data["getEnergy"]["state"].asInt(), 2);
    EXPECT_EQ(data["drawSaoDangJue"]["state"].asInt(), 1);
}

TEST_F(WandererDaily, TheCardsGoldGoesOnceToACardHolder) {
    const std::optional<long long> cardEnd = utcSecondsOf(record()["gBase"]["monthCard"].asString());
    // Both outcomes are covered: a holder gets 120 gold once, anyone else is refused and keeps the
    // same gold.
    const bool holder = cardEnd && *cardEnd > unixNow();
    const int gold = record()["gBase"]["gold"].asInt();
    EXPECT_EQ(reply(293)["result"].asInt(-1), holder ? 0 : 1);
    EXPECT_EQ(record()["gBase"]["gold"].asInt(), gold + (holder ? 120 : 0));
    // This is refused either way, because a holder has already claimed and the others have no
    // card.
    EXPECT_EQ(reply(293)["result"].asInt(), 1);
    // The flag is false after a claim too, so it tells whether gold can be drawn now and not
    // whether a card is held.
    EXPECT_FALSE(reply(350)["monthCard"].asBool());
}

TEST_F(WandererDaily, TheSignInPaysTheMonthsNextEntryOnceADay) {
    const long long fragments = held(7311);
    const std::vector<Value> out = ask(462);
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    // Entry 4 of every sample month is one fragment 7311, no VIP level.
    EXPECT_EQ(held(7311), fragments + 1);
    ASSERT_TRUE(pushed(out, "g.base2"));
    // Three sign-ins earlier this month make this the fourth, which selects entry 4.
    EXPECT_EQ((*pushed(out, "g.base2"))["siginNum"].asInt(), 4);
    EXPECT_EQ((*pushed(out, "g.base2"))["vip"].asInt(), 2);
    ASSERT_TRUE(pushed(out, "g.samedaySignInNum"));
    EXPECT_EQ(pushed(out, "g.samedaySignInNum")->asInt(), 1);
    EXPECT_EQ(desp(reply(462)), "今日已签到");
    // The refused second sign-in must not pay entry 5 or entry 4 again.
    EXPECT_EQ(held(7311), fragments + 1);
}

TEST_F(WandererDaily, TheOnlineGiftIsClaimedWhenDueAndDescribesTheNext) {
    const Value state = reply(463);
    EXPECT_EQ(state["isReceive"].asInt(-1), 0);
    ASSERT_EQ(state["goods"].size(), 2u);
    const std::optional<long long> due = utcSecondsOf(state["onLineTime"].asString());
    ASSERT_TRUE(due);
    // The first gift's time has already passed at login, so it can be claimed without waiting.
    EXPECT_LE(*due, unixNow());
    const long long potions = held(5001);
    const std::vector<Value> out = ask(464);
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(held(5001), potions + 2);
    // The claim pays goods 5001, while its reply already lists the following gift, 5002.
    EXPECT_EQ(out.back()["goods"][0]["i"].asInt(), 5002);
    const std::optional<long long> next = utcSecondsOf(out.back()["onLineTime"].asString());
    ASSERT_TRUE(next);
    // The clock is read again after the claim, so a lower bound is checked and not an exact time.
    EXPECT_GE(*next, unixNow() + 590);
    ASSERT_TRUE(pushed(out, "g.isReceive"));
    EXPECT_EQ(desp(reply(464)), "时间未到");
}

}  // namespace
}  // namespace vek
