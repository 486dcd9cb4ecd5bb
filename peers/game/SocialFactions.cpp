// Factions (commands 7, 8, 9, 12, 16, 17, 18) and their members and join requests (10, 11, 13,
// 14, 19). The sample factions of social.json ("factions":
// {"<id>": {"name", "level", "prestige", "notice", "leader", "members": [{"player", "position"}],
// "applicants": [...]}}, a player being a role key or a sample player's id) are copied into the
// peer's shared state on first use and changed there, so every role sees the same factions.
// A role's own faction is its social state's "faction" (an id), its pending application
// "apply" (the faction's name in GB2312). Lists go in rank order: prestige, then id.
//
// Founding costs 300 gold; the gold and the new "guild" go out as one player-data change before
// the reply. Dismissing (the leader only) and leaving (not the leader) clear "guild" the same way.
//
// Members and requests: 10 and 13 answer for the caller's own faction named as received; a
// position change (11) follows the client's permission table (the caller's position against the
// member's, position 0 expels); leaders, vice leaders and elders answer requests (14, 19), and
// an accept past the member cap, 20 + 5 × (level − 1) and at most 60, is refused.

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
// The next three constants and kMember are positions inside a faction, not command numbers,
// although the values overlap: 9 is also kList. Position 0 is never stored by the handlers here;
// it stands for "not a member" in positionIn and for "expel" in dispose.
constexpr int kLeader = 9;
constexpr int kViceLeader = 7;
constexpr int kElder = 5;
constexpr long long kFoundingGold = 300;
constexpr int kMembers = 10;
constexpr int kDispose = 11;
constexpr int kApplys = 13;
constexpr int kAnswer = 14;
constexpr int kRefuseAll = 19;
constexpr int kMember = 1;

// Returns a reference into the peer's shared state, not a copy, so a write through it is at once
// what every role sees. The sample data is copied only while the "factions" key is absent, so a
// shared state whose factions were all dismissed stays empty instead of being filled again.
Json::Value& factions(Call& call) {
    Json::Value& shared = call.peer().sharedState("social").mutableJson();
    if (!shared.isObject()) shared = Json::Value(Json::objectValue);
    if (!shared.isMember("factions")) {
        const ValueRef sample = call.data()["factions"];
        shared["factions"] = sample.isObject() ? sample.json() : Json::Value(Json::objectValue);
    }
    return shared["factions"];
}

// Makes the role's "social" object if needed and returns it for writing. Anything that is not an
// object is replaced first, because JsonCpp's operator[] with a text key throws on values that are
// neither objects nor null.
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
    // isMember has to come first: operator[] on a non-const Json::Value adds a null entry for an
    // unknown key, which would put a ghost faction into the shared list. A role whose stored id
    // has no record counts as having no faction, so apply and create let it through.
    return all.isMember(id) && all[id].isObject() ? &all[id] : nullptr;
}

// Returns 0 for a player who is not in the member list, a value no permission check accepts. The
// faction is const here, so looking up a missing key reads as null and adds nothing.
int positionIn(const Json::Value& faction, const std::string& player) {
    for (const Json::Value& member : faction["members"]) {
        if (member["player"].asString() == player) return member["position"].asInt();
    }
    return 0;
}

// A member's full name as the client sees it: a role's record name, or a sample player's.
std::string fullName(Call& call, const std::string& player) {
    // A role's record name is used as it stands, while a sample player gets the server suffix: the
    // name "Lin" on server 3 becomes "Lin.s3". dispose and answer compare these full names with
    // the one the client sends.
    if (const Role* role = call.peer().findRole(player)) return role->record["gRole"]["player"].asString();
    return samplePlayerName(call.data()["players"][player], call.session.serverId);
}

// Names are stored in UTF-8 but travel in GB2312. factionNamed and ownFactionNamed compare through
// this conversion, so a received name must not be compared with the stored "name" directly.
std::string gbName(const Json::Value& faction) { return UTF8ToGB2312(faction["name"].asString()); }

// Drops the player from the applicants of every faction, including repeated entries. apply, create
// and an accepted answer rely on this to leave no application pending elsewhere.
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

// Shared by quit and dismiss: clears the role's faction id, takes it out of the member list and
// empties "guild". It checks no position, so callers must do that first.
Value leaveFaction(Call& call, const std::string& id) {
    Json::Value& social = socialState(*call.role);
    social["faction"] = "";
    Json::Value& all = factions(call);
    if (all.isMember(id)) {
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& member : all[id]["members"]) {
            // Members are stored by role key, so this compares keys and not shown names.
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
        // Having no faction is a normal answer here, an ok reply with a null "group", and not a
        // refusal as in the other handlers.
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
    // The caller's own position, as a number such as 9 for the leader.
    group.set("myp", positionIn(*faction, call.role->key));
    group.set("notice", UTF8ToGB2312((*faction)["notice"].asString()));
    reply.set("group", std::move(group));
    return reply;
}

Value list(Call& call) {
    const Json::Value& all = factions(call);
    std::vector<std::string> ids = all.getMemberNames();
    // The ids arrive in JsonCpp's key order and the stable sort keeps that order among equal
    // prestige. Keys compare as text, so with equal prestige "10" comes before "2".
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
    // "apply" already holds the name in GB2312 as the client sent it, so it goes out without
    // conversion; no application is sent as null.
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
    // Removing first keeps one application per role: a new one replaces the old, and applying
    // twice to the same faction leaves a single entry. It runs after the name check, so a failed
    // request keeps the earlier application.
    removeApplicant(all, call.role->key);
    // append turns a null "applicants" into an array, so a sample faction without that key works
    // too.
    all[id]["applicants"].append(call.role->key);
    socialState(*call.role)["apply"] = *name;
    return Call::ok();
}

// Every check comes before the first write, so a refused founding costs no gold and leaves no
// half-made faction.
Value create(Call& call) {
    const std::optional<std::string> name = call.textMember("groupName");
    const std::optional<std::string> title = call.textMember("title");
    if (!name || !title) return call.badRequest();
    if (ownFaction(call)) return call.refuse("你已经加入帮会");
    const long long gold = call.role->record["gBase"]["gold"].asInt64(0);
    // Exactly 300 gold is enough and leaves 0.
    if (gold < kFoundingGold) return call.refuse("创建帮派需要  300 元宝!");
    const std::string nameUtf8 = GB2312ToUTF8(*name);
    if (nameUtf8.empty()) return call.refuse("帮派名称不能为空");
    const ValueRef words = call.table("unable_words.data");
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i].asString();
        // The word is matched anywhere in the name, in UTF-8. Empty entries must be skipped, since
        // an empty text is found in every name and would refuse them all.
        if (!word.empty() && nameUtf8.find(word) != std::string::npos) return call.refuse("帮派名称含有非法字符");
    }
    Json::Value& all = factions(call);
    if (!factionNamed(all, *name).empty()) return call.refuse("帮派名称已存在");

    int next = 1;
    // The new id is one above the highest number in use: ids "1", "2" and "7" give 8, and an empty
    // list gives 1. An id that does not start with a number counts as 0. If the faction with the
    // highest id is dismissed, its id can be given out again.
    for (const std::string& id : all.getMemberNames()) next = std::max(next, std::atoi(id.c_str()) + 1);
    Json::Value faction(Json::objectValue);
    faction["name"] = nameUtf8;
    faction["level"] = 1;
    faction["prestige"] = 0;
    // The "title" sent at founding becomes the first notice, which the notice command can replace
    // later.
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
    // The founder's applications to other factions end here; otherwise an officer there could
    // still accept someone who now leads a faction.
    removeApplicant(all, call.role->key);
    Json::Value& social = socialState(*call.role);
    social["faction"] = id;
    social["apply"] = "";
    // "gold" is set to the new total, not to a difference: 1250 becomes 950. "guild" takes the
    // name as received, already in GB2312.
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
    // The id is copied before leaveFaction clears it from the role, because removeMember below
    // still needs it.
    const std::string id = factionOf(*call.role);
    for (const Json::Value& member : (*faction)["members"]) {
        Role* other = call.peer().findRole(member["player"].asString());
        // The caller is passed over here because leaveFaction handles it, "guild" included.
        // Clearing the ids matters since create can reuse the number, and a leftover id would then
        // point into a different faction.
        if (other && other != call.role) socialState(*other)["faction"] = "";
    }
    Value reply = leaveFaction(call, id);
    // This destroys the record `faction` points to, so the pointer must not be used from here on.
    factions(call).removeMember(id);
    return reply;
}

Value quit(Call& call) {
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    if (positionIn(*faction, call.role->key) == kLeader) return call.refuse("帮主不能退出帮会");
    // factionOf returns its own copy of the id, so it stays intact while leaveFaction empties the
    // stored one.
    return leaveFaction(call, factionOf(*call.role));
}

// ---- members and join requests

// A member's or applicant's level: a role's record, else the sample player's.
int levelOf(Call& call, const std::string& player) {
    if (const Role* role = call.peer().findRole(player)) return role->record["gRole"]["lev"].asInt(0);
    return call.data()["players"][player]["lev"].asInt(0);
}

// The caller's faction when `name` (GB2312) is its name; null otherwise.
Json::Value* ownFactionNamed(Call& call, const std::string& name) {
    Json::Value* faction = ownFaction(call);
    return faction && gbName(*faction) == name ? faction : nullptr;
}

bool mayAnswerRequests(int position) { return position == kLeader || position == kViceLeader || position == kElder; }

// The new positions the caller's `own` position may give a member of `position`.
bool mayMove(int own, int position, int to) {
    // Moves go one step at a time along 1, 5, 7, and only a plain member can be expelled. A leader
    // removing a vice leader therefore needs 7 to 5, 5 to 1, then 1 to 0. No case accepts position
    // 9 as source or target, so the leader can be neither moved nor doubled by this.
    switch (own) {
        case kElder: return position == kMember && to == 0;
        case kViceLeader: return (position == kMember && (to == kElder || to == 0)) || (position == kElder && to == kMember);
        case kLeader:
            return (position == kMember && (to == kElder || to == 0)) ||
                   (position == kElder && (to == kViceLeader || to == kMember)) || (position == kViceLeader && to == kElder);
        default: return false;
    }
}

// Level 1 gives 20, level 3 gives 30 and level 9 reaches 60, where it stays. Levels below 1 count
// as 1.
int memberCap(int level) { return std::min(20 + 5 * (std::max(level, 1) - 1), 60); }

Value members(Call& call) {
    const std::optional<std::string> name = call.textMember("groupName");
    if (!name) return call.badRequest();
    // The name only confirms the caller's own faction; naming another one is refused, even if it
    // exists.
    const Json::Value* faction = ownFactionNamed(call, *name);
    if (!faction) return call.refuse("你不是该帮派的成员");
    Value rows = Value::array();
    for (const Json::Value& member : (*faction)["members"]) {
        const std::string player = member["player"].asString();
        Value row = Value::object();
        row.set("player", fullName(call, player));
        row.set("position", member["position"].asInt());
        row.set("level", levelOf(call, player));
        // Members added by create or answer carry no "exploit", which reads as 0.
        row.set("exploit", member["exploit"].asInt());
        rows.append(std::move(row));
    }
    Value reply = Call::ok();
    reply.set("members", std::move(rows));
    return reply;
}

// Builds a new member list and stores it only after the loop, so a refusal on the way leaves the
// faction as it was.
Value dispose(Call& call) {
    const std::optional<std::string> player = call.textMember("player");
    const std::optional<int> to = call.intOrTextMember("position");
    if (!player || !to) return call.badRequest();
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    const int own = positionIn(*faction, call.role->key);
    Json::Value kept(Json::arrayValue);
    bool found = false;
    // `member` is a copy on purpose: the position is changed on it and reaches the faction only
    // through `kept`.
    for (Json::Value member : (*faction)["members"]) {
        // Once one member has matched, the rest are kept unchanged, so at most one is moved or
        // expelled even if two show the same name.
        if (fullName(call, member["player"].asString()) != *player || found) {
            kept.append(member);
            continue;
        }
        found = true;
        if (!mayMove(own, member["position"].asInt(), *to)) return call.refuse("权限不足");
        if (*to == 0) {
            // Only a role has a social state to clear; a sample player is simply left out of
            // `kept`.
            if (Role* other = call.peer().findRole(member["player"].asString())) socialState(*other)["faction"] = "";
            continue;
        }
        member["position"] = *to;
        kept.append(member);
    }
    if (!found) return call.refuse("该玩家不是本帮成员");
    (*faction)["members"] = kept;
    return Call::ok();
}

Value applys(Call& call) {
    const std::optional<std::string> name = call.textMember("groupName");
    if (!name) return call.badRequest();
    const Json::Value* faction = ownFactionNamed(call, *name);
    if (!faction) return call.refuse("你不是该帮派的成员");
    // Ordinary members may not even see the requests; the list is limited to the positions that
    // can answer them.
    if (!mayAnswerRequests(positionIn(*faction, call.role->key))) return call.refuse("权限不足");
    Value rows = Value::array();
    for (const Json::Value& applicant : (*faction)["applicants"]) {
        Value row = Value::object();
        row.set("player", fullName(call, applicant.asString()));
        row.set("level", levelOf(call, applicant.asString()));
        rows.append(std::move(row));
    }
    Value reply = Call::ok();
    reply.set("applys", std::move(rows));
    return reply;
}

Value answer(Call& call) {
    const std::optional<std::string> player = call.textMember("player");
    const std::optional<int> agree = call.intMember("agree");
    if (!player || !agree) return call.badRequest();
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    if (!mayAnswerRequests(positionIn(*faction, call.role->key))) return call.refuse("权限不足");
    std::string applicant;
    for (const Json::Value& a : (*faction)["applicants"]) {
        // Turns the shown name back into the stored key or sample id, which everything below works
        // with.
        if (fullName(call, a.asString()) == *player) applicant = a.asString();
    }
    if (applicant.empty()) return call.refuse("该玩家已不在申请列表中");
    // Only 1 accepts; any other number refuses the request.
    if (*agree == 1) {
        // The faction is full when the count has reached the cap: at level 1, 19 members still
        // allow an accept and 20 do not. The request stays in the list after this refusal.
        if (static_cast<int>((*faction)["members"].size()) >= memberCap((*faction)["level"].asInt())) {
            return call.refuse("帮派人数已满");
        }
        Json::Value member(Json::objectValue);
        member["player"] = applicant;
        member["position"] = kMember;
        (*faction)["members"].append(member);
        if (Role* other = call.peer().findRole(applicant)) {
            Json::Value& social = socialState(*other);
            // The applicant gets the caller's faction id, which is the key of the faction whose
            // member list was just extended.
            social["faction"] = factionOf(*call.role);
            social["apply"] = "";
        }
        // An accept withdraws the applicant from all factions, whereas the refusal below touches
        // only this one.
        removeApplicant(factions(call), applicant);
        return Call::ok();
    }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& a : (*faction)["applicants"]) {
        if (a.asString() != applicant) kept.append(a);
    }
    (*faction)["applicants"] = kept;
    return Call::ok();
}

Value refuseAll(Call& call) {
    Json::Value* faction = ownFaction(call);
    if (!faction) return call.refuse("你还没有加入帮会");
    if (!mayAnswerRequests(positionIn(*faction, call.role->key))) return call.refuse("权限不足");
    (*faction)["applicants"] = Json::Value(Json::arrayValue);
    return Call::ok();
}

}  // namespace

// Only "name" and "members" are required, and a missing block is fine. The first fault found is
// the one reported; later factions are skipped once it is set.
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
    table.add(kMembers, &members);
    table.add(kDispose, &dispose);
    table.add(kApplys, &applys);
    table.add(kAnswer, &answer);
    table.add(kRefuseAll, &refuseAll);
}

// These three open the helpers above, which are private to this file, to the area's other handler
// files. They hand out live state, so changes made through them take effect directly.
Json::Value& sharedFactions(Call& call) { return factions(call); }
Json::Value* ownFactionRecord(Call& call) { return ownFaction(call); }
Json::Value& roleSocialState(Role& role) { return socialState(role); }

void social_prepare_role(ValueRef socialData, Role& role) {
    const size_t slash = role.key.rfind('/');
    // The server id is the number after the last slash of the role key: a key ending in "/3" gives
    // 3, and one without a slash gives 0. This stands before the faction check so that a role
    // without a faction gets its friend pushes too.
    prepare_friend_pushes(role, socialData, slash == std::string::npos ? 0 : std::atoi(role.key.c_str() + slash + 1));
    const std::string id = factionOf(role);
    const ValueRef faction = socialData["factions"][id];
    if (id.empty() || !faction.isObject()) return;
    // Fills "guild" from the prepared data's faction name, so that the record agrees with the
    // faction id in the role's state.
    role.record.update("gRole", [&](Value& block) { block.set("guild", UTF8ToGB2312(faction["name"].asString())); });
}

}  // namespace vek::gamepeer
