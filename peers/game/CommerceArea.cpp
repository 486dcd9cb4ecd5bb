// Events and commerce: the recharge catalogue (103), the energy query and purchase (395, 394),
// the money bowl (110, 111), the shop's purchase (40) and the credit of a paid recharge; the
// events (100, 101, 102) are CommerceEvents.cpp.
// Data (commerce.json): "energy_buys_by_vip" (the energy purchases of a day by VIP level, from
// 0), "energy_per_buy" (energy one purchase gives), "money_bowl" ("uses_by_vip" the draws of a
// day by VIP level, "gold" and "money" a draw's cost and copper by its ordinal, "multipliers"
// the fixed sequence of multipliers the draws run through), "recharge" (the catalogue: "yue"
// the monthly card [price in yuan, gold, gold a day], "pu" the gold packages [price, gold,
// repeat bonus, first-purchase bonus, bonus kind], "shou" the three first-recharge tiers'
// goods {"i", "c"}) and "roles" (the prepared roles' purses, recharge and daily state;
// "state"."energyBought" and "bowlUsed" count today's purchases and draws, "quotaCharge" the
// gold amounts bought, "dayChargeGold" today's recharged gold). The peer keeps no calendar:
// the day's counts last as long as the peer. The energy prices are the client's
// "energycost.data", so no more purchases are offered than it prices; the shop sells what the
// client's "shangCheng.data" lists at the prices of its "prop.data"; VIP levels follow the
// client's "vip.data".

#include "peers/game/CommerceArea.h"

#include "peers/common/TimeText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "host/services/text/TextConversion.h"

namespace vek::gamepeer {

namespace {

constexpr int kCatalogue = 103;
constexpr int kEnergyQuery = 395;
constexpr int kEnergyBuy = 394;
constexpr int kBowlInfo = 110;
constexpr int kBowlDraw = 111;
constexpr int kShopBuy = 40;
// The most of one goods a single purchase may ask for.
constexpr int kMostPerPurchase = 9999;
constexpr long long kMonthCardSeconds = 30LL * 86400;
constexpr int kTopVip = 15;

long long fenOf(ValueRef yuan) { return std::llround(yuan.asDouble(0) * 100); }

// The entry of a list by VIP level; the last entry for a level past its end.
int byVip(ValueRef list, int vip) {
    if (!list.isArray() || list.empty()) return 0;
    return list[static_cast<size_t>(std::max(0, std::min(vip, static_cast<int>(list.size()) - 1)))].asInt(0);
}

int energyLeft(Call& call) {
    const int limit = byVip(call.data()["energy_buys_by_vip"], call.role->base2["vip"].asInt(0));
    const int priced = static_cast<int>(call.table("energycost.data").size());
    const int bought = call.role->state["commerce"]["energyBought"].asInt(0);
    return std::max(0, std::min(limit, priced) - bought);
}

Value energyQuery(Call& call) {
    Value reply = Call::ok();
    reply.set("energyBuyNum", energyLeft(call));
    return reply;
}

Value buyEnergy(Call& call) {
    if (energyLeft(call) <= 0) return call.refuse("今日体力购买次数已用完");
    const int bought = call.role->state["commerce"]["energyBought"].asInt(0);
    const int price = call.table("energycost.data")[std::to_string(bought + 1)].asInt(0);
    const ValueRef base = call.role->record["gBase"];
    const int gold = base["gold"].asInt(0);
    if (price <= 0 || gold < price) return call.refuse("元宝不足");
    const int gain = call.data()["energy_per_buy"].asInt(0);
    const long long energy = std::min<long long>(base["energy"].asInt64(0) + gain, std::numeric_limits<int>::max());
    call.apply(Change{}
                   .base("gold", gold - price)
                   .base("energy", static_cast<int>(energy))
                   .keep("g.buyEnergyNum", bought + 1)
                   .remember("commerce", "energyBought", bought + 1)
                   .notice("g.base"));
    return Call::ok().set("desp", UTF8ToGB2312("体力+" + std::to_string(gain)));
}

// The money bowl of the role now: uses a day and left, and the next draw's cost and copper
// (by the ordinal of the draw; the last entry past the end).
Value bowlState(Call& call) {
    const ValueRef bowl = call.data()["money_bowl"];
    const int perDay = byVip(bowl["uses_by_vip"], call.role->base2["vip"].asInt(0));
    const int used = call.role->state["commerce"]["bowlUsed"].asInt(0);
    Value reply = Call::ok();
    reply.set("maxNum", perDay);
    reply.set("num", std::max(0, perDay - used));
    reply.set("gold", byVip(bowl["gold"], used));
    reply.set("money", byVip(bowl["money"], used));
    return reply;
}

Value bowlInfo(Call& call) { return bowlState(call); }

Value bowlDraw(Call& call) {
    const Value before = bowlState(call);
    if (before["num"].asInt(0) <= 0) return call.refuse("今日招财次数已用完");
    const ValueRef base = call.role->record["gBase"];
    const int cost = before["gold"].asInt(0);
    if (base["gold"].asInt(0) < cost) return call.refuse("元宝不足");
    const int used = call.role->state["commerce"]["bowlUsed"].asInt(0);
    const ValueRef multipliers = call.data()["money_bowl"]["multipliers"];
    const int multiplier = multipliers.isArray() && !multipliers.empty()
                               ? std::max(1, multipliers[static_cast<size_t>(used) % multipliers.size()].asInt(1))
                               : 1;
    const long long money = std::min<long long>(
        base["money"].asInt64(0) + static_cast<long long>(before["money"].asInt(0)) * multiplier, std::numeric_limits<int>::max());
    call.apply(Change{}
                   .base("gold", base["gold"].asInt(0) - cost)
                   .base("money", static_cast<int>(money))
                   .remember("commerce", "bowlUsed", used + 1)
                   .notice("g.base"));
    Value reply = bowlState(call);
    reply.set("baoji", multiplier);
    return reply;
}

// A goods the shop lists ("shangCheng.data" "1" or "2").
bool inShop(Call& call, int goodsId) {
    const ValueRef shop = call.table("shangCheng.data");
    for (const char* tab : {"1", "2"}) {
        const ValueRef list = shop[tab];
        for (size_t i = 0; list.isArray() && i < list.size(); ++i) {
            if (list[i].asInt(0) == goodsId) return true;
        }
    }
    return false;
}

Value shopBuy(Call& call) {
    const std::optional<int> pid = call.intMember("pid");
    const std::optional<int> count = pid ? call.intMember("count") : std::nullopt;
    if (!pid || !count) return call.badRequest();
    if (*count < 1 || *count > kMostPerPurchase) return call.refuse("购买数量不正确");
    const ValueRef record = call.table("prop.data")[std::to_string(*pid)];
    if (!inShop(call, *pid) || !record.isObject()) return call.refuse("该物品不出售");
    const int goldPrice = record["g"].asInt(0);
    const int copperPrice = record["m"].asInt(0);
    const bool inGold = goldPrice > 0;
    if (!inGold && copperPrice <= 0) return call.refuse("该物品不出售");
    const char* purse = inGold ? "gold" : "money";
    const long long total = static_cast<long long>(inGold ? goldPrice : copperPrice) * *count;
    const long long held = call.role->record["gBase"][purse].asInt64(0);
    if (held < total) return call.refuse(inGold ? "元宝不足" : "铜钱不足");
    call.apply(Change{}
                   .base(purse, Value(held - total))
                   .set("bag", bagWith(call.role->record["bag"], *pid, *count))
                   .notice("g.base"));
    return Call::ok();
}

Value catalogue(Call& call) {
    const ValueRef recharge = call.data()["recharge"];
    Value active = Value::object();
    for (const char* part : {"yue", "pu", "shou"}) active.set(part, Value(recharge[part]));
    Value reply = Call::ok();
    reply.set("active", std::move(active));
    const ValueRef bought = call.role->state["commerce"]["quotaCharge"];
    reply.set("quotaCharge", bought.isArray() ? Value(bought) : Value::array());
    return reply;
}

// The highest level whose band begins at or below `pay`.
int vipFor(long long pay, ValueRef bands) {
    int level = 0;
    for (int k = 0; k <= kTopVip; ++k) {
        const ValueRef band = bands[std::to_string(k)];
        if (band.isObject() && band["startGold"].asInt64(0) <= pay) level = k;
    }
    return level;
}

std::string checkRecharge(ValueRef recharge) {
    if (!recharge.isObject()) return "\"recharge\" is not an object";
    const ValueRef yue = recharge["yue"];
    if (!yue.isArray() || yue.size() != 3 || !(yue[0].asDouble(0) > 0)) return "\"recharge\".\"yue\" is not [price, gold, daily]";
    const ValueRef pu = recharge["pu"];
    if (!pu.isArray() || pu.empty()) return "\"recharge\".\"pu\" is not a list of packages";
    for (size_t i = 0; i < pu.size(); ++i) {
        if (!pu[i].isArray() || pu[i].size() != 5 || !(pu[i][0].asDouble(0) > 0) || !pu[i][1].isInt()) {
            return "\"recharge\".\"pu\" " + std::to_string(i) + " is not [price, gold, repeat, first, kind]";
        }
    }
    const ValueRef shou = recharge["shou"];
    if (!shou.isArray() || shou.size() != 3) return "\"recharge\".\"shou\" is not three tiers";
    for (size_t t = 0; t < shou.size(); ++t) {
        for (size_t i = 0; i < shou[t].size(); ++i) {
            if (!shou[t][i]["i"].isInt() || !shou[t][i]["c"].isInt()) return "\"recharge\".\"shou\" holds other than goods";
        }
    }
    return "";
}

}  // namespace

std::vector<long long> rechargePricesFen(ValueRef data) {
    const ValueRef recharge = data["recharge"];
    std::vector<long long> prices{fenOf(recharge["yue"][0])};
    const ValueRef pu = recharge["pu"];
    for (size_t i = 0; i < pu.size(); ++i) prices.push_back(fenOf(pu[i][0]));
    return prices;
}

std::optional<Change> rechargeCredit(Role& role, ValueRef data, ClientTables& tables, long long fen, long long now) {
    const ValueRef recharge = data["recharge"];
    const ValueRef base = role.record["gBase"];
    long long gold = base["gold"].asInt64(0);
    long long pay = base["pay"].asInt64(0);
    long long charged = 0;
    Change change;
    if (fen == fenOf(recharge["yue"][0])) {
        charged = recharge["yue"][1].asInt64(0);
        gold += charged;
        // A card still running is extended from its end.
        const std::optional<long long> end = utcSecondsOf(base["monthCard"].asString());
        const long long from = end ? std::max(now, *end) : now;
        change.base("monthCard", Value(utcTimeText(from + kMonthCardSeconds)));
    } else {
        const ValueRef pu = recharge["pu"];
        size_t found = pu.size();
        for (size_t i = 0; i < pu.size() && found == pu.size(); ++i) {
            if (fenOf(pu[i][0]) == fen) found = i;
        }
        if (found == pu.size()) return std::nullopt;
        const ValueRef package = pu[found];
        charged = package[1].asInt64(0);
        Value bought = Value(role.state["commerce"]["quotaCharge"]);
        if (!bought.isArray()) bought = Value::array();
        bool before = false;
        for (size_t i = 0; i < bought.size(); ++i) before = before || bought[i].asInt64(-1) == charged;
        long long bonus = before ? package[2].asInt64(0) : package[3].asInt64(0);
        if (package[4].asInt(0) != 0) bonus = charged * bonus / 100;
        gold += charged + bonus;
        if (!before) bought.append(Value(charged));
        if (!role.state["commerce"].isObject()) role.state.set("commerce", Value::object());
        role.state.update("commerce", [&](Value& commerce) { commerce.set("quotaCharge", std::move(bought)); });
    }
    pay += charged;
    change.base("gold", Value(gold));
    change.base("pay", Value(pay));

    Value base2 = Value(role.base2);
    base2.set("vip", std::max(vipFor(pay, tables.table("vip.data")), role.base2["vip"].asInt(0)));
    change.push("g.base2", std::move(base2));

    if (!role.state["commerce"].isObject()) role.state.set("commerce", Value::object());
    const long long today = role.state["commerce"]["dayChargeGold"].asInt64(0) + charged;
    role.state.update("commerce", [&](Value& commerce) { commerce.set("dayChargeGold", Value(today)); });
    change.push("g.dayChargeGold", Value(today));

    // Each recharge earns the next first-recharge tier.
    Value tiers = Value(role.pushes["g.firstChargeState"]);
    if (!tiers.isArray() || tiers.size() != 3) tiers = Value::array().append(0).append(0).append(0);
    Value earned = Value::array();
    bool marked = false;
    for (size_t i = 0; i < tiers.size(); ++i) {
        int state = tiers[i].asInt(0);
        if (!marked && state == 0) {
            state = 1;
            marked = true;
        }
        earned.append(Value(state));
    }
    role.pushes.set("g.firstChargeState", Value(earned));
    change.push("g.firstChargeState", std::move(earned));
    change.notice("g.base");
    return change;
}

std::string check_commerce_data(ValueRef data) {
    const ValueRef limits = data["energy_buys_by_vip"];
    if (!limits.isArray() || limits.empty()) return "\"energy_buys_by_vip\" is not a list";
    for (size_t i = 0; i < limits.size(); ++i) {
        if (!limits[i].isInt() || limits[i].asInt() < 0) return "\"energy_buys_by_vip\" holds something other than counts";
    }
    if (!data["energy_per_buy"].isInt() || data["energy_per_buy"].asInt() <= 0) return "\"energy_per_buy\" is not a positive count";
    const ValueRef bowl = data["money_bowl"];
    for (const char* list : {"uses_by_vip", "gold", "money", "multipliers"}) {
        if (!bowl[list].isArray() || bowl[list].empty()) return std::string("\"money_bowl\" lacks the list \"") + list + "\"";
    }
    if (std::string fault = checkRecharge(data["recharge"]); !fault.empty()) return fault;
    if (std::string fault = check_daily_data(data); !fault.empty()) return fault;
    return check_event_data(data);
}

void register_commerce_commands(CommandTable& table) {
    table.add(kCatalogue, catalogue);
    table.add(kEnergyQuery, energyQuery);
    table.add(kEnergyBuy, buyEnergy);
    table.add(kBowlInfo, bowlInfo);
    table.add(kBowlDraw, bowlDraw);
    table.add(kShopBuy, shopBuy);
    register_event_commands(table);
    register_daily_commands(table);
}

}  // namespace vek::gamepeer
