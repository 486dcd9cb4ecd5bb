// The game peer's meridians (420, 423, 421), realms (422), pills (62) and inner-method stages
// (309) for the prepared wanderer: each answer's change and "g.base2" block before the reply,
// and the refusals.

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
using testkit::json;

// Runs the wanderer through meridian, realm, pill and stage requests on an in-process game peer
// and checks the answers against the stored role. Helpers first edit a copy of the shipped data,
// one area's part at a time; the peer wrapper then logs in on construction and numbers what it
// sends. A success brings the change, the "g.base2" block and the reply, in that order, with a
// "g.base" notice added when points are bought. The refusal cases expect a single message with the
// reason, mostly on a peer of their own.
constexpr const char* kWanderer = "qk_wanderer/1";

// The shipped data with the wanderer's part of one area's record ("player") or block ("base2")
// edited.
Value dataWith(const char* area, const char* part, const std::function<void(Value&)>& edit) {
    // Starts from the shipped data on every call and goes down through the area, "roles" and the
    // wanderer's key to the part, so one case's edit never reaches another.
    Value data = gamePeerData();
    data.update(area, [&](Value& a) {
        a.update("roles", [&](Value& roles) { roles.update(kWanderer, [&](Value& r) { r.update(part, edit); }); });
    });
    return data;
}
Value roleWith(const std::function<void(Value& gRole)>& edit) {
    // The "gRole" member is edited in the login area, while the "base2" block below belongs to the
    // martial area.
    return dataWith("login", "player", [&](Value& p) { p.update("gRole", edit); });
}
Value base2With(const std::function<void(Value& base2)>& edit) { return dataWith("martial", "base2", edit); }
// `data` with the wanderer's gold set (the commerce area holds it).
Value withGold(Value data, int gold) {
    // Takes the data by value and hands it back, so it can be laid over another edit, as in
    // withGold(realmsAt(...), 100).
    data.update("commerce", [gold](Value& area) {
        area.update("roles", [gold](Value& roles) {
            roles.update(kWanderer, [gold](Value& r) {
                r.update("player", [gold](Value& p) { p.update("gBase", [gold](Value& b) { b.set("gold", gold); }); });
            });
        });
    });
    return data;
}
Value realmsAt(const char* levels) {
    // `levels` is the JSON text of the whole list, one level per realm, and replaces the list that
    // was there.
    return roleWith([levels](Value& r) { r.set("jingjie", json(levels)); });
}

class MeridianPeer {
public:
    explicit MeridianPeer(Value data = gamePeerData()) : peer_(std::move(data), "salt") {
        // Logs in at once so that role() has a role to dereference. The members are initialised
        // before this body runs, so the login already gets id 11 from id_.
        send(R"({"cmd": 9001, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    }

    std::vector<Value> send(const std::string& text) {
        Value request = json(text);
        // Sets the id last, so an id written in the text would be replaced.
        request.set("id", ++id_);
        return peertest::exchange(peer_, 1, request);
    }
    // Returned by value, as the role stands at the call; tests ask again after a request to see
    // what it changed.
    gamepeer::Role role() const { return *peer_.role("qk_wanderer", 1); }
    int refused() const { return peer_.counts().refused; }

private:
    GamePeer peer_;
    int id_ = 10;
};

// The change, then the "g.base2" push, then the reply.
void expectChangeBlockReply(const std::vector<Value>& out, const char* what) {
    // ASSERT_EQ needs a function that returns void. On failure it leaves this helper before the
    // indexes below are read.
    ASSERT_EQ(out.size(), 3u) << what;
    EXPECT_TRUE(out[0]["playerData"].isObject()) << what;
    EXPECT_EQ(out[1]["push"].asString(), "g.base2") << what;
    EXPECT_EQ(out[2]["result"].asInt(-1), 0) << what;
}

std::string desp(const Value& reply) { return GB2312ToUTF8(reply["desp"].asString()); }

TEST(MeridianPeer, ARaiseLiftsTheCurrentMeridianForAPointAndItsTrueQi) {
    MeridianPeer peer;
    const std::vector<Value> out = peer.send(R"({"cmd": 420, "pos": 1})");
    expectChangeBlockReply(out, "420");
    EXPECT_EQ(out[0]["playerData"]["gRole"]["mai"], json("[3, 3, 2, 1, 1, 1, 0, 0, 0]"));
    const ValueRef block = out[1]["value"];
    // The step costs 180 true qi and one point: 2600 becomes 2420, and 10 points become 9.
    EXPECT_EQ(block["qi"].asInt(), 2600 - 180);
    EXPECT_EQ(block["xiulian"].asInt(), 9);
    // The first point spent from full starts the clock of the next one.
    EXPECT_TRUE(utcSecondsOf(block["xiulianCD"].asString()));
    const gamepeer::Role after = peer.role();
    // The list is checked twice, in the change sent out and in the stored record, so that the two
    // cannot differ unnoticed.
    EXPECT_EQ(after.record["gRole"]["mai"], json("[3, 3, 2, 1, 1, 1, 0, 0, 0]"));
    EXPECT_EQ(after.base2["qi"].asInt(), 2420);
    // The next raise is meridian 2's.
    EXPECT_EQ(peer.send(R"({"cmd": 420, "pos": 1})").back()["result"].asInt(), 1);
    // The same position is refused a second time and the following one accepted, which shows that
    // the raises go in order.
    EXPECT_EQ(peer.send(R"({"cmd": 420, "pos": 2})").back()["result"].asInt(), 0);
}

TEST(MeridianPeer, RaiseRefusalsNameWhyAndChangeNothing) {
    struct Case {
        Value data;
        const char* request;
        const char* text;
    };
    const Case cases[] = {
        {gamePeerData(), R"({"cmd": 420})", "请求参数错误：pos"},
        {gamePeerData(), R"({"cmd": 420, "pos": 0})", "请按顺序提升经脉"},
        {roleWith([](Value& r) { r.set("lev", 2); }), R"({"cmd": 420, "pos": 1})",
         "经脉等级不能超过角色等级"},
        {base2With([](Value& b) { b.set("qi", 100); }), R"({"cmd": 420, "pos": 1})", "真气不足"},
        {base2With([](Value& b) { b.set("xiulian", 0); }), R"({"cmd": 420, "pos": 1})", "修炼点不足"},
    };
    for (const Case& c : cases) {
        // Each case brings its own data, so each needs its own peer; a refusal must then leave the
        // record as it was right after the login.
        MeridianPeer peer(c.data);
        const gamepeer::Role before = peer.role();
        const std::vector<Value> out = peer.send(c.request);
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.request;
        EXPECT_EQ(desp(out[0]), c.text) << c.request;
        EXPECT_EQ(peer.role().record, before.record) << c.request;
        // Of the "base2" block only the true qi is compared.
        EXPECT_EQ(peer.role().base2["qi"], before.base2["qi"]) << c.request;
    }
}

TEST(MeridianPeer, PointsArePricedAndBoughtForGold) {
    // With no points left, the purchase must bring the count from 0 to the full 10.
    MeridianPeer peer(base2With([](Value& b) { b.set("xiulian", 0); }));
    const std::vector<Value> price = peer.send(R"({"cmd": 423})");
    ASSERT_EQ(price.size(), 1u);
    EXPECT_EQ(price[0]["maiPrice"].asInt(), 20);
    const int gold = peer.role().record["gBase"]["gold"].asInt();
    // The purchase costs 20, so the shipped gold has to cover it for the success below.
    ASSERT_GE(gold, 20);
    const std::vector<Value> out = peer.send(R"({"cmd": 421})");
    ASSERT_EQ(out.size(), 4u);  // the change, the block, "g.base", the reply
    EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), gold - 20);
    EXPECT_EQ(out[1]["value"]["xiulian"].asInt(), 10);
    EXPECT_EQ(out[1]["value"]["xiulianCD"].asString(), "");  // full: no point awaited
    EXPECT_EQ(out[2]["notice"].asString(), "g.base");
    EXPECT_EQ(out[3]["result"].asInt(-1), 0);

    // Five gold against a price of 20: refused with a single message.
    MeridianPeer poor(withGold(gamePeerData(), 5));
    const std::vector<Value> refused = poor.send(R"({"cmd": 421})");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(desp(refused[0]), "元宝不足");
}

TEST(MeridianPeer, ACertainRealmRaiseTakesItsGoodsAndSucceeds) {
    MeridianPeer peer;
    const long long held = gamepeer::bagCount(peer.role().record["bag"], 6100);
    const std::vector<Value> out = peer.send(R"({"cmd": 422, "pos": 0, "baohu": 0})");
    expectChangeBlockReply(out, "422");
    EXPECT_TRUE(out[2]["success"].asBool());
    // The default of true makes a reply without "isDown" fail here instead of passing as false.
    EXPECT_FALSE(out[2]["isDown"].asBool(true));
    const gamepeer::Role after = peer.role();
    EXPECT_EQ(after.record["gRole"]["jingjie"], json("[2, 1, 0, 0, 0, 0, 0, 0, 0]"));
    // Realm 0 goes to 2 for three units of 6100.
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], 6100), held - 3);
}

TEST(MeridianPeer, ARealmRaiseAtAFallingRowFallsUnlessProtected) {
    // Runs the same sixteen seeds without and with protection.
    for (const int protect : {0, 1}) {
        int successes = 0;
        int failures = 0;
        // Realm 0 at 5; row 6 falls, costs 7 goods and 30 gold of protection, succeeds 83.5% of the time.
        for (int run = 0; run < 16; ++run) {
            // 100 gold covers the 30 of protection in either run.
            Value data = withGold(realmsAt("[5, 0, 0, 0, 0, 0, 0, 0, 0]"), 100);
            data.update("login", [run](Value& area) {  // another seed, other draws
                area.update("roles", [run](Value& roles) { roles.update(kWanderer, [run](Value& r) { r.set("seed", 5000 + run); }); });
            });
            MeridianPeer peer(data);
            const gamepeer::Role before = peer.role();
            const std::vector<Value> out = peer.send(std::string(R"({"cmd": 422, "pos": 0, "baohu": )") + std::to_string(protect) + "}");
            const Value& reply = out.back();
            ASSERT_EQ(reply["result"].asInt(-1), 0);
            // A failed raise still answers with result 0; "success" and "isDown" tell what
            // happened.
            const bool success = reply["success"].asBool();
            const bool fell = reply["isDown"].asBool();
            ++(success ? successes : failures);
            const int level = peer.role().record["gRole"]["jingjie"][0].asInt();
            // From 5, a success gives 6, an unprotected failure 4 and a protected failure 5.
            EXPECT_EQ(level, success ? 6 : (fell ? 4 : 5)) << protect << " " << run;
            EXPECT_EQ(fell, !success && protect == 0) << protect << " " << run;
            // Protection is paid for whether or not it was needed: 70 gold remain after a success
            // too. The seven goods are likewise taken either way.
            EXPECT_EQ(peer.role().record["gBase"]["gold"].asInt(), 100 - (protect ? 30 : 0));
            EXPECT_EQ(gamepeer::bagCount(peer.role().record["bag"], 6100), gamepeer::bagCount(before.record["bag"], 6100) - 7);
        }
        // The seeds give both outcomes.
        EXPECT_GT(successes, 0) << protect;
        // At 83.5% about 2.6 of 16 raises fail on average. The seeds are fixed at 5000 to 5015, so
        // the draws do not vary between runs.
        EXPECT_GT(failures, 0) << protect;
    }
}

TEST(MeridianPeer, RealmRefusals) {
    struct Case {
        Value data;
        const char* request;
        const char* text;
    };
    const Case cases[] = {
        {gamePeerData(), R"({"cmd": 422, "pos": 0})", "请求参数错误：baohu"},
        {gamePeerData(), R"({"cmd": 422, "pos": 9, "baohu": 0})", "境界不存在"},
        {realmsAt("[20, 0, 0, 0, 0, 0, 0, 0, 0]"),
         R"({"cmd": 422, "pos": 0, "baohu": 0})", "境界已达最高等级"},
        {dataWith("items", "player", [](Value& p) { p.set("bag", json(R"([{"i": 6100, "c": 2}])")); }),
         R"({"cmd": 422, "pos": 0, "baohu": 0})", "内丹不足"},
        {withGold(realmsAt("[5, 0, 0, 0, 0, 0, 0, 0, 0]"), 10), R"({"cmd": 422, "pos": 0, "baohu": 1})", "元宝不足"},
    };
    // The rows sit just under a need where one exists: two of 6100 against three, or 10 gold
    // against the 30 of protection.
    for (const Case& c : cases) {
        MeridianPeer peer(c.data);
        const gamepeer::Role before = peer.role();
        const std::vector<Value> out = peer.send(c.request);
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(desp(out[0]), c.text) << c.request;
        EXPECT_EQ(peer.role().record, before.record) << c.request;
    }
}

TEST(MeridianPeer, PillsAreUsedWholeAndAddTheirResource) {
    MeridianPeer peer(dataWith("items", "player", [](Value& p) {
        // Adds the pills to the shipped bag instead of replacing it, as the other entries may
        // stay.
        p.update("bag", [](Value& bag) {
            bag.append(json(R"({"i": 2115, "c": 2})"));
            bag.append(json(R"({"i": 2111, "c": 1})"));
        });
    }));
    // "pids" is a text that holds a list. A real JSON array is refused as a bad parameter, as the
    // last case below shows.
    std::vector<Value> out = peer.send(R"({"cmd": 62, "pids": "[2114,2115,2116]"})");
    expectChangeBlockReply(out, "62");
    // Both pills of 2115 are used in one request, at 500 true qi each: 2600 becomes 3600.
    EXPECT_EQ(out[1]["value"]["qi"].asInt(), 2600 + 2 * 500);
    EXPECT_EQ(gamepeer::bagCount(peer.role().record["bag"], 2115), 0);
    // 2111 is not in the first request's list, so it must still be there for the second, which
    // adds 100 to "huen".
    EXPECT_EQ(gamepeer::bagCount(peer.role().record["bag"], 2111), 1);
    out = peer.send(R"({"cmd": 62, "pids": "[2111,2112,2113]"})");
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(peer.role().base2["huen"].asInt(), 1800 + 100);

    struct Case {
        const char* request;
        const char* text;
    };
    // These go to the same peer after the pills are gone, which is why the first request, accepted
    // above, is now refused as short of goods.
    for (const Case& c : {Case{R"({"cmd": 62, "pids": "[2114,2115,2116]"})", "道具不足"},
                          Case{R"({"cmd": 62, "pids": "[2114,2115]"})", "参数错误"},
                          Case{R"({"cmd": 62, "pids": "2114"})", "参数错误"},
                          Case{R"({"cmd": 62, "pids": "[2114,2115,5001]"})", "该物品无法使用"},
                          Case{R"({"cmd": 62, "pids": [2114, 2115, 2116]})", "请求参数错误：pids"}}) {
        out = peer.send(c.request);
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(desp(out[0]), c.text) << c.request;
    }
}

TEST(MeridianPeer, TheNextStageIsActivatedForItsMartialSoul) {
    MeridianPeer peer;
    const std::vector<Value> out = peer.send(R"({"cmd": 309})");
    expectChangeBlockReply(out, "309");
    EXPECT_EQ(out[0]["playerData"]["xinfaLev"].asInt(), 3);
    EXPECT_EQ(out[2]["inLev"].asInt(), 3);
    // The stage costs 900 of the 1800 held, and the reply carries the remainder along with the new
    // stage.
    EXPECT_EQ(out[2]["huen"].asInt(), 1800 - 900);
    EXPECT_EQ(desp(out[2]), "激活成功");
    EXPECT_EQ(peer.role().record["xinfaLev"].asInt(), 3);
    EXPECT_EQ(peer.role().base2["huen"].asInt(), 900);
    // The peer's own count of refusals must agree that nothing was refused.
    EXPECT_EQ(peer.refused(), 0);

    struct Case {
        Value data;
        const char* text;
    };
    // 899 is one below the cost of 900; the other two cases are stopped by the role's level and by
    // the last stage, 9.
    const Case cases[] = {
        {base2With([](Value& b) { b.set("huen", 899); }), "你的武魂值不足，无法激活！"},
        {roleWith([](Value& r) { r.set("lev", 19); }), "等级不足，无法激活！"},
        {dataWith("martial", "player", [](Value& p) { p.set("xinfaLev", 9); }), "心法已全部激活"},
    };
    for (const Case& c : cases) {
        MeridianPeer refused(c.data);
        const std::vector<Value> answer = refused.send(R"({"cmd": 309})");
        ASSERT_EQ(answer.size(), 1u) << c.text;
        EXPECT_EQ(desp(answer[0]), c.text);
    }
}

}  // namespace
}  // namespace vek
