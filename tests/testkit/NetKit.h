#pragma once
// The network side of the test kit. A NetKit installs, into the current runtime, a scripted
// game connection that is already open and scripted settings; it then reads what the logic
// sent and answers it, synchronously:
//
//   Runtime runtime;
//   testkit::NetKit net;
//   shareVekMgr().sendMsgFromQul(request, register_(screen, &Screen::onBack));
//   EXPECT_EQ(net.lastRequest(381)["fid"].asInt(), 10010);
//   net.replyToLast(381, json(R"({"result": 0})"));   // the handler runs here
//   net.push("g.kf", kf);                              // setGlobalCache
//   net.notice("g.base");                              // dispatcherEvent
//
// A reply gets the "id" of the request it answers; it becomes the pending value of VekMgr and
// onCommandResp routes it, as the host does for a message from the server.

#include <string>
#include <vector>

#include "core/host/Settings.h"
#include "host/base/Value.h"
#include "host/services/net/ScriptedConnection.h"
#include "testkit/TestKit.h"

namespace vek::testkit {

// Parses JSON text; a text that does not parse fails the running test and gives null.
Value json(const std::string& text);

class NetKit {
public:
    static Settings scriptedSettings();

    explicit NetKit(Settings settings = scriptedSettings());

    ScriptedConnection& connection() { return *connection_; }

    // Every request sent on the connection, parsed, in order.
    std::vector<Value> requests() const;
    size_t requestCount() const { return connection_->sent().size(); }
    // The last request with that "cmd"; null when none was sent.
    Value lastRequest(int cmd) const;
    // Its "id"; 0 when none was sent.
    int lastId(int cmd) const;
    // How many requests of `cmd` were sent.
    int sentCount(int cmd) const;
    void clearRequests() { connection_->clearSent(); }

    // Delivers `reply` as the answer to request `id` (its "id" is set to `id`).
    void reply(int id, Value reply);
    // Answers the last request of `cmd`; false (and nothing delivered) when none was sent.
    bool replyToLast(int cmd, Value reply);
    // A message as the server sends it, through the connection (pushes, chat, replies).
    void serverMessage(const Value& message);

    // Pushes: a kept value and a change notice.
    void push(const std::string& name, const Value& value);
    void notice(const std::string& name);

private:
    ScriptedConnection* connection_ = nullptr;
};

}  // namespace vek::testkit
