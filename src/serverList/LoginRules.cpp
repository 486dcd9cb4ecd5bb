/*
 * Holds the decisions of the account road as functions that keep no state: replies are parsed, the
 * remembered entry is read from the store, and the account message is built and then renewed. That
 * message starts from an own account or from the SDK's text, and applyRoleListToMessage later
 * turns it into a token message.
 */
#include "serverList/LoginRules.h"

#include "core/VekDefine.h"
#include "host/services/store/KeyValueStore.h"

namespace vek {

std::string lastServerIdKey(const std::string& platName) { return platName; }
std::string lastServerNameKey(const std::string& platName) { return "servername_" + platName; }
std::string deviceTicketKey(const std::string& platName) { return "imei_" + platName; }

bool isSdkChannel(int channel) { return channel == QD_ADRD_SDK || channel == QD_IOS_SDK; }

bool remembersAccountAfterRoleList(int channel) {
    return channel == QD_WIN || channel == QD_ADRD_SELF || channel == QD_IOS_SELF;
}

// The code stays absentCode for text that is not JSON and for a missing or null "code"; `json`
// tells the two apart. For example, {"code":3} gives 3, while {} gives absentCode with `json`
// true.
PlatformReply readPlatformReply(const std::string& text, int absentCode) {
    PlatformReply reply;
    reply.code = absentCode;
    Value parsed;
    if (!Value::parse(text, parsed)) return reply;
    reply.json = true;
    reply.body = std::move(parsed);
    const ValueRef code = reply.body.get("code");
    if (!code.isNull()) reply.code = code.asInt(absentCode);
    return reply;
}

bool accountCodeSucceeded(int code) { return code == 1 || code == 3; }

std::string accountRefusalText(const PlatformReply& reply) {
    const std::string text = reply.body.get("str").asString();
    return text.empty() ? "登录失败,请稍后重试" : text;
}

CachedEntry readCachedEntry(const KeyValueStore& store) {
    CachedEntry entry;
    entry.platName = store.getStringForKey(kLastPlatNameKey);
    // Without a platform name the server id stays empty, so cachedEntryUsable refuses the entry
    // whatever the ticket lookup gives.
    if (!entry.platName.empty()) {
        entry.serverId = store.getStringForKey(lastServerIdKey(entry.platName));
        entry.serverName = store.getStringForKey(lastServerNameKey(entry.platName));
    }
    entry.deviceTicket = store.getStringForKey(deviceTicketKey(entry.platName));
    return entry;
}

bool cachedEntryUsable(const CachedEntry& entry) { return !entry.serverId.empty() && !entry.deviceTicket.empty(); }

Value storedServerRecord(const std::string& serverId, const std::string& serverName) {
    Value record = Value::object();
    record.set("s_id", serverId);
    record.set("s_name", serverName);
    return record;
}

// Gives 0 for an empty list as well, so the caller must check the size before using the index.
size_t chooseRoleEntry(ValueRef roleList, const std::string& lastServerId) {
    for (size_t i = 0; i < roleList.size(); ++i) {
        if (roleList[i].get("s_id").asString() == lastServerId) return i;
    }
    return 0;
}

Value chooseRecommendedServer(ValueRef lastInfoMsg) {
    const ValueRef hot = lastInfoMsg.get("hot_server");
    return hot.isNull() ? lastInfoMsg.get("next_server").copy() : hot.copy();
}

Value ownAccountMessage(ValueRef checkMsg, const std::string& userName, const std::string& password) {
    // A "msg" that is not an object is replaced by an empty one, so the typed account can still be
    // set.
    Value message = checkMsg.isObject() ? checkMsg.copy() : Value::object();
    message.set("user_name", userName);
    message.set("sn", password);
    return message;
}

Value sdkAccountMessage(const std::string& text) {
    Value parsed;
    if (!Value::parse(text, parsed)) return Value();
    return parsed;
}

void applyRoleListToMessage(Value& accountMessage, ValueRef replyMsg) {
    if (!accountMessage.isObject()) accountMessage = Value::object();
    // Other members already in the message, such as "user_name", stay as they were.
    for (const char* key : {"plat_type", "ticket", "time", "game_plat_name", "imei_ticket"}) {
        accountMessage.set(key, replyMsg.get(key).copy());
    }
    accountMessage.set("type", "token");
}

}  // namespace vek
