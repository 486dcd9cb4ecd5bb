// The events of the commerce area: the list of open events (100), an event's record with the
// role's own row states (102) and the claim of a row (101). A claimable row (state 1) turns to
// 2; a row of event 302 (a single recharge, claimable "limitNum" times) counts the claim and
// stays claimable until its count reaches its bound. Anything else is refused with "desp". A
// claim pushes the role's new "g.activitiesDrawNum", kept for its later logins.

#include "host/services/text/TextConversion.h"
#include "peers/game/CommerceArea.h"

namespace vek::gamepeer {

namespace {

// Answers the event commands by laying a role's kept claims over the event data. recordFor builds
// that merged view, and eventRecord, eventClaim and claimableEvents read row states through it, so
// a claim shows in each of them once it is in the role's "commerce" state. eventClaim checks the
// merged row first, then writes its state and count under the event id and the row's orderId.
// Event 301 takes a separate path, whose tier states live in the role's pushes. check_event_data
// tests the shape these readers rely on.
constexpr int kEventList = 100;
constexpr int kEventClaim = 101;
constexpr int kEventRecord = 102;
constexpr int kSingleRecharge = 302;
constexpr int kFirstRecharge = 301;
constexpr size_t kFirstRechargeTiers = 3;

// The claim of a first-recharge tier (1 to 3): an earned tier (state 1) turns to 2 and its
// goods of the catalogue's "shou" go to the bag; the new states are pushed and kept.
Value firstRechargeClaim(Call& call, int tier) {
    // Tiers count from 1 and the lists from 0; without this check a tier of 0 would wrap to a huge
    // index in `at`.
    if (tier < 1 || tier > static_cast<int>(kFirstRechargeTiers)) return call.refuse("奖励不存在");
    const ValueRef pushed = call.role->pushes["g.firstChargeState"];
    Value states = Value::array();
    // A tier with no pushed state reads as 0, which is refused below as not yet earned.
    for (size_t i = 0; i < kFirstRechargeTiers; ++i) states.append(pushed[i].asInt(0));
    const size_t at = static_cast<size_t>(tier - 1);
    const int state = states[at].asInt(0);
    if (state != 1) return call.refuse(state == 2 ? "奖励已经领取" : "尚未达到领取条件");
    Value earned = Value::array();
    // Claiming tier 2 with the states 2, 1, 0 gives 2, 2, 0; the other tiers keep theirs.
    for (size_t i = 0; i < kFirstRechargeTiers; ++i) earned.append(i == at ? 2 : states[i].asInt(0));

    Change change;
    Value bag = Value(call.role->record["bag"]);
    const ValueRef goods = call.data()["recharge"]["shou"][at];
    for (size_t k = 0; k < goods.size(); ++k) bag = bagWith(bag, goods[k]["i"].asInt(0), goods[k]["c"].asInt64(0));
    if (goods.size() > 0) change.set("bag", std::move(bag));
    // The new state travels in the same Change as the goods, so what blocks a second claim is
    // applied along with them.
    change.keep("g.firstChargeState", std::move(earned));
    call.apply(change);

    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("领取成功"));
    return reply;
}

// The event's record as the role sees it: the rows with the role's claims laid over them.
Value recordFor(const Role& role, ValueRef data, int eventId) {
    const std::string key = std::to_string(eventId);
    const ValueRef stored = data["events"]["records"][key];
    // An unknown event gives a null Value, which the command handlers test for and refuse.
    if (!stored.isObject()) return Value();
    Value record = Value(stored);
    const ValueRef claims = role.state["commerce"]["events"][key];
    Value rows = Value::array();
    const ValueRef consumptions = stored["consumptions"];
    for (size_t k = 0; k < consumptions.size(); ++k) {
        Value row = Value(consumptions[k]);
        // Claims are keyed by the row's orderId as text, the same key eventClaim writes. A row
        // without a claim keeps the state and count of the data.
        const ValueRef claim = claims[std::to_string(consumptions[k]["orderId"].asInt(0))];
        if (claim.isObject()) {
            row.set("state", claim["state"].asInt(0));
            row.set("count", claim["count"].asInt(0));
        }
        rows.append(std::move(row));
    }
    record.set("consumptions", std::move(rows));
    record.set("activitiesId", eventId);
    record.set("icon", UTF8ToGB2312(stored["icon"].asString()));
    return record;
}

Value eventList(Call& call) {
    Value reply = Call::ok();
    const ValueRef open = call.data()["events"]["open"];
    reply.set("activitiesIsOpen", open.isArray() ? Value(open) : Value::array());
    return reply;
}

Value eventRecord(Call& call) {
    const std::optional<int> id = call.intMember("activitiesId");
    if (!id) return call.badRequest();
    Value record = recordFor(*call.role, call.data(), *id);
    if (record.isNull()) return call.refuse("活动不存在");
    Value reply = Call::ok();
    reply.set("activitiesMsg", std::move(record));
    return reply;
}

Value eventClaim(Call& call) {
    const std::optional<int> id = call.intMember("activitiesId");
    // The request's member really is spelled "oreder"; reading any other spelling would turn the
    // claim into a bad request.
    const std::optional<int> order = call.intMember("oreder");
    if (!id || !order) return call.badRequest();
    // For event 301 the order is a tier from 1 to 3 and no orderId, so it must branch off before
    // the row search.
    if (*id == kFirstRecharge) return firstRechargeClaim(call, *order);
    const Value record = recordFor(*call.role, call.data(), *id);
    if (record.isNull()) return call.refuse("活动不存在");
    const ValueRef rows = record["consumptions"];
    // The row count stands for "not found"; the loop ends at the first row whose orderId matches.
    size_t at = rows.size();
    for (size_t k = 0; k < rows.size() && at == rows.size(); ++k) {
        if (rows[k]["orderId"].asInt(-1) == *order) at = k;
    }
    if (at == rows.size()) return call.refuse("奖励不存在");
    const ValueRef row = rows[at];
    if (row["state"].asInt(0) != 1) return call.refuse(row["state"].asInt(0) == 2 ? "奖励已经领取" : "尚未达到领取条件");

    int count = row["count"].asInt(0);
    int state = 2;
    if (*id == kSingleRecharge) {
        ++count;
        // With a limitNum of 3, a claim at count 1 gives count 2 and state 1, and the next gives
        // count 3 and state 2.
        state = count < row["limitNum"].asInt(0) ? 1 : 2;
    }
    Value events = Value(call.role->state["commerce"]["events"]);
    // The whole "events" value is written back below, so the role's earlier claims are carried
    // over, and empty objects are made for a first claim.
    if (!events.isObject()) events = Value::object();
    const std::string key = std::to_string(*id);
    Value claims = events[key].isObject() ? Value(events[key]) : Value::object();
    claims.set(std::to_string(*order), Value::object().set("state", state).set("count", count));
    events.set(key, std::move(claims));

    Change change;
    change.remember("commerce", "events", std::move(events));
    call.apply(change);
    // This needs a second Change: claimableEvents reads the claims from the role's state, so
    // computed before the first apply it would still see the row as unclaimed.
    Change drawable;
    drawable.keep("g.activitiesDrawNum", claimableEvents(*call.role, call.data()));
    call.apply(drawable);

    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("领取成功"));
    reply.set("state", state);
    reply.set("count", count);
    return reply;
}

// A list of goods entries {i, c}.
bool goodsList(ValueRef props) {
    // An empty list passes; an entry fails unless both its "i" and its "c" are integers.
    if (!props.isArray()) return false;
    for (size_t g = 0; g < props.size(); ++g) {
        if (!props[g]["i"].isInt() || !props[g]["c"].isInt()) return false;
    }
    return true;
}

}  // namespace

// Lists the ids of the open events (state 1) that have at least one row in state 1 after the
// role's claims are laid over them.
Value claimableEvents(const Role& role, ValueRef data) {
    Value ids = Value::array();
    const ValueRef open = data["events"]["open"];
    for (size_t k = 0; k < open.size(); ++k) {
        if (open[k]["state"].asInt(0) != 1) continue;
        const int id = open[k]["id"].asInt(0);
        const Value record = recordFor(role, data, id);
        const ValueRef rows = record["consumptions"];
        bool claimable = false;
        for (size_t r = 0; r < rows.size(); ++r) claimable = claimable || rows[r]["state"].asInt(0) == 1;
        if (claimable) ids.append(id);
    }
    return ids;
}

// Returns an empty text when the data fits, otherwise a description of a fault.
std::string check_event_data(ValueRef data) {
    const ValueRef events = data["events"];
    if (!events.isObject()) return "\"events\" is not an object";
    const ValueRef open = events["open"];
    if (!open.isArray()) return "\"events\".\"open\" is not a list";
    for (size_t k = 0; k < open.size(); ++k) {
        if (!open[k]["id"].isInt() || !open[k]["state"].isInt()) return "\"events\".\"open\" holds other than {id, state}";
    }
    if (!events["records"].isObject()) return "\"events\".\"records\" is not an object";
    std::string fault;
    events["records"].forEachMember([&](const std::string& id, ValueRef record) {
        const ValueRef rows = record["consumptions"];
        // The walk over the members goes on after a fault, so later records are skipped here to
        // keep the first faulty record's message.
        if (!fault.empty()) return;
        if (!record["icon"].isString() || !rows.isArray()) {
            fault = "event " + id + " needs an \"icon\" and \"consumptions\"";
            return;
        }
        for (size_t k = 0; k < rows.size() && fault.empty(); ++k) {
            for (const char* member : {"orderId", "limitNum", "key", "count", "state"}) {
                // Within one row a later fault overwrites an earlier one, so the message names the
                // last one found.
                if (!rows[k][member].isInt()) fault = "event " + id + " row " + std::to_string(k) + " lacks \"" + member + "\"";
            }
            if (!goodsList(rows[k]["props"])) fault = "event " + id + " row " + std::to_string(k) + " holds other than goods";
        }
        // The contest's rank bands and participation rows, where the record has them.
        for (const char* member : {"dayCondition", "weekCondition", "everyCondition"}) {
            const ValueRef bands = record[member];
            // A record without these members is valid; a null one is passed over.
            if (!fault.empty() || bands.isNull()) continue;
            if (!bands.isArray()) fault = "event " + id + " \"" + member + "\" is not a list";
            for (size_t k = 0; k < bands.size() && fault.empty(); ++k) {
                if (!bands[k]["orderId"].isInt() || !goodsList(bands[k]["props"])) {
                    fault = "event " + id + " \"" + member + "\" holds other than rows of goods";
                }
            }
        }
    });
    return fault;
}

void register_event_commands(CommandTable& table) {
    table.add(kEventList, eventList);
    table.add(kEventClaim, eventClaim);
    table.add(kEventRecord, eventRecord);
}

}  // namespace vek::gamepeer
