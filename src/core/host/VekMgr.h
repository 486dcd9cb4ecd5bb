#pragma once
// The host's one game manager (shareVekMgr()): JSON helpers, the pending command of the request
// road, the game connection, the fight-record and chat queues, the fight clock, guide state,
// configuration and login state, and the player data.
//
// Time is the director's virtual clock (Director::now), which moves only by Director::step; the
// fight clock and the server time follow it. An installed connection is polled at the start of
// every director step.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/FightRecord.h"
#include "core/host/GameSession.h"
#include "core/host/NetCommandTarget.h"
#include "core/host/PlayerData.h"
#include "core/host/Settings.h"
#include "host/base/Callback.h"
#include "host/base/Value.h"

namespace vek {

class GameConnection;

class VekMgr {
public:
    VekMgr();
    ~VekMgr();
    VekMgr(const VekMgr&) = delete;
    VekMgr& operator=(const VekMgr&) = delete;

    // ---- start-up
    void start(Settings settings);
    const Settings& settings() const { return settings_; }

    // ---- JSON helpers
    static void addJsonInt(Value& object, const std::string& key, long long value);
    static void addJsonString(Value& object, const std::string& key, const std::string& value);
    static void addJsonDouble(Value& object, const std::string& key, double value);
    static void addJsonValue(Value& object, const std::string& key, const Value& value);
    // The member, null when absent; a numeric key addresses the member named by its decimal text.
    static ValueRef getJsonData(ValueRef value, const std::string& key);
    static ValueRef getJsonData(ValueRef value, long long key);
    static ValueRef getVEKJsonData(ValueRef value, const std::string& key) { return getJsonData(value, key); }
    static ValueRef getVEKJsonData(ValueRef value, long long key) { return getJsonData(value, key); }
    // True when `text` parsed as JSON into `out` (left as it was otherwise).
    static bool readJson(const std::string& text, Value& out);

    // ---- request road
    // Makes `request` the pending command and hands it to the road (sendMsgFromC), with a
    // NetCommandTarget around `handler` when there is one. No waiting overlay.
    void sendMsgFromQul(const Value& request, Callback handler = {});
    // The pending command while a request is sent; the reply received until onCommandResp
    // takes it out to hand it to its handler.
    Value& getTempComm() { return tempComm_; }
    void setTempComm(Value value) { tempComm_ = std::move(value); }

    // ---- game connection
    // Installs the connection (a ScriptedConnection in tests); without one, initSocket makes a
    // WebSocketConnection.
    void setConnection(std::unique_ptr<GameConnection> connection);
    GameConnection* connection() { return connection_.get(); }
    // Opens the game connection at `address` ("ws://host:port/echo.ws"); false when refused.
    // Once it is up the session logs in on it (GameSession, docs/protocol.md) and the opener
    // "gotoScene" gets (result, desp).
    bool initSocket(const std::string& address);
    void onCloseSocket();
    bool isConnectionOk() const;
    // True when the text went out.
    bool SendAsynPacket(const std::string& text);
    // The same for a numbered request whose command and number the caller knows, so the
    // session need not read the text back.
    bool SendAsynPacket(const std::string& text, int cmd, int id);
    // Runs the connection: delivers what arrived (replies, pushes, chat, fight records), then
    // lets the session release what a closed connection left waiting. The director's steps
    // call it; tests may call it directly.
    void pollConnection();
    // One message from the game server, framed as GameSession::onMessage says.
    void onServerMessage(const std::string& text);

    static constexpr int kLoginCommand = GameSession::kLoginCommand;

    // ---- fight-record queue and fight clock
    // The queue keeps typed records (core/FightRecord.h). A record object given as JSON is read
    // into its typed form here, once; popFightValue gives the oldest back as JSON.
    void addFightValue(ValueRef record) { fightRecords_.push_back(fightRecordFromValue(record)); }
    void addFightRecord(FightRecord record) { fightRecords_.push_back(normalizedFightRecord(std::move(record))); }
    // The oldest record, taken out; null when the queue is empty.
    Value popFightValue();
    std::optional<FightRecord> popFightRecord();
    // The oldest record, left in the queue; null when the queue is empty.
    const FightRecord* frontFightRecord() const { return fightRecords_.empty() ? nullptr : &fightRecords_.front(); }
    bool isEmptyFightValue() const { return fightRecords_.empty(); }
    size_t fightValueCount() const { return fightRecords_.size(); }
    // Fight time in seconds; initPKClockGap(ms) makes it read ms / 1000 now.
    double pkSecondNow() const;
    void initPKClockGap(double milliseconds);

    // ---- chat queue
    void pushChatValue(const Value& message) { chatValues_.push_back(message); }
    void cleanChatValues() { chatValues_.clear(); }
    bool isChatValueEmpty() const { return chatValues_.empty(); }
    size_t chatValueCount() const { return chatValues_.size(); }
    // The oldest chat message, taken out; null when the queue is empty.
    Value popChatFront();

    // ---- guide state
    bool getIsGuideExist() const { return guideExist_; }
    int getCurGuideId() const { return curGuideId_; }
    void setGuideState(bool exists, int stepId) {
        guideExist_ = exists;
        curGuideId_ = stepId;
    }

    // ---- virtual clock and configuration
    double clockSeconds() const;
    int getQuDaoType() const { return settings_.quDaoType; }
    const std::string& m_plat_url() const { return settings_.platUrl; }
    const std::string& m_manage_url() const { return settings_.manageUrl; }
    const std::string& m_loginTicket() const { return settings_.loginTicket; }
    // Host of the game-tools web server with its port when the setting names one (a loopback
    // peer listens on its own port), without scheme, user or path.
    std::string getDomain() const;
    // Server time in whole seconds: the last setServerTime plus the clock's time since.
    long long getServerTime() const;
    void setServerTime(long long seconds);
    // Text of the string table; "" (and a warning) for a key it lacks.
    std::string getStringFromKey(const std::string& key);

    // ---- login state (written by the login road)
    std::string m_game_plat_name;
    Value m_userInfo;
    std::string m_user_name;
    std::string m_sn;  // the typed password: memory only, never logged
    std::string m_token;
    long long m_tokenTime = 0;
    int m_serverId = 0;
    std::string m_serverDomain;
    bool m_isNewUser = false;
    // Flags the logic hangs on the manager; false while unset.
    bool getFlag(const std::string& name) const;
    void setFlag(const std::string& name, bool value) { flags_[name] = value; }

    // ---- role and scenes
    // The host records a new role (nothing comes back).
    void phpCreateRole() { ++createdRoles_; }
    int createdRoleCount() const { return createdRoles_; }
    // Asks the host for a scene (2: the city after role creation).
    void replaceSceneQul(int sceneType);
    int lastReplacedScene() const { return lastScene_; }
    void setSceneReplacer(std::function<void(int)> replacer) { sceneReplacer_ = std::move(replacer); }
    void setShowPlayer(int count) { showPlayer_ = count; }
    int getShowPlayer() const { return showPlayer_; }

    // ---- the matched contest opponent ({"enemyInfo": record} from the server; an empty
    // object until one came, and after the return to login)
    ValueRef getEnemyInfo() const { return enemyInfo_; }
    void setEnemyInfo(Value record) { enemyInfo_ = std::move(record); }

    // ---- player data
    PlayerData& getPlayerData() { return playerData_; }
    void setPlayerData(PlayerData data) { playerData_ = std::move(data); }
    void clearPlayerData() { playerData_ = PlayerData(); }
    // The role's name as the server sends it (GB2312 with its "." suffix), and in UTF-8.
    std::string getPlayerName() const;
    std::string getPlayerNameUTF8() const;
    // The role's id ("gPlayer" "id"); 0 before the role exists.
    long long getRoleId() const { return playerData_.gPlayer["id"].asInt64(0); }
    int getPlayerXinfaLev() const { return playerData_.xinfaLev; }
    void setPlayerXinfaLev(int level) { playerData_.xinfaLev = level; }
    // The role's faction name ("guild" of gRole, GB2312 as the server sent it); "" without one.
    std::string getGuildName() const {
        const ValueRef guild = playerData_.gRole["guild"];
        return guild.isString() ? guild.asString() : std::string();
    }

private:
    void loadStringTable();

    Settings settings_;
    Value tempComm_;
    std::unique_ptr<GameConnection> connection_;
    std::deque<FightRecord> fightRecords_;
    std::deque<Value> chatValues_;
    int pollerId_ = 0;
    double pkOriginClock_ = 0.0;
    double pkOriginSeconds_ = 0.0;
    long long serverTimeBase_ = 0;
    double serverTimeClock_ = 0.0;
    bool guideExist_ = false;
    int curGuideId_ = 0;
    bool stringsLoaded_ = false;
    Value strings_;
    std::unordered_map<std::string, bool> flags_;
    int createdRoles_ = 0;
    int lastScene_ = 0;
    std::function<void(int)> sceneReplacer_;
    int showPlayer_ = 0;
    PlayerData playerData_;
    Value enemyInfo_ = Value::object();
};

// The runtime's game manager.
VekMgr& shareVekMgr();

// The program's game connection, with the keep-alive and idle limit of `settings`.
std::unique_ptr<GameConnection> makeGameConnection(const Settings& settings);

}  // namespace vek
