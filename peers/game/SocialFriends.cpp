// Friends and friend requests (commands 203 to 209, 460, 461) and the player card (60). A
// role's social state holds "friends" (sample player ids or role keys), "friendInfo" ({id:
// {"online", "energy": stamina the friend gave and that waits, "gift": stamina given to the
// friend today}}) and "friendRequests" (ids). Names go out as the server shows them (GB2312 with
// the server suffix) and come back the same way. After each change the peer pushes, and keeps
// for the next login, "g.friendNames" (the friends' names), "g.inviteCount" (requests waiting)
// and "g.friendTips" (requests and friends whose stamina waits), then the notice "g.friendTips".
//
// 203 always answers with a "desp"; unknown names and oneself are refused. 460 gives a friend
// stamina once (the peer's day is its run); 461 collects the stamina waiting, as a player-data
// change of "energy" with the notice "g.base". 60 answers with the card of a sample player or
// a role.

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/game/SocialFactions.h"

namespace vek::gamepeer {

namespace {

constexpr int kCard = 60;
constexpr int kFriendAdd = 203;
constexpr int kFriendList = 204;
constexpr int kRequests = 205;
constexpr int kFriendDelete = 206;
constexpr int kAccept = 207;
constexpr int kRefuse = 208;
constexpr int kRefuseAll = 209;
constexpr int kGive = 460;
constexpr int kCollect = 461;
constexpr int kMaxFriends = 50;
constexpr int kGiftStamina = 5;

Json::Value& social(Role& role) {
    Json::Value& state = role.state.mutableJson();
    if (!state.isObject()) state = Json::Value(Json::objectValue);
    if (!state["social"].isObject()) state["social"] = Json::Value(Json::objectValue);
    Json::Value& s = state["social"];
    for (const char* list : {"friends", "friendRequests"}) {
        if (!s[list].isArray()) s[list] = Json::Value(Json::arrayValue);
    }
    if (!s["friendInfo"].isObject()) s["friendInfo"] = Json::Value(Json::objectValue);
    return s;
}

// A player's full name: a role's record name, or a sample player's.
std::string nameOf(Call& call, const std::string& id) {
    if (const Role* role = call.peer().findRole(id)) return role->record["gRole"]["player"].asString();
    const ValueRef sample = call.data()["players"][id];
    return sample.isObject() ? samplePlayerName(sample, call.session.serverId) : "";
}

// The id (sample player or role key) of the player shown as `fullName`; "" when none.
std::string idOf(Call& call, const std::string& fullName) {
    if (const Role* role = call.peer().findRoleByName(fullName)) return role->key;
    std::string found;
    call.data()["players"].forEachMember([&](const std::string& id, ValueRef player) {
        if (found.empty() && player["name"].isString() && samplePlayerName(player, call.session.serverId) == fullName) {
            found = id;
        }
    });
    return found;
}

bool listed(const Json::Value& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Json::Value& v) { return v.asString() == id; });
}

void unlist(Json::Value& list, const std::string& id) {
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& v : list) {
        if (v.asString() != id) kept.append(v);
    }
    list = kept;
}

// The pushes that follow every change, kept for the next login.
Change friendPushes(Call& call) {
    Json::Value& s = social(*call.role);
    Value names = Value::array();
    int waiting = 0;
    for (const Json::Value& id : s["friends"]) {
        names.append(nameOf(call, id.asString()));
        waiting += s["friendInfo"][id.asString()]["energy"].asInt() > 0 ? 1 : 0;
    }
    const int invites = static_cast<int>(s["friendRequests"].size());
    Change change;
    change.keep("g.friendNames", std::move(names));
    change.keep("g.inviteCount", Value(invites));
    change.keep("g.friendTips", Value(invites + waiting));
    change.notice("g.friendTips");  // the hub's red dot reads the counter again
    return change;
}

Value row(Call& call, const std::string& id) {
    Value r = Value::object();
    if (const Role* role = call.peer().findRole(id)) {
        r.set("head", role->record["gRole"]["head"].asInt(0));
        r.set("lev", role->record["gRole"]["lev"].asInt(0));
        r.set("vipLev", role->base2["vip"].asInt(0));
    } else {
        const ValueRef sample = call.data()["players"][id];
        r.set("head", sample["head"].asInt(0));
        r.set("lev", sample["lev"].asInt(0));
        r.set("vipLev", sample["vip"].asInt(0));
    }
    r.set("name", nameOf(call, id));
    return r;
}

Value friendList(Call& call) {
    Json::Value& s = social(*call.role);
    Value rows = Value::array();
    for (const Json::Value& id : s["friends"]) {
        const Json::Value& info = s["friendInfo"][id.asString()];
        Value r = row(call, id.asString());
        r.set("online", call.peer().findRole(id.asString()) ? true : info["online"].asBool());
        r.set("energy", info["energy"].asInt());
        r.set("gift", info["gift"].asBool());
        rows.append(std::move(r));
    }
    Value reply = Call::ok();
    reply.set("list", std::move(rows));
    reply.set("maxCount", kMaxFriends);
    return reply;
}

Value requests(Call& call) {
    Value rows = Value::array();
    for (const Json::Value& id : social(*call.role)["friendRequests"]) rows.append(row(call, id.asString()));
    Value reply = Call::ok();
    reply.set("list", std::move(rows));
    reply.set("maxCount", kMaxFriends);
    return reply;
}

Value withDesp(const std::string& despUtf8) {
    Value reply = Call::ok();
    reply.set("desp", UTF8ToGB2312(despUtf8));
    return reply;
}

Value friendAdd(Call& call) {
    const std::optional<std::string> other = call.textMember("other");
    if (!other) return call.badRequest();
    const std::string id = idOf(call, *other);
    if (id.empty()) return call.refuse("该玩家不存在");
    if (id == call.role->key) return call.refuse("不能添加自己为好友");
    if (listed(social(*call.role)["friends"], id)) return call.refuse("对方已经是你的好友");
    if (Role* target = call.peer().findRole(id)) {
        Json::Value& theirs = social(*target);
        if (!listed(theirs["friendRequests"], call.role->key)) theirs["friendRequests"].append(call.role->key);
    }
    return withDesp("好友请求已发送");
}

// The id of the friend named by "other"; "" (and the refusal in `refusal`) when none.
std::string namedFriend(Call& call, Value& refusal) {
    const std::optional<std::string> other = call.textMember("other");
    if (!other) {
        refusal = call.badRequest();
        return "";
    }
    const std::string id = idOf(call, *other);
    if (id.empty() || !listed(social(*call.role)["friends"], id)) {
        refusal = call.refuse("对方不是你的好友");
        return "";
    }
    return id;
}

Value friendDelete(Call& call) {
    Value refusal;
    const std::string id = namedFriend(call, refusal);
    if (id.empty()) return refusal;
    Json::Value& s = social(*call.role);
    unlist(s["friends"], id);
    s["friendInfo"].removeMember(id);
    call.apply(friendPushes(call));
    return Call::ok();
}

// The id of the requester named by "other"; "" (and the refusal) when none.
std::string namedRequester(Call& call, Value& refusal) {
    const std::optional<std::string> other = call.textMember("other");
    if (!other) {
        refusal = call.badRequest();
        return "";
    }
    const std::string id = idOf(call, *other);
    if (id.empty() || !listed(social(*call.role)["friendRequests"], id)) {
        refusal = call.refuse("该请求已不存在");
        return "";
    }
    return id;
}

Value accept(Call& call) {
    Value refusal;
    const std::string id = namedRequester(call, refusal);
    if (id.empty()) return refusal;
    Json::Value& s = social(*call.role);
    if (static_cast<int>(s["friends"].size()) >= kMaxFriends) return call.refuse("好友人数已满");
    unlist(s["friendRequests"], id);
    if (!listed(s["friends"], id)) s["friends"].append(id);
    Json::Value info(Json::objectValue);
    info["online"] = false;
    info["energy"] = 0;
    info["gift"] = false;
    s["friendInfo"][id] = info;
    call.apply(friendPushes(call));
    return withDesp("已添加好友");
}

Value refuse(Call& call) {
    Value refusal;
    const std::string id = namedRequester(call, refusal);
    if (id.empty()) return refusal;
    unlist(social(*call.role)["friendRequests"], id);
    call.apply(friendPushes(call));
    return withDesp("已拒绝好友请求");
}

Value refuseAll(Call& call) {
    social(*call.role)["friendRequests"] = Json::Value(Json::arrayValue);
    call.apply(friendPushes(call));
    return Call::ok();
}

Value give(Call& call) {
    Value refusal;
    const std::string id = namedFriend(call, refusal);
    if (id.empty()) return refusal;
    Json::Value& info = social(*call.role)["friendInfo"][id];
    if (info["gift"].asBool()) return call.refuse("今天已经赠送过体力了");
    info["gift"] = true;
    return withDesp("赠送体力成功");
}

Value collect(Call& call) {
    Value refusal;
    const std::string id = namedFriend(call, refusal);
    if (id.empty()) return refusal;
    Json::Value& info = social(*call.role)["friendInfo"][id];
    const int stamina = info["energy"].asInt();
    if (stamina <= 0) return call.refuse("没有可领取的体力");
    info["energy"] = 0;
    const long long energy = call.role->record["gBase"]["energy"].asInt64(0) + stamina;
    Change change = friendPushes(call);
    change.base("energy", Value(energy)).notice("g.base");
    call.apply(change);
    return withDesp("领取体力" + std::to_string(stamina) + "点");
}

Value card(Call& call) {
    const std::optional<std::string> name = call.textMember("name");
    if (!name) return call.badRequest();
    const std::string id = idOf(call, *name);
    if (id.empty()) return call.refuse("该玩家不存在");
    Value info = Value::object();
    info.set("name", *name);
    const Role* role = call.peer().findRole(id);
    const ValueRef sample = call.data()["players"][id];
    const ValueRef look = role ? role->record["gRole"] : sample;
    info.set("head", look["head"].asInt(0));
    info.set("lev", look["lev"].asInt(0));
    info.set("zhiye", role ? look["zhiye"].asInt(0) : sample["zhiye"].asInt(0));
    for (const char* part : {"bone", "hair", "color"}) info.set(part, look[part].asInt(0));
    // The sample players' attributes follow their power; a role shows its own record.
    const long long power = role ? role->record["gRole"]["power"].asInt64(0) : sample["power"].asInt64(0);
    const std::pair<const char*, long long> shares[] = {
        {"health", power * 2}, {"blue", power / 2}, {"waiGong", power / 8}, {"neiGong", power / 9},
        {"zhong", power / 40}, {"bao", power / 60}, {"po", power / 80}, {"speed", 100}, {"blueSpeed", 5},
        {"waiFang", power / 15}, {"neiFang", power / 16}, {"shanBi", power / 70}, {"shou", power / 90},
        {"dang", power / 100}};
    for (const auto& [key, value] : shares) info.set(key, Value(value));
    std::string guild;
    if (role) {
        guild = role->record["gRole"]["guild"].asString();
    } else {
        call.dataOf("social")["factions"].forEachMember([&](const std::string&, ValueRef faction) {
            for (size_t i = 0; i < faction["members"].size(); ++i) {
                if (faction["members"][i]["player"].asString() == id) guild = UTF8ToGB2312(faction["name"].asString());
            }
        });
    }
    info.set("guild", guild);
    info.set("equip", role ? Value(role->record["gEquip"]) : Value::array());
    Value reply = Call::ok();
    reply.set("info", std::move(info));
    return reply;
}

}  // namespace

void register_friend_commands(CommandTable& table) {
    table.add(kCard, &card);
    table.add(kFriendAdd, &friendAdd);
    table.add(kFriendList, &friendList);
    table.add(kRequests, &requests);
    table.add(kFriendDelete, &friendDelete);
    table.add(kAccept, &accept);
    table.add(kRefuse, &refuse);
    table.add(kRefuseAll, &refuseAll);
    table.add(kGive, &give);
    table.add(kCollect, &collect);
}

void prepare_friend_pushes(Role& role, ValueRef socialData, int serverId) {
    const ValueRef s = role.state["social"];
    Value names = Value::array();
    int waiting = 0;
    for (size_t i = 0; i < s["friends"].size(); ++i) {
        const std::string id = s["friends"][i].asString();
        const ValueRef sample = socialData["players"][id];
        if (sample.isObject()) names.append(samplePlayerName(sample, serverId));
        waiting += s["friendInfo"][id]["energy"].asInt(0) > 0 ? 1 : 0;
    }
    const int invites = static_cast<int>(s["friendRequests"].size());
    role.pushes.set("g.friendNames", std::move(names));
    role.pushes.set("g.inviteCount", invites);
    role.pushes.set("g.friendTips", invites + waiting);
}

}  // namespace vek::gamepeer
