/*
 * Asks the server how many energy purchases are left and acts on the answer. askEnergy sends the
 * query, energyReplyStep sorts the reply into one of three steps without side effects, and
 * followEnergyReply carries the step out. The EnergyCaller constants hold what differs between the
 * asking screens. The OK of the question runs later, from the dialog, through runEnergyOkRoad.
 */
#include "core/EnergyQuery.h"

#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr const char* kNoPurchasesFromWindow =
    "体力购买次数不够，升级VIP可以获取更多的体力购买次数，点击确定可以查看更多的VIP特权！";

}  // namespace

const EnergyCaller kEnergyFromHub{
    "hub",
    "体力购买\n次数不够，升级VIP可以获取更多的体力购买次数，点击确定可以查看更多的VIP特权！",
    EnergyOkRoad::VipPage,
    0,
    11,
};
const EnergyCaller kEnergyFromFightPrep{
    "fight preparation", kNoPurchasesFromWindow, EnergyOkRoad::CloseDungeonThenVipPage, 1, 0,
};
const EnergyCaller kEnergyFromStagePanel{
    "stage panel", kNoPurchasesFromWindow, EnergyOkRoad::CloseDungeonThenVipPage, 1, 0,
};

bool refusedForEnergy(ValueRef reply) {
    // The refusal is recognised by its text, so kNoEnergyDesp must match the converted "desp"
    // character for character, including the ASCII exclamation mark.
    return reply["result"].asInt(-1) != 0 && UtilTools::GB2312ToUTF8(reply["desp"].asString()) == kNoEnergyDesp;
}

EnergyReplyStep energyReplyStep(ValueRef reply) {
    EnergyReplyStep step;
    if (reply["result"].asInt(0) != 0) {
        step.kind = EnergyReplyStep::Kind::Toast;
        step.toast = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        return step;
    }
    step.kind = reply["energyBuyNum"].asInt(0) <= 0 ? EnergyReplyStep::Kind::NoPurchasesLeft
                                                    : EnergyReplyStep::Kind::OpenPurchase;
    return step;
}

void askEnergy(const Ref<Node>& owner, const EnergyCaller& caller) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kEnergyQueryCommand);
    // A weak reference, so a pending query does not keep a closed screen alive.
    const WeakRef<Node> weak = owner;
    // The callback keeps the caller's address, not a copy. A caller passed here must outlive the
    // reply, as the namespace-level constants above do; a local one would dangle.
    const EnergyCaller* const road = &caller;
    shareVekMgr().sendMsgFromQul(request, Callback([weak, road](const Args& args) {
                                     const Ref<Node> self = weak.lock();
                                     if (!self || !self->isRunning()) return;
                                     followEnergyReply(args.value(2), *road, self);
                                 }));
}

void followEnergyReply(ValueRef reply, const EnergyCaller& caller, const Ref<Node>& owner) {
    const EnergyReplyStep step = energyReplyStep(reply);
    switch (step.kind) {
        case EnergyReplyStep::Kind::Toast:
            if (!step.toast.empty()) Toast1::createFromCCBI()->addWithStringAndFade(step.toast);
            return;
        case EnergyReplyStep::Kind::NoPurchasesLeft: {
            const WeakRef<Node> weak = owner;
            // The road is copied, so the dialog's callback does not depend on the caller object.
            const EnergyOkRoad road = caller.okRoad;
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(Callback([weak, road](const Args&) {
                // OK does nothing once the owner has been destroyed; unlike the reply's callback,
                // this one does not ask whether the owner is running.
                if (weak.lock()) runEnergyOkRoad(road);
            }));
            dialog->addWithString(caller.noPurchasesText);
            return;
        }
        case EnergyReplyStep::Kind::OpenPurchase:
            openScreen(kBuyEnergyOpener, caller.purchaseZOrder, kNoTag, caller.purchaseMode, owner);
            return;
    }
}

void runEnergyOkRoad(EnergyOkRoad road) {
    if (road == EnergyOkRoad::CloseDungeonThenVipPage) {
        openScreen(entryopen::CloseFubenWindow);
        // The stage window is closed first, then the chapter map if the hub has one. Its slot is
        // set to null afterwards, so that hubTranscriptMap does not go on reporting a closed map.
        if (Ref<Node> map = hubTranscriptMap()) {
            openScreen(entryopen::CloseTranscriptMap, map);
            openScreen(entryopen::SetTranscriptMap, Ref<Node>());
        }
    }
    openScreen(entryopen::OnChongSpecial);
}

}  // namespace vek
