#pragma once
// The mode shops on the shipped client: the trial's and the contest's shops opened from their
// screens' buttons, the arena's through its exchange button, with the device's local hour
// fixed. Replies are built from offers of the shipped goods table.

#include <string>
#include <vector>

#include "arena/ArenaWorld.h"
#include "arena/ModeShop.h"
#include "bronzeMan/BronzeMainLayer.h"
#include "bronzeMan/BronzeShop.h"
#include "host/services/text/TextConversion.h"
#include "wudou/WudouLayer.h"
#include "wudou/WudouShop.h"

namespace vek::shoptest {

// 2026-12-26 00:00:00 UTC.
inline constexpr long long kMidnight = 1798243200;

struct Offer {
    int id = 5001;
    int price = 10;
    int count = 1;
    int b = 0;
};

// A list or refresh reply of `table`'s shop.
inline Value listReply(const modeshop::ShopTable& table, int amount, const std::vector<Offer>& offers, int refresh = 20) {
    Value reply = Value::object().set("result", 0).set("refresh", refresh);
    reply.set(table.currencyKey, amount);
    Value list = Value::array();
    for (const Offer& o : offers) {
        Value e = Value::object().set("id", o.id).set("c", o.count).set("b", o.b).set("r", 0);
        e.set(table.priceKey, o.price);
        list.append(e);
    }
    reply.set("shopList", list);
    return reply;
}

inline Value refused(int result, const std::string& despUtf8) {
    return Value::object().set("result", result).set("desp", UTF8ToGB2312(despUtf8));
}

inline Value bought(const modeshop::ShopTable& table, int amount, const std::string& despUtf8) {
    Value reply = refused(0, despUtf8);
    reply.set(table.currencyKey, amount);
    return reply;
}

// A request's members but its envelope ("id", "cid"), as "key=value" in key order (the numbers
// read as whole numbers, so a sent request and a built one compare alike).
inline std::string bodyOf(const Value& request) {
    std::string out;
    for (const std::string& key : request.keys()) {
        if (key == "id" || key == "cid") continue;
        out += key + "=" + (request[key].isNumber() ? std::to_string(request[key].asInt64()) : request[key].toStyledString()) + ";";
    }
    return out;
}

class ShopWorld : public arenatest::ArenaWorld {
public:
    ShopWorld() { setHour(10); }

    void setHour(int hour) {
        rt().get<DeviceClock>().setFixed(kMidnight + hour * 3600 + 59);
        rt().get<DeviceClock>().setUtcOffset(0);
    }

    Ref<BronzeShop> openTrialShop() {
        EXPECT_TRUE(openScreen("addUIType", 14));
        trial = testkit::EngineKit::findFirst<BronzeMainLayer>(scene());
        if (!trial) return nullptr;
        EXPECT_TRUE(kit.press(*trial, "onShop"));
        return testkit::EngineKit::findFirst<BronzeShop>(trial);
    }
    Ref<WudouShop> openContestShop() {
        hub->onWulin();
        contest = testkit::EngineKit::findFirst<WudouLayer>(scene());
        if (!contest) return nullptr;
        EXPECT_TRUE(kit.press(*contest, "onDuihuan"));
        return testkit::EngineKit::findFirst<WudouShop>(contest);
    }

    // The arena screen with its info answered, the exchange button pressed and the list
    // answered with `reply`.
    Ref<ShopLayer> openPrestigeShop(const Value& reply) {
        arena = openWith(arenatest::infoReply());
        if (!arena) return nullptr;
        arena->onChange();
        EXPECT_TRUE(net.replyToLast(ArenaMainLayer::SHOP_LIST, reply));
        return arena->getShopLayer();
    }

    static std::string text(const Ref<Label>& label) { return label ? label->getString() : "<none>"; }

    Ref<BronzeMainLayer> trial;
    Ref<WudouLayer> contest;
    Ref<ArenaMainLayer> arena;
};

}  // namespace vek::shoptest
