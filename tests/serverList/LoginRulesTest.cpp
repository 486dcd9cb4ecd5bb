/*
 * Checks the login rules one by one without an engine or a network: which road a channel takes,
 * how a platform reply is read, when a cached entry is usable, which server is offered and how the
 * account message is built. The rules work on plain values or on a store that the test fills
 * itself, so no test depends on another. Where a rule has many cases they sit in a table, and
 * SCOPED_TRACE names the failing row.
 */
#include "serverList/LoginRules.h"

#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "core/host/OwnAccounts.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace vek {
namespace {

// A failed parse is reported but does not end the test, because gtest's ASSERT macros cannot be
// used in a function that returns a value. The caller goes on with whatever the Value then holds.
Value json(const char* text) {
    Value value;
    EXPECT_TRUE(Value::parse(text, value)) << text;
    return value;
}

TEST(LoginRoads, ChannelTable) {
    struct Row {
        int channel;
        bool thirdPlat;
        bool selfAccounts;
        bool sdk;
        bool remembersAgain;
    };
    // The third-platform flag matters only on the SDK channels: QD_ADRD_SDK gives up own accounts
    // with true and keeps them with false, while the SELF channels have them even with true.
    // isSdkChannel looks at the channel alone and stays true in both cases. Channel 7 is none of
    // the named ones and gets false from all three rules.
    const Row rows[] = {
        {QD_WIN, true, true, false, true},           {QD_ADRD_SELF, true, true, false, true},
        {QD_ADRD_SDK, true, false, true, false},     {QD_ADRD_SDK, false, true, true, false},
        {QD_IOS_SELF, true, true, false, true},      {QD_IOS_SDK, true, false, true, false},
        {QD_IOS_SDK, false, true, true, false},      {7, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        EXPECT_EQ(useSelfAccounts(row.channel, row.thirdPlat), row.selfAccounts);
        EXPECT_EQ(isSdkChannel(row.channel), row.sdk);
        EXPECT_EQ(remembersAccountAfterRoleList(row.channel), row.remembersAgain);
    }
}

TEST(PlatformReplies, CodeAndRefusalText) {
    struct Row {
        const char* text;
        bool json;
        int code;
        bool accountOk;
        const char* refusal;
    };
    // Code 3 counts as success beside 1. The text "3" is not converted to a number and gives -1,
    // the same as a missing code. "[1,2]" is valid JSON, so json is true although there is no code
    // to read. The refusal text is the reply's str if it has one, else the fixed sentence,
    // whatever the code is.
    const Row rows[] = {
        {R"({"code":1,"msg":{}})", true, 1, true, "登录失败,请稍后重试"},
        {R"({"code":3})", true, 3, true, "登录失败,请稍后重试"},
        {R"({"code":"3"})", true, -1, false, "登录失败,请稍后重试"},
        {R"({"code":2,"str":"密码错误"})", true, 2, false, "密码错误"},
        {R"({"str":"no code"})", true, -1, false, "no code"},
        {"<html>busy</html>", false, -1, false, "登录失败,请稍后重试"},
        {"", false, -1, false, "登录失败,请稍后重试"},
        {"[1,2]", true, -1, false, "登录失败,请稍后重试"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const PlatformReply reply = readPlatformReply(row.text);
        EXPECT_EQ(reply.json, row.json);
        EXPECT_EQ(reply.code, row.code);
        EXPECT_EQ(accountCodeSucceeded(reply.code), row.accountOk);
        EXPECT_EQ(accountRefusalText(reply), row.refusal);
    }
    // The second argument is the code for a reply that has none; the calls above leave it out and
    // get -1.
    EXPECT_EQ(readPlatformReply("{}", 0).code, 0);
}

TEST(CacheTest, NeedsBothLastServerAndDeviceTicket) {
    struct Row {
        const char* name;
        const char* lastId;
        const char* ticket;
        bool usable;
    };
    // Taking away either the server id or the ticket is enough to make the entry unusable, even
    // though the account name is still there.
    const Row rows[] = {
        {"qk_hero", "7", "dev-1", true},
        {"qk_hero", "", "dev-1", false},
        {"qk_hero", "7", "", false},
        {"", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + "/" + row.lastId + "/" + row.ticket);
        MemoryKeyValueStore store;
        store.setStringForKey(kLastPlatNameKey, row.name);
        // With an empty name these writes would land on the bare keys "", "servername_" and
        // "imei_", so that row stores nothing but the empty name.
        if (*row.name) {
            store.setStringForKey(row.name, row.lastId);
            store.setStringForKey(std::string("servername_") + row.name, "Jade Hall");
            store.setStringForKey(std::string("imei_") + row.name, row.ticket);
        }
        const CachedEntry entry = readCachedEntry(store);
        EXPECT_EQ(entry.platName, row.name);
        EXPECT_EQ(entry.serverId, row.lastId);
        EXPECT_EQ(cachedEntryUsable(entry), row.usable);
    }
}

TEST(CacheTest, EmptyNameReadsTheBareDeviceTicketKey) {
    MemoryKeyValueStore store;
    store.setStringForKey("imei_", "bare");
    // Filled on purpose: the ticket key is still built from an empty name, but the server id must
    // not be looked up under one. The entry then has a ticket and no server, which is not usable.
    store.setStringForKey("", "should not be read");
    const CachedEntry entry = readCachedEntry(store);
    EXPECT_EQ(entry.deviceTicket, "bare");
    EXPECT_EQ(entry.serverId, "");
    EXPECT_FALSE(cachedEntryUsable(entry));
}

TEST(RoleEntryChoice, StoredServerElseFirst) {
    // Id 5 occurs twice and the first match, index 1, wins over the duplicate at index 2. An
    // unknown or empty id gives 0, and so does an empty list, so a caller has to check the size
    // before it uses the index.
    const Value roles = json(R"([{"s_id":"3"},{"s_id":"5"},{"s_id":"5","dup":1}])");
    EXPECT_EQ(chooseRoleEntry(roles, "5"), 1u);
    EXPECT_EQ(chooseRoleEntry(roles, "3"), 0u);
    EXPECT_EQ(chooseRoleEntry(roles, "9"), 0u);
    EXPECT_EQ(chooseRoleEntry(roles, ""), 0u);
    EXPECT_EQ(chooseRoleEntry(json("[]"), "5"), 0u);
}

TEST(RecommendedServer, HotElseNext) {
    EXPECT_EQ(chooseRecommendedServer(json(R"({"hot_server":{"s_id":"1"},"next_server":{"s_id":"2"}})"))["s_id"].asString(), "1");
    // A hot_server that is null counts the same as one that is missing, and next_server takes its
    // place.
    EXPECT_EQ(chooseRecommendedServer(json(R"({"hot_server":null,"next_server":{"s_id":"2"}})"))["s_id"].asString(), "2");
    EXPECT_EQ(chooseRecommendedServer(json(R"({"next_server":{"s_id":"2"}})"))["s_id"].asString(), "2");
    EXPECT_TRUE(chooseRecommendedServer(json("{}")).isNull());
}

TEST(AccountMessage, OwnAccountAddsTypedCredentials) {
    const Value message = ownAccountMessage(json(R"({"game_plat_name":"qk_hero","ticket":"t1","time":5})"), "hero", "pw");
    EXPECT_EQ(message["game_plat_name"].asString(), "qk_hero");
    EXPECT_EQ(message["user_name"].asString(), "hero");
    EXPECT_EQ(message["sn"].asString(), "pw");
    // A reply that is plain text instead of an object adds nothing, so only the two typed members,
    // user_name and sn, are left.
    EXPECT_EQ(ownAccountMessage(json("\"oops\""), "u", "p").size(), 2u);
}

TEST(AccountMessage, SdkMessageThatIsNotJsonStaysEmpty) {
    EXPECT_EQ(sdkAccountMessage(R"({"uid":"42"})")["uid"].asString(), "42");
    EXPECT_TRUE(sdkAccountMessage("uid=42").isNull());
}

TEST(AccountMessage, RoleListCopiesFiveMembersAndMarksToken) {
    Value message = json(R"({"user_name":"hero","sn":"pw","ticket":"old"})");
    // This reply has no imei_ticket. The member is written all the same, as null: get() alone
    // could not tell that from a missing member, so isMember is asked too. The old ticket is
    // replaced, sn stays, and rolelist is not copied.
    applyRoleListToMessage(message, json(R"({"plat_type":"qk","ticket":"new","time":99,"game_plat_name":"qk_hero","rolelist":[]})"));
    EXPECT_EQ(message["ticket"].asString(), "new");
    EXPECT_EQ(message["time"].asInt(), 99);
    EXPECT_EQ(message["type"].asString(), "token");
    EXPECT_TRUE(message.get("imei_ticket").isNull());
    EXPECT_TRUE(message.json().isMember("imei_ticket"));
    EXPECT_FALSE(message.json().isMember("rolelist"));
    EXPECT_EQ(message["sn"].asString(), "pw");

    // Begins with a Value that was never made an object; even an empty reply has to leave the
    // token mark readable.
    Value empty;
    applyRoleListToMessage(empty, json("{}"));
    EXPECT_EQ(empty["type"].asString(), "token");
}

}  // namespace
}  // namespace vek
