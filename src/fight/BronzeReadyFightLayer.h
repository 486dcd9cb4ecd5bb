#pragma once
// The last screen before a dungeon fight (flag 1), a bronze-men trial fight (3), a rival-faction
// challenge (5) or a sparring bout (6): the skill scheme of that fight kind and the medicine
// belt. Its fight button first saves what the player changed (command 260) and sends the
// fight's start command once the save is accepted; a refused save shows the server's text and
// starts no fight. Closing saves the changes without fighting. A fight refused for want of
// energy leads to the energy purchase.
//
// The opener makes it, calls init(flag), then setFubenArg (flag 1) or setBaishanmenArg (5, 6),
// and adds it to its own node or to the running scene.

#include <string>

#include "fight/FightPrepWindow.h"

namespace vek {

class BronzeReadyFightLayer : public FightPrepWindow {
public:
    static Ref<BronzeReadyFightLayer> create();
    const char* kind() const override { return "BronzeReadyFightLayer"; }

    void init(int flag);
    void setFubenArg(int stageId, int difficulty);
    void setBaishanmenArg(const std::string& name);

    // The fight buttons of both tabs; closing runs it too.
    void startFight(const Args& args = {});
    void onExit(const Args& args) override;
    // The reply to 260.
    void listenNewScheme(const Args& args);
    // The reply to the fight's start command.
    void listenFightMsg(const Args& args);

    int getFIGHT() const { return FIGHT; }
    bool getIsGoBack() const { return isGoBack; }
    int getFubenId() const { return fubenId; }
    int getDifficult() const { return difficult; }
    const std::string& getFactionName() const { return factionName; }

protected:
    Ref<Node> makeSkillTab() override;
    Callback fightFunction() override;

private:
    void applyMedicineGate();
    Value fightCommand() const;

    int FIGHT = 0;
    int fubenId = 0;
    int difficult = 0;
    std::string factionName;
    bool isGoBack = false;
};

}  // namespace vek
