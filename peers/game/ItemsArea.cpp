// Items and equipment: the bag's use (39) and sale (41), the forge and synthesis.
// Data (items.json): "roles" (the prepared roles' part of this area) and what only the server
// keeps for it. Goods and art records come from the client's "prop.data" and "out.data".

#include <algorithm>
#include <limits>

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kUseGoods = 39;
constexpr int kSellGoods = 41;
constexpr int kMedicineType = 12;
constexpr int kManualType = 13;

int heldCount(const Role& role, int goodsId) {
    return static_cast<int>(std::min<long long>(bagCount(role.record["bag"], goodsId), std::numeric_limits<int>::max()));
}

Value bagWithout(const Role& role, int goodsId, int count) { return bagWith(role.record["bag"], goodsId, -static_cast<long long>(count)); }

// The art a manual teaches: the record of "out.data" whose "book" is the manual; 0 when none.
int artOfManual(Call& call, int manualId) {
    int art = 0;
    call.table("out.data").forEachMember([&](const std::string&, ValueRef record) {
        if (art == 0 && record["book"].asInt() == manualId) art = record["_id"].asInt();
    });
    return art;
}

// A newly learned art: first tier, level 0, no mnemonics.
Value newArt(int artId) {
    Value art = Value::object();
    art.set("_id", artId);
    art.set("_lev", 0);
    art.set("_bigLev", 1);
    art.set("_grade", 1);
    art.set("_kj", Value::array().append(0).append(0).append(0).append(0));
    return art;
}

bool learned(const Role& role, int artId) {
    const ValueRef arts = role.record["gOutKF"];
    for (size_t i = 0; i < arts.size(); ++i) {
        if (arts[i]["_id"].asInt() == artId) return true;
    }
    return false;
}

Value okWith(const std::string& despUtf8) { return Call::ok().set("desp", UTF8ToGB2312(despUtf8)); }

Value useGoods(Call& call) {
    const std::optional<int> pid = call.intMember("pid");
    if (!pid) return call.badRequest();
    if (heldCount(*call.role, *pid) < 1) return call.refuse("背包中没有该物品");
    const ValueRef record = call.table("prop.data")[std::to_string(*pid)];
    const int type = record["t"].asInt();
    if (type == kMedicineType) {
        call.apply(Change{}.set("bag", bagWithout(*call.role, *pid, 1)));
        return okWith("使用成功");
    }
    if (type == kManualType) {
        const int art = artOfManual(call, *pid);
        if (art == 0) return call.refuse("该秘籍无法研读");
        if (learned(*call.role, art)) return call.refuse("已学会该武功");
        Value arts(call.role->record["gOutKF"]);
        if (!arts.isArray()) arts = Value::array();
        arts.append(newArt(art));
        call.apply(Change{}.set("gOutKF", std::move(arts)).set("bag", bagWithout(*call.role, *pid, 1)));
        return okWith("");
    }
    return call.refuse("该物品不能直接使用");
}

Value sellGoods(Call& call) {
    const std::optional<int> pid = call.intMember("pid");
    const std::optional<int> count = pid ? call.intMember("count") : std::nullopt;
    if (!pid || !count) return call.badRequest();
    const int held = heldCount(*call.role, *pid);
    if (*count < 1 || *count > held) return call.refuse("出售数量不正确");
    const long long price = std::max(0, call.table("prop.data")[std::to_string(*pid)]["s"].asInt());
    const long long money = call.role->record["gBase"]["money"].asInt64() + price * *count;
    const long long kept = std::min<long long>(money, std::numeric_limits<int>::max());
    call.apply(Change{}.base("money", static_cast<int>(kept)).set("bag", bagWithout(*call.role, *pid, *count)).notice("g.base"));
    return Call::ok();
}

}  // namespace

std::string check_items_data(ValueRef) { return ""; }

void register_items_commands(CommandTable& table) {
    table.add(kUseGoods, useGoods);
    table.add(kSellGoods, sellGoods);
}

}  // namespace vek::gamepeer
