// Meridians (420 raise, 423 the points' price, 421 the purchase), realms (422), the pills that
// restore true qi or martial soul (62) and the inner-method stages (309). Data (martial.json
// "meridian", optional): "point_seconds" (one point back every so many seconds), "points_full" (no more
// come back past it), "point_price" (gold), "points_bought" (points a purchase adds), "pills"
// ({goods id: {"qi" or "huen": gain a unit}}). Levels, costs and chances come from the client's
// "jingmai.data", "jingjie.data" and "xinfa.data". Each change goes out as the player-data
// change and the whole "g.base2" block before the reply.

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/MartialMeridians.h"

namespace vek::gamepeer {

namespace {

constexpr int kRaiseMeridian = 420;
constexpr int kBuyPoints = 421;
constexpr int kPointPrice = 423;
constexpr int kRaiseRealm = 422;
constexpr int kUsePills = 62;
constexpr int kNextStage = 309;
constexpr int kPositions = 9;
constexpr int kMeridianCap = 100;
constexpr int kRealmCap = 20;
constexpr int kChanceScale = 10000;

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ValueRef meridianData(Call& call) { return call.data()["meridian"]; }

Value levelList(ValueRef list) {
    Value out = Value::array();
    for (int p = 0; p < kPositions; ++p) out.append(list[p].asIntIn(0, kMeridianCap, 0));
    return out;
}

// The list with position `pos` at `level`.
Value withLevel(ValueRef list, int pos, int level) {
    Value out = Value::array();
    for (int p = 0; p < kPositions; ++p) out.append(p == pos ? level : list[p].asInt(0));
    return out;
}

// The points that came back since the next-point time passed, at most up to the full count.
void settlePoints(Call& call, Value& base2) {
    const int full = meridianData(call)["points_full"].asInt(10);
    const long long step = std::max(1, meridianData(call)["point_seconds"].asInt(300));
    int points = base2["xiulian"].asInt(0);
    const std::optional<long long> due = utcSecondsOf(base2["xiulianCD"].asString());
    if (!due) {
        if (points < full) base2.set("xiulianCD", utcTimeText(nowSeconds() + step));
        return;
    }
    long long next = *due;
    const long long now = nowSeconds();
    while (points < full && next <= now) {
        ++points;
        next += step;
    }
    base2.set("xiulian", points);
    base2.set("xiulianCD", points >= full ? Value("") : Value(utcTimeText(next)));
}

// The meridian to raise next: the first one below the highest level, or meridian 0 when all
// nine share one.
int currentMeridian(ValueRef mai) {
    int highest = mai[0].asInt();
    int last = 0;
    for (int p = 0; p < kPositions; ++p) {
        if (mai[p].asInt() >= highest) {
            highest = mai[p].asInt();
            last = p;
        }
    }
    if (last == kPositions - 1) return 0;
    for (int p = 0; p < kPositions; ++p) {
        if (mai[p].asInt() != highest) return p;
    }
    return 0;
}

// 420 {"pos"}: the current meridian one level up, for one point and the next row's "qi".
Value raiseMeridian(Call& call) {
    const std::optional<int> pos = call.intMember("pos");
    if (!pos) return call.badRequest();
    const Value mai = levelList(call.role->record["gRole"]["mai"]);
    if (*pos != currentMeridian(mai)) return call.refuse("请按顺序提升经脉");
    Value base2(call.role->base2);
    settlePoints(call, base2);
    const int level = mai[*pos].asInt() + 1;
    if (level > kMeridianCap) return call.refuse("经脉已达最高等级");
    if (level > call.role->record["gRole"]["lev"].asInt(0)) return call.refuse("经脉等级不能超过角色等级");
    if (base2["xiulian"].asInt(0) <= 0) return call.refuse("修炼点不足");
    const int cost = call.table("jingmai.data")[level]["qi"].asInt(0);
    if (base2["qi"].asInt(0) < cost) return call.refuse("真气不足");
    const bool wasFull = base2["xiulian"].asInt(0) >= meridianData(call)["points_full"].asInt(10);
    base2.set("qi", base2["qi"].asInt(0) - cost);
    base2.set("xiulian", base2["xiulian"].asInt(0) - 1);
    if (wasFull) base2.set("xiulianCD", utcTimeText(nowSeconds() + meridianData(call)["point_seconds"].asInt(300)));
    call.apply(Change{}.role("mai", withLevel(mai, *pos, level)).push("g.base2", base2));
    return Call::ok();
}

Value pointPrice(Call& call) {
    if (!meridianData(call).isObject()) return call.refuse("暂不出售修炼点");
    return Call::ok().set("maiPrice", meridianData(call)["point_price"].asInt(0));
}

// 421: "points_bought" more points for "point_price" gold.
Value buyPoints(Call& call) {
    if (!meridianData(call).isObject()) return call.refuse("暂不出售修炼点");
    const int price = meridianData(call)["point_price"].asInt(0);
    const int gold = call.role->record["gBase"]["gold"].asInt(0);
    if (gold < price) return call.refuse("元宝不足");
    Value base2(call.role->base2);
    settlePoints(call, base2);
    base2.set("xiulian", base2["xiulian"].asInt(0) + meridianData(call)["points_bought"].asInt(0));
    if (base2["xiulian"].asInt(0) >= meridianData(call)["points_full"].asInt(10)) base2.set("xiulianCD", "");
    call.apply(Change{}.base("gold", gold - price).push("g.base2", base2).notice("g.base"));
    return Call::ok();
}

// 422 {"pos", "baohu"}: the realm one level up with the next row's chance, its goods taken; a
// failure onto an "isDown" row lowers it one level unless protection was bought for "gold".
Value raiseRealm(Call& call) {
    const std::optional<int> pos = call.intMember("pos");
    const std::optional<int> protect = call.intMember("baohu");
    if (!pos || !protect) return call.badRequest();
    if (*pos < 0 || *pos >= kPositions) return call.refuse("境界不存在");
    const Value realms = levelList(call.role->record["gRole"]["jingjie"]);
    const int level = std::min(realms[*pos].asInt(), kRealmCap);
    if (level >= kRealmCap) return call.refuse("境界已达最高等级");
    const ValueRef row = call.table("jingjie.data")[level + 1];
    const int goods = row["propId"].asInt(0);
    const int need = std::max(0, row["count"].asInt(0));
    const ValueRef bag = call.role->record["bag"];
    if (goods <= 0 || bagCount(bag, goods) < need) return call.refuse("内丹不足");
    const bool canFall = row["isDown"].isBool() && row["isDown"].asBool();
    const bool protectedRaise = canFall && *protect == 1;
    Change change;
    if (protectedRaise) {
        const int gold = call.role->record["gBase"]["gold"].asInt(0);
        const int price = row["gold"].asInt(0);
        if (gold < price) return call.refuse("元宝不足");
        change.base("gold", gold - price).notice("g.base");
    }
    const bool success = call.role->draws.below(kChanceScale) < row["probability"].asInt(0);
    const bool fell = !success && canFall && !protectedRaise && level > 0;
    change.role("jingjie", withLevel(realms, *pos, success ? level + 1 : (fell ? level - 1 : level))).set("bag", bagWith(bag, goods, -need)).push("g.base2", Value(call.role->base2));
    call.apply(change);
    return Call::ok().set("success", success).set("isDown", fell);
}

// 62 {"pids": "[a,b,c]"}: every unit held of the listed pills used, their gains added.
Value usePills(Call& call) {
    const std::optional<std::string> pids = call.textMember("pids");
    if (!pids) return call.badRequest();
    Value ids;
    if (pids->size() > 256 || !Value::parse(*pids, ids) || !ids.isArray() || ids.size() != 3) return call.refuse("参数错误");
    Value base2(call.role->base2);
    Value bag(call.role->record["bag"]);
    bool used = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!ids[i].isInt()) return call.refuse("参数错误");
        const ValueRef pill = meridianData(call)["pills"][std::to_string(ids[i].asInt())];
        if (!pill.isObject()) return call.refuse("该物品无法使用");
        const long long held = bagCount(bag, ids[i].asInt());
        if (held <= 0) continue;
        for (const char* resource : {"qi", "huen"}) {
            const long long gain = static_cast<long long>(pill[resource].asInt(0)) * held;
            if (gain > 0) base2.set(resource, static_cast<int>(std::min<long long>(INT32_MAX, base2[resource].asInt64(0) + gain)));
        }
        bag = bagWith(bag, ids[i].asInt(), -held);
        used = true;
    }
    if (!used) return call.refuse("道具不足");
    call.apply(Change{}.set("bag", bag).push("g.base2", base2));
    return Call::ok().set("desp", "");
}

// 309: the next inner-method stage for its "soul", from its "openLev".
Value nextStage(Call& call) {
    const ValueRef stages = call.table("xinfa.data");
    const int level = std::max(0, call.role->record["xinfaLev"].asInt(0));
    if (!stages.isArray() || static_cast<size_t>(level) >= stages.size()) return call.refuse("心法已全部激活");
    const ValueRef stage = stages[level];
    if (call.role->record["gRole"]["lev"].asInt(0) < stage["openLev"].asInt(0)) return call.refuse("等级不足，无法激活！");
    Value base2(call.role->base2);
    const int soul = stage["soul"].asInt(0);
    if (base2["huen"].asInt(0) < soul) return call.refuse("你的武魂值不足，无法激活！");
    base2.set("huen", base2["huen"].asInt(0) - soul);
    call.apply(Change{}.set("xinfaLev", level + 1).push("g.base2", base2));
    return Call::ok().set("desp", UTF8ToGB2312("激活成功")).set("inLev", level + 1).set("huen", base2["huen"].asInt(0));
}

}  // namespace

std::string check_meridian_data(ValueRef martialData) {
    // Without the block points come back as by default and none are sold, and no goods is a pill.
    if (!martialData.has("meridian")) return "";
    const ValueRef meridian = martialData["meridian"];
    if (!meridian.isObject()) return "\"meridian\" is not an object";
    for (const char* key : {"point_seconds", "points_full", "point_price", "points_bought"}) {
        if (!meridian[key].isInt()) return std::string("\"meridian\" has no integer \"") + key + "\"";
    }
    return needObject(meridian, "pills");
}

void register_meridian_commands(CommandTable& table) {
    table.add(kRaiseMeridian, raiseMeridian);
    table.add(kPointPrice, pointPrice);
    table.add(kBuyPoints, buyPoints);
    table.add(kRaiseRealm, raiseRealm);
    table.add(kUsePills, usePills);
    table.add(kNextStage, nextStage);
}

}  // namespace vek::gamepeer
