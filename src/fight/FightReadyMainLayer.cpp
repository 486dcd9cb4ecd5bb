/*
 * Sets up the contest window and carries out its confirm. After init opens the skill tab, edits
 * gather in the base window until a tab calls onSure, which turns them into a plan and sends its
 * requests in order. The reply to the save then decides in listenNewScheme whether the window
 * closes.
 */
#include "fight/FightReadyMainLayer.h"

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepRules.h"
#include "fight/SkillAdjustLayer.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<FightReadyMainLayer> FightReadyMainLayer::create() { return makeScreen<FightReadyMainLayer>(); }

void FightReadyMainLayer::init() {
    loadWindow(kTitle);
    flag = kScheme;
    // Quest 1018 still hides the button and 1019 leaves it visible; a missing task reads 0 and
    // hides it.
    if (goodsBtn && shareVekMgr().getPlayerData().gBase["task"].asInt(0) <= 1018) goodsBtn->setVisible(false);
    onSkill();
}

Ref<Node> FightReadyMainLayer::makeSkillTab() {
    Ref<SkillAdjustLayer> tab = SkillAdjustLayer::create();
    tab->init(skillScheme);
    tab->setSchemeFunc(register_(this, &FightPrepWindow::setKfScheme));
    tab->setFightFunc(fightFunction());
    return tab;
}

Callback FightReadyMainLayer::fightFunction() { return register_(this, &FightReadyMainLayer::onSure); }

void FightReadyMainLayer::onSure(const Args&) {
    const ContestConfirm plan = contestConfirm(skillScheme, medicineScheme, autoStatus);
    // close() can drop the parent's reference while the loop below still uses this window, so one
    // is held to the end.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    if (plan.closesNow) close();
    for (const PrepRequest& request : plan.requests) {
        if (request.reply == PrepRequest::Reply::Save) {
            shareVekMgr().sendMsgFromQul(request.body, register_(this, &FightReadyMainLayer::listenNewScheme));
        } else {
            shareVekMgr().sendMsgFromQul(request.body, Callback([](const Args&) {}));
        }
    }
}

void FightReadyMainLayer::listenNewScheme(const Args& args) {
    const ValueRef reply = args.value(2);
    if (saveAccepted(reply)) {
        close();
        return;
    }
    // The server's text arrives in GB2312 and is converted for display; an empty one shows no
    // toast.
    const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (!desp.empty()) Toast1::createFromCCBI()->addWithStringAndFade(desp);
}

void FightReadyMainLayer::onExit(const Args&) { close(); }

}  // namespace vek
