#pragma once
// The game peer's shipped data folder, read and checked as the peer reads it at start, a count
// over goods entries, and one session's exchange with a peer.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "peers/game/GamePeer.h"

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

}  // namespace vek::peertest
