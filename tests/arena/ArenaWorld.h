#pragma once
// The arena screen on the shipped client: reached through the return road of an arena fight
// (addUIType 10) over the real hub, with the server time and the device clock fixed, and a
// sample info reply of three opponents.

#include <ctime>
#include <optional>
#include <string>

#include "arena/ArenaMainLayer.h"
#include "arena/ArenaPlayerCell.h"
#include "arena/ShippedWorld.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "host/base/DeviceClock.h"
#include "host/services/text/TextConversion.h"

namespace vek::arenatest {

// 2026-12-26 12:00:00 UTC.
inline constexpr long long kNow = 1798286400;

// A server time text `seconds` after kNow.
inline std::string serverText(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(kNow + seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// An opponent entry as the server writes it.
inline Value enemy(const std::string& nameUtf8, int rank, int power = 1000, int lev = 20, int head = 2) {
    Value e = Value::object();
    e.set("rank", rank);
    e.set("maxRank", rank);
    e.set("player", UTF8ToGB2312(nameUtf8));
    e.set("lev", lev);
    e.set("head", head);
    e.set("power", power);
    e.set("wins", 7);
    return e;
}

inline Value enemies(std::initializer_list<const char*> names, int firstRank = 10) {
    Value list = Value::array();
    int rank = firstRank;
    for (const char* name : names) list.append(enemy(name, rank++));
    return list;
}

// The info reply: rank 42, power 3210, `count` tries, the cooldown ending `cdIn` seconds from
// now (none when unset), three opponents.
inline Value infoReply(int count = 3, std::optional<long long> cdIn = std::nullopt) {
    Value reply = testkit::json(R"({"result": 0,
        "player": {"rank": 42, "maxRank": 30, "player": "hero.s1", "lev": 27, "head": 3, "power": 3210, "wins": 4},
        "award": {"rank": 42, "gold": 15, "money": 8000, "prestige": 90},
        "cdGold": 20, "buyGold": 30})");
    reply.set("count", count);
    if (cdIn) reply.set("cd", serverText(*cdIn));
    reply.set("enemys", enemies({"张三.s1", "李四.s2", "王五"}));
    return reply;
}

class ArenaWorld : public ShippedWorld {
public:
    explicit ArenaWorld(int vip = 0) : ShippedWorld(vip) {
        shareVekMgr().setServerTime(kNow);
        rt().get<DeviceClock>().setFixed(kNow);
    }

    // The return road of an arena fight; the screen standing, its info not answered yet.
    Ref<ArenaMainLayer> open() {
        EXPECT_TRUE(openScreen("addUIType", 10));
        return testkit::EngineKit::findFirst<ArenaMainLayer>(scene());
    }
    Ref<ArenaMainLayer> openWith(const Value& reply) {
        Ref<ArenaMainLayer> arena = open();
        EXPECT_TRUE(net.replyToLast(ArenaMainLayer::ARENA_INFO, reply));
        return arena;
    }

    static std::string title(const ArenaMainLayer& arena) {
        auto button = arena.getNodeAs<ControlButton>("turnBtn");
        return button ? button->getTitle() : "<none>";
    }
    static std::string text(const LayoutScreen& screen, const char* member) {
        auto label = screen.getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
};

}  // namespace vek::arenatest
