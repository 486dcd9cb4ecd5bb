// Factions (commands 7, 8, 9, 12, 16, 17, 18). The sample factions of social.json ("factions":
// {"<id>": {"name", "level", "prestige", "notice", "leader", "members": [{"player", "position"}],
// "applicants": [...]}}, a player being a role key or a sample player's id) are copied into the
// peer's shared state on first use and changed there, so every role sees the same factions.
// A role's own faction is its social state's "faction" (an id), its pending application
// "apply" (the faction's name in GB2312). Lists go in rank order: prestige, then id.
//
// Founding costs 300 gold; the gold and the new "guild" go out as one player-data change before
// the reply. Dismissing (the leader only) and leaving (not the leader) clear "guild" the same way.

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/game/SocialFactions.h"

namespace vek::gamepeer {

namespace {

constexpr int kCreate = 7;
constexpr int kInfo = 8;
constexpr int kList = 9;
constexpr int kApply = 12;
constexpr int kNotice = 16;
constexpr int kDismiss = 17;
constexpr int kQuit = 18;
constexpr int kLeader = 9;
constexpr int kViceLeader = 7;
constexpr int kElder = 5;
constexpr long long kFoundingGold = 300;

Json::Value& factions(Call& call) {
    Json::Value& shared = call.peer().sharedState("social").mutableJson();
    if (!shared.isObject()) shared = Json::Value(Json::objectValue);
    if (!shared.isMember("factions")) {
        const ValueRef sample = call.data()["factions"];
        shared["factions"] = sample.isObject() ? sample.json() : Json::Value(Json::objectValue);
    }
    return shared["factions"];
}

Json::Value& socialState(Role& role) {
    Json::Value& state = role.state.mutableJson();
    if (!state.isObject()) state = Json::Value(Json::objectValue);
    if (!state["social"].isObject()) state["social"] = Json::Value(Json::objectValue);
    return state["social"];
}

// The caller's faction record; null when it has none (or it is gone).
Json::Value* ownFaction(Call& call) {
    const std::string id = factionOf(*call.role);
    if (id.empty()) return nullptr;
    Json::Value& all = factions(call);
    return all.isMember(id) && all[id].isObject() ? &all[id] : nullptr;
}

int positionIn(const Json::Value& faction, const std::string& player) {
    for (const Json::Value& member : faction["members"]) {
        if (member["player"].asString() == player) return member["position"].asInt();
    }
    return 0;
}

// A member's full name as the client sees it: a role's record name, or a sample player's.
std::string fullName(Call& call, const std::string& player) {
    if (const Role* role = call.peer().findRole(player)) return role->record["gRole"]["player"].asString();
    return samplePlayerName(call.data()["players"][player], call.session.serverId);
}

std::string gbName(const Json::Value& faction) { return UTF8ToGB2312(faction["name"].asString()); }

void removeApplicant(Json::Value& all, const std::string& player) {
    for (const std::string& id : all.getMemberNames()) {
        Json::Value& applicants = all[id]["applicants"];
        if (!applicants.isArray()) continue;
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& a : applicants) {
            if (a.asString() != player) kept.append(a);
        }
        applicants = kept;
    }
}

Value leaveFaction(Call& call, const std::string& id) {
    Json::Value& social = socialState(*call.role);
    social["faction"] = "";
    Json::Value& all = factions(call);
    if (all.isMember(id)) {
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& member : all[id]["members"]) {
            if (member["player"].asString() != call.role->key) kept.append(member);
        }
        all[id]["members"] = kept;
    }
    call.apply(Change().role("guild", ""));
    return Call::ok();
}

Value info(Call& call) {
    Value reply = Call::ok();
    reply.set("jinxiang", 0);
    reply.set("baishanmen", 0);
    const Json::Value* faction = ownFaction(call);
    if (!faction) {
        reply.set("group", Value());
        return reply;
    }
    Value group = Value::object();
    group.set("groupname", gbName(*faction));
    group.set("leader", fullName(call, (*faction)["leader"].asString()));
    group.set("members", static_cast<int>((*faction)["members"].size()));
    group.set("prestige", (*faction)["prestige"].asInt());
    group.set("level", (*faction)["level"].asInt());
    group.set("domain", "");
    group.set("exploit", 0);
    group.set("myp", positionIn(*faction, call.role->key));
    group.set("notice", UTF8ToGB2312((*faction)["notice"].asString()));
    reply.set("group", std::move(group));
    return reply;
}

Value list(Call& call) {
    const Json::Value& all = factions(call);
    std::vector<std::string> ids = all.getMemberNames();
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return all[a]["prestige"].asInt() > all[b]["prestige"].asInt();
    });
    Value groups = Value::array();
    for (const std::string& id : ids) {
        const Json::Value& faction = all[id];
        Value row = Value::object();
        row.set("groupname", gbName(faction));
        row.set("level", faction["level"].asInt());
        row.set("members", static_cast<int>(faction["members"].size()));
        row.set("prestige", faction["prestige"].asInt());
        groups.append(std::move(row));
    }
    Value reply = Call::ok();
    reply.set("groups", std::move(groups));
    const std::string applied = call.role->state["social"]["apply"].asString();
    reply.set("myApply", applied.empty() ? Value() : Value(applied));
    return reply;
}

// The faction whose name (GB2312) is `name`; "" when none.
std::string factionNamed(const Json::Value& all, const std::string& name) {
    for (const std::string& id : all.getMemberNames()) {
        if (gbName(all[id]) == name) return id;
    }
    return "";
}

Value apply(Call& call) {
    const std::optional<std::string> name = call.textMember("groupName");
    if (!name) return call.badRequest();
    if (ownFaction(call)) return call.refuse("你已经加入帮会");
    Json::Value& all = factions(call);
    const std::string id = factionNamed(all, *name);
    if (id.empty()) return call.refuse("该帮派不存在");
    removeApplicant(all, call.role->key);
    all[id]["applicants"].append(call.role->key);
    socialState(*call.role)["apply"] = *name;
    return Call::ok();
}

Value create(Call& call) {
    const std::optional<std::string> name = call.textMember("groupName");
    const std::optional<std::string> title = call.textMember("title");
    if (!name || !title) return call.badRequest();
    if (ownFaction(call)) return call.refuse("你已经加入帮会");
    const long long gold = call.role->record["gBase"]["gold"].asInt64(0);
    if (gold < kFoundingGold) return call.refuse("创建帮派需要  300 元宝!");
    const std::string nameUtf8 = GB2312ToUTF8(*name);
    if (nameUtf8.empty()) return call.refuse("帮派名称不能为空");
    const ValueRef words = call.table("unable_words.data");
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i].asString();
        if (!word.empty() && nameUtf8.find(word) != std::string::npos) return call.refuse("帮派名称含有非法字符");
    }
    Json::Value& all = factions(call);
    if (!factionNamed(all, *name).empty()) return call.refuse("帮派名称已存在");

    int next = 1;
    for (const std::string& id : all.getMemberNames()) next = std::max(next, std::atoi(id.c_str()) + 1);
    Json::Value faction(Json::objectValue);
    faction["name"] = nameUtf8;
    faction["level"] = 1;
    faction["prestige"] = 0;
    faction["notice"] = GB2312ToUTF8(*title);
    faction["leader"] = call.role->key;
    Json::Value leader(Json::objectValue);
    leader["player"] = call.role->key;
    leader["position"] = kLeader;
    faction["members"] = Json::Value(Json::arrayValue);
    faction["members"].append(leader);
    faction["applicants"] = Json::Value(Json::arrayValue);
    const std::string id = std::to_string(next);
    all[id] = faction;
    removeApplicant(all, call.role->key);
    Json::Value& social = socialState(*call.role);
    social["faction"] = id;
    social["apply"] = "";
    call.apply(Change().base("gold", Value(gold - kFoundingGold)).role("guild", *name));
    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312("创建帮派成功"));
    return reply;
}

Value notice(Call& call) {
    const std::optional<std::string> text = call.textMember("notice");
    if (!text) return call.badRequest();
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    const int position = positionIn(*faction, call.role->key);
    if (position != kLeader && position != kViceLeader && position != kElder) {
        return call.refuse("只有帮主、副帮主和长老可以修改公告");
    }
    (*faction)["notice"] = GB2312ToUTF8(*text);
    return Call::ok();
}

Value dismiss(Call& call) {
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    if (positionIn(*faction, call.role->key) != kLeader) return call.refuse("只有帮主可以解散帮会");
    const std::string id = factionOf(*call.role);
    for (const Json::Value& member : (*faction)["members"]) {
        Role* other = call.peer().findRole(member["player"].asString());
        if (other && other != call.role) socialState(*other)["faction"] = "";
    }
    Value reply = leaveFaction(call, id);
    factions(call).removeMember(id);
    return reply;
}

Value quit(Call& call) {
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    if (positionIn(*faction, call.role->key) == kLeader) return call.refuse("帮主不能退出帮会");
    return leaveFaction(call, factionOf(*call.role));
}

}  // namespace

std::string check_faction_data(ValueRef socialData) {
    const ValueRef all = socialData["factions"];
    if (all.isNull()) return "";
    if (!all.isObject()) return "\"factions\" is not an object";
    std::string fault;
    all.forEachMember([&](const std::string& id, ValueRef faction) {
        if (!fault.empty()) return;
        if (!faction["name"].isString() || !faction["members"].isArray()) {
            fault = "faction " + id + " needs a \"name\" and \"members\"";
        }
    });
    return fault;
}

void register_faction_commands(CommandTable& table) {
    table.add(kCreate, &create);
    table.add(kInfo, &info);
    table.add(kList, &list);
    table.add(kApply, &apply);
    table.add(kNotice, &notice);
    table.add(kDismiss, &dismiss);
    table.add(kQuit, &quit);
}

void social_prepare_role(ValueRef socialData, Role& role) {
    const std::string id = factionOf(role);
    const ValueRef faction = socialData["factions"][id];
    if (id.empty() || !faction.isObject()) return;
    role.record.update("gRole", [&](Value& block) { block.set("guild", UTF8ToGB2312(faction["name"].asString())); });
}

}  // namespace vek::gamepeer
