// Faction activities and the ranking lists: incense (15), the rival list (230), the
// rival-faction challenge run (231 starts it, 232 asks for its next fight, 233 ends it), the
// faction's event log (215) and the three ranking lists (335 level, 336 combat power, 337
// factions).
//
// Data (social.json "activities"): "offerings" (one per offering type: the UTF-8 "desp" the
// server answers with and the faction "prestige" and member "exploit" it adds), "offerings_a_day"
// (offerings a role may make in one run of the peer), "challenge" ("max_health" and five
// "fights", each the stream it plays, the health and stars it ends with and the "loot" a won
// fight adds to the run) and "events" (the sample factions' log by faction id, entries
// {"date", "text"}, oldest first).
//
// A challenge fight is a fight the server runs: the start reply, then the stream, ending in the
// finish record whose "fo" carries "fType" 2, "win", "health", "maxHealth", "star" and the run's
// "totalLoot". After a lost fight or the fifth, 232 is refused; 233 always ends the run.
// Rivals are the factions of level 2 or more other than the role's own, by prestige.
//
// Ranking lists: "cd" is half an hour ahead of the peer's clock; players are the sample players
// and the logged-in roles (the caller always among them), by combat power or level; factions by
// prestige. A role's combat power is its record's gRole "power" (0 without one).

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/SocialFactions.h"

namespace vek::gamepeer {

namespace {

constexpr int kContribute = 15;
constexpr int kEventLog = 215;
constexpr int kRivalList = 230;
constexpr int kChallenge = 231;
constexpr int kChallengeNext = 232;
constexpr int kChallengeEnd = 233;
constexpr int kLevelTop = 335;
constexpr int kPowerTop = 336;
constexpr int kGroupTop = 337;
constexpr int kFactionFightType = 2;
constexpr int kRivalLevel = 2;
constexpr size_t kRunFights = 5;
constexpr long long kTopListValidSeconds = 1800;
constexpr size_t kEventsKept = 50;

ValueRef activities(Call& call) { return call.data()["activities"]; }

std::string gbName(const Json::Value& faction) { return UTF8ToGB2312(faction["name"].asString()); }

std::vector<std::string> idsByPrestige(const Json::Value& all) {
    std::vector<std::string> ids = all.getMemberNames();
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return all[a]["prestige"].asInt() > all[b]["prestige"].asInt();
    });
    return ids;
}

std::string roleName(const Role& role) { return role.record["gRole"]["player"].asString(); }

// The role's full name (GB2312) as "the player did it" text in UTF-8.
std::string roleNameUtf8(const Role& role) {
    const std::string full = GB2312ToUTF8(roleName(role));
    return full.substr(0, full.find('.'));
}

Value contribute(Call& call) {
    const std::optional<int> type = call.intMember("type");
    if (!type) return call.badRequest();
    Json::Value* faction = ownFactionRecord(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    const ValueRef offering = activities(call)["offerings"][static_cast<size_t>(std::max(0, *type))];
    if (*type < 0 || !offering.isObject()) return call.refuse("没有这种香");
    Json::Value& social = roleSocialState(*call.role);
    const int made = social["offerings"].asInt();
    if (made >= activities(call)["offerings_a_day"].asInt(0)) return call.refuse("今日进香次数已用完");
    social["offerings"] = made + 1;
    (*faction)["prestige"] = (*faction)["prestige"].asInt() + offering["prestige"].asInt(0);
    addFactionEvent(call, factionOf(*call.role),
                    roleNameUtf8(*call.role) + "进香，帮派声望+" + std::to_string(offering["prestige"].asInt(0)));
    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312(offering["desp"].asString()));
    return reply;
}

Value rivalList(Call& call) {
    const Json::Value& all = sharedFactions(call);
    const std::string own = factionOf(*call.role);
    Value groups = Value::array();
    for (const std::string& id : idsByPrestige(all)) {
        const Json::Value& faction = all[id];
        if (id == own || faction["level"].asInt() < kRivalLevel) continue;
        Value row = Value::object();
        row.set("groupname", gbName(faction));
        row.set("level", faction["level"].asInt());
        row.set("members", static_cast<int>(faction["members"].size()));
        groups.append(std::move(row));
    }
    Value reply = Call::ok();
    reply.set("groups", std::move(groups));
    return reply;
}

// Plays fight `n` (from 1) of the run kept in the role's social state.
Value playRunFight(Call& call, size_t n) {
    const ValueRef fight = activities(call)["challenge"]["fights"][n - 1];
    const std::string stream = fight["stream"].asString();
    if (!call.peer().fightStream(stream)["records"].isArray()) return call.refuse("战斗数据缺失");
    const bool won = call.peer().fightStream(stream)["win"].asInt(0) == 1;
    Json::Value& run = roleSocialState(*call.role)["challenge"];
    run["fights"] = static_cast<int>(n);
    run["lost"] = !won;
    if (won) {
        for (const char* item : {"exploit", "money", "prestige"}) {
            run["loot"][item] = run["loot"][item].asInt() + fight["loot"][item].asInt(0);
        }
    }
    Value loot = Value::object();
    for (const char* item : {"exploit", "money", "prestige"}) loot.set(item, run["loot"][item].asInt());
    Value fo = Value::object();
    fo.set("fType", kFactionFightType);
    fo.set("health", won ? fight["health"].asInt(0) : 0);
    fo.set("maxHealth", activities(call)["challenge"]["max_health"].asInt(0));
    fo.set("star", won ? fight["star"].asInt(0) : 0);
    fo.set("totalLoot", std::move(loot));
    call.streamFight(stream, std::move(fo));
    ++call.peer().tally().fightsStarted;
    return Call::ok();
}

Value challenge(Call& call) {
    const std::optional<std::string> enemy = call.textMember("enemy");
    if (!enemy) return call.badRequest();
    const Json::Value* own = ownFactionRecord(call);
    if (!own) return call.refuse("你还没有加入帮会");
    if ((*own)["level"].asInt() < kRivalLevel) return call.refuse("帮派等级不足");
    const Json::Value& all = sharedFactions(call);
    const std::string ownId = factionOf(*call.role);
    bool rival = false;
    for (const std::string& id : all.getMemberNames()) {
        rival = rival || (id != ownId && all[id]["level"].asInt() >= kRivalLevel && gbName(all[id]) == *enemy);
    }
    if (!rival) return call.refuse("该帮派不能挑战");
    Json::Value& run = roleSocialState(*call.role)["challenge"];
    run = Json::Value(Json::objectValue);
    run["enemy"] = *enemy;
    run["loot"] = Json::Value(Json::objectValue);
    addFactionEvent(call, ownId, roleNameUtf8(*call.role) + "拜山门挑战" + GB2312ToUTF8(*enemy));
    return playRunFight(call, 1);
}

Value challengeNext(Call& call) {
    const Json::Value& run = roleSocialState(*call.role)["challenge"];
    if (!run.isObject() || !run.isMember("enemy")) return call.refuse("没有进行中的拜山门");
    if (run["lost"].asBool()) return call.refuse("挑战失败，本次拜山门已结束");
    const size_t fights = static_cast<size_t>(std::max(0, run["fights"].asInt()));
    if (fights >= kRunFights || fights >= activities(call)["challenge"]["fights"].size()) {
        return call.refuse("本次拜山门已挑战五场");
    }
    return playRunFight(call, fights + 1);
}

Value challengeEnd(Call& call) {
    roleSocialState(*call.role).removeMember("challenge");
    return Call::ok();
}

Value eventLog(Call& call) {
    const std::string id = factionOf(*call.role);
    if (!ownFactionRecord(call)) return call.refuse("你还没有加入帮会");
    Json::Value& shared = call.peer().sharedState("social").mutableJson();
    if (!shared["events"].isObject()) shared["events"] = Json::Value(Json::objectValue);
    if (!shared["events"].isMember(id)) {
        const ValueRef sample = activities(call)["events"][id];
        shared["events"][id] = sample.isArray() ? sample.json() : Json::Value(Json::arrayValue);
    }
    const Json::Value& entries = shared["events"][id];
    Value events = Value::array();
    for (Json::ArrayIndex i = entries.size(); i-- > 0;) {  // newest first
        Value entry = Value::object();
        entry.set("strDate", UTF8ToGB2312(entries[i]["date"].asString()));
        entry.set("cont", UTF8ToGB2312(entries[i]["text"].asString()));
        events.append(std::move(entry));
    }
    Value reply = Call::ok();
    reply.set("events", std::move(events));
    return reply;
}

struct Ranked {
    std::string name;  // GB2312, with its server suffix
    int lev = 0;
    long long power = 0;
};

std::vector<Ranked> rankedPlayers(Call& call) {
    std::vector<Ranked> players;
    call.data()["players"].forEachMember([&](const std::string&, ValueRef player) {
        if (!player["name"].isString()) return;
        players.push_back({samplePlayerName(player, call.session.serverId), player["lev"].asInt(0),
                           player["power"].asInt64(0)});
    });
    std::vector<std::string> keys = call.peer().onlineRoles();
    if (std::find(keys.begin(), keys.end(), call.role->key) == keys.end()) keys.push_back(call.role->key);
    for (const std::string& key : keys) {
        const Role* role = key == call.role->key ? call.role : call.peer().findRole(key);
        if (!role) continue;
        const ValueRef gRole = role->record["gRole"];
        players.push_back({roleName(*role), gRole["lev"].asInt(0), gRole["power"].asInt64(0)});
    }
    return players;
}

Value topReply(Value rows) {
    Value reply = Call::ok();
    reply.set("cd", utcTimeText(unixNow() + kTopListValidSeconds));
    reply.set("rank", std::move(rows));
    return reply;
}

Value playerTop(Call& call, bool byPower) {
    std::vector<Ranked> players = rankedPlayers(call);
    std::stable_sort(players.begin(), players.end(), [&](const Ranked& a, const Ranked& b) {
        return byPower ? a.power > b.power : a.lev > b.lev;
    });
    Value rows = Value::array();
    for (size_t i = 0; i < players.size(); ++i) {
        Value row = Value::object();
        row.set("rank", static_cast<int>(i + 1));
        row.set("player", players[i].name);
        row.set("lev", players[i].lev);
        row.set("power", static_cast<double>(players[i].power));
        rows.append(std::move(row));
    }
    return topReply(std::move(rows));
}

Value levelTop(Call& call) { return playerTop(call, false); }
Value powerTop(Call& call) { return playerTop(call, true); }

Value groupTop(Call& call) {
    const Json::Value& all = sharedFactions(call);
    Value rows = Value::array();
    int rank = 0;
    for (const std::string& id : idsByPrestige(all)) {
        const Json::Value& faction = all[id];
        const std::string leader = faction["leader"].asString();
        const Role* role = call.peer().findRole(leader);
        Value row = Value::object();
        row.set("rank", ++rank);
        row.set("groupname", gbName(faction));
        row.set("leader", role ? roleName(*role) : samplePlayerName(call.data()["players"][leader], call.session.serverId));
        row.set("level", faction["level"].asInt());
        row.set("prestige", faction["prestige"].asInt());
        rows.append(std::move(row));
    }
    return topReply(std::move(rows));
}

}  // namespace

void addFactionEvent(Call& call, const std::string& factionId, const std::string& textUtf8) {
    if (factionId.empty()) return;
    Json::Value& shared = call.peer().sharedState("social").mutableJson();
    if (!shared.isObject()) shared = Json::Value(Json::objectValue);
    if (!shared["events"].isObject()) shared["events"] = Json::Value(Json::objectValue);
    Json::Value& entries = shared["events"][factionId];
    if (!entries.isArray()) {
        const ValueRef sample = call.data()["activities"]["events"][factionId];
        entries = sample.isArray() ? sample.json() : Json::Value(Json::arrayValue);
    }
    Json::Value entry(Json::objectValue);
    entry["date"] = utcTimeText(unixNow());
    entry["text"] = textUtf8;
    entries.append(entry);
    while (entries.size() > kEventsKept) {
        Json::Value removed;
        entries.removeIndex(0, &removed);
    }
}

std::string check_activity_data(ValueRef socialData) {
    const ValueRef data = socialData["activities"];
    if (data.isNull()) return "";
    if (!data.isObject()) return "\"activities\" is not an object";
    const ValueRef offerings = data["offerings"];
    if (!offerings.isArray() || offerings.size() != 3) return "\"activities\": \"offerings\" needs three offerings";
    for (size_t i = 0; i < offerings.size(); ++i) {
        if (!offerings[i]["desp"].isString()) return "\"activities\": offering " + std::to_string(i) + " lacks \"desp\"";
    }
    const ValueRef fights = data["challenge"]["fights"];
    if (!fights.isArray() || fights.size() != kRunFights) return "\"activities\": the challenge needs five fights";
    for (size_t i = 0; i < fights.size(); ++i) {
        if (!fights[i]["stream"].isString()) return "\"activities\": fight " + std::to_string(i) + " lacks its stream";
    }
    return "";
}

void register_activity_commands(CommandTable& table) {
    table.add(kContribute, &contribute);
    table.add(kRivalList, &rivalList);
    table.add(kChallenge, &challenge);
    table.add(kChallengeNext, &challengeNext);
    table.add(kChallengeEnd, &challengeEnd);
    table.add(kEventLog, &eventLog);
    table.add(kLevelTop, &levelTop);
    table.add(kPowerTop, &powerTop);
    table.add(kGroupTop, &groupTop);
}

}  // namespace vek::gamepeer
