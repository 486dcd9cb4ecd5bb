/*
 * Shows the outcome of one fight in a run and lets the player go on or stop. init raises the run
 * counter kept in GlobalData, fills the shared look and then adds this dialog's own figures. The
 * two buttons each send a command, and the dialog closes only from a reply handler.
 */
#include "faction/FactionFightResult.h"

#include "core/GlobalData.h"
#include "core/Pack.h"
#include "core/host/CityScene.h"
#include "core/host/VekMgr.h"
#include "faction/FactionActivityRules.h"
#include "faction/FactionLabels.h"
#include "faction/FactionRequests.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<FactionFightResult> FactionFightResult::create() { return makeScreen<FactionFightResult>(); }

void FactionFightResult::bindings(LayoutBindings& b) {
    FightResultLook::bindings(b);
    b.member("infoTxt", infoTxt);
    b.member("goOnBtn", goOnBtn);
    b.member("headSp", headSp);
    b.member("gongxian", gongxian);
    b.member("shengwang", shengwang);
    b.member("countNd", countNd);
    b.handler("onGo", &FactionFightResult::onGo);
    b.handler("onOver", &FactionFightResult::onOver);
}

void FactionFightResult::init(ValueRef record) {
    const ChallengeResult result = readChallengeResult(record);
    GlobalData& cache = GlobalData::getInstance();
    // Raised before it is read, so a counter of 0 shows 1 on the first result. Calling init twice
    // for one fight would count it twice.
    cache.setBaiShanMenCount(cache.getBaiShanMenCount() + 1);
    const int run = cache.getBaiShanMenCount();
    showLook(result.summary);

    const ValueRef role = shareVekMgr().getPlayerData().gRole;
    // A head node that is not a Sprite keeps the layout's picture. A role without a head number
    // falls back to head0.png.
    if (auto* portrait = dynamic_cast<Sprite*>(headSp.get())) {
        portrait->setDisplayFrame("head" + std::to_string(role["head"].asInt(0)) + ".png");
    }
    setLabelText(gongxian, std::to_string(result.exploit));
    setLabelText(shengwang, std::to_string(result.prestige));
    setLabelText(money, std::to_string(result.money));
    // The nodes to hide depend on both the outcome and the run number, so this needs the raised
    // counter.
    for (const std::string& hidden : challengeResultHiddenNodes(result.summary.won(), run)) {
        if (Ref<Node> node = getNode(hidden)) node->setVisible(false);
    }

    counter_ = LabelAtlas::create(std::to_string(run), kDigits, kDigitWidth, kDigitHeight, '0');
    if (countNd) {
        countNd->addChild(counter_, 0, kCounterTag);
    } else {
        addChild(counter_, 1, kCounterTag);
    }
}

void FactionFightResult::onGo(const Args&) {
    sendFactionCommand(command_bai_shanmen_attack, register_(this, &FactionFightResult::onGoBack));
}

void FactionFightResult::onGoBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) {
        toastFactionDesp(reply);  // no fight comes: the dialog stays, and with it stop
        return;
    }
    // Keeps the dialog alive while it takes itself off its parent.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

void FactionFightResult::onOver(const Args&) {
    sendFactionCommand(command_bai_shanmen_end, register_(this, &FactionFightResult::onOverBack));
}

void FactionFightResult::onOverBack(const Args&) {
    // The reference keeps this object, and so resultList, valid through the scene return and the
    // removal after it. The counter is cleared first, so the next run starts from 0.
    const Ref<Node> keep = refOf(this);
    GlobalData::getInstance().setBaiShanMenCount(0);
    CityScene::returnSceneWihtType(resultList.fType);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
