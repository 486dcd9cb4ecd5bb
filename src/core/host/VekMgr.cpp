#include "core/host/VekMgr.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/GlobalCache.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/WebSocketConnection.h"

namespace vek {

VekMgr::VekMgr() = default;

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
    tempComm_ = request;
    sendMsgFromC(handler ? NetCommandTarget(std::move(handler)) : NetCommandTarget());
}

// ---- game connection

void VekMgr::setConnection(std::unique_ptr<GameConnection> connection) {
    if (connection_) connection_->close();
    connection_ = std::move(connection);
    loginOnOpen_ = false;
    if (!connection_) return;
    if (pollerId_ == 0) pollerId_ = rt().get<Director>().addPoller([this] { pollConnection(); });
    connection_->setOnOpen([this] { onConnectionOpen(); });
    connection_->setOnMessage([this](std::string text) { onServerMessage(text); });
    connection_->setOnClose([this](std::string reason) { onConnectionClose(reason); });
}

bool VekMgr::initSocket(const std::string& address) {
    if (!connection_) setConnection(std::make_unique<WebSocketConnection>());
    loginOnOpen_ = true;
    if (!connection_->open(address)) {
        loginOnOpen_ = false;
        return false;
    }
    return true;
}

void VekMgr::onCloseSocket() {
    loginOnOpen_ = false;
    if (connection_) connection_->close();
}

bool VekMgr::isConnectionOk() const { return connection_ && connection_->isOpen(); }

bool VekMgr::SendAsynPacket(const std::string& text) { return connection_ && connection_->send(text); }

void VekMgr::pollConnection() {
    if (connection_) connection_->poll();
}

void VekMgr::onConnectionOpen() {
    logInfo("game connection: open");
    if (!loginOnOpen_) return;
    loginOnOpen_ = false;
    Value login = Value::object();
    login.set("cmd", kLoginCommand);
    login.set("plat_name", m_game_plat_name);
    login.set("ticket", m_token);
    login.set("time", m_tokenTime);
    login.set("s_id", m_serverId);
    sendMsgFromQulToQul(login, Callback([this](const Args& args) { onLoginReply(args); }), false);
}

void VekMgr::onLoginReply(const Args& args) {
    const ValueRef reply = args.value(2);
    if (reply["player"].isObject()) playerData_.load(reply["player"]);
    if (reply["serverTime"].isNumber()) setServerTime(reply["serverTime"].asInt64());
    openScreen("gotoScene", reply["result"].asInt(-1), reply["desp"].asString());
}

void VekMgr::onConnectionClose(const std::string& reason) {
    loginOnOpen_ = false;
    logWarn("game connection: closed (" + reason + ")");
}

void VekMgr::onServerMessage(const std::string& text) {
    Value message;
    if (!Value::parse(text, message) || !message.isObject()) {
        logWarn("game connection: dropped a message that is not a JSON object (" + std::to_string(text.size()) +
                " bytes)");
        return;
    }
    if (message["push"].isString()) {
        setGlobalCache(message["push"].asString(), Value(message["value"]));
    } else if (message["notice"].isString()) {
        dispatcherEvent(message["notice"].asString());
    } else if (message.has("chat")) {
        pushChatValue(Value(message["chat"]));
    } else if (message.has("fightRecord")) {
        addFightValue(Value(message["fightRecord"]));
    } else {
        tempComm_ = std::move(message);
        onCommandResp();
    }
}

// ---- queues and clocks

Value VekMgr::popFightValue() {
    if (fightValues_.empty()) return Value();
    Value front = std::move(fightValues_.front());
    fightValues_.pop_front();
    return front;
}

Value VekMgr::popChatFront() {
    if (chatValues_.empty()) return Value();
    Value front = std::move(chatValues_.front());
    chatValues_.pop_front();
    return front;
}

double VekMgr::pkSecondNow() const { return pkOriginSeconds_ + (clockSeconds() - pkOriginClock_); }

void VekMgr::initPKClockGap(double milliseconds) {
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
    const size_t colon = host.find(':');
    if (colon != std::string::npos) host.erase(colon);
    return host;
}

long long VekMgr::getServerTime() const {
    return serverTimeBase_ + static_cast<long long>(std::floor(clockSeconds() - serverTimeClock_));
}

void VekMgr::setServerTime(long long seconds) {
    serverTimeBase_ = seconds;
    serverTimeClock_ = clockSeconds();
}

void VekMgr::loadStringTable() {
    stringsLoaded_ = true;
    const std::string path =
        settings_.stringTableFile.empty() ? DataMap::resourceDir() + "/data/string.data" : settings_.stringTableFile;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || !Value::parse(text.str(), strings_) || !strings_.isObject()) {
        strings_ = Value::object();
        logWarn("string table: \"" + path + "\" is missing or not a JSON object");
    }
}

std::string VekMgr::getStringFromKey(const std::string& key) {
    if (!stringsLoaded_) loadStringTable();
    const ValueRef text = strings_[key];
    if (!text.isString()) {
        logWarn("string table: no text for \"" + key + "\"");
        return "";
    }
    return text.asString();
}

bool VekMgr::getFlag(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

// ---- role and scenes

void VekMgr::replaceSceneQul(int sceneType) {
    lastScene_ = sceneType;
    logInfo("replaceSceneQul " + std::to_string(sceneType));
    if (sceneReplacer_) sceneReplacer_(sceneType);
}

std::string VekMgr::getPlayerName() const { return playerData_.gRole["player"].asString(); }

std::string VekMgr::getPlayerNameUTF8() const { return UtilTools::GB2312ToUTF8(getPlayerName()); }

VekMgr& shareVekMgr() { return rt().get<VekMgr>(); }

}  // namespace vek
