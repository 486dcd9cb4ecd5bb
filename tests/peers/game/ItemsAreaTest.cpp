// The game peer's items area: the bag's use (39), sale (41), the forge's enhancement (281)
// and tier advance (282), and synthesis (307) on the wanderer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Drives a game peer in-process with JSON requests as the role qk_wanderer, and checks both the
// messages that come back and the role's record afterwards. Both fixtures log in first, number
// each request, drop chat messages and hand the rest to the test in order. The bag fixture runs on
// the shipped data with one peer per test. The forge fixture, which the synthesis tests share
// under an alias, builds its peer in start(), so a test can edit the data first and start afresh
// for each case. A refusal is expected as one message with result 1 and an unchanged record.
class WandererBag : public ::testing::Test {
protected:
    WandererBag() : peer_(peertest::gamePeerData(), "salt") {}
    void SetUp() override {
        // The login has to come before any other request, since record() dereferences the peer's
        // role without checking it. A fatal failure here keeps the test body from running.
        const std::vector<Value> login = send(R"({"cmd": 9001, "id": 2, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
        // Checked first because back() on an empty vector is undefined.
        ASSERT_FALSE(login.empty());
        ASSERT_EQ(login.back()["result"].asInt(-1), 0);
    }
    // Parses each text the peer returns and keeps the order, so a test can address the change, the
    // notice and the reply by index.
    std::vector<Value> send(const std::string& json) {
        std::vector<Value> out;
        // Chat the server sends on its own is not part of the answer.
        for (const std::string& text : peer_.handle(1, json)) {
            Value message = testkit::json(text);
            // With chat left out, the exact message counts in the tests do not depend on when the
            // peer chooses to chat.
            if (!message.has("chat")) out.push_back(std::move(message));
        }
        return out;
    }
    // Takes the request's own members as a JSON object and adds the command and a new id. After
    // the call id_ still holds the id just sent, so a test can compare it with the reply's.
    std::vector<Value> ask(int cmd, const std::string& members) {
        Value request = testkit::json(members);
        request.set("cmd", cmd).set("id", ++id_);
        return send(request.toCompactString());
    }
    // Reads the role anew on each call, so a test calls it again after a request to see the
    // effect.
    Value record() { return peer_.role("qk_wanderer", 1)->record; }
    // Adds up the counts over all bag entries of the goods, so several stacks count together and a
    // goods that is not in the bag gives 0.
    int held(int goods) {
        int n = 0;
        // Kept in a named value so that it outlives the reference into its bag used by the loop.
        const Value now = record();
        const ValueRef bag = now["bag"];
        for (size_t i = 0; i < bag.size(); ++i) n += bag[i]["i"].asInt() == goods ? bag[i]["c"].asInt() : 0;
        return n;
    }

    GamePeer peer_;
    // Raised before use: the first request after the login carries id 11, clear of the login's 2.
    int id_ = 10;
};

TEST_F(WandererBag, UsingAMedicineTakesOneUnitBeforeTheReply) {
    const int before = held(5004);
    // More than one unit, so that taking one leaves the goods in the bag and the difference can be
    // read from its count.
    ASSERT_GT(before, 1);
    const std::vector<Value> out = ask(39, R"({"pid": 5004})");
    ASSERT_EQ(out.size(), 2u);
    // The whole key list is compared: the change must carry the bag and no other part of the
    // player.
    EXPECT_EQ(out[0]["playerData"].keys(), std::vector<std::string>{"bag"});
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(out[1]["id"].asInt(), id_);
    // Descriptions arrive in GB2312 and are converted to UTF-8 before they are looked at, here and
    // in the comparisons below.
    EXPECT_FALSE(GB2312ToUTF8(out[1]["desp"].asString()).empty());
    EXPECT_EQ(held(5004), before - 1);
    // The bag sent to the client and the bag kept by the peer must be the same, or the two would
    // drift apart.
    EXPECT_EQ(out[0]["playerData"]["bag"], record()["bag"]);
}

TEST_F(WandererBag, UsingAManualLearnsItsArtAndTakesTheManual) {
    const size_t arts = record()["gOutKF"].size();
    // Exactly one manual, so its use must bring the count to 0.
    ASSERT_EQ(held(8314), 1);
    const std::vector<Value> out = ask(39, R"({"pid": 8314})");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    // Fatal on purpose of the next lines: the new art is expected at the end of the list, at index
    // `arts`, which exists only if the list grew by one.
    ASSERT_EQ(record()["gOutKF"].size(), arts + 1);
    // Manual 8314 teaches art 314, which starts at level 1.
    EXPECT_EQ(record()["gOutKF"][arts]["_id"].asInt(), 314);
    EXPECT_EQ(record()["gOutKF"][arts]["_bigLev"].asInt(), 1);
    EXPECT_EQ(held(8314), 0);
    // The same art again: refused.
    EXPECT_EQ(GB2312ToUTF8(ask(39, R"({"pid": 8303})").back()["desp"].asString()), "已学会该武功");
}

TEST_F(WandererBag, SellingAddsThePriceTimesTheCountAndTakesTheGoods) {
    const int money = record()["gBase"]["money"].asInt();
    const int before = held(6001);
    const std::vector<Value> out = ask(41, R"({"pid": 6001, "count": 3})");
    // Three messages here against two for a use: money changes as well, so a "g.base" notice
    // stands between the change and the reply.
    ASSERT_EQ(out.size(), 3u);
    // One unit of 6001 sells for 20 copper, so three bring 60.
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), money + 3 * 20);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(held(6001), before - 3);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money + 60);
    // The whole rest: the goods leaves the bag.
    ask(41, "{\"pid\": 6001, \"count\": " + std::to_string(before - 3) + "}");
    EXPECT_EQ(held(6001), 0);
    const Value now = record();
    const ValueRef bag = now["bag"];
    // held() would also give 0 for an entry left behind with count 0, so the entries themselves
    // are searched.
    for (size_t i = 0; i < bag.size(); ++i) EXPECT_NE(bag[i]["i"].asInt(), 6001);
}

TEST_F(WandererBag, RefusalsChangeNothing) {
    // Taken once for the whole table. The cases run one after another on the same peer, so a
    // change made by any of them would still show in the comparison at the end, unless a later
    // case undid it.
    const Value before = record();
    const struct {
        int cmd;
        const char* members;
        const char* desp;
    } cases[] = {
        {39, R"({"pid": 6001})", "该物品不能直接使用"},
        {39, R"({"pid": 9999})", "背包中没有该物品"},
        {39, R"({"pid": "5004"})", "请求参数错误：pid"},
        {41, R"({"pid": 6001, "count": 0})", "出售数量不正确"},
        {41, R"({"pid": 6001, "count": -2})", "出售数量不正确"},
        {41, R"({"pid": 6001, "count": 26})", "出售数量不正确"},
        {41, R"({"pid": 9999, "count": 1})", "出售数量不正确"},
        {41, R"({"pid": 6001})", "请求参数错误：count"},
    };
    for (const auto& c : cases) {
        // The text form of pid, "5004", is refused as a bad parameter although the number 5004 is
        // usable: numbers in quotes are not converted.
        const std::vector<Value> out = ask(c.cmd, c.members);
        // A refusal sends neither a change nor a notice. The request is printed on failure to tell
        // which row it was.
        ASSERT_EQ(out.size(), 1u) << c.members;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.members;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.members;
    }
    EXPECT_EQ(record(), before);
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The forge's enhancement (281) and tier advance (282) on the wanderer, whose worn pieces, bag
// and role a test may set first.
class WandererForge : public ::testing::Test {
protected:
    // `edit` changes the items area's part of the role; `money` the copper of the commerce part.
    void start(const std::function<void(Value& player)>& edit = {}, std::optional<int> money = std::nullopt) {
        // The edits are made on this data before the peer is built from it; a later edit of `data`
        // is not part of the test's setup.
        Value data = peertest::gamePeerData();
        // Walks from the area through "roles" and "qk_wanderer/1" to "player" and applies the
        // change there. The area is a parameter because items and money sit in different areas'
        // parts of the role.
        auto player = [&data](const char* area, const std::function<void(Value&)>& change) {
            data.update(area, [&](Value& part) {
                part.update("roles", [&](Value& roles) { roles.update("qk_wanderer/1", [&](Value& r) { r.update("player", change); }); });
            });
        };
        if (edit) player("items", edit);
        // Tests whether a value was given, not whether it is non-zero, so 0 sets an empty purse
        // while nullopt leaves the shipped copper.
        if (money) player("commerce", [&](Value& p) { p.update("gBase", [&](Value& b) { b.set("money", *money); }); });
        // Replaces the peer of an earlier start() in the same test, so nothing carries over
        // between cases except id_, which keeps counting.
        peer_ = std::make_unique<GamePeer>(data, "salt");
        const std::vector<Value> login = answered(peertest::loginRequest("qk_wanderer"));
        ASSERT_FALSE(login.empty());
        ASSERT_EQ(login.back()["result"].asInt(-1), 0);
    }
    // What the peer answers, without the chat it sends on its own.
    std::vector<Value> answered(const Value& request) {
        std::vector<Value> out;
        for (Value& message : peertest::exchange(*peer_, 1, request)) {
            if (!message.has("chat")) out.push_back(std::move(message));
        }
        return out;
    }
    // Sends the members with the command and the next id. id_ then names the latest request, which
    // changeNoticeThenSuccess() relies on.
    std::vector<Value> ask(int cmd, const std::string& members) {
        Value request = testkit::json(members);
        request.set("cmd", cmd).set("id", ++id_);
        return answered(request);
    }
    std::vector<Value> enhance(const std::string& members) { return ask(281, members); }
    std::vector<Value> advance(const std::string& members) { return ask(282, members); }
    // A forge success: the change of the worn pieces, bag and purse, the notice, then the reply.
    ::testing::AssertionResult changeNoticeThenSuccess(const std::vector<Value>& out) const {
        // The size is checked first so that the three indexes below exist. Each mismatch returns
        // the offending message as text, which shows at the caller's ASSERT_TRUE.
        if (out.size() != 3) return ::testing::AssertionFailure() << out.size() << " messages";
        if (out[0]["playerData"].keys() != std::vector<std::string>{"bag", "equip", "gBase"}) {
            return ::testing::AssertionFailure() << "first " << out[0].toCompactString();
        }
        if (out[1]["notice"].asString() != "g.base") return ::testing::AssertionFailure() << "second " << out[1].toCompactString();
        // The id must be that of the last request sent, so this check has to follow directly on
        // the ask that produced `out`.
        if (out[2]["result"].asInt(-1) != 0 || out[2]["id"].asInt() != id_) {
            return ::testing::AssertionFailure() << "reply " << out[2].toCompactString();
        }
        return ::testing::AssertionSuccess();
    }
    Value record() { return peer_->role("qk_wanderer", 1)->record; }
    // Worn pieces are keyed by the slot number as text, so slot 2 is read from "2".
    Value piece(int slot) { return record()["equip"][std::to_string(slot)]; }
    long long held(int goods) { return gamepeer::bagCount(record()["bag"], goods); }

    // Null until start() is called; record(), piece(), held() and the requests all need it.
    std::unique_ptr<GamePeer> peer_;
    int id_ = 10;
};

TEST_F(WandererForge, ASureStepRaisesThePieceAndTakesItsScaledCostsBeforeTheReply) {
    start();
    ASSERT_EQ(piece(2)["q"].asInt(), 0);
    const int money = record()["gBase"]["money"].asInt();
    const long long material = held(6001);
    const std::vector<Value> out = enhance(R"({"equipPos": 2})");
    ASSERT_TRUE(changeNoticeThenSuccess(out));
    EXPECT_EQ(piece(2)["q"].asInt(), 1);
    EXPECT_EQ(piece(2)["l"].asInt(), 0);
    // Enhancement raises "q" and leaves the goods number as it was; only an advance changes "i".
    EXPECT_EQ(piece(2)["i"].asInt(), 3201);
    EXPECT_EQ(held(6001), material - 1);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money - 200);
    EXPECT_EQ(out[0]["playerData"]["equip"], record()["equip"]);
    // The weapon's factor 1.5 scales its +12 step: 2 of 6002 to 3, 2600 copper to 3900.
    const long long steel = held(6002);
    enhance(R"({"equipPos": 1})");
    // Only the costs of this second try are checked, not its result. The purse has then paid 200
    // for the first step and 3900 for this one.
    EXPECT_EQ(held(6002), steel - 3);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money - 200 - 3900);
}

TEST_F(WandererForge, RefusalsChangeNothing) {
    const struct {
        const char* what;
        // Left empty, it makes start() keep the shipped items part.
        std::function<void(Value&)> edit;
        const char* request;
        const char* desp;
        // The row with 199 is one copper below the 200 that slot 2's first step costs.
        std::optional<int> money;
    } cases[] = {
        {"no position", {}, R"({})", "请求参数错误：equipPos", {}},
        {"position as text", {}, R"({"equipPos": "2"})", "请求参数错误：equipPos", {}},
        {"position 0", {}, R"({"equipPos": 0})", "装备位置不正确", {}},
        {"position 9", {}, R"({"equipPos": 9})", "装备位置不正确", {}},
        {"an empty slot", [](Value& p) { p.update("equip", [](Value& e) { e.remove("3"); }); }, R"({"equipPos": 3})",
         "该位置没有装备", {}},
        {"+15", [](Value& p) { p.update("equip", [](Value& e) { e.update("2", [](Value& s) { s.set("q", 15); }); }); },
         R"({"equipPos": 2})", "装备已强化至满级", {}},
        {"copper one short", {}, R"({"equipPos": 2})", "铜钱不足", 199},
        {"no material", [](Value& p) { p.set("bag", testkit::json(R"([{"i": 6101, "c": 4}])")); }, R"({"equipPos": 2})",
         "强化材料不足", {}},
        {"the charm sent, none held", [](Value& p) { p.set("bag", testkit::json(R"([{"i": 6001, "c": 9}])")); },
         R"({"equipPos": 8, "baohu": 6101})", "保护符不足!", {}},
    };
    for (const auto& c : cases) {
        start(c.edit, c.money);
        // Read after start(), so the case's own edit is already in it and only what the request
        // does can make a difference.
        const Value before = record();
        // In the charm row the bag holds nine of 6001 but no 6101, so the refusal must name the
        // charm and not the material.
        const std::vector<Value> out = enhance(c.request);
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.what;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.what;
        EXPECT_EQ(record(), before) << c.what;
    }
}

TEST_F(WandererForge, TriesSucceedByTheSeededDrawsAndFailuresDropALevelUnlessKept) {
    // Plenty of everything; each try on the ring (tier 0, +1 at start) is checked against its
    // own level: up with luck cleared, or one luck more and one level down (not at +5 and
    // +10, not with the charm, which each try with "baohu" takes).
    start([](Value& p) { p.set("bag", testkit::json(R"([{"i": 6001, "c": 9999}, {"i": 6002, "c": 9999}, {"i": 6101, "c": 9999}])")); },
          100000000);
    int successes = 0;
    int drops = 0;
    int kept = 0;
    for (int n = 0; n < 60; ++n) {
        const Value before = piece(8);
        const int level = before["q"].asInt();
        // At +15 a request is refused rather than tried, which would break the checks below, so
        // the loop ends early there.
        if (level >= 15) break;
        // Sends the charm on tries 0, 3, 6 and so on, but not at +0, +5 or +10. A level kept at +5
        // or +10 therefore shows the rule of that level and not the charm's work.
        const bool charm = n % 3 == 0 && level != 0 && level != 5 && level != 10;
        const long long charms = held(6101);
        const std::vector<Value> out = enhance(charm ? R"({"equipPos": 8, "baohu": 6101})" : R"({"equipPos": 8})");
        const Value after = piece(8);
        // Stands before the split by outcome: the charm is used up by a success as well as by a
        // failure.
        EXPECT_EQ(held(6101), charms - (charm ? 1 : 0)) << n;
        if (out.back()["result"].asInt(-1) == 0) {
            ++successes;
            EXPECT_EQ(after["q"].asInt(), level + 1) << n;
            EXPECT_EQ(after["l"].asInt(), 0) << n;
            continue;
        }
        // Result 2 is a try that was made and failed, while 1 is a refusal; a shortage during the
        // loop would show up here.
        EXPECT_EQ(out.back()["result"].asInt(), 2) << n;
        EXPECT_EQ(GB2312ToUTF8(out.back()["desp"].asString()), "强化失败") << n;
        EXPECT_EQ(after["l"].asInt(), before["l"].asInt() + 1) << n;
        const bool keeps = charm || level == 5 || level == 10;
        // From +7 without the charm a failure leads to +6; with it, or from +5, the level stays.
        // Luck has grown by one in both cases.
        EXPECT_EQ(after["q"].asInt(), keeps ? level : level - 1) << n;
        ++(keeps ? kept : drops);
    }
    // Each outcome must have come up at least once, otherwise its branch above would have checked
    // nothing.
    EXPECT_GT(successes, 0);
    EXPECT_GT(drops, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(WandererForge, FullLuckSucceedsForSure) {
    // Every piece at +14 (a 30% step) with its luck at the step's maximum of 10: all eight rise.
    start([](Value& p) {
        p.update("equip", [](Value& e) {
            // The slots run from 1 to 8, the same range the position refusals mark from outside
            // with 0 and 9.
            for (int slot = 1; slot <= 8; ++slot) e.update(std::to_string(slot), [](Value& s) { s.set("q", 14).set("l", 10); });
        });
        p.set("bag", testkit::json(R"([{"i": 6002, "c": 99}])"));
    }, 1000000);
    // At 30% each, eight successes in a row would come by chance in about 0.0066% of runs (0.3 to
    // the eighth power), so a pass shows that full luck decides.
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(enhance("{\"equipPos\": " + std::to_string(slot) + "}").back()["result"].asInt(-1), 0) << slot;
        EXPECT_EQ(piece(slot)["q"].asInt(), 15) << slot;
    }
}

// Synthesis (307) on the same role: the product of a recipe of the client's table, made
// "maxNum" times.
using WandererSynthesis = WandererForge;

TEST_F(WandererSynthesis, ASuccessTakesMaterialsAndCopperTimesTheCountBeforeTheReply) {
    start();
    const int money = record()["gBase"]["money"].asInt();
    const long long salve = held(5001), pill = held(5002), made = held(5004);
    // 5004: four of 5001 and two of 5002 for 200 copper each.
    const std::vector<Value> out = ask(307, R"({"goodsId": 5004, "maxNum": 3})");
    ASSERT_EQ(out.size(), 3u);
    // No "equip" here, unlike a forge success, so changeNoticeThenSuccess() cannot serve for
    // synthesis.
    EXPECT_EQ(out[0]["playerData"].keys(), (std::vector<std::string>{"bag", "gBase"}));
    EXPECT_EQ(out[0]["playerData"]["bag"], record()["bag"]);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), money - 600);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(out[2]["id"].asInt(), id_);
    EXPECT_EQ(GB2312ToUTF8(out[2]["desp"].asString()), "合成成功");
    // Three products take 3 * 4 = 12 of 5001, 3 * 2 = 6 of 5002 and 3 * 200 = 600 copper.
    EXPECT_EQ(held(5001), salve - 12);
    EXPECT_EQ(held(5002), pill - 6);
    EXPECT_EQ(held(5004), made + 3);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money - 600);
}

TEST_F(WandererSynthesis, AProductOfTwoRecipesIsMadeFromTheOneTheBagHolds) {
    // 8402 is made from ten of 7402 in one group and from five of 7311 and 7314 in another;
    // the wanderer holds no 7402.
    start();
    // Without any 7402 the first group cannot be met, so a success must come from the second.
    ASSERT_EQ(held(7402), 0);
    const long long sword = held(7311), petal = held(7314);
    EXPECT_EQ(ask(307, R"({"goodsId": 8402, "maxNum": 1})").back()["result"].asInt(-1), 0);
    EXPECT_EQ(held(7311), sword - 5);
    EXPECT_EQ(held(7314), petal - 5);
    // Exactly one in the bag; the first making used up enough of 7311 or 7314 that the same
    // request now fails.
    EXPECT_EQ(held(8402), 1);
    // With neither recipe's materials: refused as short of materials.
    EXPECT_EQ(GB2312ToUTF8(ask(307, R"({"goodsId": 8402, "maxNum": 1})").back()["desp"].asString()), "材料不足，无法合成！");
}

TEST_F(WandererSynthesis, RefusalsChangeNothing) {
    const struct {
        // Two products cost 400 copper, so 399 is one short. A row with nullopt keeps the shipped
        // purse, so that the refusal comes from something else.
        std::optional<int> money;
        const char* request;
        const char* desp;
    } cases[] = {
        {399, R"({"goodsId": 5004, "maxNum": 2})", "铜钱不足，无法合成！"},
        {0, R"({"goodsId": 5004, "maxNum": 1})", "铜钱不足，无法合成！"},
        {std::nullopt, R"({"goodsId": 5004, "maxNum": 5})", "材料不足，无法合成！"},
        {std::nullopt, R"({"goodsId": 5003, "maxNum": 1})", "材料不足，无法合成！"},
        {std::nullopt, R"({"goodsId": 9999, "maxNum": 1})", "没有该配方"},
        {std::nullopt, R"({"goodsId": 6001, "maxNum": 1})", "没有该配方"},  // a material, made by nothing
        {std::nullopt, R"({"goodsId": 5004, "maxNum": 0})", "合成数量不正确"},
        {std::nullopt, R"({"goodsId": 5004, "maxNum": -3})", "合成数量不正确"},
        {std::nullopt, R"({"goodsId": 5004})", "请求参数错误：maxNum"},
        {std::nullopt, R"({"goodsId": "5004", "maxNum": 1})", "请求参数错误：goodsId"},
    };
    for (const auto& c : cases) {
        // Every row gets its own peer, because the purse differs from row to row.
        start({}, c.money);
        const Value before = record();
        const std::vector<Value> out = ask(307, c.request);
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.request;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.request;
        EXPECT_EQ(record(), before) << c.request;
    }
    // Copper for exactly the fees is enough.
    start({}, 400);
    EXPECT_EQ(ask(307, R"({"goodsId": 5004, "maxNum": 2})").back()["result"].asInt(-1), 0);
    // Paying the last copper is allowed: the purse ends at 0.
    EXPECT_EQ(record()["gBase"]["money"].asInt(), 0);
}

// The role at level 95 with a bag for the weapon's advance (tier 3 to 4, factor 1.5: 4 of 6911
// to 6, 8 of 6900 to 12, 4000 copper to 6000).
void highLevelWith(Value& p, const char* bag) {
    // Replaces both members whole: "gRole" holds nothing but the level, and the bag just the goods
    // given. At level 95 the level does not refuse, so the material rows can reach their own
    // refusal.
    p.set("gRole", testkit::json(R"({"lev": 95})"));
    p.set("bag", testkit::json(bag));
}

TEST_F(WandererForge, AnAdvanceTurnsThePieceIntoItsNextTierAndTakesTheCombinedNeedOfOneGoods) {
    // The trousers (slot 5, tier 1, +3): both materials are 6900, 2 + 4 at factor 1 = 6; 2000 copper.
    start([](Value& p) { p.update("equip", [](Value& e) { e.update("5", [](Value& s) { s.set("l", 2); }); }); });
    const int money = record()["gBase"]["money"].asInt();
    // The need of 6 is taken from 11, which leaves the 5 checked below.
    ASSERT_EQ(held(6900), 11);
    const std::vector<Value> out = advance(R"({"equipPos": 5})");
    ASSERT_TRUE(changeNoticeThenSuccess(out));
    EXPECT_EQ(piece(5)["i"].asInt(), 3502);
    // The enhancement and the luck pass over to the new piece. The luck was set to 2 at the start
    // so that a reset to 0 would be noticed.
    EXPECT_EQ(piece(5)["q"].asInt(), 3);
    EXPECT_EQ(piece(5)["l"].asInt(), 2);
    EXPECT_EQ(held(6900), 5);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money - 2000);
    EXPECT_EQ(out[0]["playerData"]["equip"], record()["equip"]);
    // 3502 to tier 3 wants level 30: the wanderer is at 23.
    EXPECT_EQ(GB2312ToUTF8(advance(R"({"equipPos": 5})").back()["desp"].asString()), "人物等级不足");
}

TEST_F(WandererForge, AnAdvanceWithTwoMaterialsTakesEachScaledNeed) {
    // One 6911 more than the 6 needed, with 6900 and copper exact, so the remains must be 1, 0 and
    // 0.
    start([](Value& p) { highLevelWith(p, R"([{"i": 6911, "c": 7}, {"i": 6900, "c": 12}])"); }, 6000);
    ASSERT_EQ(advance(R"({"equipPos": 1})").back()["result"].asInt(-1), 0);
    EXPECT_EQ(piece(1)["i"].asInt(), 3102);
    EXPECT_EQ(piece(1)["q"].asInt(), 12);
    EXPECT_EQ(held(6911), 1);
    EXPECT_EQ(held(6900), 0);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), 0);
}

TEST_F(WandererForge, AdvanceRefusalsChangeNothing) {
    const auto wear = [](const char* slot, int goods) {
        // The outer function copies its captures, since it is kept in the table and runs after
        // wear() has returned. The inner ones may use references, as they run within its call.
        return [=](Value& p) { p.update("equip", [&](Value& e) { e.update(slot, [&](Value& s) { s.set("i", goods); }); }); };
    };
    const struct {
        const char* what;
        std::function<void(Value&)> edit;
        const char* request;
        // Three different causes share one text: tier 9 itself, a piece with no next tier, and a
        // goods number without a record.
        const char* desp;
        // The two rows with 6000 have exactly the copper the weapon needs and one material exact,
        // the other one short: 5 of 6911 against 6, or 11 of 6900 against 12.
        std::optional<int> money;
    } cases[] = {
        {"no position", {}, R"({})", "请求参数错误：equipPos", {}},
        {"position 0", {}, R"({"equipPos": 0})", "装备位置不正确", {}},
        {"position 9", {}, R"({"equipPos": 9})", "装备位置不正确", {}},
        {"an empty slot", [](Value& p) { p.update("equip", [](Value& e) { e.remove("3"); }); }, R"({"equipPos": 3})",
         "该位置没有装备", {}},
        {"tier 9", {}, R"({"equipPos": 2})", "装备已进阶至最高品阶", {}},
        {"no next tier below 9", {}, R"({"equipPos": 8})", "装备已进阶至最高品阶", {}},
        {"a goods without a record", wear("5", 3999), R"({"equipPos": 5})", "装备已进阶至最高品阶", {}},
        {"below the level", {}, R"({"equipPos": 3})", "人物等级不足", {}},
        {"copper one short", {}, R"({"equipPos": 5})", "铜钱不足", 1999},
        {"one goods: each need held, the combined one not",
         [](Value& p) { p.set("bag", testkit::json(R"([{"i": 6900, "c": 5}])")); }, R"({"equipPos": 5})", "进阶材料不足", {}},
        {"the special material short",
         [](Value& p) { highLevelWith(p, R"([{"i": 6911, "c": 5}, {"i": 6900, "c": 12}])"); }, R"({"equipPos": 1})",
         "进阶材料不足", 6000},
        {"the common material short",
         [](Value& p) { highLevelWith(p, R"([{"i": 6911, "c": 6}, {"i": 6900, "c": 11}])"); }, R"({"equipPos": 1})",
         "进阶材料不足", 6000},
    };
    for (const auto& c : cases) {
        // A fresh peer for each row, since the edits replace the worn pieces, the bag or the
        // level.
        start(c.edit, c.money);
        const Value before = record();
        const std::vector<Value> out = advance(c.request);
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.what;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.what;
        EXPECT_EQ(record(), before) << c.what;
    }
}

}  // namespace
}  // namespace vek
