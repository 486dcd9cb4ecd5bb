// Items and equipment: the bag's use (39) and sale (41), the forge's enhancement (281) and
// tier advance (282), and synthesis.
// Data (items.json): "roles" (the prepared roles' part of this area) and what only the server
// keeps for it. Goods and art records come from the client's "prop.data" and "out.data".

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kUseGoods = 39;
constexpr int kSellGoods = 41;
constexpr int kSynthesise = 307;
constexpr int kMaxMaterials = 4;
constexpr int kMedicineType = 12;
constexpr int kManualType = 13;
constexpr int kEnhance = 281;
constexpr int kMaxEnhanceLevel = 15;
constexpr int kRateScale = 1000;
constexpr int kAdvance = 282;
constexpr int kTopTier = 9;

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

// A cost of the enhancement table scaled by the piece's cost factor, taken half up.
long long scaledCost(long long base, double factor) {
    const double scaled = std::floor(static_cast<double>(base) * factor + 0.5);
    if (std::isnan(scaled)) return 0;
    return static_cast<long long>(std::clamp(scaled, -9e18, 9e18));
}

// The worn piece a forge command names by "equipPos" 1..8; none, with the refusal in `refused`,
// for a missing or wrong position or an empty slot.
struct WornTarget {
    std::string slot;
    ValueRef piece;
    int goods = 0;
};
std::optional<WornTarget> wornTarget(Call& call, Value& refused) {
    const std::optional<int> pos = call.intMember("equipPos");
    if (!pos) {
        refused = call.badRequest();
        return std::nullopt;
    }
    if (*pos < 1 || *pos > 8) {
        refused = call.refuse("装备位置不正确");
        return std::nullopt;
    }
    WornTarget target{std::to_string(*pos), call.role->record["equip"][std::to_string(*pos)], 0};
    target.goods = target.piece["i"].asInt(0);
    if (target.goods <= 0) {
        refused = call.refuse("该位置没有装备");
        return std::nullopt;
    }
    return target;
}

// The cost factor of a goods' item type.
double costFactor(Call& call, ValueRef goodsRecord) {
    return call.table("xiaofei.data")[std::to_string(goodsRecord["t"].asInt(0))].asDouble(0.0);
}

// 281 {"equipPos" 1..8 [, "baohu"]}: the worn piece one level up, or, on a failed draw, one
// level down (not at +5 and +10, not with the charm) with one more luck. Full luck succeeds.
Value enhance(Call& call) {
    Value refused;
    const std::optional<WornTarget> target = wornTarget(call, refused);
    if (!target) return refused;
    const ValueRef record = call.role->record;
    const std::string& slot = target->slot;
    const ValueRef piece = target->piece;
    const int level = std::clamp(piece["q"].asInt(0), 0, kMaxEnhanceLevel);
    if (level >= kMaxEnhanceLevel) return call.refuse("装备已强化至满级");
    const ValueRef step = call.table("qianghua.data")[level];
    if (!step.isObject()) return call.refuse("装备已强化至满级");
    const double factor = costFactor(call, call.table("prop.data")[std::to_string(target->goods)]);
    const long long copper = scaledCost(step["money"].asInt(0), factor);
    const int material = step["prop"].asInt(0);
    const long long materialNeed = scaledCost(step["count"].asInt(0), factor);
    const long long money = record["gBase"]["money"].asInt64(0);
    if (money < copper) return call.refuse("铜钱不足");
    if (heldCount(*call.role, material) < materialNeed) return call.refuse("强化材料不足");
    const int charm = step["baohu"].asInt(0);
    const bool charmUsed = call.request.has("baohu") && charm > 0;
    if (charmUsed && heldCount(*call.role, charm) < 1) return call.refuse("保护符不足!");

    const int luck = std::max(0, piece["l"].asInt(0));
    const bool success = luck >= step["lucky"].asInt(0) || call.role->draws.below(kRateScale) < step["sucRate"].asInt(0);
    Value worn(piece);
    if (success) {
        worn.set("q", level + 1).set("l", 0);
    } else {
        const bool keeps = charmUsed || level == 5 || level == 10;
        worn.set("q", keeps ? level : std::max(0, level - 1)).set("l", luck + 1);
    }
    Value equip(record["equip"]);
    equip.set(slot, std::move(worn));
    Value bag(record["bag"]);
    if (materialNeed > 0) bag = bagWith(bag, material, -materialNeed);
    if (charmUsed) bag = bagWith(bag, charm, -1);
    call.apply(Change{}
                   .set("equip", std::move(equip))
                   .set("bag", std::move(bag))
                   .base("money", static_cast<int>(money - copper))
                   .notice("g.base"));
    // A failed try is answered, not refused: result 2 with its text.
    return success ? Call::ok() : Value::object().set("result", 2).set("desp", UTF8ToGB2312("强化失败"));
}

// 282 {"equipPos" 1..8}: the worn piece becomes the "nextId" of its record, keeping its level
// and luck, for the special material of its slot and the common material of the next tier and
// copper, each scaled by the piece type's factor (one goods for both: the sum of both bases).
Value advance(Call& call) {
    Value refused;
    const std::optional<WornTarget> target = wornTarget(call, refused);
    if (!target) return refused;
    const ValueRef record = call.role->record;
    const std::string& slot = target->slot;
    const ValueRef goodsRecord = call.table("prop.data")[std::to_string(target->goods)];
    const int tier = goodsRecord["jie"].asInt(0);
    const int next = goodsRecord["nextId"].asInt(0);
    if (tier >= kTopTier || next <= 0) return call.refuse("装备已进阶至最高品阶");
    const std::string nextTier = std::to_string(tier + 1);
    const ValueRef needLevel = call.table("jinjieLev.data")[std::to_string(tier)];
    const ValueRef special = call.table("jinjieSpecial.data")[slot]["special"][nextTier];
    const ValueRef common = call.table("jinjieCommon.data")[nextTier];
    if (!needLevel.isNumber() || !special.isObject() || !common.isObject()) return call.refuse("该装备暂时无法进阶");
    if (record["gRole"]["lev"].asInt(0) < needLevel.asInt(0)) return call.refuse("人物等级不足");
    const double factor = costFactor(call, goodsRecord);
    const long long copper = std::max(0LL, scaledCost(common["money"].asInt(0), factor));
    const long long money = record["gBase"]["money"].asInt64(0);
    if (money < copper) return call.refuse("铜钱不足");
    const int specialId = special["prop"].asInt(0);
    const int commonId = common["prop"].asInt(0);
    Value bag(record["bag"]);
    if (specialId == commonId) {
        const long long need = scaledCost(static_cast<long long>(special["count"].asInt(0)) + common["count"].asInt(0), factor);
        if (bagCount(bag, specialId) < need) return call.refuse("进阶材料不足");
        if (need > 0) bag = bagWith(bag, specialId, -need);
    } else {
        const long long specialNeed = scaledCost(special["count"].asInt(0), factor);
        const long long commonNeed = scaledCost(common["count"].asInt(0), factor);
        if (bagCount(bag, specialId) < specialNeed || bagCount(bag, commonId) < commonNeed) return call.refuse("进阶材料不足");
        if (specialNeed > 0) bag = bagWith(bag, specialId, -specialNeed);
        if (commonNeed > 0) bag = bagWith(bag, commonId, -commonNeed);
    }
    Value worn(target->piece);
    worn.set("i", next);
    Value equip(record["equip"]);
    equip.set(slot, std::move(worn));
    call.apply(Change{}
                   .set("equip", std::move(equip))
                   .set("bag", std::move(bag))
                   .base("money", static_cast<int>(money - copper))
                   .notice("g.base"));
    return Call::ok();
}

// The usable recipes making `goodsId` (one to four materials, each with an id and a "num" above
// 0), from every sub-list of every group of "hecheng.data", in table order. A product may be
// made in more than one group, and the request names only the product.
std::vector<ValueRef> recipesOf(Call& call, int goodsId) {
    std::vector<ValueRef> found;
    call.table("hecheng.data").forEachMember([&](const std::string&, ValueRef group) {
        group.forEachMember([&](const std::string&, ValueRef list) {
            for (size_t i = 0; list.isArray() && i < list.size(); ++i) {
                const ValueRef recipe = list[i];
                const ValueRef materials = recipe["materials"];
                if (recipe["goodsId"].asInt() != goodsId || !materials.isArray() || materials.empty() ||
                    materials.size() > kMaxMaterials)
                    continue;
                bool usable = true;
                for (size_t m = 0; m < materials.size(); ++m)
                    usable = usable && materials[m]["materialId"].asInt() > 0 && materials[m]["num"].asInt() > 0;
                if (usable) found.push_back(recipe);
            }
        });
    });
    return found;
}

// The bag with `count` times the recipe's materials taken; none when one is short.
std::optional<Value> bagAfterMaterials(ValueRef bag, ValueRef recipe, int count) {
    Value after(bag);
    const ValueRef materials = recipe["materials"];
    for (size_t i = 0; i < materials.size(); ++i) {
        const int id = materials[i]["materialId"].asInt();
        const long long need = static_cast<long long>(materials[i]["num"].asInt()) * count;
        if (bagCount(after, id) < need) return std::nullopt;
        after = bagWith(after, id, -need);
    }
    return after;
}

// 307 {"goodsId", "maxNum"}: the first recipe of the product whose materials the bag holds
// `maxNum` times over, its fee times the count, the product added.
Value synthesise(Call& call) {
    const std::optional<int> goodsId = call.intMember("goodsId");
    const std::optional<int> count = goodsId ? call.intMember("maxNum") : std::nullopt;
    if (!goodsId || !count) return call.badRequest();
    const std::vector<ValueRef> recipes = recipesOf(call, *goodsId);
    if (recipes.empty()) return call.refuse("没有该配方");
    if (*count < 1) return call.refuse("合成数量不正确");
    ValueRef recipe;
    std::optional<Value> bag;
    for (size_t i = 0; i < recipes.size() && !bag; ++i) {
        bag = bagAfterMaterials(call.role->record["bag"], recipes[i], *count);
        recipe = recipes[i];
    }
    if (!bag) return call.refuse("材料不足，无法合成！");
    const long long fee = static_cast<long long>(std::max(0, recipe["yinbi"].asInt())) * *count;
    const long long money = call.role->record["gBase"]["money"].asInt64();
    if (money < fee) return call.refuse("铜钱不足，无法合成！");
    call.apply(Change{}.base("money", static_cast<int>(money - fee)).set("bag", bagWith(*bag, *goodsId, *count)).notice("g.base"));
    return okWith("合成成功");
}

}  // namespace

std::string check_items_data(ValueRef) { return ""; }

void register_items_commands(CommandTable& table) {
    table.add(kUseGoods, useGoods);
    table.add(kSellGoods, sellGoods);
    table.add(kEnhance, enhance);
    table.add(kAdvance, advance);
    table.add(kSynthesise, synthesise);
}

}  // namespace vek::gamepeer
