#pragma once
// The layer that plays every fight. A per-frame state machine reads the fight-record queue:
// it waits for the set-up, roles and begin records, builds the stage, the two figures and the
// HUD, plays the pre-fight show, starts the fight clock, hands each record to the figure, bar,
// buff row or control that shows it at its play time, moves the camera after the fighters and
// at the end opens the post-fight story or the result road. The player's controls (special
// moves, confirm, drugs, run button, tutorial pointers) are part of it.
//
// While it exists the layer is s_fightLayer().

#include <array>
#include <map>
#include <string>

#include "core/FightRecord.h"
#include "core/base/CCBIUIBase.h"
#include "fight/ControlRules.h"
#include "fight/FightDefs.h"
#include "host/engine/Label.h"
#include "host/engine/Menu.h"
#include "host/engine/ProgressTimer.h"

namespace vek {

class BuffsControl;
class LeftNum;
class SkillBtnQul;
class VEKFightPlayer;
class VekProgressTimer;

class FightLayer : public CCBIUIBase {
public:
    static Ref<FightLayer> create();
    const char* kind() const override { return "FightLayer"; }

    void initLayer(bool isDay, int mapId);
    // The per-frame step; position 1 is the elapsed time in seconds.
    void updateTime(const Args& args);
    void setFightStatus(int state) { m_nFightStatus = state; }
    int getFightStatus() const { return m_nFightStatus; }

    // ---- story and show
    void startFightTalkOver();
    void endFightTalkOver();
    void startFightTalkOverAndTuoYi();
    void TuoYi1(const Ref<VEKFightPlayer>& figure);
    void TuoYi2(const Ref<VEKFightPlayer>& figure);
    void TuoYi3();
    void AniEnd();
    Ref<VEKFightPlayer> getRole(int roleId) const;
    // Starts the scripted first fight from "guide/diveri_fight_2.txt".
    void storyCallBack();
    void backToCity();

    // ---- controls
    void sendJueZhao(int artId);
    void jueZhaoBack(const Args& args);
    void delay2SNoBack();
    void updateSureSkill(double seconds);
    void updateJueZhaoAndBlue(double blue, int artId);
    void updateJueZhao(double blue);
    void juezhaoUsed(int artId);
    static void removeSelf(const Ref<Node>& node);
    void useWuPin(int slot);
    void wuPinBack(const Args& args);
    void onRun(const Args& args);
    void guideSkillOne();
    void guideSkill();
    void guideYao();

    // ---- reads for tests and tools
    Ref<SkillBtnQul> skillButton(int artId) const;
    const std::map<std::string, Ref<SkillBtnQul>>& skillButtons() const { return m_temp; }
    Ref<Node> controlsPanel() const { return m_cnQieHuan; }
    Ref<Node> skillNode() const;
    Ref<Node> drugNode() const;
    Ref<Menu> drugMenu() const;
    Ref<VekProgressTimer> healthBar(int side) const;
    Ref<VekProgressTimer> blueBar(int side) const;
    Ref<BuffsControl> buffRow(bool left) const { return left ? bfc_left : bfc_right; }
    Ref<LeftNum> clockDigits() const { return m_leftNum; }
    Ref<Label> nameLabel(int side) const { return side == 1 ? nameLb1 : nameLb2; }
    Ref<Node> headHolder(int side) const { return side == 1 ? head1Node : head2Node; }
    Ref<Node> fighters() const { return pkShow; }
    Ref<Node> roadLayer() const { return pklayer; }
    Ref<Node> backgroundNode() const { return backNd; }
    Ref<Node> enemyColumn() const { return enemy; }
    Ref<Node> buffHolder() const { return upNd; }
    Ref<Node> runButton() const { return runBtn; }
    const Value& resultRecord() const { return fo; }
    int dialogId() const { return m_dialogId; }
    int dialogType() const { return m_dialogType; }
    int stripCount() const { return m_jifaCount; }
    bool isWaitingForPick() const { return m_bIsSendJueZhaoAndWaitForBack; }
    bool isConfirmRunning() const { return confirm_.running; }
    double rolesWaited() const { return m_waitingTime; }
    double beginWaited() const { return waiting_13; }

    void onEnter() override;
    void onExit() override;

protected:
    void bindings(LayoutBindings& b) override;

private:
    // states
    void stepWait();
    void stepStart();
    void stepLoad(double dt);
    void stepLoading();
    void stepLoaded();
    void stepData(double dt);
    void stepFight();
    void stepRemove();
    void stepEnd();
    // steps of a fight
    void setUpFight(ValueRef record);
    void initImageData(ValueRef roles);
    void buildFighters();
    void placeFighter(ValueRef entry, const Ref<VEKFightPlayer>& figure);
    void startFight(const BeginRecord& record);
    void playRecord(const FightRecord& record);
    void moveCamera();
    void recycleTiles(const Ref<Node>& row, int firstTag);
    void finishRoad(bool afterStory);
    // building
    void buildStage(bool isDay, int mapId);
    void buildBars();
    void buildLoadingScreen(const std::string& layout, int percent);
    void setLoadingPercent(int percent);
    void buildSkillButtons(ValueRef outs);
    void buildDrugButtons(ValueRef props);
    void removeDrugNode();
    Ref<Node> fightSceneNode();
    void runOnScene(const Ref<Action>& action);
    void stopPointer();
    int questId() const;

    // layout members
    Ref<Node> head1Node, head2Node, blood1Node, blood2Node, magic1Node, magic2Node;
    Ref<Label> nameLb1, nameLb2;
    Ref<Node> pkShow, pklayer, backNd, shakeNd, leftTime, enemy, upNd, runBtn;

    // fight state
    int m_nFightStatus = ft_status_wait;
    double m_waitingTime = 0;
    double waiting_13 = 0;
    int m_dialogId = 0;
    int m_dialogType = 0;
    int m_fightType = 0;
    std::string m_sMyName;
    Value m_roleData;
    Value fo;
    bool m_bIsRecvFightEnd = false;
    bool m_bIsRightPosUsed = false;
    bool m_bIsLeftPosUsed = false;
    std::map<std::string, WeakRef<VEKFightPlayer>> m_roles;
    Ref<Node> m_cnQieHuan;
    Ref<Menu> mnJuezhao;
    Ref<VekProgressTimer> hp1_, hp2_, mp1_, mp2_;
    Ref<BuffsControl> bfc_left, bfc_right;
    Ref<LeftNum> m_leftNum;
    Ref<Label> m_ttfPercent;
    Ref<ProgressTimer> m_progressPercent;
    uint64_t schedulerUpdate = 0;

    // controls
    std::map<std::string, Ref<SkillBtnQul>> m_temp;
    int m_jifaCount = 0;
    bool m_bIsSendJueZhaoAndWaitForBack = false;
    ConfirmTimer confirm_;
    bool isYaoGuided = false;
    bool drugNodeRemoved_ = false;
};

// The running fight layer, or null.
Ref<FightLayer> s_fightLayer();
// A story scene or talk box has ended: the running layer goes on before (talk type 0) or
// after (1) its fight.
void fightTalkOver(int talkType);

}  // namespace vek
