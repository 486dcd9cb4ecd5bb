// The game-server peer's bronze-men trial: the run per role, a fight streamed in the run's
// health, the boxes, resets and bought resets, and the refusals.

#include <gtest/gtest.h>

#include <functional>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Plays the bronze-men trial through a TrialPeer that each test creates for itself, mostly on the
// sample data and sometimes on data changed by an edit of its "trial" part. The order of play is
// fixed: a fight moves the run on and readies a box, the box has to be opened before the next
// fight, and a fallen hero needs a reset. Command 480 reads the run back after a step, while
// record() reads the gold, copper and bag the step changed. The last test needs no peer and runs
// the area's data check on edited data.
Value peerData(const std::function<void(Value& trial)>& edit = {}) {
    Value data = peertest::gamePeerData();
    // An empty std::function throws when called, so without an edit the data is returned as it
    // came.
    if (edit) data.update("competitive", [&](Value& competitive) { competitive.update("trial", edit); });
    return data;
}

// Looks up the check by its area's name and returns the first fault found, or an empty text for
// good data. If the area is absent, the text returned matches no expectation, so the test cannot
// pass by mistake.
std::string competitiveFault(ValueRef data) {
    for (const gamepeer::Area& area : gamepeer::areas()) {
        if (std::string(area.name) == "competitive") return area.checkData(data);
    }
    return "no competitive area";
}

// Used as a plain object in TEST and not as a fixture, which lets a test choose its data and
// create a second peer. The helpers are public for that reason.
class TrialPeer : public peertest::WandererPeer {
public:
    explicit TrialPeer(Value data = peerData()) : WandererPeer(std::move(data)) {}
    // Checks that the command was refused and returns the decoded text, so a caller has only the
    // reason left to compare.
    std::string refusal(const std::string& json) {
        const Value reply = ask(json);
        EXPECT_EQ(reply["result"].asInt(0), 1) << json;
        return GB2312ToUTF8(reply["desp"].asString());
    }
    // The finish record of a trial fight; null when none was streamed.
    Value fight() {
        const std::vector<Value> out = send(R"({"cmd": 487})");
        // A streamed fight ends with a record whose "s" is 5. Anything else, such as a refusal,
        // gives null, so callers test for null before reading the result.
        if (out.empty() || out.back()["fightRecord"]["s"].asInt() != 5) return Value();
        EXPECT_EQ(out[0]["result"].asInt(-1), 0);
        return Value(out.back()["fightRecord"]["fo"]);
    }
    // Returned by value and read again at each call, so call it after a command to see the
    // command's effect.
    Value record() const { return peer_.role("qk_wanderer", 1)->record; }
};

TEST(TrialPeerRun, AFirstRunShowsTheFirstEnemyEighteenClosedBoxesAndFullUses) {
    TrialPeer t;
    const Value run = t.ask(R"({"cmd": 480})");
    EXPECT_EQ(run["result"].asInt(-1), 0);
    EXPECT_EQ(run["gold"].asInt(), 20);
    EXPECT_EQ(run["count"].asInt(), 1);
    EXPECT_EQ(run["round"].asInt(-1), 0);
    EXPECT_EQ(run["hp"].asInt(), 2400);
    EXPECT_EQ(run["maxHp"].asInt(), 2400);
    // Stops the test if the list has another length, before the loop indexes 18 entries.
    ASSERT_EQ(run["box"].size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        // The box ids start at 1 while the list starts at 0; command 481 expects the id.
        EXPECT_EQ(run["box"][i]["i"].asInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(run["box"][i]["c"].asInt(), 0);
        EXPECT_EQ(run["box"][i]["r"].asInt(), 0);
    }
    EXPECT_EQ(run["box"][0]["m"].asInt(), 500);
    // The list reaches up to the next enemy: one entry at round 0, two after the first win.
    ASSERT_EQ(run["enemys"].size(), 1u);
    EXPECT_EQ(GB2312ToUTF8(run["enemys"][0]["p"].asString()), "木人张.s1");
    EXPECT_EQ(run["enemys"][0]["round"].asInt(), 1);
    EXPECT_EQ(run["enemys"][0]["kf"], testkit::json(R"([{"id": 301, "lev": 1}])"));
    EXPECT_EQ(run["surplus"], testkit::json(R"({"301": 5, "302": 5, "303": 5, "311": 5, "313": 5})"));
}

TEST(TrialPeerRun, AWonFightAdvancesTheRunAndItsBoxOpensOnce) {
    TrialPeer t;
    const Value fo = t.fight();
    ASSERT_FALSE(fo.isNull());
    // The fight cost 2400 - 2340 = 60 health, and the run goes on with what is left.
    EXPECT_EQ(fo, testkit::json(R"({"fType": 14, "win": 1, "star": 3, "health": 2340, "maxHealth": 2400})"));
    Value run = t.ask(R"({"cmd": 480})");
    EXPECT_EQ(run["round"].asInt(), 1);
    EXPECT_EQ(run["hp"].asInt(), 2340);
    EXPECT_EQ(run["enemys"].size(), 2u);
    // "c" marks a box that may be opened and "r" one already opened; the win sets "c" on the first
    // box only.
    EXPECT_EQ(run["box"][0]["c"].asInt(), 1);
    EXPECT_EQ(run["box"][1]["c"].asInt(), 0);
    // The trial scheme (311, 302, 303) spent a use of each of its arts.
    EXPECT_EQ(run["surplus"], testkit::json(R"({"301": 5, "302": 4, "303": 4, "311": 4, "313": 5})"));
    // A waiting box blocks the next fight.
    EXPECT_EQ(t.refusal(R"({"cmd": 487})"), "还有宝箱尚未打开");

    const int money = t.record()["gBase"]["money"].asInt();
    const long long medicine = gamepeer::bagCount(t.record()["bag"], 5001);
    const std::vector<Value> out = t.send(R"({"cmd": 481, "bid": 1})");
    ASSERT_EQ(out.size(), 3u);
    // The 500 copper are the "m" that the run listed for this box.
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), money + 500);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(out[2]["award"], testkit::json(R"({"money": 500, "prop": [{"prop": 5001, "count": 1}]})"));
    EXPECT_EQ(gamepeer::bagCount(t.record()["bag"], 5001), medicine + 1);
    EXPECT_EQ(t.ask(R"({"cmd": 480})")["box"][0]["r"].asInt(), 1);

    // Box 1 is already open, box 2 belongs to a fight not yet won and 19 lies past the last of 18.
    // An id sent as a text is refused like a missing one.
    const struct {
        const char* request;
        const char* desp;
    } refusals[] = {
        {R"({"cmd": 481, "bid": 1})", "宝箱已经打开"},
        {R"({"cmd": 481, "bid": 2})", "宝箱尚未开启"},
        {R"({"cmd": 481, "bid": 19})", "宝箱不存在"},
        {R"({"cmd": 481, "bid": "1"})", "请求参数错误：bid"},
        {R"({"cmd": 481})", "请求参数错误：bid"},
    };
    for (const auto& r : refusals) EXPECT_EQ(t.refusal(r.request), r.desp) << r.request;
    // With the box opened, the next fight is allowed again.
    ASSERT_FALSE(t.fight().isNull());
}

TEST(TrialPeerRun, ALostOrCostlyFightLeavesTheHeroFallenUntilAReset) {
    TrialPeer t(peerData([](Value& trial) {
        // Gives the first enemy damage far above the 2400 health, so the first fight must bring
        // the hero down.
        trial.update("enemies", [](Value& enemies) { enemies.mutableJson()[0]["damage"] = 99999; });
    }));
    const Value fo = t.fight();
    // Health stops at 0 and does not go negative. The fallback -1 also makes the check fail if no
    // fight was streamed.
    EXPECT_EQ(fo["health"].asInt(-1), 0);
    EXPECT_EQ(t.refusal(R"({"cmd": 487})"), "你已经阵亡");

    const Value reset = t.ask(R"({"cmd": 482})");
    EXPECT_EQ(reset["result"].asInt(-1), 0);
    // The reset uses up the one free try, from 1 to 0, which is why the next reset is refused.
    EXPECT_EQ(reset["count"].asInt(-1), 0);
    EXPECT_EQ(reset["round"].asInt(-1), 0);
    EXPECT_EQ(reset["hp"].asInt(), 2400);
    EXPECT_EQ(reset["enemys"].size(), 1u);
    // Art 302 lost a use in the fight; the reset gives back the full 5.
    EXPECT_EQ(reset["surplus"]["302"].asInt(), 5);
    EXPECT_EQ(t.refusal(R"({"cmd": 482})"), "今日重置次数已用完");
}

TEST(TrialPeerRun, ResetsAreBoughtAtRisingPricesUntilNoneIsLeft) {
    TrialPeer t;
    const int gold = t.record()["gBase"]["gold"].asInt();
    // The "next" of one row is the price of the following row; 0 says that no purchase is left.
    const struct {
        int price, next;
    } buys[] = {{20, 50}, {50, 100}, {100, 0}};
    int spent = 0;
    for (size_t i = 0; i < std::size(buys); ++i) {
        const std::vector<Value> out = t.send(R"({"cmd": 483})");
        ASSERT_EQ(out.size(), 3u);
        spent += buys[i].price;
        // The sum runs on: 20, 70 and then 170 gold below the start.
        EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), gold - spent);
        EXPECT_EQ(out[2]["buyGold"].asInt(-1), buys[i].next);
        // Bought resets add to the free one, giving 2, 3 and 4.
        EXPECT_EQ(out[2]["count"].asInt(), 2 + static_cast<int>(i));
        EXPECT_EQ(GB2312ToUTF8(out[2]["desp"].asString()), "购买成功");
    }
    EXPECT_EQ(t.refusal(R"({"cmd": 483})"), "今日购买次数已用完");
    EXPECT_EQ(t.ask(R"({"cmd": 480})")["gold"].asInt(-1), 0);

    // A second peer with a price beyond the role's gold; its count must stay at the free 1 after
    // the refusal.
    TrialPeer poor(peerData([](Value& trial) { trial.set("reset_gold", testkit::json("[100000]")); }));
    EXPECT_EQ(poor.refusal(R"({"cmd": 483})"), "元宝不足");
    EXPECT_EQ(poor.ask(R"({"cmd": 480})")["count"].asInt(), 1);
}

TEST(TrialPeerRun, TheDataCheckNamesWhatIsMissing) {
    // Each edit breaks one rule of the trial data: a text where a count belongs, 17 enemies for 18
    // rounds, and a box without its award. The box number in the fault counts from 0, as the
    // edited index 3 shows.
    const struct {
        std::function<void(Value&)> edit;
        const char* fault;
    } cases[] = {
        {[](Value& t) { t.set("max_hp", "lots"); }, "trial: \"max_hp\" is not a count"},
        {[](Value& t) { t.update("enemies", [](Value& e) { e.mutableJson().resize(17); }); },
         "trial: \"enemies\" is not a list of 18"},
        {[](Value& t) { t.update("boxes", [](Value& b) { b.mutableJson()[3].removeMember("award"); }); },
         "trial: box 3 lacks its award"},
    };
    for (const auto& c : cases) EXPECT_EQ(competitiveFault(peerData(c.edit)["competitive"]), c.fault);
    // The unedited sample must pass, which shows that the faults above come from the edits.
    EXPECT_EQ(competitiveFault(peerData()["competitive"]), "");
}

}  // namespace
}  // namespace vek
