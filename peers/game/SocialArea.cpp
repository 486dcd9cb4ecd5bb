// Social: factions, friends, chat, mail and the ranking lists. The sample players, factions,
// friends and mail are this area's data; a faction challenge streams its fight through
// Call::streamFight. Mail is SocialMail.cpp.
// Data (social.json): "players", "factions", "roles" (the prepared roles' part of this area:
// "state" {"faction", "friends", "friendInfo", "friendRequests", "mails"}) and "chat": {"login_message": the system line sent
// after every login, "chatters": [{"player": a sample player's id, "line": what they answer
// every world message with}]}.
//
// Chat (80): the sender is the session's own role whatever "s" says. World goes to every
// logged-in role, faction to the logged-in members of the sender's faction, private to the two
// ends (a role or a sample player the peer knows); the sender gets its own message back before
// the reply. Texts over 100 characters, other channels, a faction message without a faction
// and a private one to nobody known are refused.

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"
#include "peers/game/SocialFactions.h"

namespace vek::gamepeer {

namespace {

constexpr int kChat = 80;
constexpr int kWorld = 1;
constexpr int kPrivate = 2;
constexpr int kFaction = 4;
constexpr int kSystem = 8;
constexpr size_t kMaxChatCharacters = 100;

size_t characterCount(const std::string& gbText) {
    size_t count = 0;
    for (const char c : GB2312ToUTF8(gbText)) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

Value chatMessage(int channel, const std::string& sender, const std::string& text, const std::string& receiver) {
    Value chat = Value::object();
    chat.set("t", channel);
    chat.set("s", sender);
    chat.set("c", text);
    if (channel == kPrivate) chat.set("r", receiver);
    Value out = Value::object();
    out.set("chat", std::move(chat));
    return out;
}

bool knownSamplePlayer(ValueRef players, const std::string& fullName, int serverId) {
    bool found = false;
    players.forEachMember([&](const std::string&, ValueRef player) {
        found = found || (player["name"].isString() && samplePlayerName(player, serverId) == fullName);
    });
    return found;
}

Value chat(Call& call) {
    const std::optional<int> channel = call.intMember("t");
    const std::optional<std::string> text = call.textMember("c");
    if (!channel || !text) return call.badRequest();
    if (characterCount(*text) > kMaxChatCharacters) return call.refuse("发言内容不能超过100个字");
    const Role& me = *call.role;
    const std::string sender = me.record["gRole"]["player"].asString();

    if (*channel == kWorld) {
        const Value message = chatMessage(kWorld, sender, *text, "");
        for (const std::string& key : call.peer().onlineRoles()) call.sendToRole(key, message);
        const ValueRef players = call.data()["players"];
        const ValueRef chatters = call.data()["chat"]["chatters"];
        for (size_t i = 0; i < chatters.size(); ++i) {
            const ValueRef player = players[chatters[i]["player"].asString()];
            if (!player["name"].isString() || !chatters[i]["line"].isString()) continue;
            const Value answer = chatMessage(kWorld, samplePlayerName(player, call.session.serverId),
                                             UTF8ToGB2312(chatters[i]["line"].asString()), "");
            for (const std::string& key : call.peer().onlineRoles()) call.sendToRole(key, answer);
        }
        return Call::ok();
    }
    if (*channel == kFaction) {
        const std::string faction = factionOf(me);
        if (faction.empty()) return call.refuse("你还没有加入帮会");
        const Value message = chatMessage(kFaction, sender, *text, "");
        for (const std::string& key : call.peer().onlineRoles()) {
            const Role* member = call.peer().findRole(key);
            if (member && factionOf(*member) == faction) call.sendToRole(key, message);
        }
        return Call::ok();
    }
    if (*channel == kPrivate) {
        const std::optional<std::string> receiver = call.textMember("r");
        if (!receiver) return call.badRequest();
        const Role* other = call.peer().findRoleByName(*receiver);
        if (!other && !knownSamplePlayer(call.data()["players"], *receiver, call.session.serverId)) {
            return call.refuse("该玩家不存在");
        }
        const Value message = chatMessage(kPrivate, sender, *text, *receiver);
        call.sendToRole(me.key, message);
        if (other && other->key != me.key) call.sendToRole(other->key, message);
        return Call::ok();
    }
    return call.refuse("无法在该频道发言");
}

}  // namespace

std::string factionOf(const Role& role) { return role.state["social"]["faction"].asString(); }

std::string samplePlayerName(ValueRef player, int serverId) {
    return UTF8ToGB2312(player["name"].asString()) + ".s" + std::to_string(serverId);
}

std::string check_social_data(ValueRef data) {
    if (std::string fault = check_faction_data(data); !fault.empty()) return fault;
    if (std::string fault = check_mail_data(data); !fault.empty()) return fault;
    if (std::string fault = check_activity_data(data); !fault.empty()) return fault;
    const ValueRef chatData = data["chat"];
    if (chatData.isNull()) return "";
    if (!chatData.isObject()) return "\"chat\" is not an object";
    if (chatData.has("login_message") && !chatData["login_message"].isString()) return "\"login_message\" is not a text";
    if (chatData.has("chatters")) {
        if (!chatData["chatters"].isArray()) return "\"chatters\" is not an array";
        const ValueRef chatters = chatData["chatters"];
        for (size_t i = 0; i < chatters.size(); ++i) {
            if (!data["players"][chatters[i]["player"].asString()].isObject() || !chatters[i]["line"].isString()) {
                return "chatter " + std::to_string(i) + " needs a sample \"player\" and a \"line\"";
            }
        }
    }
    return "";
}

void register_social_commands(CommandTable& table) {
    table.add(kChat, &chat);
    register_faction_commands(table);
    register_mail_commands(table);
    register_friend_commands(table);
    register_activity_commands(table);
}

void social_after_login(ValueRef socialData, std::vector<Value>& after) {
    const ValueRef line = socialData["chat"]["login_message"];
    if (line.isString() && !line.asString().empty()) after.push_back(chatMessage(kSystem, "", UTF8ToGB2312(line.asString()), ""));
}

}  // namespace vek::gamepeer
