// The game peer's learning of an art (256) for the prepared wanderer (school 1): with the
// fragments, with the manual when they fall short, and the refusals.

#include <gtest/gtest.h>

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

using peertest::gamePeerData;

// Logs the wanderer in on session 1 and sends it raw JSON requests. study() asks for an art, while
// role() and learnedEntry() read the peer's stored record, so a test can compare the messages sent
// with what was really kept.
class StudyPeer : public ::testing::Test {
protected:
    // The data is a parameter so that a derived fixture can supply its own; the default lets
    // GoogleTest construct this one without arguments.
    explicit StudyPeer(Value data = gamePeerData()) : peer_(std::move(data), "salt") {}
    void SetUp() override { send(R"({"cmd": 9001, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})"); }

    // Gives the request a new id, hands it to the peer as text and parses each answer. A text that
    // does not parse fails the test, but the loop goes on to the next.
    std::vector<Value> send(const std::string& json) {
        Value request = testkit::json(json);
        request.set("id", ++id_);
        std::vector<Value> out;
        for (const std::string& text : peer_.handle(1, request.toCompactString())) {
            Value message;
            EXPECT_TRUE(Value::parse(text, message)) << text;
            out.push_back(message);
        }
        return out;
    }
    // Builds the request by joining text: study(305) sends {"cmd": 256, "kfId": 305}, with the id
    // as a number.
    std::vector<Value> study(int art) { return send(R"({"cmd": 256, "kfId": )" + std::to_string(art) + "}"); }
    // Returned by value, so a test can hold the role from before a command beside the one after
    // it. The peer must have the role, as the result is dereferenced unchecked.
    gamepeer::Role role() const { return *peer_.role("qk_wanderer", 1); }
    // The entry refers to the record of `r`, so `r` has to live as long as the entry is used. An
    // art not learned gives an empty reference, for which isObject() is false.
    ValueRef learnedEntry(const gamepeer::Role& r, int art) const {
        const ValueRef arts = r.record["gOutKF"];
        for (size_t i = 0; i < arts.size(); ++i) {
            if (arts[i]["_id"].asInt() == art) return arts[i];
        }
        return ValueRef();
    }

    GamePeer peer_;
    // Raised before use, so the login in SetUp() takes 11.
    int id_ = 10;
};

TEST_F(StudyPeer, AnArtIsLearnedAtTierOneWithItsFragmentsSpentAndTheChangeBeforeTheReply) {
    const struct {
        int art;
        int fragment;
        int spent;
    } cases[] = {{314, 7314, 12}, {304, 7304, 10}};  // a sword art and a component of ultimate 401
    for (const auto& c : cases) {
        // Taken anew for each case, since both arts are learned on the same peer and the second
        // starts from the first one's result.
        const gamepeer::Role before = role();
        const long long held = gamepeer::bagCount(before.record["bag"], c.fragment);
        // Checks the sample data first: without enough fragments the peer would rightly refuse,
        // and the later failures would mislead.
        ASSERT_GE(held, c.spent) << c.art;
        const std::vector<Value> out = study(c.art);
        ASSERT_EQ(out.size(), 2u) << c.art;
        EXPECT_EQ(out[1]["result"].asInt(-1), 0) << c.art;
        EXPECT_EQ(out[1]["kfId"].asInt(), c.art);
        const ValueRef change = out[0]["playerData"];
        ASSERT_TRUE(change.isObject()) << c.art;
        EXPECT_EQ(change["gOutKF"].size(), before.record["gOutKF"].size() + 1);

        const gamepeer::Role after = role();
        // The change carries the full list of arts and the full bag, not just the differences, so
        // both must equal the stored record.
        EXPECT_EQ(after.record["gOutKF"], change["gOutKF"]);
        EXPECT_EQ(after.record["bag"], change["bag"]);
        const ValueRef entry = learnedEntry(after, c.art);
        EXPECT_EQ(entry["_bigLev"].asInt(), 1);
        EXPECT_EQ(entry["_lev"].asInt(-1), 0);
        EXPECT_EQ(gamepeer::bagCount(after.record["bag"], c.fragment), held - c.spent);
        // Everything else in the bag stays.
        EXPECT_EQ(after.record["bag"].size() + (held == c.spent ? 1 : 0), before.record["bag"].size());
    }
}

TEST_F(StudyPeer, RefusalsNameWhyAndChangeNothing) {
    // Kept to compare the entire record once, after the seven refusals.
    const gamepeer::Role before = role();
    const struct {
        const char* request;
        const char* desp;
    } cases[] = {
        {R"({"cmd": 256})", "请求参数错误：kfId"},
        {R"({"cmd": 256, "kfId": "314"})", "请求参数错误：kfId"},
        {R"({"cmd": 256, "kfId": 999})", "武学不存在"},
        {R"({"cmd": 256, "kfId": -1})", "武学不存在"},
        {R"({"cmd": 256, "kfId": 311})", "已学会该武学"},
        {R"({"cmd": 256, "kfId": 312})", "门派不符，无法学习"},  // a blade art for a sword school
        {R"({"cmd": 256, "kfId": 305})", "残卷不足"},
    };
    for (const auto& c : cases) {
        const std::vector<Value> out = send(c.request);
        // A refusal is a single message, with no player-data change before it.
        ASSERT_EQ(out.size(), 1u) << c.request;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.request;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.request;
    }
    EXPECT_EQ(role().record, before.record);
}

// The wanderer with the manual of 305 and too few of its fragments.
class ManualStudy : public StudyPeer {
protected:
    // Static because the constructor calls it for the base class's argument, before any part of
    // the object exists.
    static Value data() {
        Value all = gamePeerData();
        all.update("items", [](Value& items) {
            items.update("roles", [](Value& roles) {
                roles.update("qk_wanderer/1", [](Value& part) {
                    part.update("player", [](Value& player) {
                        // Replaces the whole bag: two fragments (7305), too few for the art, one
                        // manual (8305) and an unrelated item that must stay untouched.
                        player.set("bag", testkit::json(R"([{"i": 7305, "c": 2}, {"i": 8305, "c": 1}, {"i": 5001, "c": 3}])"));
                    });
                });
            });
        });
        return all;
    }
    ManualStudy() : StudyPeer(data()) {}
};

TEST_F(ManualStudy, AManualTeachesTheArtWhenTheFragmentsFallShort) {
    const std::vector<Value> out = study(305);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    // The manual alone pays: its only copy goes and the entry with it, while the two fragments are
    // not used up.
    EXPECT_EQ(role().record["bag"], testkit::json(R"([{"i": 7305, "c": 2}, {"i": 5001, "c": 3}])"));
    EXPECT_TRUE(learnedEntry(role(), 305).isObject());
    // Without it, the second try is refused.
    EXPECT_EQ(GB2312ToUTF8(study(305).back()["desp"].asString()), "已学会该武学");
}

}  // namespace
}  // namespace vek
