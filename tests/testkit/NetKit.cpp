/*
 * Plays the server's side for tests by keeping hold of the scripted connection that the manager
 * owns. Requests are parsed anew from the sent texts on each call, so they reflect what is on the
 * connection at that moment. Answers go in either straight through the manager's pending value or,
 * with serverMessage, as text through the connection.
 */
#include "testkit/NetKit.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/GlobalCache.h"
#include "core/RequestRoad.h"
#include "core/host/VekMgr.h"

namespace vek::testkit {

// The failure is recorded without stopping the test, so the caller goes on with a null value.
Value json(const std::string& text) {
    Value out;
    if (!Value::parse(text, out)) {
        ADD_FAILURE() << "not JSON: " << text;
        return Value();
    }
    return out;
}

Settings NetKit::scriptedSettings() {
    Settings settings;
    settings.quDaoType = 0;
    settings.platUrl = "http://127.0.0.1:18080";
    settings.manageUrl = "http://127.0.0.1:18081";
    settings.domainUrl = "http://tools.test.invalid:18082/gametool";
    settings.loginTicket = "test-login-ticket";
    settings.stringTableFile = dataPath("core/string.data");
    return settings;
}

// The manager is started before it gets the connection. The raw pointer is taken before the move
// and stays valid only while the manager keeps this connection, so a test must not replace it and
// go on using the kit.
NetKit::NetKit(Settings settings) {
    VekMgr& mgr = shareVekMgr();
    mgr.start(std::move(settings));
    auto connection = std::make_unique<ScriptedConnection>();
    connection_ = connection.get();
    mgr.setConnection(std::move(connection));
    // Open without the manager's login: tests talk to the road directly.
    connection_->open("ws://127.0.0.1:18083/echo.ws");
    connection_->acceptOpen();
    connection_->poll();
}

std::vector<Value> NetKit::requests() const {
    std::vector<Value> out;
    for (const std::string& text : connection_->sent()) {
        Value request;
        if (!Value::parse(text, request)) ADD_FAILURE() << "a request that is not JSON was sent";
        // A text that doesn't parse still takes its place in the list, so indexes match the order
        // of sending.
        out.push_back(std::move(request));
    }
    return out;
}

Value NetKit::lastRequest(int cmd) const {
    const std::vector<Value> all = requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)["cmd"].asInt(-1) == cmd) return *it;
    }
    return Value();
}

int NetKit::lastId(int cmd) const { return lastRequest(cmd)["id"].asInt(0); }

int NetKit::sentCount(int cmd) const {
    int n = 0;
    for (const Value& request : requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
    return n;
}

void NetKit::reply(int id, Value reply) {
    reply.set("id", id);
    shareVekMgr().setTempComm(std::move(reply));
    onCommandResp();
}

// Id 0 means that no such request was found, so nothing is delivered.
bool NetKit::replyToLast(int cmd, Value reply) {
    const int id = lastId(cmd);
    if (id == 0) return false;
    this->reply(id, std::move(reply));
    return true;
}

void NetKit::serverMessage(const Value& message) {
    // Injecting only hands over the text; the poll makes the manager take it in before this
    // returns.
    connection_->inject(message.toCompactString());
    shareVekMgr().pollConnection();
}

void NetKit::push(const std::string& name, const Value& value) { setGlobalCache(name, value); }

void NetKit::notice(const std::string& name) { dispatcherEvent(name); }

}  // namespace vek::testkit
