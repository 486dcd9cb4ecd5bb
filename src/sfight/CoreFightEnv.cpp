/*
 * Connects the fight simulation to the host by forwarding each environment call to the request
 * road, the game manager, the settings, the text converter or the log. The one piece of state is
 * the owner set by attach(), a plain pointer that is not kept alive from here; the end message's
 * reply and the end of the simulation are tied to it.
 */
#include "sfight/CoreFightEnv.h"

#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Callback.h"
#include "host/base/Runtime.h"
#include "sfight/CommFight.h"
#include "sfight/FightSettings.h"

namespace vek::sfight {

void CoreFightEnv::sendRequest(const Value& command) {
    // Without an attached owner the request still goes out, but with an empty callback, so its
    // reply does not reach onFinishFight().
    Callback onReply = owner_ ? register_(owner_, &CommFight::onFinishFight) : Callback();
    sendMsgFromQulToQul(command, std::move(onReply), false);
}

bool CoreFightEnv::sendAsynPacket(const std::string& text) { return shareVekMgr().SendAsynPacket(text); }

bool CoreFightEnv::isConnectionOk() { return shareVekMgr().isConnectionOk(); }

void CoreFightEnv::deliverReply(int id, const Value& reply) { rt().get<RequestRoad>().deliverLocalReply(id, reply); }

void CoreFightEnv::forwardStartReply(ValueRef reply) { rt().get<RequestRoad>().forwardStartReply(reply); }

void CoreFightEnv::addFightRecord(Course record) { shareVekMgr().addFightRecord(std::move(record)); }

// The owner is passed along to tell the road which simulation has ended; it is null if attach()
// was never called.
void CoreFightEnv::endSimFight() { rt().get<RequestRoad>().endSimFight(owner_); }

// The fight scene lives above this library; its module registers the way back to the city.
void CoreFightEnv::returnCityScene() { openScreen("returnCityScene"); }

std::string CoreFightEnv::fightSalt() { return rt().get<FightSettings>().fightSalt; }

std::string CoreFightEnv::toServerText(std::string_view utf8) { return UtilTools::UTF8ToGB2312(utf8); }

void CoreFightEnv::log(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Info: logInfo(text); break;
        case LogLevel::Warn: logWarn(text); break;
        case LogLevel::Error: logError(text); break;
    }
}

}  // namespace vek::sfight
