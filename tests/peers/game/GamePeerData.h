#pragma once
// The game peer's shipped data folder, read and checked as the peer reads it at start, a count
// over goods entries, and one session's exchange with a peer.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "testkit/NetKit.h"

namespace vek::peertest {

inline Value gamePeerData() {
    std::string error;
    std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    EXPECT_TRUE(data) << error;
    return data ? *data : Value::object();
}

// How many of a goods the first `n` of a list of goods entries ({"i", "c"}) hold.
inline long long countInFirst(ValueRef entries, size_t n, int goods) {
    long long total = 0;
    for (size_t k = 0; k < n && k < entries.size(); ++k) {
        if (entries[k]["i"].asInt() == goods) total += entries[k]["c"].asInt();
    }
    return total;
}

// What the peer sends session `session` for `request`, parsed, in order.
inline std::vector<Value> exchange(GamePeer& peer, int session, const Value& request) {
    std::vector<Value> out;
    for (const std::string& text : peer.handle(session, request.toCompactString())) {
        Value v;
        EXPECT_TRUE(Value::parse(text, v));
        out.push_back(v);
    }
    return out;
}

// The login of platform account `plat` on server 1.
inline Value loginRequest(const std::string& plat) {
    Value request = Value::object();
    request.set("cmd", GamePeer::kLoginCommand);
    request.set("id", 2);
    request.set("ticket", "t");
    request.set("s_id", 1);
    request.set("plat_name", plat);
    return request;
}

// A session of the prepared wanderer, logged in on the shipped data: requests by command with
// their members as JSON text, the role as the peer holds it, its bag counts.
class WandererSession : public ::testing::Test {
protected:
    WandererSession() : peer_(gamePeerData(), "salt") {}
    void SetUp() override { ASSERT_EQ(answer(loginRequest("qk_wanderer")).back()["result"].asInt(-1), 0); }
    // Every message of the answer but the chat the server sends on its own; the reply last.
    std::vector<Value> answer(const Value& request) {
        std::vector<Value> out;
        for (Value& message : exchange(peer_, 1, request)) {
            if (!message.has("chat")) out.push_back(std::move(message));
        }
        return out;
    }
    std::vector<Value> ask(int cmd, const std::string& members = "{}") {
        Value request = testkit::json(members);
        request.set("cmd", cmd).set("id", ++id_);
        return answer(request);
    }
    Value reply(int cmd, const std::string& members = "{}") { return ask(cmd, members).back(); }
    ValueRef base() {
        role_ = peer_.role("qk_wanderer", 1)->record;
        return role_["gBase"];
    }
    long long held(int goods) {
        role_ = peer_.role("qk_wanderer", 1)->record;
        return countInFirst(role_["bag"], role_["bag"].size(), goods);
    }
    static std::string desp(ValueRef reply) { return GB2312ToUTF8(reply["desp"].asString()); }

    GamePeer peer_;
    Value role_;
    int id_ = 10;
};

// A peer with the wanderer logged in on session 1: requests are numbered from 1, send gives
// everything the peer answers, ask the reply itself.
class WandererPeer {
public:
    explicit WandererPeer(Value data) : peer_(std::move(data), "salt") {
        EXPECT_EQ(ask(R"({"cmd": 9001, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})")["result"].asInt(-1), 0);
    }
    std::vector<Value> send(const std::string& json) {
        Value request;
        EXPECT_TRUE(Value::parse(json, request)) << json;
        request.set("id", ++id_);
        return exchange(peer_, 1, request);
    }
    Value ask(const std::string& json) {
        for (const Value& message : send(json)) {
            if (message["id"].asInt() == id_) return message;
        }
        return Value();
    }

    GamePeer peer_;
    int id_ = 0;
};

}  // namespace vek::peertest
