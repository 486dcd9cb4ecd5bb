/*
 * Shows a lost fight's advice buttons and drops those whose gate the player's quest has not
 * passed. The layout is loaded first, because the loop looks its buttons up by name. A tap hands
 * that button's code to leaveWith, which closes the dialog and returns to the city.
 */
#include "fight/FightDefeatBtn.h"

#include "core/host/CityScene.h"
#include "core/host/VekMgr.h"
#include "fight/DefeatRules.h"

namespace vek {

Ref<FightDefeatBtn> FightDefeatBtn::create() { return makeScreen<FightDefeatBtn>(); }

void FightDefeatBtn::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("txt", txt);
    b.handler("onCanwu", &FightDefeatBtn::onCanwu);
    b.handler("onYaowu", &FightDefeatBtn::onYaowu);
    b.handler("onJingmai", &FightDefeatBtn::onJingmai);
    b.handler("onWuxue", &FightDefeatBtn::onWuxue);
    b.handler("onDuanzao", &FightDefeatBtn::onDuanzao);
    b.handler("onXinfa", &FightDefeatBtn::onXinfa);
}

void FightDefeatBtn::init() {
    CCBReaderLoad("fightResult/c_losebtn.ccbi");
    const ValueRef base = shareVekMgr().getPlayerData().gBase;
    const int quest = base["task"].asInt(0);
    const int state = base["taskState"].asInt(0);
    int removed = 0;
    for (const DefeatAdvice& advice : defeatAdvices()) {
        if (defeatAdviceShown(advice, quest, state)) continue;
        if (Ref<Node> button = getNode(advice.member)) button->removeFromParentAndCleanup(true);
        // Counts each closed gate even if the layout has no such button, so the text hides once
        // all gates are closed.
        ++removed;
    }
    if (removed == static_cast<int>(defeatAdvices().size()) && txt) txt->setVisible(false);
    setScale(1.1);
}

void FightDefeatBtn::leaveWith(int code) {
    // Removing the dialog may release the last other reference to this object; this one keeps it
    // alive until the method ends.
    const Ref<Node> keep = std::static_pointer_cast<Node>(shared_from_this());
    if (Ref<Node> dialog = getParentRef()) dialog->removeFromParentAndCleanup(true);
    CityScene::returnSceneWihtType(code);
}

// These codes repeat the returnCode column of defeatAdvices, so change both together.
void FightDefeatBtn::onCanwu(const Args&) { leaveWith(1001); }
void FightDefeatBtn::onYaowu(const Args&) { leaveWith(1002); }
void FightDefeatBtn::onJingmai(const Args&) { leaveWith(1003); }
void FightDefeatBtn::onWuxue(const Args&) { leaveWith(1004); }
void FightDefeatBtn::onDuanzao(const Args&) { leaveWith(1005); }
void FightDefeatBtn::onXinfa(const Args&) { leaveWith(1006); }

}  // namespace vek
