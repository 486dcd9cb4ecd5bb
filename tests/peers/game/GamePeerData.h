#pragma once
// The game peer's shipped data folder, read and checked as the peer reads it at start, and a
// count over goods entries.

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

}  // namespace vek::peertest
