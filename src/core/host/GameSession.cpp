/*
 * Logs in on a new connection, sorts the server's JSON messages by the member they carry, and
 * fails the requests that a lost connection or a failed send leaves waiting. A loss or a failed
 * send only leaves marks in the session; afterPoll acts on them later, first releasing the
 * requests and then opening the screen or dialog that tells of the loss. A real reply and a
 * made-up failing one reach their handler the same way: the message is put in VekMgr and
 * onCommandResp runs.
 */
#include "core/host/GameSession.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "core/GlobalCache.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/CityScene.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Callback.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/PlayerChange.h"
#include "host/ui/Dialog1.h"

namespace vek {

namespace {

// The player's texts, UTF-8; replies carry them converted, as the server's own texts.
constexpr const char* kLostText = "与服务器的连接已断开";
constexpr const char* kLostDialogText = "与服务器的连接已断开，请重新登录";
constexpr const char* kTimeoutText = "登录超时，请重试";
constexpr const char* kNotSentText = "未连接服务器";

double clock() { return rt().get<Director>().now(); }

// The request numbers of a handler table, whose keys are their decimal texts.
std::vector<int> filedIds(const std::map<std::string, NetCommandTarget>& table) {
    // The numbers are copied out because the handlers that releaseWaiting runs may change the
    // table while it loops.
    std::vector<int> ids;
    for (const auto& entry : table) {
        int id = 0;
        const char* end = entry.first.data() + entry.first.size();
        const auto [at, error] = std::from_chars(entry.first.data(), end, id);
        // The whole key has to be a number that fits an int: "12" gives 12, while "12a" stops
        // before the end and is skipped.
        if (error == std::errc() && at == end) ids.push_back(id);
    }
    return ids;
}

}  // namespace

// ---- connection events

void GameSession::onOpening() {
    state_ = State::Connecting;
    loginId_ = 0;
    // The previous connection's notices are dropped here, but releaseUpTo_ and unsent_ stay, so
    // requests it left waiting are still released at the next afterPoll.
    lostBeforeLogin_ = false;
    lostAfterLogin_ = false;
}

void GameSession::onOpen() {
    // An open event in any other state sends no login, so one connection cannot log in twice.
    if (state_ != State::Connecting) return;
    state_ = State::LoggingIn;
    sendLogin();
}

void GameSession::onLost(const std::string& reason) {
    const State before = state_;
    state_ = State::Closed;
    // This is the number last given out, as in sendLogin, which reads it right after its send.
    // Requests numbered later are not covered by this loss.
    releaseUpTo_ = rt().get<RequestRoad>().Net_CommandId();
    lostReason_ = kLostText;
    // A login already sent hears of the loss through its own handler.
    if (before == State::Connecting) lostBeforeLogin_ = true;
    if (before == State::LoggedIn) lostAfterLogin_ = true;
    logWarn("game session: connection lost (" + reason + ")");
}

void GameSession::onOwnerClose() {
    state_ = State::Closed;
    releaseUpTo_ = rt().get<RequestRoad>().Net_CommandId();
    // A reason already set stays, such as the time-out text that afterPoll stores just before it
    // closes the connection.
    if (lostReason_.empty()) lostReason_ = kLostText;
}

void GameSession::afterPoll() {
    // The time-out is checked before the releases, so that a login given up here can fail in the
    // same call. A login sent at 100.0 is given up once the clock is past 115.0.
    if (state_ == State::LoggingIn && clock() - loginSentAt_ > kLoginTimeout) {
        logWarn("game session: no answer to the login");
        lostReason_ = kTimeoutText;
        shareVekMgr().onCloseSocket();
    }
    if (releaseUpTo_ > 0 || !unsent_.empty()) releaseWaiting();
    if (lostBeforeLogin_) {
        // Cleared before the call, so a loss reported while the screen opens keeps its own mark.
        lostBeforeLogin_ = false;
        openScreen("gotoScene", -1, UtilTools::UTF8ToGB2312(kLostText));
    }
    if (lostAfterLogin_) {
        lostAfterLogin_ = false;
        tellPlayer();
    }
}

// ---- the login

void GameSession::sendLogin() {
    VekMgr& mgr = shareVekMgr();
    Value login = Value::object();
    login.set("cmd", kLoginCommand);
    login.set("plat_name", mgr.m_game_plat_name);
    login.set("ticket", mgr.m_token);
    login.set("time", mgr.m_tokenTime);
    login.set("s_id", mgr.m_serverId);
    loginSentAt_ = clock();
    // The handler holds a bare pointer to this session, which must outlive the waiting login.
    sendMsgFromQulToQul(login, Callback([this](const Args& args) { onLoginReply(args); }), false);
    loginId_ = rt().get<RequestRoad>().Net_CommandId();
}

void GameSession::onLoginReply(const Args& args) {
    const ValueRef reply = args.value(2);
    // A reply without a "result" reads as -1 and so counts as a refusal.
    const int result = reply["result"].asInt(-1);
    VekMgr& mgr = shareVekMgr();
    // A login released after a loss also arrives here, with result -1 and the state already
    // Closed. Neither branch runs then, and gotoScene below still passes the failure on.
    if (result == 0 && state_ == State::LoggingIn) {
        state_ = State::LoggedIn;
        if (reply["player"].isObject()) mgr.getPlayerData().load(reply["player"]);
        // Seconds since 1970, within what a clock can show; anything else is not a time.
        const long long serverTime = reply["serverTime"].asInt64In(0, kMaxServerTime, -1);
        if (serverTime >= 0) mgr.setServerTime(serverTime);
    } else if (state_ != State::Closed) {
        // A refused login ends the session.
        mgr.onCloseSocket();
    }
    logInfo("game session: login answered with result " + std::to_string(result));
    openScreen("gotoScene", result, reply["desp"].asString());
}

// ---- messages

bool GameSession::isPushName(ValueRef name) {
    if (!name.isString()) return false;
    const std::string text = name.asString();
    // "g." alone is too short: the shortest accepted name has 3 bytes, such as "g.a", and the
    // longest has 64.
    return text.size() > 2 && text.size() <= kMaxNameLength && text.compare(0, 2, "g.") == 0;
}

// The first member found in this order decides the kind, so a message with both "id" and "push" is
// a reply. A push, notice, chat, fight record or player change of the wrong type is dropped, not
// tried as a later kind.
GameSession::MessageKind GameSession::onMessage(const std::string& text) {
    Value message;
    if (!Value::parse(text, message) || !message.isObject()) {
        logWarn("game connection: dropped a message that is not a JSON object (" + std::to_string(text.size()) +
                " bytes)");
        return MessageKind::Dropped;
    }
    VekMgr& mgr = shareVekMgr();
    if (message.has("id")) {
        // Has to come before the move on the next line, which takes the message's content away.
        noteReply(message);
        mgr.setTempComm(std::move(message));
        onCommandResp();
        return MessageKind::Reply;
    }
    if (message.has("push")) {
        if (!isPushName(message["push"])) return MessageKind::Dropped;
        setGlobalCache(message["push"].asString(), Value(message["value"]));
        return MessageKind::Push;
    }
    if (message.has("notice")) {
        if (!isPushName(message["notice"])) return MessageKind::Dropped;
        dispatcherEvent(message["notice"].asString());
        return MessageKind::Notice;
    }
    if (message.has("chat")) {
        if (!message["chat"].isObject()) return MessageKind::Dropped;
        while (mgr.chatValueCount() >= kMaxChatMessages) mgr.popChatFront();
        // With 200 messages waiting, the loop above removes the oldest, and this push brings the
        // count back to 200.
        mgr.pushChatValue(Value(message["chat"]));
        return MessageKind::Chat;
    }
    if (message.has("fightRecord")) {
        if (!message["fightRecord"].isObject()) return MessageKind::Dropped;
        // Here the new record is refused and the waiting ones stay, the reverse of the chat queue.
        if (mgr.fightValueCount() >= kMaxFightRecords) {
            logWarn("game connection: fight-record queue full, a record was dropped");
            return MessageKind::Dropped;
        }
        mgr.addFightRecord(fightRecordFromValue(message["fightRecord"]));
        return MessageKind::FightRecord;
    }
    if (message.has("enemyInfo")) {
        // The matched contest opponent; anything but a record reads as an empty one.
        const ValueRef record = message["enemyInfo"];
        mgr.setEnemyInfo(record.isObject() ? Value(record) : Value::object());
        return MessageKind::EnemyInfo;
    }
    if (message.has("playerData")) {
        if (!message["playerData"].isObject()) return MessageKind::Dropped;
        mergePlayerData(mgr.getPlayerData(), message["playerData"]);
        CityScene::getCityScene().followRole(mgr.getPlayerData());  // the role may have changed city
        return MessageKind::PlayerData;
    }
    // An object of no kind of its own is a reply without a number: its "desp", if any, shows.
    mgr.setTempComm(std::move(message));
    onCommandResp();
    return MessageKind::Reply;
}

void GameSession::mergePlayerData(PlayerData& data, ValueRef change) {
    if (!change.isObject()) return;
    // The change is merged into a JSON form of the full record, so load is given the unchanged
    // members too and not just the changed ones.
    Value record = data.toJson();
    mergePlayerChange(record, change);
    data.load(record);
}

// ---- traffic

void GameSession::noteSend(const std::string& text, bool sent) {
    Value request;
    if (!Value::parse(text, request) || !request.isObject()) return;
    const int id = request["id"].asInt(0);
    // Looks only at the entries still kept: a request sent again after its first entry has dropped
    // out of the 256 is recorded as a first sending.
    const bool again = std::any_of(traffic_.begin(), traffic_.end(), [id](const Exchange& e) { return e.id == id; });
    remember(request["cmd"].asInt(0), id, sent, again);
}

void GameSession::noteSend(int cmd, int id, bool sent) { remember(cmd, id, sent, false); }

void GameSession::remember(int cmd, int id, bool sent, bool again) {
    Exchange exchange;
    exchange.cmd = cmd;
    exchange.id = id;
    exchange.sent = sent;
    exchange.again = again;
    traffic_.push_back(exchange);
    while (traffic_.size() > kTrafficLength) traffic_.pop_front();
    // A request text without an id reads as 0 and is kept out of the set.
    if (!sent && id > 0) unsent_.insert(id);
}

// Newest first: a request sent again comes after its first sending, so the scan ends at the
// entry that was the first.
void GameSession::noteReply(ValueRef reply) {
    const int id = reply["id"].asInt(0);
    for (auto it = traffic_.rbegin(); it != traffic_.rend(); ++it) {
        if (it->id != id) continue;
        // An entry already answered keeps its first result. If id 7 was sent twice, one reply
        // marks the later entry, passes on because its again is true, and marks the first one too.
        if (!it->answered) {
            it->answered = true;
            it->result = reply["result"].asInt(0);
        }
        if (!it->again) return;
    }
}

size_t GameSession::awaitingReplies() const {
    size_t count = 0;
    // Counts entries, not ids: a request sent twice adds 2 until its reply comes.
    for (const Exchange& exchange : traffic_) count += exchange.sent && !exchange.answered;
    return count;
}

// ---- releases

void GameSession::releaseWaiting() {
    // The marks are moved to locals and cleared before any handler runs. A handler may send a new
    // request that fails, and its mark must survive for the next afterPoll.
    const int upTo = releaseUpTo_;
    std::set<int> unsent;
    unsent.swap(unsent_);
    releaseUpTo_ = 0;
    // When a loss and failed sends fall together, all of them get the loss text.
    const std::string despUtf8 = upTo > 0 ? (lostReason_.empty() ? kLostText : lostReason_) : kNotSentText;
    lostReason_.clear();
    const std::string desp = UtilTools::UTF8ToGB2312(despUtf8);
    // With upTo 12 and unsent {15}, ids 3 and 15 are released and 14 goes on waiting.
    const auto released = [&](int id) { return (id > 0 && id <= upTo) || unsent.count(id) > 0; };

    RequestRoad& road = rt().get<RequestRoad>();
    for (int id : filedIds(road.m_CallFuns())) {
        // A handler released before may have taken another entry out.
        if (released(id) && road.m_CallFuns().count(std::to_string(id)) > 0) releaseOne(id, desp);
    }
    // A fight start's caller, set aside, when its simulation did not pass the failure on.
    for (int id : filedIds(road.m_CallFuns0())) {
        if (released(id)) road.forwardStartReply(Value::object().set("id", id).set("result", -1).set("desp", desp));
    }
    // Released requests do not pass through noteReply, so their entries are marked answered here;
    // otherwise awaitingReplies would go on counting those that were sent.
    for (Exchange& exchange : traffic_) {
        if (released(exchange.id) && !exchange.answered) {
            exchange.answered = true;
            exchange.result = -1;
        }
    }
}

void GameSession::releaseOne(int id, const std::string& desp) {
    VekMgr& mgr = shareVekMgr();
    // Must be in place before onCommandResp, which takes no argument and works on this stored
    // message.
    mgr.setTempComm(Value::object().set("id", id).set("result", -1).set("desp", desp));
    onCommandResp();
}

void GameSession::tellPlayer() {
    const Ref<Dialog1> dialog = Dialog1::createFromCCBI();
    // Captures nothing, so the button does not depend on this session's state when it is pressed.
    dialog->setQulCallBack(Callback([](const Args&) { openScreen("backToLogin", false); }));
    dialog->addWithString(kLostDialogText);
}

}  // namespace vek
