// The game-server peer's chat (command 80): who each channel reaches, the sender taken from
// the session, the refusals, the chatters' answers and the system line after a login.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Logs three players into one peer, two of them in the same faction, and checks who receives each
// chat message. What the peer sends back to the speaking session is returned by say, while
// messages owed to the other sessions wait in the outbox until takeOutbox collects them. A
// delivery test therefore looks in both places. Reading the outbox also clears the way for the
// next step, so a later check for an empty outbox covers only the requests made since.
constexpr int kWanderer = 1;
constexpr int kFriend = 2;  // the wanderer's faction
constexpr int kLoner = 3;   // no faction

std::string gb(const std::string& utf8) { return UTF8ToGB2312(utf8); }

Value chatData() {
    std::string error;
    std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    // A failed read is reported but does not stop the run. The empty object below then stands in,
    // so the optional is never dereferenced without a value.
    EXPECT_TRUE(data) << error;
    Value all = data ? *data : Value::object();
    all.update("social", [](Value& social) {
        social.update("roles", [](Value& roles) {
            // Faction "1" is the wanderer's, which makes these two hear each other on the faction
            // channel. The loner's entry has no state and so no faction.
            roles.set("qk_friend/1", testkit::json(R"({"name": "乙", "state": {"faction": "1"}})"));
            roles.set("qk_loner/1", testkit::json(R"({"name": "丙"})"));
        });
    });
    return all;
}

// The constructor logs all three in and then empties the outbox. Without that last step, messages
// left from the logins could be counted as deliveries by the first check of a test.
class SocialChat : public ::testing::Test {
protected:
    SocialChat() : peer_(chatData(), "salt") {
        login(kWanderer, "qk_wanderer");
        login(kFriend, "qk_friend");
        login(kLoner, "qk_loner");
        peer_.takeOutbox();
    }

    std::vector<Value> send(int session, const Value& request) { return peertest::exchange(peer_, session, request); }
    std::vector<Value> login(int session, const std::string& plat) { return send(session, peertest::loginRequest(plat)); }
    std::vector<Value> say(int session, int channel, const std::string& textUtf8, const std::string& receiverUtf8 = "") {
        // The request claims a false sender in "s". The tests expect the session's own name in its
        // place, so this would expose a peer that trusted the field.
        Value request = testkit::json(R"({"cmd": 80, "id": 40, "cid": 2005, "s": "someone.else"})");
        request.set("t", channel);
        request.set("c", gb(textUtf8));
        // An empty receiver leaves "r" out altogether, which is how the private message without a
        // receiver is made.
        if (!receiverUtf8.empty()) request.set("r", gb(receiverUtf8));
        return send(session, request);
    }
    // Chat messages of a message list, as {"t", "s", "c"[, "r"]}.
    static std::vector<Value> chats(const std::vector<Value>& messages) {
        std::vector<Value> out;
        for (const Value& m : messages) {
            if (m.has("chat")) out.push_back(Value(m["chat"]));
        }
        return out;
    }
    // Chat messages the last request owed to `session`.
    std::vector<Value> chatsFor(const std::vector<std::pair<int, std::string>>& outbox, int session) {
        // Works on an outbox the caller has already taken, so one taken outbox can be searched for
        // several sessions. Texts that do not parse or hold no chat are skipped.
        std::vector<Value> out;
        for (const auto& [id, text] : outbox) {
            Value v;
            if (id == session && Value::parse(text, v) && v.has("chat")) out.push_back(Value(v["chat"]));
        }
        return out;
    }
    // Builds an expected message in the form the peer sends, with the texts in GB2312. "r" is set
    // only when given, because an extra empty member would break the equality.
    static Value chat(int t, const std::string& senderUtf8, const std::string& textUtf8, const std::string& r = "") {
        Value c = Value::object();
        c.set("t", t);
        c.set("s", gb(senderUtf8));
        c.set("c", gb(textUtf8));
        if (!r.empty()) c.set("r", gb(r));
        return c;
    }

    GamePeer peer_;
};

TEST_F(SocialChat, AWorldMessageReachesEveryoneUnderTheSessionsOwnNameAndAChatterAnswers) {
    const std::vector<Value> out = say(kWanderer, 1, "大家好/smile001");
    ASSERT_FALSE(out.empty());
    // Chat before the reply, the reply (no "desp") last.
    EXPECT_EQ(out.back()["id"].asInt(), 40);
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_FALSE(out.back().has("desp"));
    // The sender is left blank here because the true name is read from the role's record below.
    // Only the text of this value is compared.
    const Value own = chat(1, "", "大家好/smile001");
    const Value answer = chat(1, "萧远山.s1", "少侠好，江湖路远，一路小心！");
    const std::vector<Value> mine = chats(out);
    // The speaker gets two messages: their own line back, then the chatter's answer.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]["s"], peer_.role("qk_wanderer", 1)->record["gRole"]["player"]);
    EXPECT_EQ(mine[0]["c"], own["c"]);
    EXPECT_EQ(mine[1], answer);
    const auto outbox = peer_.takeOutbox();
    for (int other : {kFriend, kLoner}) {
        const std::vector<Value> got = chatsFor(outbox, other);
        ASSERT_EQ(got.size(), 2u) << other;
        EXPECT_EQ(got[0], mine[0]);
        EXPECT_EQ(got[1], answer);
    }
    // The speaker's copies came back with the reply, so nothing more may be waiting for that
    // session.
    EXPECT_TRUE(chatsFor(outbox, kWanderer).empty());
}

TEST_F(SocialChat, AFactionMessageReachesOnlyTheFactionsMembers) {
    const std::vector<Value> out = say(kFriend, 4, "集合");
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    // One message only: no chatter answers on the faction channel here.
    ASSERT_EQ(chats(out).size(), 1u);
    EXPECT_EQ(chats(out)[0], chat(4, "乙.s1", "集合"));
    const auto outbox = peer_.takeOutbox();
    EXPECT_EQ(chatsFor(outbox, kWanderer), chats(out));
    EXPECT_TRUE(chatsFor(outbox, kLoner).empty());

    // Without a faction: refused, nobody told.
    const std::vector<Value> refused = say(kLoner, 4, "集合");
    // The single message is the refusal itself, with no copy of the text sent back.
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.back()["result"].asInt(), 1);
    EXPECT_TRUE(peer_.takeOutbox().empty());
}

TEST_F(SocialChat, APrivateMessageReachesTheTwoEnds) {
    const std::vector<Value> out = say(kWanderer, 2, "你好", "乙.s1");
    EXPECT_EQ(out.back()["result"].asInt(-1), 0);
    ASSERT_EQ(chats(out).size(), 1u);
    EXPECT_EQ(chats(out)[0]["r"].asString(), gb("乙.s1"));
    EXPECT_EQ(chats(out)[0]["t"].asInt(), 2);
    const auto outbox = peer_.takeOutbox();
    // Both ends see the same message, "r" included, while the third player gets nothing.
    EXPECT_EQ(chatsFor(outbox, kFriend), chats(out));
    EXPECT_TRUE(chatsFor(outbox, kLoner).empty());

    // A sample player is known too: only the sender is told.
    const std::vector<Value> toChatter = say(kWanderer, 2, "久仰", "萧远山.s1");
    EXPECT_EQ(toChatter.back()["result"].asInt(-1), 0);
    EXPECT_EQ(chats(toChatter).size(), 1u);
    EXPECT_TRUE(peer_.takeOutbox().empty());

    // To no one the peer knows, or with no receiver at all.
    for (const std::vector<Value>& refused : {say(kWanderer, 2, "你好", "无此人.s1"), say(kWanderer, 2, "你好")}) {
        EXPECT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused.back()["result"].asInt(), 1);
        EXPECT_FALSE(refused.back()["desp"].asString().empty());
    }
    // Covers both refused messages at once, since the outbox was last taken before them.
    EXPECT_TRUE(peer_.takeOutbox().empty());
}

TEST_F(SocialChat, LongTextsOtherChannelsAndBadRequestsAreRefusedWithAText) {
    std::string hundred;
    // One hundred Chinese characters, two bytes each in GB2312, are the longest text tried that
    // passes. Adding a single "a" makes 101 characters or 201 bytes, and that is refused below.
    for (int i = 0; i < 100; ++i) hundred += "字";
    EXPECT_EQ(say(kWanderer, 1, hundred).back()["result"].asInt(-1), 0);
    // Drops what the accepted message sent to the others, so the final check for an empty outbox
    // concerns only the refusals.
    peer_.takeOutbox();
    for (const std::vector<Value>& refused :
         {say(kWanderer, 1, hundred + "a"), say(kWanderer, 0, "x"), say(kWanderer, 8, "x"), say(kWanderer, 16, "x")}) {
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused.back()["result"].asInt(), 1);
        EXPECT_FALSE(refused.back()["desp"].asString().empty());
    }
    // Three malformed requests: no channel, a channel given as a string, and a text that is a
    // number. Each must get exactly one refusal.
    for (const char* bad : {R"({"cmd": 80, "id": 41, "c": "x"})", R"({"cmd": 80, "id": 41, "t": "1", "c": "x"})",
                            R"({"cmd": 80, "id": 41, "t": 1, "c": 5})"}) {
        const std::vector<Value> refused = send(kWanderer, testkit::json(bad));
        ASSERT_EQ(refused.size(), 1u) << bad;
        EXPECT_EQ(refused.back()["result"].asInt(), 1) << bad;
    }
    EXPECT_TRUE(peer_.takeOutbox().empty());
}

TEST_F(SocialChat, ALoginIsFollowedByTheSystemLine) {
    // The constructor already logged this role in, so this is a second login on the same session,
    // and it gets the line as well.
    const std::vector<Value> out = login(kLoner, "qk_loner");
    ASSERT_GE(out.size(), 2u);
    const auto reply = std::find_if(out.begin(), out.end(), [](const Value& m) { return m.has("id"); });
    ASSERT_NE(reply, out.end());
    EXPECT_EQ((*reply)["result"].asInt(-1), 0);
    // The line comes after the reply.
    EXPECT_FALSE(out.back().has("id"));
    const Value system = out.back()["chat"];
    // The system line uses channel 8, the same one refused above when a player tries to speak on
    // it.
    EXPECT_EQ(system["t"].asInt(), 8);
    EXPECT_EQ(system["c"].asString(), gb("欢迎来到江湖，祝各位少侠武运昌隆！"));
    // A refused login gets no line.
    Value bad = testkit::json(R"({"cmd": 9001, "id": 3, "ticket": "", "s_id": 1, "plat_name": "qk_loner"})");
    EXPECT_TRUE(chats(send(kLoner, bad)).empty());
}

}  // namespace
}  // namespace vek
