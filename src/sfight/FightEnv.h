#pragma once
// What a fight simulation needs of the world around it. The simulation is a plain logic core:
// it reaches the request road, the fight-record queue, the settings and the log only through
// this interface (CoreFightEnv over the host; scripted ones in tests and benchmarks).

#include <string>
#include <string_view>

#include "host/base/Log.h"
#include "host/base/Value.h"
#include "sfight/Course.h"

namespace vek::sfight {

class FightEnv {
public:
    virtual ~FightEnv() = default;

    // Numbers `command` and sends it through the request road, no waiting overlay; its reply
    // comes back to the simulation's end-reply handler. Used for the end message (99).
    virtual void sendRequest(const Value& command) = 0;
    // Sends an already numbered request's text again; false when the send failed.
    virtual bool sendAsynPacket(const std::string& text) = 0;
    virtual bool isConnectionOk() = 0;
    // Hands a local reply to the handler filed under `id`, taking it out of the table.
    virtual void deliverReply(int id, const Value& reply) = 0;
    // Hands a copy of the start reply to the caller's set-aside handler (under the reply's "id").
    virtual void forwardStartReply(ValueRef reply) = 0;
    // Appends a record to the fight-record queue.
    virtual void addFightRecord(Course record) = 0;
    // This simulation stops being the current one; nothing happens when it is not current.
    virtual void endSimFight() = 0;
    // Leaves the fight scene for the city (the end message was refused).
    virtual void returnCityScene() = 0;

    // The fight-result salt of the settings; never logged, never placed in a record.
    virtual std::string fightSalt() = 0;
    // UTF-8 text in the server's encoding (refusal texts of the local replies).
    virtual std::string toServerText(std::string_view utf8) = 0;
    virtual void log(LogLevel level, std::string_view text) = 0;
};

}  // namespace vek::sfight
