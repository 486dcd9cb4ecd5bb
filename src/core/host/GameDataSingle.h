#pragma once
// The host's bookkeeping counters (rt().get<GameDataSingle>()). They change nothing on any
// road; they only keep what the login and role-creation roads report, for tests and tools,
// and the two guide events the tutorial overlay calls. The one exception is the fight hold:
// while it is on, the host starts no fight scene and keeps the fight records that wait (the
// contest screen holds the fight until its opponent card has shown).

#include <string>
#include <vector>

#include "host/base/Callback.h"

namespace vek {

class GameDataSingle {
public:
    void setRegisterTimeStart(double now) { registerTimeStart_ = now; }
    void setRegisterTimeEnd(double now) { registerTimeEnd_ = now; }
    double getRegisterTimeStart() const { return registerTimeStart_; }
    double getRegisterTimeEnd() const { return registerTimeEnd_; }

    void setIsNewPlayer(bool isNew) { isNewPlayer_ = isNew; }
    bool getIsNewPlayer() const { return isNewPlayer_; }
    bool getIsNewPlayerQul() const { return isNewPlayer_; }
    void recordRegister() { ++registers_; }
    int registerCount() const { return registers_; }

    void setChangeSercerCount(int count) { changeServerCount_ = count; }
    int getChangeSercerCount() const { return changeServerCount_; }
    void setSelectSercerCount(int count) { selectServerCount_ = count; }
    int getSelectSercerCount() const { return selectServerCount_; }
    void setCurServerId(const std::string& id) { curServerId_ = id; }
    const std::string& getCurServerId() const { return curServerId_; }

    // One line per platform request: its redacted description only.
    void setCurArg(const std::string& text) { curArgs_.push_back(text); }
    const std::vector<std::string>& curArgs() const { return curArgs_; }

    void setPlayerNameQul(const std::string& name) { playerName_ = name; }
    const std::string& getPlayerNameQul() const { return playerName_; }
    void recordCreateRole() { ++createdRoles_; }
    int createRoleCount() const { return createdRoles_; }
    // A new player's first fight scene, and the start of the scripted first fight.
    void recordFirstFight() { ++firstFights_; }
    int firstFightCount() const { return firstFights_; }
    void recordStartFight() { ++startFights_; }
    int startFightCount() const { return startFights_; }

    // Called when a tutorial guide begins and when it ends (the quest tracker's pointer). A
    // callback whose object is gone does nothing.
    void setGuideBeginEvent(Callback onBegin) { guideBegin_ = std::move(onBegin); }
    void setGuideEndEvent(Callback onEnd) { guideEnd_ = std::move(onEnd); }
    void guideBegan() const { guideBegin_(); }
    void guideEnded() const { guideEnd_(); }

    // The fight hold.
    void setIsDelayFight(bool hold) { delayFight_ = hold; }
    bool getIsDelayFight() const { return delayFight_; }

private:
    double registerTimeStart_ = 0;
    double registerTimeEnd_ = 0;
    bool isNewPlayer_ = false;
    int registers_ = 0;
    int changeServerCount_ = 0;
    int selectServerCount_ = 0;
    std::string curServerId_;
    std::vector<std::string> curArgs_;
    std::string playerName_;
    int createdRoles_ = 0;
    int firstFights_ = 0;
    int startFights_ = 0;
    Callback guideBegin_;
    Callback guideEnd_;
    bool delayFight_ = false;
};

}  // namespace vek
