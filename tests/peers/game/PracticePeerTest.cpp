// The game peer's practice, breakthrough (250), star-up (253), mnemonic upgrade (254) and
// mnemonic-point refill (255) for the prepared wanderer's learned arts (301 at tier 3, level 4,
// grade 2, mnemonic levels 1, 0, 0, 0).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using peertest::gamePeerData;

// The wanderer with `bag`, its learned arts changed by `arts` and its "g.base2" members by
// `base2` (null: as prepared).
Value wandererWith(const char* bag, const char* arts = nullptr, const Value& base2 = Value()) {
    Value all = gamePeerData();
    // Each area of the peer's data keeps its own part of the role, so a change names the area that
    // holds the member: the bag in "items", the arts and "base2" in "martial".
    auto role = [&](const char* area, const std::function<void(Value&)>& change) {
        all.update(area, [&](Value& data) {
            data.update("roles", [&](Value& roles) { roles.update("qk_wanderer/1", change); });
        });
    };
    if (bag) role("items", [&](Value& part) { part.update("player", [&](Value& p) { p.set("bag", testkit::json(bag)); }); });
    if (arts) role("martial", [&](Value& part) { part.update("player", [&](Value& p) { p.set("gOutKF", testkit::json(arts)); }); });
    // The default Value() is not an object, so the prepared "base2" stays. Given members are set
    // one by one and leave the others as they were.
    if (base2.isObject()) {
        role("martial", [&](Value& part) {
            part.update("base2", [&](Value& b) { base2.forEachMember([&](const std::string& k, ValueRef v) { b.set(k, Value(v)); }); });
        });
    }
    return all;
}

// A peer on which the wanderer is logged in from construction, over connection 1. Requests go
// through send(), and the tests read the last message it returns as the reply.
class ArtPeer {
public:
    explicit ArtPeer(Value data) : peer_(std::move(data), "salt") { peertest::exchange(peer_, 1, peertest::loginRequest("qk_wanderer")); }
    std::vector<Value> send(const std::string& json) {
        Value request = testkit::json(json);
        request.set("id", ++id_);
        return peertest::exchange(peer_, 1, request);
    }
    std::vector<Value> raise(int id, int slot) {
        return send(R"({"cmd": 254, "kfId": )" + std::to_string(id) + R"(, "kjIndex": )" + std::to_string(slot) + "}");
    }
    std::vector<Value> art(int cmd, int id) {
        return send(R"({"cmd": )" + std::to_string(cmd) + R"(, "kfId": )" + std::to_string(id) + "}");
    }
    gamepeer::Role role() const { return *peer_.role("qk_wanderer", 1); }
    // The result refers into `r`, so `r` must live as long as it is used. A temporary, as in
    // `p.entry(p.role(), 301)["_lev"]`, lasts to the end of that expression and no longer. An art
    // that was not learned gives an empty reference.
    ValueRef entry(const gamepeer::Role& r, int id) const {
        const ValueRef arts = r.record["gOutKF"];
        for (size_t i = 0; i < arts.size(); ++i) {
            if (arts[i]["_id"].asInt() == id) return arts[i];
        }
        return ValueRef();
    }
    long long held(int goods) const { return gamepeer::bagCount(role().record["bag"], goods); }

private:
    GamePeer peer_;
    int id_ = 10;
};

// Art 301 goes from level 4 to level 5 and then, by the same command 250, to tier 4 level 0. The
// fragments 7301 go 40 - 8 = 32, then 32 - 20 = 12; goods 2020 are spent by the breakthrough
// alone, 25 - 20 = 5.
TEST(PracticePeer, PracticeThenBreakthroughSpendTheirCostsAndSendTheChangeFirst) {
    ArtPeer p(wandererWith(R"([{"i": 7301, "c": 40}, {"i": 2020, "c": 25}, {"i": 5001, "c": 3}])"));
    // Level 4 of tier 3: "_lev_propNum"[2][4] = 8 fragments.
    std::vector<Value> out = p.art(250, 301);
    // A success sends the change and then the reply, and the change must carry the arts as they
    // are now stored.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(out[1]["kfId"].asInt(), 301);
    EXPECT_EQ(out[0]["playerData"]["gOutKF"], p.role().record["gOutKF"]);
    gamepeer::Role r = p.role();
    EXPECT_EQ(p.entry(r, 301)["_bigLev"].asInt(), 3);
    EXPECT_EQ(p.entry(r, 301)["_lev"].asInt(), 5);
    EXPECT_EQ(p.held(7301), 32);
    EXPECT_EQ(p.held(2020), 25);
    // Level 5: the breakthrough, "_chong_propC"[2] = 20 fragments and 20 of goods 2020.
    out = p.art(250, 301);
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    r = p.role();
    EXPECT_EQ(p.entry(r, 301)["_bigLev"].asInt(), 4);
    EXPECT_EQ(p.entry(r, 301)["_lev"].asInt(-1), 0);
    EXPECT_EQ(p.entry(r, 301)["_grade"].asInt(), 2);
    EXPECT_EQ(p.held(7301), 12);
    EXPECT_EQ(p.held(2020), 5);
    EXPECT_EQ(p.held(5001), 3);
}

// 15 - 10 leaves 5 fragments, too few for the next grade, so the second 253 is refused. A star-up
// changes the grade and leaves the level at 4.
TEST(PracticePeer, StarUpRaisesTheGradeForItsFragments) {
    ArtPeer p(wandererWith(R"([{"i": 7301, "c": 15}])"));
    std::vector<Value> out = p.art(253, 301);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(p.entry(p.role(), 301)["_grade"].asInt(), 3);
    EXPECT_EQ(p.entry(p.role(), 301)["_lev"].asInt(), 4);
    EXPECT_EQ(p.held(7301), 5);  // "studyNum" 10
    EXPECT_EQ(GB2312ToUTF8(p.art(253, 301).back()["desp"].asString()), "残卷不足");
}

TEST(PracticePeer, RefusalsNameWhyAndChangeNothing) {
    // The arts are set up for the refusals: 301 is due a breakthrough and has the top grade 9, 302
    // has reached the last tier 9, and 303 stands at level 7, past the 5 where the breakthrough
    // comes.
    ArtPeer p(wandererWith(R"([{"i": 7301, "c": 25}, {"i": 7302, "c": 50}, {"i": 7303, "c": 50}, {"i": 2020, "c": 5}])",
                           R"([{"_id": 301, "_bigLev": 3, "_lev": 5, "_grade": 9, "_kj": [1, 0, 0, 0]},
                               {"_id": 302, "_bigLev": 9, "_lev": 0, "_grade": 1},
                               {"_id": 303, "_bigLev": 1, "_lev": 7, "_grade": 1}])"));
    const gamepeer::Role before = p.role();
    const struct {
        const char* request;
        const char* desp;
    } cases[] = {
        {R"({"cmd": 250})", "请求参数错误：kfId"},
        {R"({"cmd": 253, "kfId": "301"})", "请求参数错误：kfId"},
        {R"({"cmd": 250, "kfId": 304})", "尚未学会该武学"},
        {R"({"cmd": 253, "kfId": 999})", "尚未学会该武学"},
        {R"({"cmd": 250, "kfId": 302})", "已满级"},
        {R"({"cmd": 250, "kfId": 303})", "武学等级错误"},
        {R"({"cmd": 250, "kfId": 301})", "突破材料不足"},  // 20 fragments held, 5 of 20 stones
        {R"({"cmd": 253, "kfId": 301})", "已达最高星级"},
    };
    for (const auto& c : cases) {
        const std::vector<Value> out = p.send(c.request);
        // A single message means that no change went out with the refusal.
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.request;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.request;
    }
    EXPECT_EQ(p.role().record, before.record);
    // A bag without fragments of 301: a practice is short of them.
    ArtPeer empty(wandererWith("[]"));
    EXPECT_EQ(GB2312ToUTF8(empty.art(250, 301).back()["desp"].asString()), "残卷不足");
}

TEST(PracticePeer, ThePreparedWandererHoldsWhatItsRoadSpends) {
    // Practice 8, breakthrough 20 and 20 stones, star-up 10.
    ArtPeer p(gamePeerData());
    // The first 250 is the practice from level 4 to 5 and the second the breakthrough. Together
    // the three commands spend 8 + 20 + 10 = 38 fragments and leave 2.
    for (int cmd : {250, 250, 253}) EXPECT_EQ(p.art(cmd, 301).back()["result"].asInt(-1), 0) << cmd;
    EXPECT_EQ(p.entry(p.role(), 301)["_bigLev"].asInt(), 4);
    EXPECT_EQ(p.entry(p.role(), 301)["_grade"].asInt(), 3);
    EXPECT_EQ(p.held(7301), 2);
    EXPECT_EQ(p.held(2020), 5);
}

// ---------------------------------------------------------------------------------------------
// Mnemonics: 301's slots hold 5001 (open at tier 1, copper 100 × level), 5101 (tier 2), 5201
// (tier 4) and 5301 (tier 7).

TEST(MnemonicPeer, AnUpgradeSpendsAPointAndItsCopperAndPushesThePointsBeforeTheReply) {
    ArtPeer p(gamePeerData());  // 6 points stored, no due time
    const long long money = p.role().record["gBase"]["money"].asInt();
    // Taken before the request, so that the new due time, 300 seconds after the upgrade, can be
    // bounded on both sides even if the clock ticks in between.
    const long long before = unixNow();
    std::vector<Value> out = p.raise(301, 1);  // level 0: free
    ASSERT_EQ(out.size(), 3u);
    // The change comes first, then the points, then the reply. The money in the change equals the
    // amount before, since an upgrade from level 0 costs nothing.
    EXPECT_EQ(out[0]["playerData"]["gOutKF"], p.role().record["gOutKF"]);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), money);
    EXPECT_EQ(out[1]["push"].asString(), "g.base2");
    EXPECT_EQ(out[1]["value"]["jineng"].asInt(), 5);
    const std::optional<long long> due = utcSecondsOf(out[1]["value"]["jinengCD"].asString());
    ASSERT_TRUE(due);
    EXPECT_GE(*due, before + 300);
    EXPECT_LE(*due, unixNow() + 300);
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(p.entry(p.role(), 301)["_kj"], testkit::json("[1, 1, 0, 0]"));
    EXPECT_EQ(p.role().base2["jineng"].asInt(), 5);

    // Level 1 costs "_money"[0]; the due time already running stays.
    out = p.raise(301, 0);
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(p.role().record["gBase"]["money"].asInt(), money - 100);
    EXPECT_EQ(p.entry(p.role(), 301)["_kj"], testkit::json("[2, 1, 0, 0]"));
    // The second upgrade brings the points from 5 to 4 without moving the due time: restarting it
    // would make the player wait longer for the point already on its way.
    EXPECT_EQ(p.role().base2["jineng"].asInt(), 4);
    EXPECT_EQ(utcSecondsOf(p.role().base2["jinengCD"].asString()), due);
}

TEST(MnemonicPeer, PointsComeDueEveryFiveMinutesUpToTen) {
    // A point comes at the due time and every 300 seconds after it, up to 10, and the upgrade then
    // spends one. 3 stored, due 610 s ago: points at 610, 310 and 10 s ago make 6, so 5 are left.
    // 2, due in 100 s: none yet, so 1. 8, due 900 s ago: full at 10, so 9. 12 is above the cap and
    // counts as 10, so 9.
    const struct {
        int stored;
        long long dueAgo;
        int left;  // after one upgrade
    } cases[] = {{3, 610, 5}, {2, -100, 1}, {8, 900, 9}, {12, -50, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Value base2 = Value::object().set("jineng", c.stored).set("jinengCD", utcTimeText(unixNow() - c.dueAgo));
        ArtPeer p(wandererWith(nullptr, nullptr, base2));
        EXPECT_EQ(p.raise(301, 1).back()["result"].asInt(-1), 0);
        EXPECT_EQ(p.role().base2["jineng"].asInt(), c.left);
        const std::optional<long long> due = utcSecondsOf(p.role().base2["jinengCD"].asString());
        ASSERT_TRUE(due);
        // The stored due time must have moved on: in the first case it was 610 s ago and now lies
        // about 290 s ahead. More than 300 s ahead would be longer than one point takes.
        EXPECT_GT(*due, unixNow() - 2);
        EXPECT_LE(*due, unixNow() + 300);
    }
}

TEST(MnemonicPeer, UpgradeRefusalsChangeNothing) {
    Value noPoints = Value::object().set("jineng", 0).set("jinengCD", utcTimeText(unixNow() + 200));
    ArtPeer p(wandererWith(nullptr, R"([{"_id": 301, "_bigLev": 3, "_lev": 0, "_grade": 1, "_kj": [10, 0, 0, 0]},
                                        {"_id": 302, "_bigLev": 3, "_lev": 0, "_grade": 1, "_kj": [3]}])"));
    // Indexes 4 and -1 lie on either side of the four slots 0 to 3; slot 2 is closed because art
    // 301 is at tier 3; slot 0 stands at the top level 10.
    const struct {
        const char* request;
        const char* desp;
    } cases[] = {
        {R"({"cmd": 254, "kfId": 301})", "请求参数错误：kjIndex"},
        {R"({"cmd": 254, "kjIndex": 0})", "请求参数错误：kfId"},
        {R"({"cmd": 254, "kfId": 303, "kjIndex": 0})", "尚未学会该武学"},
        {R"({"cmd": 254, "kfId": 301, "kjIndex": 4})", "口诀不存在"},
        {R"({"cmd": 254, "kfId": 301, "kjIndex": -1})", "口诀不存在"},
        {R"({"cmd": 254, "kfId": 301, "kjIndex": 2})", "口诀尚未开启"},  // 5201 opens at tier 4
        {R"({"cmd": 254, "kfId": 301, "kjIndex": 0})", "口诀已满级"},
    };
    const gamepeer::Role before = p.role();
    for (const auto& c : cases) {
        const std::vector<Value> out = p.send(c.request);
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.request;
    }
    EXPECT_EQ(p.role().record, before.record);
    // The points are compared apart from the record, since a refused upgrade must not spend one
    // either.
    EXPECT_EQ(p.role().base2, before.base2);
    // A short "_kj" list reads its missing slots as 0 (level 0 costs no copper).
    ArtPeer poor(wandererWith(nullptr, R"([{"_id": 302, "_bigLev": 3, "_kj": [3]}])",
                              Value::object().set("jineng", 4)));
    EXPECT_EQ(poor.raise(302, 1).back()["result"].asInt(-1), 0);
    EXPECT_EQ(poor.entry(poor.role(), 302)["_kj"], testkit::json("[3, 1, 0, 0]"));
    ArtPeer broke(wandererWith(nullptr, nullptr, noPoints));
    // Slot 1 is at level 0 and costs no copper, and the next point is 200 s away, so the lack of
    // points is what refuses this upgrade.
    EXPECT_EQ(GB2312ToUTF8(broke.raise(301, 1).back()["desp"].asString()), "技能点不够");
}

TEST(MnemonicPeer, ARefillCostsTenMoreGoldEachTimeAndFillsThePoints) {
    Value empty = Value::object().set("jineng", 0).set("jinengCD", utcTimeText(unixNow() + 200));
    ArtPeer p(wandererWith(nullptr, nullptr, empty));
    const int gold = p.role().record["gBase"]["gold"].asInt();
    // With at least 20 gold, the loop below starts from one or more earlier purchases (gold / 10 -
    // 1 >= 1).
    ASSERT_GE(gold, 20);
    std::vector<Value> out = p.send(R"({"cmd": 255})");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), gold - 10);
    EXPECT_EQ(out[1]["push"].asString(), "g.base2");
    EXPECT_EQ(out[1]["value"]["jineng"].asInt(), 10);
    EXPECT_EQ(out[1]["value"]["jinengCD"].asString(), "");
    EXPECT_EQ(out[2]["push"].asString(), "g.buyJinengNum");
    EXPECT_EQ(out[2]["value"].asInt(), 1);
    EXPECT_EQ(out[3]["result"].asInt(-1), 0);
    EXPECT_EQ(p.role().pushes["g.buyJinengNum"].asInt(), 1);
    // Full: refused.
    EXPECT_EQ(GB2312ToUTF8(p.send(R"({"cmd": 255})").back()["desp"].asString()), "口诀点已满");

    // With all the gold the price of one more refill; ten gold short of the next.
    for (const int bought : {gold / 10 - 1, gold / 10}) {
        // A refill costs 10 × (bought + 1) gold. With 865 gold, 85 earlier purchases make it 860,
        // which leaves 865 % 10 = 5; 86 make it 870, which is refused. Computing the counts from
        // the gold keeps the test at this edge if the prepared amount changes.
        Value data = wandererWith(nullptr, nullptr, empty);
        data.update("martial", [&](Value& martial) {
            martial.update("roles", [&](Value& roles) {
                roles.update("qk_wanderer/1", [&](Value& part) { part.set("pushes", Value::object().set("g.buyJinengNum", bought)); });
            });
        });
        ArtPeer q(data);
        const Value reply = q.send(R"({"cmd": 255})").back();
        if (bought < gold / 10) {
            EXPECT_EQ(reply["result"].asInt(-1), 0);
            EXPECT_EQ(q.role().record["gBase"]["gold"].asInt(), gold % 10);
            EXPECT_EQ(q.role().pushes["g.buyJinengNum"].asInt(), bought + 1);
        } else {
            EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), "你的元宝不足!");
            EXPECT_EQ(q.role().record["gBase"]["gold"].asInt(), gold);
            EXPECT_EQ(q.role().base2["jineng"].asInt(), 0);
        }
    }
}


}  // namespace
}  // namespace vek
