// The game-server peer's events (100, 101, 102) from the commerce area's events block and the
// wanderer's mail (47, 48, 49, 61): the open list, an event's record with the role's claims, the
// claims and their refusals with the new "g.activitiesDrawNum", and the mail list, detail,
// collection with its player-data change and follow-up mail, and deletion.

#include <gtest/gtest.h>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// All requests share this session, the repeated logins included.
constexpr int kSession = 1;

// The login's messages are kept because the claim lists are pushed there, before a test sends
// anything. Ids count up from 10, so the first command carries 11 and cannot be mistaken for the
// login, which uses 2.
class EventsAndMailPeer : public ::testing::Test {
protected:
    EventsAndMailPeer() : peer_(peertest::gamePeerData(), "salt") { loginMessages_ = send(peertest::loginRequest("qk_wanderer")); }

    std::vector<Value> send(const Value& request) { return peertest::exchange(peer_, kSession, request); }
    // The number and the id are set after the members are parsed. Each call moves the id on, so
    // reply() fits only the messages of the latest command.
    std::vector<Value> command(int cmd, const std::string& members = "{}") {
        Value request = testkit::json(members);
        request.set("cmd", cmd);
        request.set("id", ++id_);
        request.set("cid", 2005);
        return send(request);
    }
    // The reply among the messages (the one carrying the request's id).
    Value reply(const std::vector<Value>& messages) const {
        for (const Value& m : messages) {
            if (m["id"].asInt(-1) == id_) return m;
        }
        // The failure is recorded but the test runs on; the empty object lets the reads that
        // follow fall back to their defaults.
        ADD_FAILURE() << "no reply";
        return Value::object();
    }
    // Gives null when the push is absent, which the refused first-recharge claims rely on.
    static Value pushOf(const std::vector<Value>& messages, const std::string& name) {
        for (const Value& m : messages) {
            if (m["push"].asString() == name) return Value(m["value"]);
        }
        return Value();
    }
    // Asks the peer again, so the row shows what was stored and not what a claim's reply said. It
    // sends a command of its own and so moves the id on.
    Value row(int event, int order) {
        const Value record = reply(command(102, R"({"activitiesId": )" + std::to_string(event) + "}"))["activitiesMsg"];
        for (size_t k = 0; k < record["consumptions"].size(); ++k) {
            if (record["consumptions"][k]["orderId"].asInt() == order) return Value(record["consumptions"][k]);
        }
        return Value();
    }
    // The request names the row "oreder", while the rows in an event's record carry "orderId". The
    // two spellings belong to different messages and are not interchangeable.
    Value claim(int event, int order) {
        return reply(command(101, R"({"activitiesId": )" + std::to_string(event) + R"(, "oreder": )" + std::to_string(order) + "}"));
    }

    GamePeer peer_;
    std::vector<Value> loginMessages_;
    int id_ = 10;
};

TEST_F(EventsAndMailPeer, TheOpenEventsAndTheirRecordsWithGoodsOfTheClientsTables) {
    // These are the events that have something to claim at login, by event number and not by row.
    EXPECT_EQ(pushOf(loginMessages_, "g.activitiesDrawNum"), testkit::json("[4, 302, 401, 402]"));
    const Value list = reply(command(100));
    EXPECT_EQ(list["result"].asInt(), 0);
    std::vector<int> open;
    for (size_t k = 0; k < list["activitiesIsOpen"].size(); ++k) {
        if (list["activitiesIsOpen"][k]["state"].asInt() == 1) open.push_back(list["activitiesIsOpen"][k]["id"].asInt());
    }
    // The ids are gathered in the order of the reply, so event 2 has to come last.
    EXPECT_EQ(open, (std::vector<int>{1, 4, 6, 302, 303, 306, 401, 402, 404, 2}));

    const Value prop = testkit::json("{}");
    // Event 3 is not among the open ones and still has a record, whereas event 1 is open and is
    // refused one below. Being open and having a record are separate matters.
    for (int event : {2, 3, 4, 6, 302, 303, 306, 401, 402, 404}) {
        const Value record = reply(command(102, R"({"activitiesId": )" + std::to_string(event) + "}"));
        ASSERT_EQ(record["result"].asInt(), 0) << event;
        EXPECT_EQ(record["activitiesMsg"]["activitiesId"].asInt(), event);
        EXPECT_FALSE(GB2312ToUTF8(record["activitiesMsg"]["icon"].asString()).empty());
        EXPECT_GT(record["activitiesMsg"]["consumptions"].size(), 0u) << event;
    }
    // The contest's rank bands and participation goods.
    const Value contest = reply(command(102, R"({"activitiesId": 404})"))["activitiesMsg"];
    for (const char* member : {"dayCondition", "weekCondition", "everyCondition"}) {
        EXPECT_GT(contest[member].size(), 0u) << member;
        EXPECT_GT(contest[member][0]["props"].size(), 0u) << member;
    }
    EXPECT_TRUE(contest["multiple"].isNumber());
    EXPECT_EQ(reply(command(102, R"({"activitiesId": 1})"))["result"].asInt(), 1);
    EXPECT_EQ(reply(command(102, R"({"activitiesId": "4"})"))["result"].asInt(), 1);
}

TEST_F(EventsAndMailPeer, AClaimableRowTurnsToTwoAndEverythingElseIsRefused) {
    const Value ok = claim(4, 2);
    EXPECT_EQ(ok["result"].asInt(), 0);
    EXPECT_EQ(GB2312ToUTF8(ok["desp"].asString()), "领取成功");
    EXPECT_EQ(ok["state"].asInt(), 2);
    EXPECT_EQ(row(4, 2)["state"].asInt(), 2);
    // In turn: the row claimed just above, a row already claimed in the data, a row whose
    // condition is not met, a row that event 4 lacks, and an event that does not exist.
    for (const auto& [event, order, text] : std::vector<std::tuple<int, int, std::string>>{
             {4, 2, "奖励已经领取"}, {4, 1, "奖励已经领取"}, {4, 3, "尚未达到领取条件"}, {4, 9, "奖励不存在"},
             {77, 1, "活动不存在"}}) {
        const Value refused = claim(event, order);
        EXPECT_EQ(refused["result"].asInt(), 1) << event << "/" << order;
        EXPECT_EQ(GB2312ToUTF8(refused["desp"].asString()), text);
    }
    // A single-recharge row counts its claims and stays claimable up to its bound of 3.
    EXPECT_EQ(claim(302, 1)["state"].asInt(), 1);
    // The data already holds one claim of this row. The claim above made it two and left the row
    // claimable; this one makes it three, reaches the bound and turns the state to 2.
    const Value last = claim(302, 1);
    EXPECT_EQ(last["state"].asInt(), 2);
    EXPECT_EQ(last["count"].asInt(), 3);
    EXPECT_EQ(row(302, 1)["count"].asInt(), 3);

    // The claims leave 401 and 402 to claim, pushed with the claim and at the next login.
    const std::vector<Value> messages = command(101, R"({"activitiesId": 401, "oreder": 1})");
    // Events 4 and 302 have dropped out since the login, while 401 remains after the request for
    // its first row.
    EXPECT_EQ(pushOf(messages, "g.activitiesDrawNum"), testkit::json("[401, 402]"));
    EXPECT_EQ(pushOf(send(peertest::loginRequest("qk_wanderer")), "g.activitiesDrawNum"), testkit::json("[401, 402]"));
}

// Event 301 is the first recharge: an earned tier turns to 2, its catalogue goods reach the bag
// and the new states are pushed, and kept for the next login.
TEST_F(EventsAndMailPeer, AnEarnedFirstRechargeTierIsClaimedOnceWithItsGoods) {
    // One state for each of the three tiers: 1 can be claimed, 0 is not yet earned, and 2 will
    // mean claimed.
    EXPECT_EQ(pushOf(loginMessages_, "g.firstChargeState"), testkit::json("[1, 0, 0]"));
    const std::vector<Value> messages = command(101, R"({"activitiesId": 301, "oreder": 1})");
    const Value answer = reply(messages);
    EXPECT_EQ(answer["result"].asInt(), 0);
    EXPECT_EQ(GB2312ToUTF8(answer["desp"].asString()), "领取成功");
    EXPECT_EQ(pushOf(messages, "g.firstChargeState"), testkit::json("[2, 0, 0]"));
    // The player-data change comes before the reply, so it is the first message.
    const Value change = messages.front()["playerData"];
    // Each count is what the bag held plus what the tier gives: 16 and 5 make 21, 0 and 10 make
    // 10, 15 and 5 make 20.
    for (const auto& [goods, held] : std::vector<std::pair<int, int>>{{5001, 16 + 5}, {6200, 0 + 10}, {2009, 15 + 5}}) {
        EXPECT_EQ(peertest::countInFirst(change["bag"], change["bag"].size(), goods), held) << goods;
    }
    // Tiers are numbered 1 to 3, so 0 and 4 lie just outside on either side.
    for (const auto& [order, text] : std::vector<std::pair<int, std::string>>{
             {1, "奖励已经领取"}, {2, "尚未达到领取条件"}, {0, "奖励不存在"}, {4, "奖励不存在"}}) {
        const std::vector<Value> refusedMessages = command(101, R"({"activitiesId": 301, "oreder": )" + std::to_string(order) + "}");
        const Value refused = reply(refusedMessages);
        EXPECT_EQ(refused["result"].asInt(), 1) << order;
        EXPECT_EQ(GB2312ToUTF8(refused["desp"].asString()), text);
        // A refusal changes no tier, so the states are not sent again.
        EXPECT_TRUE(pushOf(refusedMessages, "g.firstChargeState").isNull());
    }
    EXPECT_EQ(pushOf(send(peertest::loginRequest("qk_wanderer")), "g.firstChargeState"), testkit::json("[2, 0, 0]"));
}

TEST_F(EventsAndMailPeer, MailIsListedReadCollectedOnceAndDeletedOnlyWhenCollected) {
    const Value list = reply(command(47));
    ASSERT_EQ(list["list"].size(), 2u);
    EXPECT_EQ(GB2312ToUTF8(list["list"][0]["n"].asString()), "开服礼包");
    EXPECT_EQ(list["list"][0]["type"].asInt(), 1);
    EXPECT_EQ(list["list"][0]["get"].asInt(), 0);
    // The second mail is a plain letter, type 0, and has already been read.
    EXPECT_EQ(list["list"][1]["type"].asInt(), 0);
    EXPECT_EQ(list["list"][1]["v"].asInt(), 1);

    const Value detail = reply(command(48, R"({"i": 1})"));
    EXPECT_EQ(GB2312ToUTF8(detail["info"]["content"].asString()), "少侠，这是送给你的见面礼。");
    // The goods are still attached, so the mail cannot be deleted yet; the attempt below is
    // refused for the same reason.
    EXPECT_EQ(detail["info"]["canDelete"].asInt(), 0);
    EXPECT_EQ(detail["info"]["attach"]["money"].asInt(), 5000);
    // Opening the detail marks the mail as read.
    EXPECT_EQ(reply(command(47))["list"][0]["v"].asInt(), 1);
    EXPECT_EQ(reply(command(61, R"({"i": 1})"))["result"].asInt(), 1);

    const std::vector<Value> collected = command(49, R"({"i": 1})");
    const Value answer = reply(collected);
    EXPECT_EQ(answer["result"].asInt(), 0);
    EXPECT_EQ(answer["refresh"].asInt(), 1);
    const Value change = collected.front()["playerData"];
    // The 5000 attached to the mail are added to the wanderer's 128000, and the 10 attached goods
    // to the 25 in the bag.
    EXPECT_EQ(change["gBase"]["money"].asInt(), 128000 + 5000);
    EXPECT_EQ(peertest::countInFirst(change["bag"], change["bag"].size(), 6001), 25 + 10);
    EXPECT_EQ(reply(command(49, R"({"i": 1})"))["result"].asInt(), 1);

    const Value after = reply(command(47));
    // Collecting brought a third mail. It goes to the front, so the gift moves to index 1, while
    // requests still address it by its id.
    ASSERT_EQ(after["list"].size(), 3u);
    EXPECT_EQ(GB2312ToUTF8(after["list"][0]["n"].asString()), "江湖告示");
    EXPECT_EQ(after["list"][1]["get"].asInt(), 1);
    EXPECT_EQ(reply(command(61, R"({"i": 1})"))["result"].asInt(), 0);
    EXPECT_EQ(reply(command(61, R"({"i": 2})"))["result"].asInt(), 0);  // a letter counts as collected
    // Three mails less the two deleted leave the follow-up.
    EXPECT_EQ(reply(command(47))["list"].size(), 1u);
    EXPECT_EQ(reply(command(48, R"({"i": 1})"))["result"].asInt(), 1);
    // An id sent as text is refused even though a mail is left in the list.
    EXPECT_EQ(reply(command(48, R"({"i": "3"})"))["result"].asInt(), 1);
}

}  // namespace
}  // namespace vek
