#pragma once
// The fight simulation's environment over the host: the request road, the game manager's
// connection and fight-record queue, the text conversion, the settings and the log.

#include "sfight/FightEnv.h"

namespace vek::sfight {

class CommFight;

class CoreFightEnv final : public FightEnv {
public:
    // The simulation this environment serves; it owns the environment.
    void attach(CommFight* owner) { owner_ = owner; }

    void sendRequest(const Value& command) override;
    bool sendAsynPacket(const std::string& text) override;
    bool isConnectionOk() override;
    void deliverReply(int id, const Value& reply) override;
    void forwardStartReply(ValueRef reply) override;
    void addFightRecord(Course record) override;
    void endSimFight() override;
    void returnCityScene() override;
    std::string fightSalt() override;
    std::string toServerText(std::string_view utf8) override;
    void log(LogLevel level, std::string_view text) override;

private:
    CommFight* owner_ = nullptr;
};

}  // namespace vek::sfight
