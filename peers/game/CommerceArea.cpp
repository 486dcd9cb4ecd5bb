// Events and commerce: the energy query (395). Data (commerce.json): "energy_buys_by_vip" (the
// energy purchases of a day by VIP level, from 0) and "roles" (the prepared roles' purses,
// recharge and daily state; "state"."energyBought" counts today's purchases). The prices are
// the client's "energycost.data", so no more purchases are offered than it prices.

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kEnergyQuery = 395;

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

}  // namespace

std::string check_commerce_data(ValueRef data) {
    const ValueRef limits = data["energy_buys_by_vip"];
    if (!limits.isArray() || limits.empty()) return "\"energy_buys_by_vip\" is not a list";
    for (size_t i = 0; i < limits.size(); ++i) {
        if (!limits[i].isInt() || limits[i].asInt() < 0) return "\"energy_buys_by_vip\" holds something other than counts";
    }
    return "";
}

void register_commerce_commands(CommandTable& table) { table.add(kEnergyQuery, energyQuery); }

}  // namespace vek::gamepeer
