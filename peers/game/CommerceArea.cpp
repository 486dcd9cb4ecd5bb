// Events and commerce: the recharge catalogue (103) and the energy query (395), and the credit
// of a paid recharge; the events (100, 101, 102) are CommerceEvents.cpp. Data (commerce.json): "energy_buys_by_vip" (the energy purchases of a day
// by VIP level, from 0), "recharge" (the catalogue: "yue" the monthly card [price in yuan, gold,
// gold a day], "pu" the gold packages [price, gold, repeat bonus, first-purchase bonus, bonus
// kind], "shou" the three first-recharge tiers' goods {"i", "c"}) and "roles" (the prepared
// roles' purses, recharge and daily state; "state"."energyBought" counts today's purchases,
// "quotaCharge" the gold amounts bought, "dayChargeGold" today's recharged gold). The energy
// prices are the client's "energycost.data", so no more purchases are offered than it prices;
// VIP levels follow the client's "vip.data".

#include "peers/game/CommerceArea.h"

#include "peers/common/TimeText.h"

#include <algorithm>
#include <cmath>

namespace vek::gamepeer {

namespace {

constexpr int kCatalogue = 103;
constexpr int kEnergyQuery = 395;
constexpr long long kMonthCardSeconds = 30LL * 86400;
constexpr int kTopVip = 15;

long long fenOf(ValueRef yuan) { return std::llround(yuan.asDouble(0) * 100); }

Value energyQuery(Call& call) {
    const ValueRef limits = call.data()["energy_buys_by_vip"];
    const int vip = call.role->base2["vip"].asInt(0);
    const int byVip = limits[std::max(0, std::min(vip, static_cast<int>(limits.size()) - 1))].asInt(0);
    const int priced = static_cast<int>(call.table("energycost.data").size());
    const int bought = call.role->state["commerce"]["energyBought"].asInt(0);
    Value reply = Call::ok();
    reply.set("energyBuyNum", std::max(0, std::min(byVip, priced) - bought));
    return reply;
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
    if (std::string fault = checkRecharge(data["recharge"]); !fault.empty()) return fault;
    return check_event_data(data);
}

void register_commerce_commands(CommandTable& table) {
    table.add(kCatalogue, catalogue);
    table.add(kEnergyQuery, energyQuery);
    register_event_commands(table);
}

}  // namespace vek::gamepeer
