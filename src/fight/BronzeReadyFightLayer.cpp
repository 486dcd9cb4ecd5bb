/*
 * Runs the preparation window from opening to the fight's start. init turns the flag into a fight
 * kind, and the setters add the target. Both the fight button and closing go through startFight,
 * which gathers the edits into a state, lets saveAndGo plan the requests and sends them in that
 * order. The replies come back to listenNewScheme, which may send the fight command, and to
 * listenFightMsg, which shows a text or asks for energy.
 */
#include "fight/BronzeReadyFightLayer.h"

#include "core/EnergyQuery.h"
#include "core/RequestRoad.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/BronzeReadyFightKf.h"
#include "fight/FightPrepRules.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

void toast(const std::string& text) {
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

}  // namespace

Ref<BronzeReadyFightLayer> BronzeReadyFightLayer::create() { return makeScreen<BronzeReadyFightLayer>(); }

void BronzeReadyFightLayer::init(int openingFlag) {
    const std::optional<FightKind> kind = fightKindOf(openingFlag);
    // An unknown flag gives an empty title and command 0, and fightCommand then yields a null
    // value that is not sent.
    loadWindow(kind ? kind->title : "");
    flag = openingFlag;
    FIGHT = kind ? kind->command : 0;
    applyMedicineGate();
    onSkill();
}

void BronzeReadyFightLayer::setFubenArg(int stageId, int difficulty) {
    fubenId = stageId;
    difficult = difficulty;
    // The stage is known only now, after init has already set the button with stage 0, so the gate
    // is worked out again.
    applyMedicineGate();
}

void BronzeReadyFightLayer::setBaishanmenArg(const std::string& name) { factionName = name; }

void BronzeReadyFightLayer::applyMedicineGate() {
    if (!goodsBtn) return;
    const ValueRef base = shareVekMgr().getPlayerData().gBase;
    // Only a dungeon fight has a stage to judge by; the other kinds pass none and depend on the
    // task and its state.
    const std::optional<int> stage = flag == 1 ? std::optional<int>(fubenId) : std::nullopt;
    goodsBtn->setVisible(medicineTabShown(base["task"].asInt(0), base["taskState"].asInt(0), stage));
}

Ref<Node> BronzeReadyFightLayer::makeSkillTab() {
    Ref<BronzeReadyFightKf> tab = BronzeReadyFightKf::create();
    tab->init(skillScheme, flag);
    tab->setSchemeFunc(register_(this, &FightPrepWindow::setKfScheme));
    tab->setFightFunc(fightFunction());
    return tab;
}

Callback BronzeReadyFightLayer::fightFunction() { return register_(this, &BronzeReadyFightLayer::startFight); }

Value BronzeReadyFightLayer::fightCommand() const {
    const std::optional<FightKind> kind = fightKindOf(flag);
    if (!kind) return Value();
    return fightRequest(*kind, FightTarget{fubenId, difficult, factionName});
}

void BronzeReadyFightLayer::startFight(const Args&) {
    PlayerData& player = shareVekMgr().getPlayerData();
    SaveAndGoState state;
    state.flag = flag;
    state.skillScheme = skillScheme;
    state.medicineScheme = medicineScheme;
    state.autoStatus = autoStatus;
    state.closing = isGoBack;
    state.guideMark = player.gBase["sign"].asInt(0);
    state.fight = fightCommand();
    const SaveAndGo plan = saveAndGo(state);
    // The new guide mark is set before the requests go out, and only when the plan holds one.
    if (plan.newGuideMark) player.setSign(*plan.newGuideMark);
    for (const PrepRequest& request : plan.requests) {
        if (request.body.isNull()) continue;  // a flag without a fight command
        switch (request.reply) {
            case PrepRequest::Reply::None: shareVekMgr().sendMsgFromQul(request.body); break;
            case PrepRequest::Reply::Save:
                shareVekMgr().sendMsgFromQul(request.body, register_(this, &BronzeReadyFightLayer::listenNewScheme));
                break;
            case PrepRequest::Reply::Fight:
                shareVekMgr().sendMsgFromQul(request.body, register_(this, &BronzeReadyFightLayer::listenFightMsg));
                break;
        }
    }
}

void BronzeReadyFightLayer::onExit(const Args&) {
    // Must be set before startFight: the plan reads it as the closing state, and listenNewScheme
    // checks it so that an accepted save does not start a fight.
    isGoBack = true;
    startFight();
    close();
}

void BronzeReadyFightLayer::listenNewScheme(const Args& args) {
    const ValueRef reply = args.value(2);
    // A refusal shows its text even while closing, because this test comes before the one on
    // isGoBack.
    if (!saveAccepted(reply)) {
        toast(UtilTools::GB2312ToUTF8(reply["desp"].asString()));
        return;
    }
    if (isGoBack) return;
    // The command is built again from the current target when the reply arrives, not kept from the
    // moment of the press.
    const Value fight = fightCommand();
    if (fight.isNull()) return;
    sendMsgFromQulToQul(fight, register_(this, &BronzeReadyFightLayer::listenFightMsg));
}

void BronzeReadyFightLayer::listenFightMsg(const Args& args) {
    const PrepFightReply action = prepFightReply(args.value(2));
    // Replies that do not call for buying energy end here, and an empty text shows no toast.
    if (!action.buyEnergy) {
        toast(action.toast);
        return;
    }
    askEnergy(refOf(static_cast<Node*>(this)), kEnergyFromFightPrep);
}

}  // namespace vek
