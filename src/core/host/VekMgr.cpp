/*
 * Serves as the runtime's shared manager, joining the game connection, the queues of received
 * records, the clocks and the configuration. A poller on the director drives the connection, whose
 * events go on to GameSession, which is also told of every open, close and send made here. The
 * clocks store a base value with the director's time at that moment and add the time elapsed
 * since. The string table is read on the first lookup and kept until start is called again.
 */
#include "core/host/VekMgr.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/RequestRoad.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/WebSocketConnection.h"

namespace vek {

VekMgr::VekMgr() = default;

// The poller's function holds a pointer to this object, so it must not stay registered after the
// object is gone.
VekMgr::~VekMgr() {
    // The director may already be gone when the runtime is torn down.
    if (pollerId_ != 0) {
        if (Runtime* runtime = Runtime::currentOrNull()) {
            if (Director* director = runtime->find<Director>()) director->removePoller(pollerId_);
        }
    }
}

void VekMgr::start(Settings settings) {
    settings_ = std::move(settings);
    // Discards the loaded table, so the next lookup reads the file named by the new settings.
    stringsLoaded_ = false;
    strings_ = Value();
}

// ---- JSON helpers

void VekMgr::addJsonInt(Value& object, const std::string& key, long long value) { object.set(key, Value(value)); }

void VekMgr::addJsonString(Value& object, const std::string& key, const std::string& value) {
    object.set(key, Value(value));
}

void VekMgr::addJsonDouble(Value& object, const std::string& key, double value) { object.set(key, Value(value)); }

void VekMgr::addJsonValue(Value& object, const std::string& key, const Value& value) { object.set(key, value); }

ValueRef VekMgr::getJsonData(ValueRef value, const std::string& key) { return value[key]; }

ValueRef VekMgr::getJsonData(ValueRef value, long long key) { return value[std::to_string(key)]; }

bool VekMgr::readJson(const std::string& text, Value& out) { return Value::parse(text, out); }

// ---- request road

void VekMgr::sendMsgFromQul(const Value& request, Callback handler) {
    // The request is stored first because sendMsgFromC receives only the handler as an argument.
    tempComm_ = request;
    sendMsgFromC(handler ? NetCommandTarget(std::move(handler)) : NetCommandTarget());
}

// ---- game connection

void VekMgr::setConnection(std::unique_ptr<GameConnection> connection) {
    // The old connection is closed while its callbacks are still attached, then destroyed by the
    // assignment.
    if (connection_) connection_->close();
    connection_ = std::move(connection);
    if (!connection_) return;
    // Registered once and kept across connection changes; pollConnection copes with there being no
    // connection.
    if (pollerId_ == 0) pollerId_ = rt().get<Director>().addPoller([this] { pollConnection(); });
    connection_->setOnOpen([] {
        logInfo("game connection: open");
        rt().get<GameSession>().onOpen();
    });
    connection_->setOnMessage([this](std::string text) { onServerMessage(text); });
    connection_->setOnClose([](std::string reason) { rt().get<GameSession>().onLost(reason); });
}

bool VekMgr::initSocket(const std::string& address) {
    // A connection set beforehand is used as it is; otherwise one is made from the settings on
    // first use.
    if (!connection_) setConnection(makeGameConnection(settings_));
    if (!connection_->open(address)) return false;
    // Reported only once open has accepted the address; a refused address leaves the session
    // untouched.
    rt().get<GameSession>().onOpening();
    return true;
}

void VekMgr::onCloseSocket() {
    // The connection object is closed but kept, so a later initSocket can open it again.
    if (connection_) connection_->close();
    rt().get<GameSession>().onOwnerClose();
}

bool VekMgr::isConnectionOk() const { return connection_ && connection_->isOpen(); }

bool VekMgr::SendAsynPacket(const std::string& text) {
    // With no connection nothing is sent and the result is false, and the session is told of
    // failures as well as successes.
    const bool sent = connection_ && connection_->send(text);
    rt().get<GameSession>().noteSend(text, sent);
    return sent;
}

bool VekMgr::SendAsynPacket(const std::string& text, int cmd, int id) {
    const bool sent = connection_ && connection_->send(text);
    rt().get<GameSession>().noteSend(cmd, id, sent);
    return sent;
}

void VekMgr::pollConnection() {
    if (connection_) connection_->poll();
    // Runs even without a connection, and after poll, so the session has seen this round's events
    // first.
    rt().get<GameSession>().afterPoll();
}

void VekMgr::onServerMessage(const std::string& text) { rt().get<GameSession>().onMessage(text); }

// ---- queues and clocks

Value VekMgr::popFightValue() {
    std::optional<FightRecord> front = popFightRecord();
    return front ? fightRecordToValue(std::move(*front)) : Value();
}

std::optional<FightRecord> VekMgr::popFightRecord() {
    if (fightRecords_.empty()) return std::nullopt;
    // Moved out before pop_front, which destroys the element.
    std::optional<FightRecord> front(std::move(fightRecords_.front()));
    fightRecords_.pop_front();
    return front;
}

Value VekMgr::popChatFront() {
    if (chatValues_.empty()) return Value();
    Value front = std::move(chatValues_.front());
    chatValues_.pop_front();
    return front;
}

// After initPKClockGap(90000) at clock 12, the value is 90; at clock 15 it is 93.
double VekMgr::pkSecondNow() const { return pkOriginSeconds_ + (clockSeconds() - pkOriginClock_); }

void VekMgr::initPKClockGap(double milliseconds) {
    // Milliseconds become seconds; a NaN or infinite value starts the count at 0.
    pkOriginSeconds_ = std::isfinite(milliseconds) ? milliseconds / 1000.0 : 0.0;
    pkOriginClock_ = clockSeconds();
}

double VekMgr::clockSeconds() const { return rt().get<Director>().now(); }

// ---- configuration

std::string VekMgr::getDomain() const {
    std::string host = settings_.domainUrl;
    const size_t scheme = host.find("://");
    if (scheme != std::string::npos) host.erase(0, scheme + 3);
    const size_t end = host.find_first_of("/?#");
    if (end != std::string::npos) host.erase(end);
    const size_t at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    return host;
}

long long VekMgr::getServerTime() const {
    // Only whole elapsed seconds count: a base of 1000 set at clock 5.5 reads 1001 at clock 7.2.
    return serverTimeBase_ + static_cast<long long>(std::floor(clockSeconds() - serverTimeClock_));
}

void VekMgr::setServerTime(long long seconds) {
    serverTimeBase_ = seconds;
    serverTimeClock_ = clockSeconds();
}

void VekMgr::loadStringTable() {
    // Set before reading, so a file that fails to load is not tried again on every lookup.
    stringsLoaded_ = true;
    const std::string path =
        settings_.stringTableFile.empty() ? DataMap::resourceDir() + "/data/string.data" : settings_.stringTableFile;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || !Value::parse(text.str(), strings_) || !strings_.isObject()) {
        // Leaves an empty object in place of a failed or partial parse, so later lookups simply
        // find no text.
        strings_ = Value::object();
        logWarn("string table: \"" + path + "\" is missing or not a JSON object");
    }
}

std::string VekMgr::getStringFromKey(const std::string& key) {
    if (!stringsLoaded_) loadStringTable();
    const ValueRef text = strings_[key];
    // An entry that exists but is not a string is treated like a missing one.
    if (!text.isString()) {
        logWarn("string table: no text for \"" + key + "\"");
        return "";
    }
    return text.asString();
}

bool VekMgr::getFlag(const std::string& name) const {
    // Uses find so that asking for an unknown flag adds no entry; it reads as false.
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

// ---- role and scenes

void VekMgr::replaceSceneQul(int sceneType) {
    // Recorded before the replacer runs, and also when none is set.
    lastScene_ = sceneType;
    logInfo("replaceSceneQul " + std::to_string(sceneType));
    if (sceneReplacer_) sceneReplacer_(sceneType);
}

std::string VekMgr::getPlayerName() const { return playerData_.gRole["player"].asString(); }

// The role data holds the name in GB2312, so it is converted on each call.
std::string VekMgr::getPlayerNameUTF8() const { return UtilTools::GB2312ToUTF8(getPlayerName()); }

VekMgr& shareVekMgr() { return rt().get<VekMgr>(); }

std::unique_ptr<GameConnection> makeGameConnection(const Settings& settings) {
    WebSocketOptions options;
    options.idleTimeout = std::chrono::seconds(settings.idleSeconds);
    return std::make_unique<WebSocketConnection>(options);
}

}  // namespace vek
