// The daily helper and the sign-in of the commerce area. The "daily" block of commerce.json
// gives the day's events ("events": the daily-helper records, texts in UTF-8), the day's tasks
// ("tasks": {"id", "type", "icon", "name", "desp", "need", "exp", "money", "yue"}), the meal
// ("meal": {"name", "msg", "energy"}) and the free sweep tickets ("sweep": {"name", "msg",
// "num"}); the monthly card's daily gold is 120. The "sign" block gives the online gifts in
// order ("online_gifts": [{"after": seconds after the previous claim, "goods": [{"i", "c"}]}]).
// A role's progress is its server-only "commerce" state: "dailyGot" {task id: progress},
// "dailyClaimed" [task ids], "mealTaken", "sweepTaken", "cardTaken", "giftNext" (the next
// gift's index) and "giftDueAt" (Unix seconds). Like the rest of the area the peer keeps no
// calendar: a day lasts as long as the peer.
//
// 350 the helper's data; 351 a finished task's reward (copper and experience, and the new
// "g.drawCanReceiveNum"); 290, 292, 293 the meal, the sweep tickets and the card's gold, once
// each; 462 the month's next sign-in by the client's "sign_<month>.data" (the month of the
// peer's clock), doubled for a VIP entry the role's level reaches, else a second half later
// once the level does; 463 the online gift's state; 464 its claim once due.

#include <algorithm>
#include <limits>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/CommerceArea.h"

namespace vek::gamepeer {

namespace {

constexpr int kDailyData = 350;
constexpr int kTaskClaim = 351;
constexpr int kMeal = 290;
constexpr int kSweep = 292;
constexpr int kCardGold = 293;
constexpr int kSignIn = 462;
constexpr int kGiftState = 463;
constexpr int kGiftClaim = 464;
constexpr int kMonthCardGold = 120;
constexpr int kSweepTicket = 2009;

ValueRef own(Call& call, const char* key) { return call.role->state["commerce"][key]; }

Value gb(ValueRef text) { return Value(UTF8ToGB2312(text.asString())); }

int got(Call& call, ValueRef task) { return own(call, "dailyGot")[std::to_string(task["id"].asInt(0))].asInt(0); }

bool claimed(Call& call, ValueRef task) {
    const ValueRef list = own(call, "dailyClaimed");
    for (size_t i = 0; list.isArray() && i < list.size(); ++i) {
        if (list[i].asInt(-1) == task["id"].asInt(0)) return true;
    }
    return false;
}

bool finished(Call& call, ValueRef task) { return task["need"].asInt(0) <= got(call, task); }

// Finished tasks whose reward waits, as "g.drawCanReceiveNum" counts them.
int readyRewards(Call& call, const std::vector<int>& alsoClaimed = {}) {
    const ValueRef tasks = call.data()["daily"]["tasks"];
    int ready = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const bool taken = claimed(call, tasks[i]) ||
                           std::find(alsoClaimed.begin(), alsoClaimed.end(), tasks[i]["id"].asInt(0)) != alsoClaimed.end();
        if (!taken && finished(call, tasks[i])) ++ready;
    }
    return ready;
}

bool holdsMonthCard(Call& call) {
    const std::optional<long long> end = utcSecondsOf(call.role->record["gBase"]["monthCard"].asString());
    return end && *end > unixNow();
}

Value dailyData(Call& call) {
    const ValueRef daily = call.data()["daily"];
    Value events = Value::array();
    const ValueRef listed = daily["events"];
    for (size_t i = 0; i < listed.size(); ++i) {
        Value event = Value(listed[i]);
        for (const char* text : {"name", "desp", "present"}) event.set(text, gb(listed[i][text]));
        events.append(std::move(event));
    }
    Value tasks = Value::array();
    const ValueRef all = daily["tasks"];
    for (size_t i = 0; i < all.size(); ++i) {
        const ValueRef task = all[i];
        if (claimed(call, task)) continue;
        Value row = Value::object();
        row.set("icon", Value(task["icon"]));
        row.set("name", gb(task["name"]));
        row.set("desp", gb(task["desp"]));
        row.set("got", std::min(got(call, task), task["need"].asInt(0)));
        for (const char* n : {"need", "exp", "money", "yue", "type"}) row.set(n, task[n].asInt(0));
        tasks.append(std::move(row));
    }
    Value meal = Value::object();
    meal.set("name", gb(daily["meal"]["name"]));
    meal.set("msg", gb(daily["meal"]["msg"]));
    meal.set("energy", daily["meal"]["energy"].asInt(0));
    meal.set("state", own(call, "mealTaken").asBool(false) ? 2 : 1);
    Value sweep = Value::object();
    sweep.set("num", daily["sweep"]["num"].asInt(0));
    sweep.set("state", own(call, "sweepTaken").asBool(false) ? 1 : 0);
    sweep.set("name", gb(daily["sweep"]["name"]));
    sweep.set("msg", gb(daily["sweep"]["msg"]));

    Value reply = Call::ok();
    reply.set("daily1", std::move(events));
    reply.set("daily2", std::move(tasks));
    reply.set("getEnergy", std::move(meal));
    reply.set("drawSaoDangJue", std::move(sweep));
    reply.set("monthCard", holdsMonthCard(call) && !own(call, "cardTaken").asBool(false));
    reply.set("timeLimits", Value::array());
    return reply;
}

Value taskClaim(Call& call) {
    const std::optional<int> type = call.intMember("type");
    if (!type) return call.badRequest();
    const ValueRef tasks = call.data()["daily"]["tasks"];
    for (size_t i = 0; i < tasks.size(); ++i) {
        const ValueRef task = tasks[i];
        if (task["type"].asInt(0) != *type || claimed(call, task) || !finished(call, task)) continue;
        const ValueRef base = call.role->record["gBase"];
        const ValueRef role = call.role->record["gRole"];
        const long long money = std::min<long long>(base["money"].asInt64(0) + task["money"].asInt(0), std::numeric_limits<int>::max());
        const long long exp = std::min<long long>(role["exp"].asInt64(0) + task["exp"].asInt(0), std::numeric_limits<int>::max());
        Value taken = Value(own(call, "dailyClaimed"));
        if (!taken.isArray()) taken = Value::array();
        taken.append(task["id"].asInt(0));
        const int ready = readyRewards(call, {task["id"].asInt(0)});
        call.apply(Change{}
                       .base("money", static_cast<int>(money))
                       .role("exp", static_cast<int>(exp))
                       .remember("commerce", "dailyClaimed", std::move(taken))
                       .keep("g.drawCanReceiveNum", ready)
                       .notice("g.base")
                       .notice("g.drawCanReceiveNum"));
        return Call::ok();
    }
    return call.refuse("任务尚未完成");
}

Value mealClaim(Call& call) {
    if (own(call, "mealTaken").asBool(false)) return call.refuse("今日已领取");
    const ValueRef base = call.role->record["gBase"];
    const long long energy =
        std::min<long long>(base["energy"].asInt64(0) + call.data()["daily"]["meal"]["energy"].asInt(0), std::numeric_limits<int>::max());
    call.apply(Change{}.base("energy", static_cast<int>(energy)).remember("commerce", "mealTaken", true).notice("g.base"));
    return Call::ok();
}

Value sweepClaim(Call& call) {
    const int num = call.data()["daily"]["sweep"]["num"].asInt(0);
    if (own(call, "sweepTaken").asBool(false) || num <= 0) return call.refuse("今日已领取");
    call.apply(Change{}
                   .set("bag", bagWith(call.role->record["bag"], kSweepTicket, num))
                   .remember("commerce", "sweepTaken", true));
    return Call::ok();
}

Value cardGold(Call& call) {
    if (!holdsMonthCard(call)) return call.refuse("尚未购买月卡");
    if (own(call, "cardTaken").asBool(false)) return call.refuse("今日已领取");
    const long long gold = std::min<long long>(call.role->record["gBase"]["gold"].asInt64(0) + kMonthCardGold, std::numeric_limits<int>::max());
    call.apply(Change{}.base("gold", static_cast<int>(gold)).remember("commerce", "cardTaken", true).notice("g.base"));
    return Call::ok();
}

// The month's table of the peer's clock.
ValueRef monthTable(Call& call) {
    const std::string today = utcTimeText(unixNow());
    return call.table("sign_" + std::to_string(std::stoi(today.substr(5, 2))) + ".data");
}

Value signIn(Call& call) {
    const ValueRef table = monthTable(call);
    const int month = call.role->base2["siginNum"].asInt(0);
    const int today = call.role->pushes["g.samedaySignInNum"].asInt(0);
    const int vip = call.role->base2["vip"].asInt(0);
    if (today == 2) return call.refuse("今日已签到");
    const bool secondHalf = today == 1;
    const ValueRef entry = table[static_cast<size_t>(std::max(0, secondHalf ? month - 1 : month))];
    if (!table.isArray() || !entry.isObject() || (secondHalf && month < 1)) return call.refuse(secondHalf ? "今日已签到" : "本月签到已满");
    const int entryVip = entry["vIPLev"].asInt(0);
    const bool reached = entryVip > 0 && vip >= entryVip;
    if (secondHalf && !reached) return call.refuse("今日已签到");
    const long long amount = entry["goodsNum"].asInt64(0) * (!secondHalf && reached ? 2 : 1);
    Change change;
    change.set("bag", bagWith(call.role->record["bag"], entry["goodsId"].asInt(0), amount));
    if (!secondHalf) {
        Value base2 = Value(call.role->base2);
        base2.set("siginNum", month + 1);
        change.push("g.base2", std::move(base2));
    }
    change.keep("g.samedaySignInNum", reached ? 2 : 1);
    call.apply(change);
    return Call::ok();
}

// The online gift as 463 and 464 describe it, and the pushes that carry it.
Value giftState(Call& call, Change* pushes) {
    const ValueRef gifts = call.data()["sign"]["online_gifts"];
    const int next = own(call, "giftNext").asInt(0);
    Value reply = Call::ok();
    const bool all = next >= static_cast<int>(gifts.size());
    reply.set("isReceive", all ? 1 : 0);
    reply.set("onLineTime", all ? std::string() : utcTimeText(own(call, "giftDueAt").asInt64(0)));
    reply.set("goods", all ? Value::array() : Value(gifts[static_cast<size_t>(next)]["goods"]));
    if (pushes) {
        pushes->keep("g.isReceive", reply["isReceive"].asInt(0));
        pushes->keep("g.onLineTime", Value(reply["onLineTime"]));
    }
    return reply;
}

Value giftInfo(Call& call) {
    // The first gift falls due its "after" seconds after the first look.
    if (own(call, "giftDueAt").isNull()) {
        const ValueRef first = call.data()["sign"]["online_gifts"][0];
        call.apply(Change{}.remember("commerce", "giftDueAt", Value(unixNow() + first["after"].asInt64(0))));
    }
    return giftState(call, nullptr);
}

Value giftClaim(Call& call) {
    const ValueRef gifts = call.data()["sign"]["online_gifts"];
    const int next = own(call, "giftNext").asInt(0);
    if (next >= static_cast<int>(gifts.size())) return call.refuse("礼包已全部领取");
    if (own(call, "giftDueAt").isNull() || unixNow() < own(call, "giftDueAt").asInt64(0)) return call.refuse("时间未到");
    Value bag = Value(call.role->record["bag"]);
    const ValueRef goods = gifts[static_cast<size_t>(next)]["goods"];
    for (size_t k = 0; k < goods.size(); ++k) bag = bagWith(bag, goods[k]["i"].asInt(0), goods[k]["c"].asInt64(0));
    const ValueRef following = gifts[static_cast<size_t>(next + 1)];
    call.apply(Change{}
                   .set("bag", std::move(bag))
                   .remember("commerce", "giftNext", next + 1)
                   .remember("commerce", "giftDueAt", Value(unixNow() + following["after"].asInt64(0))));
    Change pushes;
    Value reply = giftState(call, &pushes);
    call.apply(pushes);
    return reply;
}

}  // namespace

std::string check_daily_data(ValueRef data) {
    const ValueRef daily = data["daily"];
    if (!daily["events"].isArray() || !daily["tasks"].isArray()) return "\"daily\" lacks its \"events\" or \"tasks\"";
    for (size_t i = 0; i < daily["tasks"].size(); ++i) {
        const ValueRef task = daily["tasks"][i];
        if (!task["id"].isInt() || !task["type"].isInt() || !task["need"].isInt()) return "\"daily\".\"tasks\" holds other than tasks";
    }
    if (!daily["meal"].isObject() || !daily["sweep"].isObject()) return "\"daily\" lacks its \"meal\" or \"sweep\"";
    const ValueRef gifts = data["sign"]["online_gifts"];
    if (!gifts.isArray() || gifts.empty()) return "\"sign\".\"online_gifts\" is not a list";
    for (size_t i = 0; i < gifts.size(); ++i) {
        if (!gifts[i]["after"].isInt() || !gifts[i]["goods"].isArray()) return "\"sign\".\"online_gifts\" holds other than gifts";
    }
    return "";
}

void register_daily_commands(CommandTable& table) {
    table.add(kDailyData, dailyData);
    table.add(kTaskClaim, taskClaim);
    table.add(kMeal, mealClaim);
    table.add(kSweep, sweepClaim);
    table.add(kCardGold, cardGold);
    table.add(kSignIn, signIn);
    table.add(kGiftState, giftInfo);
    table.add(kGiftClaim, giftClaim);
}

}  // namespace vek::gamepeer
