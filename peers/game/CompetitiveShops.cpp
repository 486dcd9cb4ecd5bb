// The mode shops: the arena's prestige shop (476 list, 477 refresh, 478 buy), the trial's
// dragon-scale shop (484, 485, 486) and the contest shop (502 list, 504 refresh, 503 buy).
// Data (competitive.json "shops", by shop "arena", "trial" and "contest"): "offers" (how many
// a list holds), "refresh_gold" (the gold a refresh costs) and "pool" ([{"id": goods id,
// "price", "c": count, "r"}]). A list is drawn with the role's draws among the pool's entries
// whose goods the client's "prop.data" knows, each entry at most once, and kept in the role's
// arena block ("shops": {shop: {"drawnAt": Unix seconds, "list": [pool entry + "b"]}}) until
// a refresh or the next renewal at 9:00 or 21:00 on the peer's clock (UTC). Prestige and
// dragon scales are members of "gBase"; the contest points are "wudou" of "g.base2".

#include "peers/game/CompetitiveShops.h"

#include <algorithm>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"

namespace vek::gamepeer {

namespace {

struct Shop {
    const char* name;     // its part of the data and of the role's "shops"
    int listCmd;
    int refreshCmd;
    int buyCmd;
    const char* currency;  // the reply's key of the player's amount
    const char* priceKey;
    bool sendsR;           // the offers carry "r"
    bool inBase2;          // the currency is a member of "g.base2", else of "gBase"
    const char* shortage;  // the refusal of a buy beyond the amount
};

constexpr Shop kShops[] = {
    {"arena", 476, 477, 478, "prestige", "p", true, false, "名望不足"},
    {"trial", 484, 485, 486, "longlin", "l", true, false, "龙鳞不足"},
    {"contest", 502, 504, 503, "wudou", "w", false, true, "武斗积分不足"},
};

constexpr long long kDaySeconds = 24 * 3600;
constexpr long long kRenewals[] = {21 * 3600, 9 * 3600, 21 * 3600 - kDaySeconds};  // from the day's start

ValueRef shopData(Call& call, const Shop& shop) { return call.data()["shops"][shop.name]; }

ValueRef stored(Call& call, const Shop& shop) { return call.role->state["competitive"]["shops"][shop.name]; }

void store(Call& call, const Shop& shop, Value mine) {
    Value& state = call.role->state;
    if (!state["competitive"].isObject()) state.set("competitive", Value::object());
    state.update("competitive", [&](Value& arena) {
        if (!arena["shops"].isObject()) arena.set("shops", Value::object());
        arena.update("shops", [&](Value& shops) { shops.set(shop.name, std::move(mine)); });
    });
}

int amount(Call& call, const Shop& shop) {
    if (shop.inBase2) return call.role->base2[shop.currency].asInt(0);
    return call.role->record["gBase"][shop.currency].asInt(0);
}

// A new list: `offers` distinct pool entries the client's goods table knows, in draw order.
Value drawList(Call& call, const Shop& shop) {
    const ValueRef pool = shopData(call, shop)["pool"];
    const ValueRef goods = call.table("prop.data");
    std::vector<size_t> usable;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (goods[std::to_string(pool[i]["id"].asInt(0))].isObject()) usable.push_back(i);
    }
    const size_t wanted = std::min(usable.size(), static_cast<size_t>(std::max(0, shopData(call, shop)["offers"].asInt(0))));
    Value list = Value::array();
    for (size_t k = 0; k < wanted; ++k) {
        const size_t pick = k + static_cast<size_t>(call.role->draws.below(static_cast<int>(usable.size() - k)));
        std::swap(usable[k], usable[pick]);
        const ValueRef entry = pool[usable[k]];
        Value offer = Value::object();
        offer.set("id", entry["id"].asInt(0)).set("price", entry["price"].asInt(0)).set("c", entry["c"].asInt(0));
        offer.set("r", entry["r"].asInt(0)).set("b", 0);
        list.append(std::move(offer));
    }
    return list;
}

bool current(ValueRef mine, long long now) {
    return mine["list"].isArray() && mine["drawnAt"].asInt64(0) >= lastShopRenewal(now);
}

// The role's list of the shop, drawn anew when it has none or a renewal came since.
ValueRef listOf(Call& call, const Shop& shop) {
    const long long now = unixNow();
    if (!current(stored(call, shop), now)) {
        store(call, shop, Value::object().set("drawnAt", now).set("list", drawList(call, shop)));
    }
    return stored(call, shop)["list"];
}

Value listReply(Call& call, const Shop& shop, ValueRef list) {
    Value offers = Value::array();
    for (size_t i = 0; i < list.size(); ++i) {
        Value offer = Value::object();
        offer.set("id", list[i]["id"].asInt(0)).set(shop.priceKey, list[i]["price"].asInt(0));
        offer.set("c", list[i]["c"].asInt(0)).set("b", list[i]["b"].asInt(0));
        if (shop.sendsR) offer.set("r", list[i]["r"].asInt(0));
        offers.append(std::move(offer));
    }
    Value reply = Call::ok();
    reply.set("desp", "");
    reply.set(shop.currency, amount(call, shop));
    reply.set("refresh", shopData(call, shop)["refresh_gold"].asInt(0));
    reply.set("shopList", std::move(offers));
    return reply;
}

Value shopList(Call& call, const Shop& shop) { return listReply(call, shop, listOf(call, shop)); }

Value shopRefresh(Call& call, const Shop& shop) {
    const int cost = shopData(call, shop)["refresh_gold"].asInt(0);
    const int gold = call.role->record["gBase"]["gold"].asInt(0);
    if (gold < cost) return call.refuse("元宝不足");
    store(call, shop, Value::object().set("drawnAt", unixNow()).set("list", drawList(call, shop)));
    call.apply(Change{}.base("gold", gold - cost).notice("g.base"));
    return listReply(call, shop, stored(call, shop)["list"]);
}

// A buy of the offer at "pid" (its position in the list, from 0) of the role's list; a list a
// renewal has replaced since is not bought from, as its positions name other offers now.
Value shopBuy(Call& call, const Shop& shop) {
    const std::optional<int> pid = call.intMember("pid");
    if (!pid) return call.badRequest();
    const ValueRef mine = stored(call, shop);
    if (mine["list"].isArray() && !current(mine, unixNow())) return call.refuse("商店已刷新，请重新打开");
    const ValueRef list = listOf(call, shop);
    if (*pid < 0 || static_cast<size_t>(*pid) >= list.size()) return call.refuse("商品不存在");
    const ValueRef offer = list[static_cast<size_t>(*pid)];
    if (offer["b"].asInt(0) != 0) return call.refuse("该商品已售出");
    const int price = offer["price"].asInt(0);
    const int held = amount(call, shop);
    if (held < price) return call.refuse(shop.shortage);

    Change change;
    change.set("bag", bagWith(call.role->record["bag"], offer["id"].asInt(0), offer["c"].asInt(0)));
    if (shop.inBase2) {
        Value base2(call.role->base2);
        base2.set(shop.currency, held - price);
        change.push("g.base2", std::move(base2));
    } else {
        change.base(shop.currency, held - price).notice("g.base");
    }
    Value kept(stored(call, shop));
    kept.update("list", [&](Value& offers) { offers.mutableJson()[static_cast<Json::ArrayIndex>(*pid)]["b"] = 1; });
    store(call, shop, std::move(kept));
    call.apply(change);
    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("购买成功"));
    reply.set(shop.currency, held - price);
    return reply;
}

std::string checkShop(ValueRef shop) {
    for (const char* key : {"offers", "refresh_gold"}) {
        if (!shop[key].isInt() || shop[key].asInt() < 0) return std::string("\"") + key + "\" is not a count";
    }
    if (std::string fault = needArray(shop, "pool"); !fault.empty()) return fault;
    for (size_t i = 0; i < shop["pool"].size(); ++i) {
        const ValueRef e = shop["pool"][i];
        if (!e["id"].isInt() || !e["price"].isInt() || e["price"].asInt() < 0 || !e["c"].isInt() || e["c"].asInt() < 1) {
            return "pool entry " + std::to_string(i) + " lacks its goods, price or count";
        }
    }
    return "";
}

}  // namespace

long long lastShopRenewal(long long now) {
    const long long dayStart = now - ((now % kDaySeconds) + kDaySeconds) % kDaySeconds;
    for (const long long at : kRenewals) {
        if (dayStart + at <= now) return dayStart + at;
    }
    return dayStart + kRenewals[2];
}

std::string check_shop_data(ValueRef competitiveData) {
    if (std::string fault = needObject(competitiveData, "shops"); !fault.empty()) return fault;
    for (const Shop& shop : kShops) {
        if (std::string fault = needObject(competitiveData["shops"], shop.name); !fault.empty()) return "shops: " + fault;
        if (std::string fault = checkShop(competitiveData["shops"][shop.name]); !fault.empty()) {
            return std::string("shops: ") + shop.name + ": " + fault;
        }
    }
    return "";
}

void register_shop_commands(CommandTable& table) {
    for (const Shop& shop : kShops) {
        table.add(shop.listCmd, [&shop](Call& call) { return shopList(call, shop); });
        table.add(shop.refreshCmd, [&shop](Call& call) { return shopRefresh(call, shop); });
        table.add(shop.buyCmd, [&shop](Call& call) { return shopBuy(call, shop); });
    }
}

}  // namespace vek::gamepeer
